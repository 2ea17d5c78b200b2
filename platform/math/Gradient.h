#pragma once
// Colour gradients: colour keys and alpha keys over time 0..1, blended or stepped; and the
// particle start colour that is a colour, two colours, a gradient or two gradients.

#include <cstdint>
#include <vector>

#include "platform/math/Color.h"

namespace platform {

enum class GradientMode : int32_t { Blend = 0, Fixed = 1, PerceptualBlend = 2 };

struct GradientColorKey {
    Color color;
    float time = 0.0f;
    constexpr GradientColorKey() = default;
    constexpr GradientColorKey(Color c, float t) : color(c), time(t) {}
    bool operator==(const GradientColorKey& o) const { return color.Equals(o.color) && time == o.time; }
};

struct GradientAlphaKey {
    float alpha = 0.0f;
    float time = 0.0f;
    constexpr GradientAlphaKey() = default;
    constexpr GradientAlphaKey(float a, float t) : alpha(a), time(t) {}
    bool operator==(const GradientAlphaKey&) const = default;
};

class Gradient {
public:
    // White and opaque from 0 to 1.
    Gradient();

    // Before the first key its value holds, after the last key the last one's. Blend mixes
    // neighbouring keys linearly; Fixed takes the next key at or after `time`.
    Color Evaluate(float time) const;

    const std::vector<GradientColorKey>& colorKeys() const { return colorKeys_; }
    const std::vector<GradientAlphaKey>& alphaKeys() const { return alphaKeys_; }
    void set_colorKeys(std::vector<GradientColorKey> keys);
    void set_alphaKeys(std::vector<GradientAlphaKey> keys);
    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
        set_colorKeys(std::move(colorKeys));
        set_alphaKeys(std::move(alphaKeys));
    }

    GradientMode mode = GradientMode::Blend;

    bool operator==(const Gradient& o) const {
        return mode == o.mode && colorKeys_ == o.colorKeys_ && alphaKeys_ == o.alphaKeys_;
    }

private:
    std::vector<GradientColorKey> colorKeys_;
    std::vector<GradientAlphaKey> alphaKeys_;
};

enum class ParticleSystemGradientMode : int32_t { Color = 0, Gradient = 1, TwoColors = 2, TwoGradients = 3, RandomColor = 4 };

struct MinMaxGradient {
    ParticleSystemGradientMode mode = ParticleSystemGradientMode::Color;
    Color color;
    Color colorMin;
    Color colorMax;
    Gradient gradient;
    Gradient gradientMin;
    Gradient gradientMax;

    MinMaxGradient() = default;
    MinMaxGradient(Color c) : mode(ParticleSystemGradientMode::Color), color(c), colorMax(c) {}
    MinMaxGradient(const Gradient& g) : mode(ParticleSystemGradientMode::Gradient), gradient(g), gradientMax(g) {}
    MinMaxGradient(Color min, Color max) : mode(ParticleSystemGradientMode::TwoColors), colorMin(min), colorMax(max) {}
    MinMaxGradient(const Gradient& min, const Gradient& max)
        : mode(ParticleSystemGradientMode::TwoGradients), gradientMin(min), gradientMax(max) {}

    // As assigning MinMaxGradient(g), but into the room the gradients already have.
    void SetGradient(const Gradient& g);

    Color Evaluate(float time) const { return Evaluate(time, 1.0f); }
    // `lerpFactor` picks between the two colours or gradients; a random colour reads the
    // gradient at `lerpFactor`.
    Color Evaluate(float time, float lerpFactor) const;
};

}  // namespace platform
