#pragma once
// The reward window: one slot per reward, granted with fly-ins from the slots when the player
// confirms or the window is closed any other way. It completes once; its condition may refuse
// the grants. Rewards beyond its slots are granted at once, without a fly-in.

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/data/Resource.h"
#include "platform/base/Event.h"
#include "platform/scene/Handle.h"
#include "ui/windows/BaseWindow.h"

namespace platform {
class Button;
class TextLabel;
}  // namespace platform

namespace game {

class BaseView;

class RewardWindow : public BaseWindow {
public:
    // The reward slots, in order.
    std::vector<platform::Handle<BaseView>> elements;
    platform::Handle<platform::TextLabel> titleElement;
    platform::Handle<platform::Button> completeButton;
    ResourceList rewards;
    bool completed = false;
    // Runs once the rewards are granted (every fly-in landed), or at once when none are.
    platform::Event<> OnComplete;
    // Runs first when the window completes, before the grants start.
    platform::Event<> OnClickToComplete;
    // Raised when the window is destroyed before it completed: nothing was granted.
    platform::Event<> OnDestroyedUncompleted;
    std::function<bool()> _condition;

    // Stores the rewards and fills one slot each; the slots after them are hidden.
    virtual void SetReward(const ResourceList& rewards);
    // The confirm button: completes and closes, once.
    virtual void OnCompleteButton();
    virtual void OnShowAudio();

    // The base show, then the sound.
    void Show(Action callback) override;
    // Completes first, so a window closed any other way still grants.
    void Hide(Action callback) override;

    // Once: OnClickToComplete, then the grants (unless the condition refuses them), then OnComplete.
    void Complete();
    // Every reward at once; `onDone` runs when all have landed (at once for none).
    void GiveRewards(std::function<void()> onDone);
    // Reward `index` flies in from its slot, which is then deactivated; `onDone` runs when it lands.
    void GiveReward(size_t index, std::function<void()> onDone);

    void SetTitle(const std::string& text);
    void SetCondition(std::function<bool()> condition) { _condition = std::move(condition); }
    bool Completed() const noexcept { return completed; }

    void OnRemap(platform::ObjectRemap& remap) override;

protected:
    // The first enable wires the confirm button.
    void OnEnableAction() override;
    void OnDestroyAction() override;

private:
    ResourceInfoChange RewardReason() const;
    bool SlotUsable(size_t index) const;

    bool _listening = false;
    bool _completing = false;
};

}  // namespace game
