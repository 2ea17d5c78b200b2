#pragma once
// The arrow or hand that points at a lifted object while a meta tutorial step shows.

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "ui/tutorial/TutorialMetaConfig.h"

namespace platform {
class Animator;
}  // namespace platform

namespace game {

class TutorialArrow : public platform::Behaviour {
public:
    static constexpr const char* TapAnimation = "TapAnimation";
    static constexpr const char* LongTapAnimation = "LongTapAnimation";
    static constexpr const char* DefaultAnimaiton = "DefaultAnimation";
    static constexpr float DestroyDelay = 0.5f;

    platform::Handle<platform::Animator> _animator;

    TutorialArrow() = default;
    TutorialArrow(const TutorialArrow&) = default;

    void Show(TutorialArrowAnimation animation);
    // Plays the closing trigger and destroys the pointer half a second later.
    void Hide();

    void OnRemap(platform::ObjectRemap& remap) override;
};

}  // namespace game
