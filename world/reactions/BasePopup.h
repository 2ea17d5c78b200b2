#pragma once
// The base of the small speech-like popups: shown and hidden with two named clips and a random
// sound from a list on each, and back under its home parent once hidden.
//
// States: hidden → showing (the show routine runs) → shown (the routine has ended but stays
// recorded until a hide starts) → hiding (the hide routine runs) → hidden under parentRoot. A
// show while hiding stops the hide, a hide while showing stops the show, and HideInstant ends
// either at once.

#include <optional>
#include <string>
#include <vector>

#include "platform/loop/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "world_ui_audio/Fwd.h"
#include "world/reactions/MainBarkUI.h"

namespace platform {
class Animation;
class TextLabel;
class Transform;
}  // namespace platform

namespace game {

class BasePopup : public platform::Behaviour {
public:
    // The name under which a delayed Hide is invoked, and cancelled by HideInstant.
    static constexpr const char* HideMethod = "Hide";

    BasePopup();
    // A copy keeps the designer's fields, not the original's state or routines.
    BasePopup(const BasePopup& o);

    platform::Handle<platform::Transform> parentRoot;
    platform::Handle<platform::TextLabel> text;
    platform::Handle<platform::Animation> anim;
    std::vector<TAudio> barkShowAudios;
    std::vector<TAudio> barkHideAudios;

    // The label's text; empty without a label.
    std::string Text() const;

    // The label shows the localised token.
    virtual void SetText(const std::string& token);
    virtual void Show();
    virtual void HideInstant();
    virtual void Hide();

    bool IsShowing() const noexcept { return _isShowing; }
    const MainBarkUI::AnimationTransitions& animationTransitions() const noexcept { return _animationTransitions; }

    void Awake() override;
    void OnRemap(platform::ObjectRemap& remap) override;

protected:
    MainBarkUI::AnimationTransitions _animationTransitions;
    bool _isShowing = false;
    // Present from the start of a routine until it is forgotten: an ended show routine still
    // counts as existing, as the state list above says.
    std::optional<platform::Coroutine> hideCor, showCor;

private:
    static platform::Routine ShowRoutine(platform::Handle<BasePopup> self);
    static platform::Routine HideRoutine(platform::Handle<BasePopup> self);
    void StopRoutine(std::optional<platform::Coroutine>& routine);
    void PlayRandom(const std::vector<TAudio>& ids) const;
    void ReturnHome();
};

}  // namespace game
