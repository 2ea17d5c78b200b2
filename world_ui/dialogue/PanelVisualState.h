#pragma once
// How a speaker's portrait looks while it speaks or listens.

#include "platform/math/Color.h"
#include "platform/math/Vectors.h"

namespace platform {
class Image;
}

namespace game {

struct PanelVisualState {
    platform::Color color = platform::Color::white();
    platform::Vector3 scale{1.0f, 1.0f, 1.0f};
    float time = 0.2f;  // seconds

    // Stops the image's running tweens, then tweens colour and scale with in-out sine easing.
    void Apply(platform::Image& image) const;
};

}  // namespace game
