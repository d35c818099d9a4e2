#pragma once
// A collider's setting (its trigger flag, centre, size, radius, height, axis): it reads as the
// plain value it holds, and writing it is noticed. A level has hundreds of colliders that never
// change after the level is built; with their settings noticed, a physics step looks only at
// whether their objects moved, and looks their settings over again only after some setting of
// some collider was written.
//
//     box.size = Vec3(2, 1, 4);      // noticed
//     box.center += Vec3(0, 0.5f, 0); // noticed
//     float r = sphere.radius * 2;    // reads as a float
//
// Write the whole value: a write to one coordinate (`box.size.x = 2`) is not noticed. The
// coordinates read as usual; `operator[]` is read-only here for that reason.

#include <concepts>
#include <cstdint>
#include <type_traits>
#include <utility>

namespace engine {

namespace detail {
// Every write of a setting of any collider counts here. A physics world that sees the same
// count as at its last step knows that no collider's settings changed since then.
inline std::uint64_t colliderSettingWrites = 0;
} // namespace detail

template <class T>
class ColliderSetting;

// A number or flag.
template <class T>
requires std::is_arithmetic_v<T>
class ColliderSetting<T> {
public:
    ColliderSetting(T value = T()) : m_value(value) {}
    // A copy of a collider starts outside the world, so copying is no write.
    ColliderSetting(const ColliderSetting&) = default;
    ColliderSetting& operator=(const ColliderSetting& o) { return *this = o.m_value; }
    ColliderSetting& operator=(T value) {
        m_value = value;
        ++detail::colliderSettingWrites;
        return *this;
    }
    ColliderSetting& operator+=(T v) { return *this = m_value + v; }
    ColliderSetting& operator-=(T v) { return *this = m_value - v; }
    ColliderSetting& operator*=(T v) { return *this = m_value * v; }
    ColliderSetting& operator/=(T v) { return *this = m_value / v; }

    operator T() const { return m_value; }
    T value() const { return m_value; }
    // The value itself, for code that writes it straight through a reference (the field
    // reflection); asking for it counts as a write.
    T& edit() {
        ++detail::colliderSettingWrites;
        return m_value;
    }

private:
    T m_value;
};

// A vector: it is one, so it reads and calculates as usual.
template <class T>
requires std::is_class_v<T>
class ColliderSetting<T> : public T {
public:
    ColliderSetting() = default;
    ColliderSetting(const T& value) : T(value) {}
    ColliderSetting(const ColliderSetting&) = default;
    ColliderSetting& operator=(const ColliderSetting& o) {
        return *this = static_cast<const T&>(o);
    }
    ColliderSetting& operator=(const T& value) {
        T::operator=(value);
        ++detail::colliderSettingWrites;
        return *this;
    }
    template <class U>
    ColliderSetting& operator+=(const U& v) {
        return *this = T(value() + v);
    }
    template <class U>
    ColliderSetting& operator-=(const U& v) {
        return *this = T(value() - v);
    }
    template <class U>
    ColliderSetting& operator*=(const U& v) {
        return *this = T(value() * v);
    }
    template <class U>
    ColliderSetting& operator/=(const U& v) {
        return *this = T(value() / v);
    }
    template <class I>
    auto operator[](I i) const {
        return T::operator[](i);
    }

    const T& value() const { return *this; }
    // See the number's edit().
    T& edit() {
        ++detail::colliderSettingWrites;
        return *this;
    }
};

} // namespace engine
