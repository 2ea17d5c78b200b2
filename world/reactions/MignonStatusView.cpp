/*
 * Fills one row of the minions window with a minion's portrait, status and work progress, and
 * handles the row's find button. SetData is the entry point: it drops the old timer subscription,
 * stores the minion and picks the display for its state. For a working minion the row then follows
 * the cooldown's events until UnSubscribe. The stored creation index guards later uses of the
 * entity pointer, and a click either moves the camera or arranges a scene change that waits for
 * the window to hide.
 */
#include "world/reactions/MignonStatusView.h"

#include <algorithm>

#include "core/Contexts.h"
#include "core/contexts/InputContext.h"
#include "core/contexts/MetaDataContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/Cooldown.h"
#include "core/generated/CharacterEntity.h"
#include "core/generated/InputEntity.h"
#include "core/localization/LocalizationHelper.h"
#include "core/meta/MetaDataTypes.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"
#include "world_ui_audio/SharedAudioCalls.h"
#include "world_ui_audio/TAudio.h"
#include "ui/config/ObjectView.h"
#include "world/characters/CharacterHelper.h"
#include "world/objects/WorldHelper.h"
#include "world/reactions/MignonsWindow.h"

namespace game {

namespace {

using Meta::Characters::State;

constexpr double FindCameraTime = 2.0;

void SetActive(const platform::Handle<platform::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

// Switches the whole object that owns the component, so anything else on that object or below it
// goes with it.
template <class T>
void SetActive(const platform::Handle<T>& component, bool active) {
    if (component) component->gameObject()->SetActive(active);
}

}  // namespace

void MignonStatusView::SetData(CharacterEntity* mignon, MignonsWindow* window) {
    // A row filled again follows only its new minion's timer.
    UnSubscribe();
    _mignon = mignon;
    // Entities can be recycled, so the pointer alone does not prove that this is still the same
    // minion; Timer and OnClickFind compare this index as well.
    _mignonCreation = mignon ? mignon->creationIndex() : -1;
    _window = window;
    if (!mignon) return;
    if (mignon->hasName() && _characterImage) {
        // A name without an entry in the icon table leaves the portrait as it was.
        auto icon = _characterIcons.find(mignon->name()->value);
        if (icon != _characterIcons.end()) _characterImage->sprite = icon->second;
    }
    if (!mignon->hasState()) return;
    switch (mignon->state()->value) {
        case State::Idle: InIdle(); break;
        case State::InWork: InWork(); break;
        case State::Injure: Injured(); break;
        default: break;
    }
}

// A null icon hides the status image but leaves its sprite assigned.
void MignonStatusView::ShowStatus(const platform::Ref<platform::Sprite>& icon, bool progress) {
    if (_characterStatusImage) {
        if (icon) _characterStatusImage->sprite = icon;
        SetActive(_characterStatusImage, static_cast<bool>(icon));
    }
    SetActive(_progress, progress);
    SetActive(_progressObj, progress);
}

void MignonStatusView::InIdle() {
    if (_label) _label->SetText(LocalizationHelper::GetStringByToken(_freeToken));
    ShowStatus(nullptr, false);
}

void MignonStatusView::InWork() {
    if (_label) _label->SetText(LocalizationHelper::GetStringByToken(_inWorkToken));
    // The progress display must be switched on before subscribing: for a missing or finished timer
    // SubscribeToTimer ends in OnFinishCooldown, which hides it again and changes the label.
    ShowStatus(_inWorkIcon, true);
    SubscribeToTimer();
}

void MignonStatusView::Injured() {
    if (_label) _label->SetText(LocalizationHelper::GetStringByToken(_injureToken));
    ShowStatus(_injureIcon, false);
}

Cooldown* MignonStatusView::Timer() const {
    if (!_mignon || !_mignon->isEnabled() || _mignon->creationIndex() != _mignonCreation) return nullptr;
    return _mignon->hasWorkCooldown() ? _mignon->workCooldown()->value.get() : nullptr;
}

void MignonStatusView::SubscribeToTimer() {
    Cooldown* timer = Timer();
    if (!timer || timer->IsComplete()) {
        OnFinishCooldown();
        return;
    }
    // Keeps the very timer the handlers are added to, so UnSubscribe takes them off that one even
    // if the minion has been given another cooldown since.
    _subscribedTimer = _mignon->workCooldown()->value;
    timer->OnTimerUpdate += platform::Bind(this, &MignonStatusView::OnTimerUpdate);
    timer->OnTimerComplete += platform::Bind(this, &MignonStatusView::OnFinishCooldown);
    _isSubscribed = true;
    // Duration is in hours, so 1.5 becomes 5400 seconds as the full length of the bar.
    _startTime = platform::TimeSpan::FromHours(timer->Duration);
    // Called once by hand so the bar is right at once instead of at the next timer event.
    OnTimerUpdate(*timer);
}

void MignonStatusView::OnTimerUpdate(Cooldown& timer) {
    if (!_progress) return;
    const double whole = _startTime.TotalSeconds();
    // LostTime is used as the time still left, and FreezeTime takes its place while the timer is
    // frozen. With 7200 seconds in all and 1800 left the bar stands at 0.75; the clamp keeps it
    // within 0 to 1 if the time left is negative or exceeds the whole.
    const double remaining = (timer.IsFreeze() ? timer.FreezeTime() : timer.LostTime()).TotalSeconds();
    // A timer without a length has nothing left to fill.
    const double fill = whole > 0 ? (whole - remaining) / whole : 1.0;
    _progress->set_fillAmount(static_cast<float>(std::clamp(fill, 0.0, 1.0)));
}

// Serves both as the completion handler and as the direct path for a minion at work with no
// running timer, so it must not rely on a subscription.
void MignonStatusView::OnFinishCooldown() {
    SetActive(_progressObj, false);
    if (_label) _label->SetText(LocalizationHelper::GetStringByToken(_inWaitToken));
}

// Does nothing when no subscription is held, so it can be called freely. The handlers removed here
// must match those added in SubscribeToTimer.
void MignonStatusView::UnSubscribe() {
    if (!_isSubscribed) return;
    _isSubscribed = false;
    if (_subscribedTimer) {
        _subscribedTimer->OnTimerUpdate -= platform::Bind(this, &MignonStatusView::OnTimerUpdate);
        _subscribedTimer->OnTimerComplete -= platform::Bind(this, &MignonStatusView::OnFinishCooldown);
    }
    _subscribedTimer = nullptr;
}

void MignonStatusView::OnClickFind() {
    SharedAudioCalls::PlayAudioClip(TAudio::click);
    if (!_mignon || !_mignon->isEnabled() || _mignon->creationIndex() != _mignonCreation) {
        if (_window) _window->Close();
        return;
    }
    if (CharacterHelper::InScene(*_mignon)) {
        ObjectView* view = _mignon->hasView() ? _mignon->view()->view.Get() : nullptr;
        if (view) WorldHelper::CameraTo(view->transform()->position(), FindCameraTime, 0.0f, nullptr);
    } else {
        // Has to come before the Close below, because it hangs the scene change on the event
        // raised when the window is hidden.
        TravelToMignon();
    }
    if (_window) _window->Close();
}

void MignonStatusView::TravelToMignon() {
    const platform::Ref<Contexts>& contexts = Contexts::sharedInstance();
    InputContext& input = *contexts->input();
    const Meta::World::Land* land = input.hasLand() ? input.land()->value.Get() : nullptr;
    const std::string scene = _mignon->hasScene() ? _mignon->scene()->value : std::string();
    const Meta::World::NextScene* passage = nullptr;
    // Only the current land's direct passages are searched, with no route over several scenes, and
    // the first match wins.
    if (land)
        for (const Meta::World::NextScene& next : land->NextScenes)
            if (next.Scene == scene) {
                passage = &next;
                break;
            }
    // No way from here to the minion's location: the window just closes.
    if (!passage) return;
    _nextScene = *passage;
    if (_mignon->hasName()) contexts->metaData()->ReplaceFocus(FocusTarget::Character, _mignon->name()->value);
    if (!_window) return;
    // The action captures its own copy, so it does not depend on this row still existing or on a
    // later change of _nextScene.
    const Meta::World::NextScene next = _nextScene;
    // The hidden event drops its subscriptions after raising them, so the step runs once.
    _window->OnHiddenAction += [next] { WorldHelper::ToNextScene(next); };
}

// Covers the row's own interface handles; the minion and the window are left out, as they come
// from SetData.
void MignonStatusView::OnRemap(platform::ObjectRemap& remap) {
    Behaviour::OnRemap(remap);
    remap.Remap(_characterImage);
    remap.Remap(_characterStatusImage);
    remap.Remap(_progressObj);
    remap.Remap(_progress);
    remap.Remap(_label);
}

}  // namespace game
