#pragma once
// One reward window being put together: the resources, the title token, the window type and the
// action run when the window completes. GameUIContext::CreateRewardWindow hands out builders
// through the factory the reward code installs; the reward code derives from this class to show
// its window and calls Complete once the player has collected.
//
// The reward code must keep the builder alive until it calls Complete. Dropping it earlier
// destroys the callback uncalled, and whatever the callback holds goes with it: a caller may
// carry a claim in it (the daily reward's lock is released that way), so a dropped builder ends
// that claim without granting anything.

#include <functional>
#include <string>
#include <utility>

#include "core/data/Resource.h"
#include "core/ui/UIServices.h"

namespace game {

class RewardWindowBuilder {
public:
    explicit RewardWindowBuilder(ResourceList resources) : resources_(std::move(resources)) {}
    virtual ~RewardWindowBuilder() = default;
    RewardWindowBuilder(const RewardWindowBuilder&) = delete;
    RewardWindowBuilder& operator=(const RewardWindowBuilder&) = delete;

    RewardWindowBuilder& AddToken(std::string token) {
        token_ = std::move(token);
        return *this;
    }
    RewardWindowBuilder& AddWindowType(WindowType type) {
        windowType_ = type;
        return *this;
    }
    RewardWindowBuilder& AddCallback(std::function<void()> callback) {
        callback_ = std::move(callback);
        return *this;
    }
    // The rewards are granted only when the condition holds at completion; none grants always.
    RewardWindowBuilder& AddCondition(std::function<bool()> condition) {
        condition_ = std::move(condition);
        return *this;
    }
    // Shows the window; `onShown` runs once it is on screen. This base only remembers it was
    // asked: the window is the reward code's.
    virtual void Open(std::function<void()> onShown = {}) {
        opened_ = true;
        if (onShown) onShown();
    }
    // The window has completed: the callback runs once, later calls do nothing.
    void Complete() {
        if (completed_) return;
        completed_ = true;
        if (std::function<void()> callback = std::move(callback_)) callback();
    }

    const ResourceList& resources() const noexcept { return resources_; }
    const std::string& token() const noexcept { return token_; }
    WindowType windowType() const noexcept { return windowType_; }
    const std::function<bool()>& condition() const noexcept { return condition_; }
    // Whether completing now grants the rewards.
    bool CanGrant() const { return !condition_ || condition_(); }
    bool opened() const noexcept { return opened_; }
    bool completed() const noexcept { return completed_; }

private:
    ResourceList resources_;
    std::string token_;
    WindowType windowType_ = WindowType::RewardWindow;
    std::function<void()> callback_;
    std::function<bool()> condition_;
    bool opened_ = false;
    bool completed_ = false;
};

}  // namespace game
