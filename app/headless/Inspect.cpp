#include <app/headless/Inspect.h>
#include <engine/core/Field.h>

#include <ostream>

namespace app {

namespace {

class Printer final : public engine::FieldVisitor {
public:
    explicit Printer(std::ostream& o) : out(o) {}
    void visit(std::string_view name, engine::FieldRef f) override {
        out << "    " << name << " = " << engine::formatField(f) << "\n";
    }
    std::ostream& out;
};

} // namespace

void printObject(engine::Object& o, std::ostream& out) {
    out << o.name() << " (tag " << o.tag() << ", active "
        << (o.activeInHierarchy() ? "true" : "false") << ")\n";
    Printer p(out);
    for (auto& c : o.components()) {
        out << "  " << c->typeName() << (c->isEnabled() ? "" : " (disabled)") << "\n";
        c->reflect(p);
    }
}

} // namespace app
