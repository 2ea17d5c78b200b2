#pragma once
// The daily bonus window: the seven days of the cycle, today's to claim. The claim moves today's
// day to the centre, eats it with the character and flies the candies; the rewards then fly in
// from today's slots. Closing the window runs whichever of the two steps is still missing.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/Ref.h"
#include "platform/scene/Handle.h"
#include "ui/windows/BaseWindow.h"

namespace platform {
class Animator;
class Button;
class GameObject;
class Image;
class RectTransform;
class Sequence;
class Transform;
}  // namespace platform

namespace game {

class BaseAnimation;
class DailyBonusPopupItem;

class DailyBonusWindow : public BaseWindow {
public:
    DailyBonusWindow() = default;
    DailyBonusWindow(const DailyBonusWindow& o) = default;

    std::vector<platform::Handle<DailyBonusPopupItem>> _dailyBonusItems;  // day 1 to day 7
    platform::Handle<platform::Button> _claimButton;
    platform::Handle<platform::Transform> _root;  // where today's day moves to
    platform::Handle<BaseAnimation> _animation;
    std::vector<platform::Handle<platform::Image>> _candies;
    platform::Handle<platform::Transform> _candiesTarget;
    float _timeBetweenCandies = 0.15f;
    float _flyTime = 1.f;
    float _delayFly = 1.f;
    platform::Handle<platform::Animator> _character;

    void Initialize();
    // Once: today's day to the centre, the eating and the candies.
    void OnClaimClicked();
    // Once: the rewards fly in from today's slots; the day advances at the first arrival.
    void OnGetReward();
    // Not claimed: claims. Claimed and rewarded: closes. Claimed only: takes the rewards.
    void Close() override;
    void FlyCandies();

    // The delay of candy i and the sound it plays when it lands ("" for none).
    float CandyDelay(size_t i) const { return _delayFly + _timeBetweenCandies * static_cast<float>(i); }
    static std::string CandySound(size_t i);

    int32_t rewardIndex() const noexcept { return _rewardIndex; }
    bool isClaimed() const noexcept { return _isClaimed; }
    bool isFinished() const noexcept { return _isFinished; }
    size_t runningSequences() const noexcept { return sequences.size(); }

    void OnRemap(platform::ObjectRemap& remap) override;

protected:
    void OnEnableAction() override;
    void OnDisableAction() override;

private:
    void SetCounterText(DailyBonusPopupItem& item, int index);

    int32_t _rewardIndex = 0;
    bool _isClaimed = false;
    bool _isFinished = false;
    bool _listening = false;
    std::vector<platform::Ref<platform::Sequence>> sequences;
};

}  // namespace game
