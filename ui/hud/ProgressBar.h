#pragma once
// A counter and a filled bar, for views set up in the editor.

#include <cstdint>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace platform {
class Image;
class TextLabel;
}  // namespace platform

namespace game {

class ProgressBar : public platform::Behaviour {
public:
    ProgressBar() = default;
    ProgressBar(const ProgressBar& o) = default;

    platform::Handle<platform::TextLabel> _counter;
    platform::Handle<platform::Image> _coeffBar;

    // The count in decimal digits.
    void SetCounter(int32_t count);
    // Fills the bar to `coeff` over 0.3 s.
    void SetCoeff(float coeff);

    void OnRemap(platform::ObjectRemap& remap) override;
};

}  // namespace game
