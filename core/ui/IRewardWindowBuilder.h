#pragma once
// One reward window being put together: the resources, the title, the window type and the
// actions run when the window completes or is dropped. GameUIContext::CreateRewardWindow hands
// out builders through the factory the reward code installs; the reward code derives from this
// class to show its window, calls Complete once the player has collected and Drop when the window
// ended without granting (its request dropped by the window manager, or destroyed uncompleted).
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

class IRewardWindowBuilder {
public:
    explicit IRewardWindowBuilder(ResourceList resources) : resources_(std::move(resources)) {}
    virtual ~IRewardWindowBuilder() = default;
    IRewardWindowBuilder(const IRewardWindowBuilder&) = delete;
    IRewardWindowBuilder& operator=(const IRewardWindowBuilder&) = delete;

    // The title becomes the token's translation, else the token itself.
    IRewardWindowBuilder& AddToken(std::string token) {
        title_ = TranslateToken(token);
        token_ = std::move(token);
        return *this;
    }
    // The title as given; empty keeps the window's own title.
    IRewardWindowBuilder& AddText(std::string text) {
        title_ = std::move(text);
        return *this;
    }
    IRewardWindowBuilder& AddWindowType(WindowType type) {
        windowType_ = type;
        return *this;
    }
    IRewardWindowBuilder& AddCallback(std::function<void()> callback) {
        callback_ = std::move(callback);
        return *this;
    }
    // Runs first when the window completes, before the grants start.
    IRewardWindowBuilder& AddOnClick(std::function<void()> onClick) {
        onClick_ = std::move(onClick);
        return *this;
    }
    // Runs instead of the callback when the window ends without granting anything: its request
    // was dropped or the window was destroyed before completing. Callers that hold claims until
    // the callback release them here. The kind tells whether opening again may show the window.
    IRewardWindowBuilder& AddOnDropped(std::function<void(WindowDrop)> onDropped) {
        onDropped_ = std::move(onDropped);
        return *this;
    }
    IRewardWindowBuilder& AddOnDropped(std::function<void()> onDropped) {
        onDropped_ = nullptr;
        if (onDropped) onDropped_ = [onDropped = std::move(onDropped)](WindowDrop) { onDropped(); };
        return *this;
    }
    // The rewards are granted only when the condition holds at completion; none grants always.
    IRewardWindowBuilder& AddCondition(std::function<bool()> condition) {
        condition_ = std::move(condition);
        return *this;
    }
    // Shows the window; `callback` gets the window once it is filled. This base only remembers
    // it was asked and hands over no window: the window is the reward code's.
    virtual void Open(std::function<void(IWindow*)> callback = {}) {
        opened_ = true;
        if (callback) callback(nullptr);
    }
    // The window has completed: the click action, then the callback, run once; later calls and
    // a later Drop do nothing.
    void Complete() {
        if (ended_) return;
        ended_ = completed_ = true;
        onDropped_ = nullptr;
        if (std::function<void()> onClick = std::move(onClick_)) onClick();
        if (std::function<void()> callback = std::move(callback_)) callback();
    }
    // The window ended without granting: the dropped action runs once, the callback never.
    void Drop(WindowDrop kind = WindowDrop::Transient) {
        if (ended_) return;
        ended_ = dropped_ = true;
        callback_ = nullptr;
        onClick_ = nullptr;
        if (std::function<void(WindowDrop)> onDropped = std::move(onDropped_)) onDropped(kind);
    }

    const ResourceList& resources() const noexcept { return resources_; }
    const std::string& token() const noexcept { return token_; }
    const std::string& title() const noexcept { return title_; }
    WindowType windowType() const noexcept { return windowType_; }
    const std::function<bool()>& condition() const noexcept { return condition_; }
    // Whether completing now grants the rewards.
    bool CanGrant() const { return !condition_ || condition_(); }
    bool opened() const noexcept { return opened_; }
    bool completed() const noexcept { return completed_; }
    bool dropped() const noexcept { return dropped_; }

protected:
    // The base knows no translations.
    virtual std::string TranslateToken(const std::string& token) const { return token; }
    ResourceList& mutableResources() noexcept { return resources_; }
    // Hands the actions over to a window that runs them itself; the builder keeps none.
    std::function<void()> TakeCallback() noexcept { return std::move(callback_); }
    std::function<void()> TakeOnClick() noexcept { return std::move(onClick_); }
    std::function<void(WindowDrop)> TakeOnDropped() noexcept { return std::move(onDropped_); }

private:
    ResourceList resources_;
    std::string token_;
    std::string title_;
    WindowType windowType_ = WindowType::RewardWindow;
    std::function<void()> callback_;
    std::function<void()> onClick_;
    std::function<void(WindowDrop)> onDropped_;
    std::function<bool()> condition_;
    bool opened_ = false;
    bool completed_ = false;
    bool dropped_ = false;
    bool ended_ = false;
};

}  // namespace game
