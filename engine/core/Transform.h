#pragma once
// Position, rotation and scale of a scene object, relative to its parent.

#include <engine/math/Math.h>

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

class Object;

class Transform {
public:
    explicit Transform(Object& owner) : m_object(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Object& gameObject() const { return *m_object; }

    // Relative to the parent.
    const Vec3& localPosition() const { return m_localPosition; }
    const Quat& localRotation() const { return m_localRotation; }
    const Vec3& localScale() const { return m_localScale; }
    Vec3 localEulerAngles() const { return math::eulerAngles(m_localRotation); }
    void setLocalPosition(const Vec3& p) {
        m_localPosition = p;
        changed();
    }
    // Kept normalised, whatever length `q` has.
    void setLocalRotation(const Quat& q) { setNormalisedLocalRotation(glm::normalize(q)); }
    // The same as setLocalRotation for a rotation the caller has already normalised with
    // glm::normalize (an animation's sampled pose, worked out once for a crowd of passengers):
    // kept as it is given.
    void setNormalisedLocalRotation(const Quat& unit) {
        m_localRotation = unit;
        changed();
    }
    void setLocalScale(const Vec3& s) {
        m_localScale = s;
        changed();
    }
    void setLocalEulerAngles(const Vec3& degrees) { setLocalRotation(math::euler(degrees)); }

    // In the world. (A root's are its local values: answered inline, as most objects a frame
    // asks about are roots.)
    Vec3 position() const { return m_parent ? positionBelowParent() : m_localPosition; }
    Quat rotation() const { return m_parent ? rotationBelowParent() : m_localRotation; }
    Vec3 eulerAngles() const { return math::eulerAngles(rotation()); }
    Vec3 lossyScale() const;
    void setPosition(const Vec3& p) {
        if (m_parent)
            setPositionBelowParent(p);
        else
            setLocalPosition(p);
    }
    void setRotation(const Quat& q);
    void setEulerAngles(const Vec3& degrees) { setRotation(math::euler(degrees)); }
    void setPositionAndRotation(const Vec3& p, const Quat& q);

    Vec3 forward() const { return rotation() * math::kForward; }
    Vec3 right() const { return rotation() * math::kRight; }
    Vec3 up() const { return rotation() * math::kUp; }

    Mat4 localToWorldMatrix() const;
    Mat4 worldToLocalMatrix() const;
    Vec3 transformPoint(const Vec3& local) const;
    Vec3 inverseTransformPoint(const Vec3& world) const;
    Vec3 transformDirection(const Vec3& local) const { return rotation() * local; }
    Vec3 inverseTransformDirection(const Vec3& world) const;

    // Turns the object so that its forward points at `target`, with `up` as the up hint.
    void lookAt(const Vec3& target, const Vec3& up = math::kUp);
    void translate(const Vec3& worldDelta) { setPosition(position() + worldDelta); }
    void rotate(const Vec3& eulerDegrees); // in local space

    // Hierarchy.
    Transform* parent() const { return m_parent; }
    // Makes this a child of `parent` (null: a root). With `keepWorld` the object stays where it
    // is in the world; otherwise its local values are kept.
    void setParent(Transform* parent, bool keepWorld = true);
    const std::vector<Transform*>& children() const { return m_children; }
    int childCount() const { return static_cast<int>(m_children.size()); }
    Transform* child(int i) const { return m_children.at(static_cast<size_t>(i)); }
    // Direct child by name, or a path of names separated by '/'.
    Transform* find(std::string_view path) const;
    Transform& root();
    bool isChildOf(const Transform& other) const;

    // Raised whenever this transform or one above it moves (physics re-syncs on it).
    // (Most colliders asked every physics step sit on roots: answered inline.)
    std::uint64_t version() const { return m_parent ? versionWithParents() : m_version; }
    // Raised whenever this transform's own position, rotation or scale is set (and when it is
    // given another parent), but not when one above it moves.
    std::uint64_t ownVersion() const { return m_version; }

private:
    void changed() { ++m_version; }
    Vec3 positionBelowParent() const;
    Quat rotationBelowParent() const;
    void setPositionBelowParent(const Vec3& p);
    std::uint64_t versionWithParents() const;
    // The world matrix, worked out again only when this transform, its parent or anything
    // above changed since: what the frame reads of a still object costs a few comparisons.
    const Mat4& world() const;
    // Its inverse, kept while the same matrix is asked for again (valid until the next call).
    const Mat4& worldInverse() const;
    friend class Object;
    friend class Engine;

    Object* m_object;
    Transform* m_parent = nullptr;
    std::vector<Transform*> m_children;
    Vec3 m_localPosition{0};
    Quat m_localRotation{1, 0, 0, 0};
    Vec3 m_localScale{1};
    std::uint64_t m_version = 0;
    // The remembered world matrix: the stamp it was given (0: none yet, stamps are never
    // reused), the version and parent it was worked out with, and that parent's stamp then.
    mutable Mat4 m_world{1};
    // The local matrix it was worked out from and the version it was of (none yet: a version
    // never reached): a child that stays put while its parent moves (a wheel on the bus) only
    // takes its parent's matrix again.
    mutable Mat4 m_local{1};
    mutable std::uint64_t m_localVersion = ~0ull;
    mutable std::uint64_t m_worldStamp = 0;
    mutable std::uint64_t m_worldVersion = 0;
    mutable const Transform* m_worldParent = nullptr;
    mutable std::uint64_t m_worldParentStamp = 0;
};

} // namespace engine
