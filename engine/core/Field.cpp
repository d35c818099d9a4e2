/*
 * Finds a component's field by name and turns field values into text. findField runs the
 * component's own reflect with a Finder as the visitor, so the lookup sees just what reflect
 * reports. formatField switches on the kind stored in the FieldRef, which decides the type its raw
 * pointer is cast to, and calls itself for list elements.
 */
#include <engine/core/Field.h>

#include <fmt/format.h>

namespace engine {

namespace {

class Finder final : public FieldVisitor {
public:
    explicit Finder(std::string_view n) : name(n) {}
    void visit(std::string_view n, FieldRef f) override {
        // The visitor cannot stop reflect early, so the first match is kept and later fields of
        // the same name are ignored.
        if (!result.found && n == name) {
            result.found = true;
            result.field = f;
        }
    }
    std::string_view name;
    FoundField result;
};

// Plain decimal, the shortest form that reads back the same ("100", "0.5", "-0.4").
template <class F>
std::string number(F v) {
    // Negative zero also equals 0, so it prints as "0" and not "-0".
    if (v == 0) return "0";
    return fmt::format("{}", v);
}

} // namespace

FoundField findField(Component& c, std::string_view name) {
    Finder f(name);
    c.reflect(f);
    return f.result;
}

std::string formatField(const FieldRef& f) {
    using K = FieldRef::Kind;
    switch (f.kind) {
    case K::Int:
        return fmt::format("{}", f.as<int>());
    case K::Float:
        return number(f.as<float>());
    case K::Double:
        return number(f.as<double>());
    case K::Bool:
        return f.as<bool>() ? "true" : "false";
    case K::String:
        return f.as<std::string>();
    case K::Vec2: {
        auto& v = f.as<Vec2>();
        return number(v.x) + "," + number(v.y);
    }
    case K::Vec3: {
        auto& v = f.as<Vec3>();
        return number(v.x) + "," + number(v.y) + "," + number(v.z);
    }
    case K::Vec4: {
        auto& v = f.as<Vec4>();
        return number(v.x) + "," + number(v.y) + "," + number(v.z) + "," + number(v.w);
    }
    case K::Quat: {
        auto& q = f.as<Quat>();
        return number(q.x) + "," + number(q.y) + "," + number(q.z) + "," + number(q.w);
    }
    case K::Ref: {
        Object* o = f.as<RefBase>().object();
        return o ? o->name() : "none";
    }
    case K::Asset: {
        std::string n = f.assetName(f.ptr);
        // An asset whose own name is empty reads the same as no asset.
        return n.empty() ? "none" : n;
    }
    case K::Enum:
        return fmt::format("{}", f.getEnum(f.ptr));
    case K::List: {
        std::string out;
        size_t n = f.list->size(f.ptr);
        for (size_t i = 0; i < n; ++i) {
            // Ints 1, 2, 3 give "1,2,3" and an empty list gives ""; Vec2 elements (1,2) and (3,4)
            // give "1,2,3,4", with no mark between elements.
            if (i) out += ",";
            out += formatField(f.list->at(f.ptr, i));
        }
        return out;
    }
    }
    return {};
}

} // namespace engine
