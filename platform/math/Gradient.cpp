/*
 * Evaluates gradients by sampling colour keys and alpha keys separately and joining the two
 * results. Sampling walks the keys in time order, which the setters establish by sorting before
 * they store. The particle variant picks by its mode between fixed colours and gradients, and
 * hands the gradient cases to the same evaluation.
 */
#include "platform/math/Gradient.h"

#include "platform/base/Sort.h"

namespace platform {

namespace {
// The key value at `time` by the gradient's mode; `get` reads a key's value.
template <class Key, class Value, class Get>
Value Sample(const std::vector<Key>& keys, float time, GradientMode mode, Value fallback, Get get) {
    if (keys.empty()) return fallback;
    // These two returns hold the end values and also settle a list with a single key, which has no
    // neighbour to blend with.
    if (time <= keys.front().time) return get(keys.front());
    if (time >= keys.back().time) return get(keys.back());
    // Stops at the first pair whose right key is at or after `time`. For a time strictly between
    // the first and last keys such a pair exists, so keys[i + 1] is valid.
    size_t i = 0;
    while (i + 1 < keys.size() && keys[i + 1].time < time) ++i;
    const Key& k0 = keys[i];
    const Key& k1 = keys[i + 1];
    if (mode == GradientMode::Fixed) return get(k1);
    const float span = k1.time - k0.time;
    // Keys at 0.2 and 0.6 with time 0.3 give a span of 0.4 and t = 0.25.
    const float t = span > 0.0f ? (time - k0.time) / span : 1.0f;
    return get(k0) + (get(k1) - get(k0)) * t;
}
}  // namespace

Gradient::Gradient()
    : colorKeys_{{Color::white(), 0.0f}, {Color::white(), 1.0f}}, alphaKeys_{{1.0f, 0.0f}, {1.0f, 1.0f}} {}

void Gradient::set_colorKeys(std::vector<GradientColorKey> keys) {
    // Sample reads front() and back() as the earliest and latest keys, so the order must hold
    // before the list is stored.
    StableSort(keys, [](const GradientColorKey& a, const GradientColorKey& b) { return a.time < b.time; });
    colorKeys_ = std::move(keys);
}

void Gradient::set_alphaKeys(std::vector<GradientAlphaKey> keys) {
    StableSort(keys, [](const GradientAlphaKey& a, const GradientAlphaKey& b) { return a.time < b.time; });
    alphaKeys_ = std::move(keys);
}

Color Gradient::Evaluate(float time) const {
    Color c = Sample(colorKeys_, time, mode, Color::white(), [](const GradientColorKey& k) { return k.color; });
    // Overwrites the alpha that came with the colour keys; only the alpha keys decide opacity. The
    // two lists may differ in length and times.
    c.a = Sample(alphaKeys_, time, mode, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; });
    return c;
}

Color MinMaxGradient::Evaluate(float time, float lerpFactor) const {
    switch (mode) {
        case ParticleSystemGradientMode::Color: return color;
        case ParticleSystemGradientMode::TwoColors: return Color::Lerp(colorMin, colorMax, lerpFactor);
        case ParticleSystemGradientMode::TwoGradients:
            return Color::Lerp(gradientMin.Evaluate(time), gradientMax.Evaluate(time), lerpFactor);
        case ParticleSystemGradientMode::RandomColor: return gradient.Evaluate(lerpFactor);
        case ParticleSystemGradientMode::Gradient: break;
    }
    return gradient.Evaluate(time);
}

void MinMaxGradient::SetGradient(const Gradient& g) {
    // Built once and copied from on later calls, so no new default gradient is made each time.
    static const Gradient kDefault;
    mode = ParticleSystemGradientMode::Gradient;
    color = colorMin = colorMax = Color{};
    gradient = g;
    // The lower gradient goes back to the default, just as the constructor taking one gradient
    // leaves it, so both ways compare equal member by member.
    gradientMin = kDefault;
    gradientMax = g;
}

}  // namespace platform
