#pragma once
// Field reflection. Each component lists its public fields once, in `reflect`:
//
//     void reflect(engine::FieldVisitor& v) override {
//         v("carHealth", carHealth);
//         v("gameoverPanel", gameoverPanel);
//     }
//
// A visitor sees each field as a FieldRef: its kind and where it lives, so the headless
// runner, the inspector, cloning and tests can read and write it without knowing the class.

#include <engine/core/Object.h>
#include <engine/math/Math.h>

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

// Loaded content a field can refer to (clips, textures, materials, meshes, styles).
class Asset {
public:
    virtual ~Asset() = default;
    std::string name;
};

struct FieldRef;

struct ListOps {
    size_t (*size)(void* list);
    FieldRef (*at)(void* list, size_t i);
    // Shortens or lengthens the list; new elements hold their type's empty value.
    void (*resize)(void* list, size_t n);
};

struct FieldRef {
    enum class Kind {
        Int,
        Float,
        Double,
        Bool,
        String,
        Vec2,
        Vec3,
        Vec4,
        Quat,
        Ref,
        Asset,
        List,
        Enum
    };
    Kind kind;
    void* ptr;
    const ListOps* list = nullptr;
    // Enums are kept as their underlying 32-bit integer.
    int (*getEnum)(void*) = nullptr;
    void (*setEnum)(void*, int) = nullptr;
    // Assets: the name of the asset referred to ("" when none), whether there is one, and
    // letting go of it.
    std::string (*assetName)(void*) = nullptr;
    bool (*holdsAsset)(void*) = nullptr;
    void (*clearAsset)(void*) = nullptr;

    FieldRef(int& v) : kind(Kind::Int), ptr(&v) {}
    FieldRef(float& v) : kind(Kind::Float), ptr(&v) {}
    FieldRef(double& v) : kind(Kind::Double), ptr(&v) {}
    FieldRef(bool& v) : kind(Kind::Bool), ptr(&v) {}
    FieldRef(std::string& v) : kind(Kind::String), ptr(&v) {}
    FieldRef(Vec2& v) : kind(Kind::Vec2), ptr(&v) {}
    FieldRef(Vec3& v) : kind(Kind::Vec3), ptr(&v) {}
    FieldRef(Vec4& v) : kind(Kind::Vec4), ptr(&v) {}
    FieldRef(Quat& v) : kind(Kind::Quat), ptr(&v) {}
    FieldRef(RefBase& v) : kind(Kind::Ref), ptr(&v) {}

    template <class E>
    requires std::is_enum_v<E> FieldRef(E& v) : kind(Kind::Enum), ptr(&v) {
        getEnum = [](void* p) { return static_cast<int>(*static_cast<E*>(p)); };
        setEnum = [](void* p, int x) { *static_cast<E*>(p) = static_cast<E>(x); };
    }

    template <class A>
    requires std::is_base_of_v<Asset, A> FieldRef(std::shared_ptr<A>& v)
        : kind(Kind::Asset), ptr(&v) {
        assetName = [](void* p) {
            auto& a = *static_cast<std::shared_ptr<A>*>(p);
            return a ? a->name : std::string();
        };
        holdsAsset = [](void* p) { return *static_cast<std::shared_ptr<A>*>(p) != nullptr; };
        clearAsset = [](void* p) { static_cast<std::shared_ptr<A>*>(p)->reset(); };
    }

    template <class E>
    FieldRef(std::vector<E>& v) : kind(Kind::List), ptr(&v) {
        static const ListOps ops{
            [](void* l) { return static_cast<std::vector<E>*>(l)->size(); },
            [](void* l, size_t i) { return FieldRef((*static_cast<std::vector<E>*>(l))[i]); },
            [](void* l, size_t n) { static_cast<std::vector<E>*>(l)->resize(n); }};
        list = &ops;
    }

    template <class T>
    T& as() const {
        return *static_cast<T*>(ptr);
    }
};

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;
    virtual void visit(std::string_view name, FieldRef field) = 0;

    template <class T>
    void operator()(std::string_view name, T& value) {
        visit(name, FieldRef(value));
    }
};

// The named field of a component, if it has one.
struct FoundField {
    bool found = false;
    FieldRef field{found};
};
FoundField findField(Component& c, std::string_view name);

// A field's value as the runner writes it: numbers in plain decimal, booleans as true/false,
// references as the name of the object referred to or "none", lists as their elements joined
// by commas.
std::string formatField(const FieldRef& f);

} // namespace engine
