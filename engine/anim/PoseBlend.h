#pragma once
// Blending what several playing clips say about one channel (local position, rotation or scale)
// of one object. Internal to the animation component.
//
// Within a layer the clips' values are averaged by their weights; a layer whose weights sum
// to more than one counts as one. Layers are added highest first: each takes its weight of what
// the layers above it left, and whatever weight is left at the end keeps the channel's current
// value (so a clip fading in alone eases the object from where it stands into the clip's pose).

#include <engine/core/Transform.h>

namespace engine::anim {

template <class T>
class ChannelBlend {
public:
    // Adds a clip's value; calls come in order of layer, highest first.
    void add(int layer, const T& value, float weight);
    bool empty() const { return !m_any; }
    T result(const T& current);

private:
    void closeLayer();

    T m_total{};
    float m_totalWeight = 0;
    T m_layerMean{};
    float m_layerWeight = 0;
    int m_layer = 0;
    bool m_any = false;
};

extern template class ChannelBlend<Vec3>;
extern template class ChannelBlend<Quat>;

// The three channels of one animated object.
struct TransformBlend {
    Transform* target = nullptr;
    ChannelBlend<Vec3> position{};
    ChannelBlend<Quat> rotation{};
    ChannelBlend<Vec3> scale{};

    // Writes the channels some clip had a curve for; the others are left alone.
    void apply();
};

} // namespace engine::anim
