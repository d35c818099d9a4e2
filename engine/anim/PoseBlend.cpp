#include <engine/anim/PoseBlend.h>

#include <algorithm>

namespace engine::anim {

namespace {

// `a` moved a share `t` of the way to `b`; the ends exactly, so a clip alone at full weight
// writes its own values bit for bit.
Vec3 mix(const Vec3& a, const Vec3& b, float t) {
    if (t >= 1) return b;
    if (t <= 0) return a;
    return a + (b - a) * t;
}
Quat mix(const Quat& a, const Quat& b, float t) {
    if (t >= 1) return b;
    if (t <= 0) return a;
    return glm::normalize(glm::slerp(a, b, t));
}

} // namespace

template <class T>
void ChannelBlend<T>::add(int layer, const T& value, float weight) {
    if (weight <= 0) return;
    if (m_any && layer != m_layer) closeLayer();
    m_layer = layer;
    m_any = true;
    // A running weighted mean: each value pulls the mean by its share of the weight so far.
    m_layerWeight += weight;
    m_layerMean = mix(m_layerMean, value, weight / m_layerWeight);
}

template <class T>
void ChannelBlend<T>::closeLayer() {
    if (m_layerWeight <= 0) return;
    const float share = std::min(m_layerWeight, 1.0f) * (1 - m_totalWeight);
    if (share > 0) {
        m_totalWeight += share;
        m_total = mix(m_total, m_layerMean, share / m_totalWeight);
    }
    m_layerWeight = 0;
}

template <class T>
T ChannelBlend<T>::result(const T& current) {
    closeLayer();
    return mix(current, m_total, m_totalWeight);
}

template class ChannelBlend<Vec3>;
template class ChannelBlend<Quat>;

void TransformBlend::apply() {
    if (!position.empty()) target->setLocalPosition(position.result(target->localPosition()));
    if (!rotation.empty()) target->setLocalRotation(rotation.result(target->localRotation()));
    if (!scale.empty()) target->setLocalScale(scale.result(target->localScale()));
}

} // namespace engine::anim
