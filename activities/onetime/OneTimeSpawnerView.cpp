/*
 * Shows the event's button with its remaining time and takes the player to the board when it is
 * clicked. CheckStatus makes the decision from the saved record and the current timer; it runs at
 * creation and on each change of the OneTimeSpawnerEvent component, whose value is only a signal
 * to look again. While shown, the view listens to the timer for its text, and everything taken in
 * OnAwakeAction is given back in OnDestroyAction.
 */
#include "activities/onetime/OneTimeSpawnerView.h"

#include "activities_common/ActivitiesHelper.h"
#include "activities_common/TrackableConfig.h"
#include "core/Contexts.h"
#include "core/contexts/ActivitiesContext.h"
#include "core/contexts/GameUIContext.h"
#include "core/contexts/MetaDataContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/Cooldown.h"
#include "core/flags/ContextsFlags.h"
#include "core/generated/ActivitiesEntity.h"
#include "core/generated/PlayerDataEntity.h"
#include "core/generated/SharedEntity.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "ui/windows/WindowsController.h"
#include "world_ui_audio/SharedAudioCalls.h"
#include "world_ui_audio/TAudio.h"

namespace game {

namespace {

// Null until the saved state is loaded; CheckStatus then keeps the button hidden. The pointer is
// borrowed from that state and is not kept beyond a call.
OneTimeSpawnerTrackable* Saved() {
    TrackableConfig* saved = TrackableConfig::Saved();
    return saved ? saved->OneTimeSpawner.get() : nullptr;
}

Cooldown* CurrentTimer(Contexts& contexts) {
    PlayerDataEntity* timer = contexts.playerData()->GetTimer(CooldownTypes::OneTimeSpawnerCurrent);
    return timer && timer->hasCooldown() ? timer->cooldown()->value.get() : nullptr;
}

}  // namespace

void OneTimeSpawnerView::OnAwakeAction() {
    AbstractUIElement::OnAwakeAction();
    CheckStatus();
    const platform::Ref<Contexts>& contexts = Contexts::sharedInstance();
    if (contexts) {
        ActivitiesContext& activities = *contexts->activities();
        // The listener needs an entity to sit on, so the component is created with None when no
        // event has been announced yet.
        if (!activities.hasOneTimeSpawnerEvent()) activities.SetOneTimeSpawnerEvent(OneTimeSpawnerAction::None);
        ActivitiesEntity* entity = activities.oneTimeSpawnerEventEntity();
        entity->AddOneTimeSpawnerEventListener(this);
        _listenedEntity = entity;
        // Entity objects can be reused after they are destroyed, so the pointer alone does not
        // identify one; the index tells whether it is still the entity listened to.
        _listenedCreationIndex = entity->creationIndex();
        _listenedContexts = contexts;
    }
    if (_button) _button->onClick.AddListener(platform::Bind(this, &OneTimeSpawnerView::OnClick));
}

void OneTimeSpawnerView::OnDestroyAction() {
    const platform::Ref<Contexts> contexts = _listenedContexts.lock();
    // The contexts are locked first, since the entity pointer may be followed only while they
    // exist. The remaining tests skip an entity that was destroyed or reused.
    if (contexts && _listenedEntity && _listenedEntity->isEnabled() &&
        _listenedEntity->creationIndex() == _listenedCreationIndex && _listenedEntity->hasOneTimeSpawnerEventListener())
        _listenedEntity->RemoveOneTimeSpawnerEventListener(this, false);
    _listenedEntity = nullptr;
    _listenedContexts.reset();
    if (_button) _button->onClick.RemoveListener(platform::Bind(this, &OneTimeSpawnerView::OnClick));
    UnsubscribeTimer();
    AbstractUIElement::OnDestroyAction();
}

void OneTimeSpawnerView::OnOneTimeSpawnerEvent(ActivitiesEntity* entity, const OneTimeSpawnerAction& type) {
    (void)entity;
    (void)type;
    CheckStatus();
}

void OneTimeSpawnerView::CheckStatus() {
    const OneTimeSpawnerTrackable* record = Saved();
    Contexts* contexts = Contexts::sharedInstance().get();
    Cooldown* timer = contexts ? CurrentTimer(*contexts) : nullptr;
    // A record in cooldown hides the button even though IsStarted stays true from the earlier
    // event.
    if (record && record->IsStarted && timer && !timer->IsComplete() && !record->InCooldown) {
        SubscribeTimer();
        SetShown(true);
        return;
    }
    UnsubscribeTimer();
    SetShown(false);
}

void OneTimeSpawnerView::SetShown(bool shown) {
    if (_target) _target->SetActive(shown);
}

void OneTimeSpawnerView::SubscribeTimer() {
    if (_isSubscribed || !_timer) return;
    Contexts* contexts = Contexts::sharedInstance().get();
    PlayerDataEntity* timer = contexts ? contexts->playerData()->GetTimer(CooldownTypes::OneTimeSpawnerCurrent) : nullptr;
    if (!timer || !timer->hasCooldown() || !timer->cooldown()->value) return;
    _isSubscribed = true;
    // Keeps the cooldown object itself, so UnsubscribeTimer removes the handler from the one it
    // was added to, even if the timer has been given another since.
    _cooldown = timer->cooldown()->value;
    const platform::Handle<OneTimeSpawnerView> self(this);
    // Stored in a member because the same delegate must be passed again to remove it. The handle
    // yields null once the view is gone, so a late update does nothing.
    _onTimerUpdate = platform::Delegate<void(Cooldown&)>([self](Cooldown& c) {
        if (OneTimeSpawnerView* owner = self.Get(); owner && owner->_timer) owner->_timer->set_text(c.ToString());
    });
    _cooldown->OnTimerUpdate += _onTimerUpdate;
    // Fills the text at once, so no old time shows until the first update.
    _timer->set_text(_cooldown->ToString());
}

void OneTimeSpawnerView::UnsubscribeTimer() {
    if (!_isSubscribed) return;
    _isSubscribed = false;
    if (_cooldown) _cooldown->OnTimerUpdate -= _onTimerUpdate;
    _cooldown = nullptr;
}

void OneTimeSpawnerView::OnClick() {
    const platform::Ref<Contexts>& contexts = Contexts::sharedInstance();
    if (!contexts) return;
    // With _openWithWindows set, open windows do not block the click; otherwise one open window is
    // enough to ignore it.
    if (!_openWithWindows && contexts->gameUI()->hasWindowsController()) {
        auto* windows = dynamic_cast<WindowsController*>(ContextsFlags::Windows(*contexts));
        if (windows && windows->HasAnyWindow()) return;
    }
    // True during the success sequence, among others, so the board cannot be opened over it.
    if (contexts->metaData()->IsImportantAction()) return;
    SharedAudioCalls::PlayAudioClip(TAudio::click);
    ContextsFlags::StartCoreGame(*contexts);
}

void OneTimeSpawnerView::OnRemap(platform::ObjectRemap& remap) {
    // The base remaps its own references first; a further object reference added to this view
    // belongs in this list as well.
    AbstractUIElement::OnRemap(remap);
    remap.Remap(_target);
    remap.Remap(_button);
    remap.Remap(_timer);
}

}  // namespace game
