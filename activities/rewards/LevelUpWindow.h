#pragma once
// The level-up variant of the reward window: a character and effects animation with their own
// sounds. Taps are ignored until the opening animation has played (OnStartComplete, called by
// the window's designer asset); completing plays the closing animation.

#include "activities/rewards/RewardWindow.h"
#include "platform/scene/Handle.h"

namespace platform {
class Animator;
}  // namespace platform

namespace game {

class LevelUpWindow final : public RewardWindow {
public:
    platform::Handle<platform::Animator> _vfxAnimator;
    platform::Handle<platform::Animator> _characterAnimator;
    bool _isStartAnimationComplete = false;

    // The closing sound and the "end" trigger on both animators; run first by Complete.
    void AnimatorEnd();
    void OnStartComplete() { _isStartAnimationComplete = true; }

    void OnCompleteButton() override;
    void OnShowAudio() override;
    void OnRemap(platform::ObjectRemap& remap) override;

protected:
    void OnEnableAction() override;
    void OnHideAction() override;
};

}  // namespace game
