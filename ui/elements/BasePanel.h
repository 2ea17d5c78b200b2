#pragma once
// A panel with the four-state show and hide life cycle: optional show and hide animations on its
// own object, a shown event that persists and a hidden event whose subscriptions serve one hide.
// A later request supersedes the completion of an earlier one still animating.

#include <string>
#include <vector>

#include "platform/base/Ref.h"
#include "platform/scene/Handle.h"
#include "ui/elements/AbstractUIElement.h"
#include "ui/elements/ElementStatus.h"

namespace game {

class BaseAnimation;
class Contexts;

class BasePanel : public AbstractUIElement {
public:
    BasePanel() = default;
    BasePanel(const BasePanel& o);

    // The main animation; looked up on the own object when unset.
    platform::Handle<BaseAnimation> animationElement;
    // Started with the main one; their ends are not awaited.
    std::vector<platform::Handle<BaseAnimation>> additionalAnimationElements;
    // Deactivate the object when a hide completes.
    bool disableAfterHide = true;

    // Raised when a show completes; subscriptions persist.
    platform::Event<> OnShownAction;
    // Raised when a hide completes; every subscription is dropped right after the raise.
    platform::Event<> OnHiddenAction;

    void Show(Action callback) override;
    void Hide(Action callback) override;
    // Hides at once, with no animation and no Hiding state.
    void HideInstant(Action callback);
    virtual void HidingComplete();
    // Passes the trigger to the main animation when one is set; no lookup here.
    void Play(const std::string& trigger);

    bool IsShown() const { return status == ElementStatus::Showing || status == ElementStatus::Shown; }
    bool IsHidden() const { return status == ElementStatus::Hidden || status == ElementStatus::Hiding; }
    // Looks the main animation up on the own object when unset and keeps what it finds.
    bool HasAnimation();
    void SetContexts(platform::Ref<Contexts> contexts) { _contexts = std::move(contexts); }
    const platform::Ref<Contexts>& contexts() const noexcept { return _contexts; }
    void ResetHiddenAction() { OnHiddenAction.Clear(); }
    ElementStatus Status() const noexcept { return status; }

    void OnResetAction() override;
    void OnRemap(platform::ObjectRemap& remap) override;

protected:
    platform::Ref<Contexts> _contexts;
    ElementStatus status = ElementStatus::Hidden;
};

}  // namespace game
