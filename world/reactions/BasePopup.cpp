/*
 * Shows and hides a popup with an animation, a random sound and a timed routine, and returns it to
 * its parent root after hiding. Show and Hide each stop the other's routine before starting their
 * own, and _isShowing decides which of them may act. The stored routines are not cleared when they
 * finish; the opposite call or HideInstant clears them.
 */
#include "world/reactions/BasePopup.h"

#include "core/localization/LocalizationHelper.h"
#include "platform/random/EngineRandom.h"
#include "platform/render/Animation.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Messages.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"
#include "world_ui_audio/SharedAudioCalls.h"
#include "world_ui_audio/TAudio.h"

namespace game {

using platform::Handle;

namespace {

// A delayed hide goes through the engine's named invoke; the table is code, made once.
void RegisterHideMethod() {
    static const bool registered = (platform::Messages::Register(BasePopup::HideMethod, &BasePopup::Hide), true);
    (void)registered;
}

MainBarkUI::AnimationTransitions PopupTransitions() {
    MainBarkUI::AnimationTransitions transitions;
    transitions.showAnim = "PopupShow";
    transitions.hideAnim = "PopupHide";
    // Both the show and hide routines wait this many seconds after starting their animation.
    transitions.animTime = 0.5f;
    return transitions;
}

}  // namespace

BasePopup::BasePopup() : _animationTransitions(PopupTransitions()) {}

// The two routines and _isShowing are left out, so a copy does not take over the source's running
// show or hide.
BasePopup::BasePopup(const BasePopup& o)
    : Behaviour(o),
      parentRoot(o.parentRoot),
      text(o.text),
      anim(o.anim),
      barkShowAudios(o.barkShowAudios),
      barkHideAudios(o.barkHideAudios),
      _animationTransitions(o._animationTransitions) {}

void BasePopup::Awake() { RegisterHideMethod(); }

std::string BasePopup::Text() const { return text ? text->text() : std::string(); }

void BasePopup::SetText(const std::string& token) {
    // Stores the localized string, so Text returns that and not the token.
    if (text) text->set_text(LocalizationHelper::GetStringByToken(token));
}

void BasePopup::Show() {
    if (showCor || _isShowing) return;
    // Without this, a show 0.3 seconds into a hide would still be sent back to its root at 0.5
    // seconds.
    StopRoutine(hideCor);
    PlayRandom(barkShowAudios);
    // The object must be active before StartCoroutine, since an inactive one runs no routine.
    gameObject()->SetActive(true);
    // Set before the routine starts: a popup under an inactive parent gets no routine, and must
    // still count as shown so that a hide can follow.
    _isShowing = true;
    showCor = StartCoroutine(ShowRoutine(Handle<BasePopup>(this)));
}

platform::Routine BasePopup::ShowRoutine(Handle<BasePopup> self) {
    BasePopup* popup = self.Get();
    if (!popup) co_return;
    popup->_isShowing = true;
    if (popup->anim) popup->anim->Play(popup->_animationTransitions.showAnim);
    co_yield platform::WaitForSeconds{popup->_animationTransitions.animTime};
}

void BasePopup::Hide() {
    // hideCor stays set after a hide until Show clears it, so a repeated hide plays no second
    // sound.
    if (hideCor || !_isShowing) return;
    StopRoutine(showCor);
    // Cleared here as well as in the routine: a popup that cannot run routines still hides.
    _isShowing = false;
    hideCor = StartCoroutine(HideRoutine(Handle<BasePopup>(this)));
    PlayRandom(barkHideAudios);
}

platform::Routine BasePopup::HideRoutine(Handle<BasePopup> self) {
    BasePopup* popup = self.Get();
    if (!popup) co_return;
    popup->_isShowing = false;
    if (popup->anim) popup->anim->Play(popup->_animationTransitions.hideAnim);
    co_yield platform::WaitForSeconds{popup->_animationTransitions.animTime};
    // The handle is resolved again because the popup may have been destroyed during the wait.
    if (BasePopup* after = self.Get()) after->ReturnHome();
}

void BasePopup::HideInstant() {
    // After Hide the flag is already false, so a hide in progress is left to finish at its own
    // pace.
    if (!_isShowing) return;
    StopRoutine(showCor);
    StopRoutine(hideCor);
    PlayRandom(barkHideAudios);
    _isShowing = false;
    ReturnHome();
    if (anim) anim->Play(_animationTransitions.hideAnim);
    // Drops a delayed hide still pending, which could otherwise close the popup after a later
    // Show.
    CancelInvoke(HideMethod);
}

void BasePopup::StopRoutine(std::optional<platform::Coroutine>& routine) {
    // The optional may hold an empty coroutine when none could start; that one is not stopped,
    // only cleared.
    if (routine && *routine) StopCoroutine(*routine);
    routine.reset();
}

void BasePopup::PlayRandom(const std::vector<TAudio>& ids) const {
    if (ids.empty()) return;
    // Relies on an exclusive upper bound: three sounds give Range(0, 3) and an index from 0 to 2.
    SharedAudioCalls::PlayAudioClip(ids[static_cast<size_t>(platform::EngineRandom::Range(0, static_cast<int32_t>(ids.size())))]);
}

void BasePopup::ReturnHome() {
    if (parentRoot) transform()->SetParent(parentRoot.Get());
}

// The copy constructor takes over the source's handles; these three are passed on so that a copy
// can point at its own objects.
void BasePopup::OnRemap(platform::ObjectRemap& remap) {
    remap.Remap(parentRoot);
    remap.Remap(text);
    remap.Remap(anim);
}

}  // namespace game
