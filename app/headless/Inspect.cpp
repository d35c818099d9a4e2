/*
 * Writes two kinds of text dump to a stream. The object dump passes a visitor to each component's
 * reflect, and the visitor prints every field it is handed. The layout dump walks the interface
 * system's draw list and names each element by climbing its parent transforms.
 */
#include <app/headless/Inspect.h>
#include <engine/core/Field.h>
#include <engine/ui/UISystem.h>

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

namespace {
// Parents are put in front while climbing, so the path grows from "timer" to "hudBar/timer" to
// "Canvas/hudBar/timer".
std::string pathOf(const engine::Object& o) {
    std::string path = o.name();
    for (const engine::Transform* t = o.transform().parent(); t; t = t->parent())
        path = t->gameObject().name() + "/" + path;
    return path;
}
} // namespace

void printLayout(int width, int height, std::ostream& out) {
    auto* ui = engine::Engine::current().system<engine::UISystem>();
    out << "layout\tscreen\t" << width << "\t" << height << "\n";
    // Without an interface system the dump is just the screen line.
    if (!ui) return;
    for (const auto& e : ui->drawList(width, height)) {
        out << "layout\t" << pathOf(*e.object) << "\t" << e.rect.x << "\t" << e.rect.y << "\t"
            << e.rect.width << "\t" << e.rect.height;
        // Every element writes six columns; a non-empty text adds three more.
        if (e.text && !e.text->text.empty())
            out << "\t" << e.text->fontSize * e.scale << "\t" << (e.text->bold ? 1 : 0) << "\t"
                << e.text->text;
        out << "\n";
    }
    out.flush();
}

} // namespace app
