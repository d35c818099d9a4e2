/*
 * Keeps local values as the truth and derives world values from them on demand. Setters only raise
 * a version; the matrix is rebuilt when next asked for, by comparing versions and stamps up the
 * parent chain. Position setters go back through the parent's inverse matrix, while rotation and
 * scale are combined along the chain without matrices.
 */
#include <engine/core/Engine.h>
#include <engine/core/Object.h>
#include <engine/core/Transform.h>

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <stdexcept>

namespace engine {

namespace {
std::uint64_t g_lastWorldStamp = 0;

// The world matrix inverted last, by whose it was and the stamp that matrix had: the bus's four
// wheels place their pivots in the one model frame, one after another. A stamp is never given
// to two matrices, so a kept inverse is always of the matrix as it is now.
struct KeptInverse {
    const Transform* of = nullptr;
    std::uint64_t stamp = 0;
    Mat4 inverse{1};
};
thread_local KeptInverse g_lastInverse;
} // namespace

const Mat4& Transform::world() const {
    // Brings the parent up to date first, because its stamp is compared below.
    const Mat4* above = m_parent ? &m_parent->world() : nullptr;
    if (m_worldStamp != 0 && m_worldVersion == m_version && m_worldParent == m_parent &&
        (!m_parent || m_parent->m_worldStamp == m_worldParentStamp))
        return m_world;
    if (m_localVersion != m_version) {
        m_local = glm::translate(Mat4(1), m_localPosition) * glm::mat4_cast(m_localRotation) *
                  glm::scale(Mat4(1), m_localScale);
        m_localVersion = m_version;
    }
    m_world = above ? *above * m_local : m_local;
    // Pre-increment makes the first stamp 1, leaving 0 for "none yet". If a parent goes from stamp
    // 5 to 7, a child that remembers 5 rebuilds, and its own new stamp makes its children rebuild
    // in turn.
    m_worldStamp = ++g_lastWorldStamp;
    m_worldVersion = m_version;
    m_worldParent = m_parent;
    m_worldParentStamp = m_parent ? m_parent->m_worldStamp : 0;
    return m_world;
}

Mat4 Transform::localToWorldMatrix() const {
    return world();
}

Mat4 Transform::worldToLocalMatrix() const {
    return worldInverse();
}

const Mat4& Transform::worldInverse() const {
    const Mat4& w = world();
    KeptInverse& kept = g_lastInverse;
    // The stamp is needed beside the address: the same transform gets a new one after each move.
    if (kept.of != this || kept.stamp != m_worldStamp) {
        kept.inverse = glm::inverse(w);
        kept.of = this;
        kept.stamp = m_worldStamp;
    }
    return kept.inverse;
}

Vec3 Transform::positionBelowParent() const {
    return Vec3(m_parent->world() * Vec4(m_localPosition, 1));
}

Quat Transform::rotationBelowParent() const {
    return m_parent->rotation() * m_localRotation;
}

Vec3 Transform::lossyScale() const {
    // Multiplied per axis, ignoring rotation: 2 above and 3 here give 6.
    return m_parent ? m_parent->lossyScale() * m_localScale : m_localScale;
}

void Transform::setPositionBelowParent(const Vec3& p) {
    setLocalPosition(Vec3(m_parent->worldInverse() * Vec4(p, 1)));
}

void Transform::setRotation(const Quat& q) {
    if (!m_parent)
        setLocalRotation(q);
    else
        setLocalRotation(glm::inverse(m_parent->rotation()) * q);
}

void Transform::setPositionAndRotation(const Vec3& p, const Quat& q) {
    setPosition(p);
    setRotation(q);
}

Vec3 Transform::transformPoint(const Vec3& local) const {
    return Vec3(world() * Vec4(local, 1));
}

Vec3 Transform::inverseTransformPoint(const Vec3& world) const {
    return Vec3(worldInverse() * Vec4(world, 1));
}

Vec3 Transform::inverseTransformDirection(const Vec3& world) const {
    // Undoes rotation only, so the vector keeps its length whatever the scale.
    return glm::inverse(rotation()) * world;
}

void Transform::lookAt(const Vec3& target, const Vec3& up) {
    Vec3 d = target - position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation stays.
    if (glm::dot(d, d) < 1e-12f) return;
    setRotation(math::lookRotation(d, up));
}

void Transform::rotate(const Vec3& eulerDegrees) {
    // Multiplying on the right turns about the object's own axes.
    setLocalRotation(m_localRotation * math::euler(eulerDegrees));
}

void Transform::setParent(Transform* parent, bool keepWorld) {
    if (parent == m_parent) return;
    // Checked before anything is relinked, so a throw leaves the hierarchy as it was.
    for (Transform* p = parent; p; p = p->m_parent)
        if (p == this) throw std::invalid_argument("a transform cannot become its own child");
    // Read while the old parent is still linked, since all three go through it.
    Vec3 worldPos = position();
    Quat worldRot = rotation();
    Vec3 worldScale = lossyScale();
    if (m_parent) {
        auto& sib = m_parent->m_children;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    m_parent = parent;
    if (m_parent) m_parent->m_children.push_back(this);
    if (keepWorld) {
        setPosition(worldPos);
        setRotation(worldRot);
        Vec3 ps = m_parent ? m_parent->lossyScale() : Vec3(1);
        setLocalScale(worldScale / ps);
    }
    // Without keepWorld no setter has run, so the new parent must raise the version here.
    changed();
    m_object->parentChanged();
}

Transform* Transform::find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty() && t) {
        auto slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        // The first child of that name is taken for good: a later namesake is not tried if the
        // rest of the path fails.
        for (Transform* c : t->m_children)
            if (c->gameObject().name() == name) {
                next = c;
                break;
            }
        t = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    // An empty path never leaves this transform and gives null.
    return const_cast<Transform*>(t == this ? nullptr : t);
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->m_parent)
        t = t->m_parent;
    return *t;
}

bool Transform::isChildOf(const Transform& other) const {
    // Starts at this transform, so it counts as a child of itself.
    for (const Transform* p = this; p; p = p->m_parent)
        if (p == &other) return true;
    return false;
}

std::uint64_t Transform::versionWithParents() const {
    std::uint64_t v = m_version;
    // Versions only grow, so under unchanged parents a move anywhere above alters the sum: 3 + 5
    // becomes 3 + 6.
    for (const Transform* p = m_parent; p; p = p->m_parent)
        v += p->m_version;
    return v;
}

} // namespace engine
