/*
 * Shows a list of rewards in slots and pays it out at most once. The button and Hide both lead to
 * Complete, which runs the click actions, asks the condition, and passes the list to GiveRewards.
 * That counts the rewards down as they land and reports through OnComplete after the last one. The
 * completed and _completing flags keep the two routes from paying twice.
 */
#include "activities/rewards/RewardWindow.h"

#include <memory>
#include <utility>

#include "core/Contexts.h"
#include "core/data/ResourceCollectTarget.h"
#include "core/resources/ContextsResources.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "ui/elements/BaseView.h"
#include "world_ui_audio/ManagerAudio.h"
#include "world_ui_audio/TAudio.h"

namespace game {

namespace {

// The window's own contexts win over the shared ones. The result is null when neither exists, so
// the granting code checks it first.
Contexts* ContextsOf(const platform::Ref<Contexts>& own) {
    if (own) return own.get();
    return Contexts::sharedInstance().get();
}

}  // namespace

void RewardWindow::SetReward(const ResourceList& list) {
    rewards = list;
    Contexts* contexts = ContextsOf(_contexts);
    // The loop runs over slots, not rewards: with 3 slots and 2 rewards, slots 0 and 1 are filled
    // and slot 2 is hidden. A missing slot is skipped without shifting the others, so reward i
    // belongs to slot i here and in GiveReward.
    for (size_t i = 0; i < elements.size(); ++i) {
        const platform::Handle<BaseView>& slot = elements[i];
        if (!slot) continue;
        if (i < rewards.elements.size()) {
            const Resource& reward = rewards.elements[i];
            slot->gameObject()->SetActive(true);
            slot->Show(nullptr);
            slot->SetData(ContextsResources::ResourceIcon(contexts, reward), Resource::GetResourceCountText(reward),
                          false);
        } else {
            slot->gameObject()->SetActive(false);
            slot->Hide(nullptr);
        }
    }
}

void RewardWindow::OnCompleteButton() {
    if (completed) return;
    Complete();
    Close();
}

void RewardWindow::OnShowAudio() {
    platform::Handle<ManagerAudio> audio = ManagerAudio::SharedInstance();
    if (!audio) return;
    audio->PlayAudioClip(TAudio::music_welldone_win);
    audio->PlayAudioClip(TAudio::chest_open, std::nullopt, 0.5f);
}

void RewardWindow::Show(Action callback) {
    BaseWindow::Show(std::move(callback));
    OnShowAudio();
}

void RewardWindow::Hide(Action callback) {
    if (!completed) Complete();
    BaseWindow::Hide(std::move(callback));
}

void RewardWindow::Complete() {
    // A click action that closes the window comes back here through Hide.
    if (completed || _completing) return;
    _completing = true;
    // The list is copied and cleared before it runs, so an action that touches the event cannot
    // disturb the running list, and no action is left for a second run.
    platform::Event<> onClick = OnClickToComplete;
    OnClickToComplete.Clear();
    onClick.Invoke();
    // Set only after the click actions, which therefore still see Completed() as false, and before
    // the grants, so a window destroyed during the fly-ins does not raise OnDestroyedUncompleted.
    completed = true;
    _completing = false;
    // Held by the grants, not by the window: a window destroyed during the fly-ins still reports.
    platform::Event<> onComplete = OnComplete;
    OnComplete.Clear();
    // No condition means the rewards are granted. A refusal still raises OnComplete, so listeners
    // hear of the end either way.
    if (!_condition || _condition())
        GiveRewards([onComplete] { onComplete.Invoke(); });
    else
        onComplete.Invoke();
}

bool RewardWindow::SlotUsable(size_t index) const {
    return index < elements.size() && elements[index] && elements[index]->transform();
}

void RewardWindow::GiveRewards(std::function<void()> onDone) {
    const size_t count = rewards.elements.size();
    if (count == 0) {
        if (onDone) onDone();
        return;
    }
    // Shared, because each copy of `done` may outlive this call. It starts at the full count, so
    // rewards that finish inside the loop below cannot reach zero early: with 3 rewards and one
    // lacking a slot, that one takes it to 2 and the two landings take it to 0.
    auto pending = std::make_shared<size_t>(count);
    auto done = [pending, onDone = std::move(onDone)] {
        // A surplus call stops here; decrementing an unsigned zero would wrap to a huge count.
        if (*pending == 0) return;
        if (--*pending == 0 && onDone) onDone();
    };
    size_t withoutSlot = 0;
    for (size_t i = 0; i < count; ++i)
        if (!SlotUsable(i)) ++withoutSlot;
    if (withoutSlot > 0)
        platform::Debug::LogWarning("The reward window " + ID + " has no slot for " + std::to_string(withoutSlot) +
                                    " of its " + std::to_string(count) + " rewards: they are granted without a fly-in");
    Contexts* contexts = ContextsOf(_contexts);
    const ResourceInfoChange reason = RewardReason();
    for (size_t i = 0; i < count; ++i) {
        if (SlotUsable(i)) {
            GiveReward(i, done);
            continue;
        }
        // Picked as a fly-in's reward is, so a reward grants the same with or without a slot.
        if (contexts) ContextsResources::AddReward(*contexts, rewards.elements[i], reason);
        done();
    }
}

// Every path has to end in `onDone`, by the landing or directly when the index is out of range,
// there are no contexts or nothing was added. One missed call would leave the counter in
// GiveRewards above zero and OnComplete would not be raised.
void RewardWindow::GiveReward(size_t index, std::function<void()> onDone) {
    Contexts* contexts = ContextsOf(_contexts);
    if (index >= rewards.elements.size() || !contexts) {
        if (onDone) onDone();
        return;
    }
    const Resource& reward = rewards.elements[index];
    ResourceCollectTarget start = ResourceCollectTarget::Empty();
    if (SlotUsable(index)) {
        start = ResourceCollectTargetExtensions::GetResourceCollectTargetData(*elements[index]->transform());
        elements[index]->gameObject()->SetActive(false);
    }
    platform::Delegate<void()> landed;
    // An empty `onDone` leaves `landed` empty too, since calling an empty std::function throws.
    if (onDone) landed = [onDone] { onDone(); };
    // No fly-in is made for what cannot be granted (a card part with no card missing a part).
    if (!ContextsResources::AddAnimatedResource(*contexts, reward, RewardReason(), start, landed) && onDone) onDone();
}

ResourceInfoChange RewardWindow::RewardReason() const {
    // The reason that came with the list wins. Only a list without one is booked under Rewards,
    // with the window object's name, or the window's ID when it has no object.
    if (rewards.Info.Category != ResourceInfoCategory::Empty) return rewards.Info;
    return ResourceInfoChange::Create(ResourceInfoCategory::Rewards, gameObject() ? gameObject()->name() : ID);
}

void RewardWindow::SetTitle(const std::string& text) {
    if (titleElement) titleElement->SetText(text);
}

void RewardWindow::OnEnableAction() {
    BaseWindow::OnEnableAction();
    // The flag keeps repeated enables from adding the listener again, which would call the handler
    // several times per tap. Without a button it stays false, so a later enable can still wire
    // one.
    if (_listening || !completeButton) return;
    _listening = true;
    completeButton->onClick.AddListener(platform::Bind(this, &RewardWindow::OnCompleteButton));
}

void RewardWindow::OnDestroyAction() {
    if (_listening && completeButton)
        completeButton->onClick.RemoveListener(platform::Bind(this, &RewardWindow::OnCompleteButton));
    if (!completed) {
        platform::Event<> destroyed = OnDestroyedUncompleted;
        OnDestroyedUncompleted.Clear();
        destroyed.Invoke();
    }
    BaseWindow::OnDestroyAction();
}

void RewardWindow::OnRemap(platform::ObjectRemap& remap) {
    BaseWindow::OnRemap(remap);
    for (platform::Handle<BaseView>& slot : elements) remap.Remap(slot);
    remap.Remap(titleElement);
    remap.Remap(completeButton);
}

}  // namespace game
