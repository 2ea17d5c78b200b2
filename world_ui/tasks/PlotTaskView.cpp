/*
 * Feeds a plot quest's texts, camera target, requirements and rewards into the task window, and
 * carries out its buttons. Most data comes from the quest's Lua fields through QuestField, while
 * conditions and rewards are resource lists spread over fixed slots. OnComplete either advances
 * the quest, hands the click to an object in the world, or closes the window with a follow-up that
 * runs after it has hidden. While a required minion is lacking, the view also listens to the
 * working minions' timers and refreshes the requirements when one ends; these subscriptions must
 * be dropped before the view goes.
 */
#include "world_ui/tasks/PlotTaskView.h"

#include <algorithm>
#include <utility>

#include "core/Contexts.h"
#include "core/contexts/CharacterContext.h"
#include "core/contexts/InputContext.h"
#include "core/contexts/MetaDataContext.h"
#include "core/data/Cooldown.h"
#include "core/flags/ContextsFlags.h"
#include "core/generated/CharacterEntity.h"
#include "core/generated/CharacterMatcher.h"
#include "core/generated/InputEntity.h"
#include "core/generated/WorldEntity.h"
#include "core/generated/WorldMatcher.h"
#include "core/helpers/CoroutineHelper.h"
#include "core/localization/LocalizationHelper.h"
#include "core/meta/MetaDataTypes.h"
#include "core/resources/ContextsResources.h"
#include "platform/dialogue/DialogueDatabase.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/dialogue/Lua.h"
#include "platform/dialogue/Sequencer.h"
#include "platform/ecs/Group.h"
#include "platform/loop/Routine.h"
#include "platform/random/EngineRandom.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/text/Format.h"
#include "platform/text/Number.h"
#include "platform/text/Strings.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Layout.h"
#include "services/config/RemoteConfigs.h"
#include "ui/config/LootBoxConfig.h"
#include "ui/config/ObjectView.h"
#include "ui/indicators/IndicatorView.h"
#include "core/world/Land.h"
#include "world/characters/CharacterHelper.h"
#include "world/objects/InteractiveObject.h"
#include "world/objects/WorldHelper.h"
#include "world/quests/QuestHelper.h"
#include "world/reactions/DialogueReaction.h"
#include "world_ui_audio/SharedAudioCalls.h"
#include "world_ui_audio/TAudio.h"
#include "world_ui/dialogue/ActorPortraits.h"
#include "world_ui/tasks/LootBoxInfoPopup.h"
#include "world_ui/tasks/ResourceElement.h"
#include "world_ui/tasks/TaskCompleteButton.h"
#include "world_ui/tasks/TaskThinksPopup.h"
#include "world_ui/tasks/TaskWindow.h"

namespace game {

namespace {

using Meta::Characters::State;

bool Has(Contexts& contexts, const Resource& resource) { return ContextsResources::HasResources(contexts, std::vector<Resource>{resource}); }

// Every slot talks into the window's bubble and opens the window's loot-box popup.
template <class Slot>
void Wire(Slot& slot, const TaskWindowElements& elements, const platform::Ref<LootBoxConfigData>& config) {
    slot.SetPopup(elements.ThinksPopup);
    slot.SetLootBox(elements.LootBoxInfoPopup, config);
}

template <class Slot>
void HideSlot(const platform::Handle<Slot>& slot) {
    if (slot) slot->gameObject()->SetActive(false);
}

// Waits a frame, then refreshes the requirements, unless the view has been dropped meanwhile.
platform::Routine RefreshConditionsNextFrame(std::weak_ptr<ATaskView> view) {
    // The routine holds only a weak pointer across the wait, so it does not prolong the view's
    // life; the lock then keeps the view alive for the length of the refresh.
    co_yield nullptr;
    if (platform::Ref<ATaskView> self = view.lock()) self->UpdateConditions();
}

}  // namespace

PlotTaskView::PlotTaskView(std::string name) : ATaskView(std::move(name)) {
    // Read once per view; Wire hands it to each slot together with the popup.
    RemoteConfigs::TryGetConfigByType(ConfigType::LootBoxes, _lootBoxConfig);
}

PlotTaskView::~PlotTaskView() {
    // The minions' timers outlive the view.
    for (const platform::Ref<Cooldown>& timer : _timersForUpdateCondition)
        if (timer) timer->OnTimerComplete -= platform::Bind(this, &PlotTaskView::OnTimerConditionCompleted);
}

// Gives an empty string without a Lua call when there is no task, so callers can treat an empty
// result as a field that is not set.
std::string PlotTaskView::QuestField(const std::string& field) const {
    if (taskName.empty()) return {};
    return platform::dialogue::DialogueManager::Instance().lua().GetQuestField(taskName, field).asString();
}

void PlotTaskView::OnWindowData() {}

void PlotTaskView::OnHide() {
    if (elements.ThinksPopup) elements.ThinksPopup->Hide();
    if (elements.LootBoxInfoPopup) elements.LootBoxInfoPopup->Close();
}

// The form is "actor|portrait": "12|3" gives actor 12 and portrait 3, and parts after the second
// are ignored. "12" and "12|-1" both fail, the latter after the outputs have been written, so use
// them only when the result is true.
bool PlotTaskView::TryParseEmotion(const std::string& text, int32_t& actorId, int32_t& portrait) {
    actorId = 0;
    portrait = 0;
    const std::vector<std::string> parts = platform::Strings::Split(text, '|');
    if (parts.size() < 2) return false;
    if (!platform::TryParseInt32(parts[0], actorId) || !platform::TryParseInt32(parts[1], portrait)) return false;
    return portrait >= 0;
}

void PlotTaskView::UpdateEmotion() {
    if (taskName.empty()) return;
    int32_t actorId = 0;
    int32_t portrait = 0;
    // Each failed check leaves the picture already on the window. The portrait is known to be zero
    // or more here, so the cast to size_t below cannot wrap.
    if (!TryParseEmotion(QuestField("Emotion"), actorId, portrait)) return;
    if (!platform::dialogue::DialogueManager::Instance().masterDatabase().GetActor(actorId)) return;
    const std::vector<platform::Ref<platform::Sprite>>& portraits = ActorPortraits::Get(actorId);
    if (static_cast<size_t>(portrait) >= portraits.size() || !elements.Character) return;
    elements.Character->sprite = portraits[static_cast<size_t>(portrait)];
}

void PlotTaskView::UpdateHeader() {
    if (taskName.empty() || !elements.Header) return;
    elements.Header->set_text(LocalizationHelper::GetStringByToken(QuestField("Display Name")));
}

void PlotTaskView::UpdateBubble() {
    if (taskName.empty() || !elements.ThinksPopup) return;
    elements.ThinksPopup->SetData(QuestField("Display Name2"));
}

platform::Vector3 PlotTaskView::ParsePosition(const std::string& text) {
    platform::Vector3 position;
    CharacterHelper::TryParseVector(text, position);
    return position;
}

void PlotTaskView::UpdatePosition() {
    if (taskName.empty()) return;
    MoveCameraToTarget(ParsePosition(QuestField("Position")));
}

// Conditions go into slots in order, and a slot that is unset still uses up its condition: with
// three slots of which the second is unset, the first and third conditions are shown and the
// second is not. Conditions beyond the last slot are skipped, and they do not cause timers to be
// tracked either.
void PlotTaskView::UpdateConditions() {
    const size_t slots = elements.RequieredItems.size();
    size_t filled = 0;
    bool signTimers = false;
    for (const Resource& condition : conditions) {
        if (filled >= slots) break;
        const platform::Handle<RequiredElement>& slot = elements.RequieredItems[filled++];
        if (!slot) continue;
        const bool ready = Has(*contexts, condition);
        Wire(*slot, elements, _lootBoxConfig);
        slot->Initialize(condition, ready);
        // A minion may come free when its work cooldown ends, so only this kind of shortage calls
        // for listening to timers.
        if (condition.type == ResourceType::Mignon && !ready) signTimers = true;
    }
    for (size_t i = filled; i < slots; ++i) HideSlot(elements.RequieredItems[i]);
    // Comes after the loop above, which with no conditions has just hidden the first slot too.
    if (conditions.empty() && slots > 0 && elements.RequieredItems[0]) {
        Wire(*elements.RequieredItems[0], elements, _lootBoxConfig);
        elements.RequieredItems[0]->SetDefaultIcon();
    }
    // The rebuild follows the showing and hiding of slots, so that it measures the final set.
    if (elements.RequiredLayout) platform::LayoutRebuilder::ForceRebuildLayoutImmediate(*elements.RequiredLayout);
    if (signTimers) SignOnTimer();
}

// Fills slots by the same rules as UpdateConditions, but a reward is passed as ready without a
// check of what the player owns.
void PlotTaskView::UpdateRewards() {
    const size_t slots = elements.RewardItems.size();
    size_t filled = 0;
    for (const Resource& reward : rewards) {
        if (filled >= slots) break;
        const platform::Handle<ResourceElement>& slot = elements.RewardItems[filled++];
        if (!slot) continue;
        Wire(*slot, elements, _lootBoxConfig);
        slot->Initialize(reward, true);
    }
    for (size_t i = filled; i < slots; ++i) HideSlot(elements.RewardItems[i]);
    if (rewards.empty() && slots > 0 && elements.RewardItems[0]) {
        Wire(*elements.RewardItems[0], elements, _lootBoxConfig);
        elements.RewardItems[0]->SetDefaultIcon();
    }
    if (elements.RewardsLayout) platform::LayoutRebuilder::ForceRebuildLayoutImmediate(*elements.RewardsLayout);
}

void PlotTaskView::UpdateButtonBuy() {
    if (!elements.CompleteButton) return;
    elements.CompleteButton->SetVariant(conditions.empty() ? TaskCompleteButtonVariant::Watch
                                                           : TaskCompleteButtonVariant::Buy);
}

// A quest without conditions needs no payment: it advances at once, or, if its "Interactive" field
// names an object, that object receives the click and the quest state is not touched here. With
// conditions, a payable quest advances, and a shortage leads to a minion or to the window for
// missing stars.
void PlotTaskView::OnComplete() {
    if (!CanClick()) return;
    // A dialogue the player's character is still in is stopped before the quest moves on or the
    // camera is sent elsewhere.
    RemovePlayerReaction();
    if (conditions.empty()) {
        if (window) window->Close();
        SharedAudioCalls::PlayAudioClip(TAudio::click);
        const std::string interactive = QuestField("Interactive");
        if (interactive.empty()) {
            QuestHelper::SetNextQuestState(taskName);
            return;
        }
        WorldEntity* entity = nullptr;
        // The object may be absent from the world or have no view yet; the window is already
        // closed by then and the click ends without effect.
        if (!WorldHelper::TryToGetWorldEntity(interactive, WorldMatcher::ID(), entity) || !entity->hasView()) return;
        const platform::Handle<platform::GameObject> object = entity->view()->value;
        if (!object) return;
        if (platform::Handle<InteractiveObject> target = object->GetComponent<InteractiveObject>()) target->OnClick();
        return;
    }
    if (QuestHelper::IsCanCompleteQuest(taskName)) {
        SharedAudioCalls::PlayAudioClip(TAudio::start_button);
        QuestHelper::SetNextQuestState(taskName);
        if (window) window->Close();
        return;
    }
    // Minions are checked first: if both a minion and another resource are lacking, the player is
    // taken to a minion.
    if (IsNotEnoughMinions()) {
        CloseWithAfterHide(&PlotTaskView::MoveToMinion);
    } else if (window) {
        // Added before Close, so the handler is in place whenever the hiding ends.
        window->OnHiddenAction += platform::Bind(window.Get(), &TaskWindow::NoStarsWindow);
        window->Close();
    }
    SharedAudioCalls::PlayAudioClip(TAudio::click);
}

void PlotTaskView::OnCancel() { SharedAudioCalls::PlayAudioClip(TAudio::click); }

void PlotTaskView::OnInfoButton() {
    // A virtual call, so a derived view that picks its own bubble shows that one again.
    UpdateBubble();
    SharedAudioCalls::PlayAudioClip(TAudio::click);
}

void PlotTaskView::OnTimerCompleted() {
    if (window) window->Close();
}

void PlotTaskView::OnTimerUpdate(Cooldown&) {}

void PlotTaskView::OnDisable() {
    ATaskView::OnDisable();
    if (elements.LootBoxInfoPopup) elements.LootBoxInfoPopup->gameObject()->SetActive(false);
    for (const platform::Ref<Cooldown>& timer : _timersForUpdateCondition)
        if (timer) timer->OnTimerComplete -= platform::Bind(this, &PlotTaskView::OnTimerConditionCompleted);
    // Cleared along with the handlers, so the destructor finds nothing left to remove, and a later
    // UpdateConditions can track the timers afresh.
    _timersForUpdateCondition.clear();
}

std::string PlotTaskView::CameraSequenceText(platform::Vector3 position) {
    return SequencerCommandCameraTo::CloseUpText(position);
}

void PlotTaskView::MoveCameraToTarget(platform::Vector3 position) {
    platform::dialogue::Sequencer::Play(CameraSequenceText(position));
}

void PlotTaskView::RemovePlayerReaction() {
    CharacterEntity* player = contexts->character()->GetPlayer();
    if (!player || !player->hasReaction()) return;
    const platform::Ref<IReaction>& reaction = player->reaction()->value;
    // Only a dialogue is stopped; a reaction of another kind plays on.
    if (dynamic_cast<DialogueReaction*>(reaction.get())) reaction->Stop();
}

bool PlotTaskView::IsNotEnoughMinions() const {
    for (const Resource& condition : conditions)
        if (condition.type == ResourceType::Mignon && !Has(*contexts, condition)) return true;
    return false;
}

void PlotTaskView::SignOnTimer() {
    // The group holds minions that are at work now; one that starts later is picked up by the next
    // refresh that still lacks a minion.
    auto* group = contexts->character()->GetGroup(
        CharacterMatcher::AllOf({CharacterMatcher::Mignon(), CharacterMatcher::WorkCooldown()}));
    for (CharacterEntity* minion : group->GetEntities()) {
        const platform::Ref<Cooldown>& timer = minion->workCooldown()->value;
        // Each refresh that still lacks a minion tracks the timers again; every tracked entry
        // refreshes once when its timer ends.
        if (!timer) continue;
        timer->OnTimerComplete += platform::Bind(this, &PlotTaskView::OnTimerConditionCompleted);
        _timersForUpdateCondition.push_back(timer);
    }
}

// The event does not say which timer ended, so the tracked ones are asked. After two refreshes one
// minion's timer stands in the list twice with two handlers; both entries are collected here, and
// each pass below removes one handler and one entry.
void PlotTaskView::OnTimerConditionCompleted() {
    // Collected in a separate list because the loop below erases from the tracked one; the copies
    // also keep the timers alive after their entries are erased.
    std::vector<platform::Ref<Cooldown>> completed;
    for (const platform::Ref<Cooldown>& timer : _timersForUpdateCondition)
        if (timer && timer->IsComplete()) completed.push_back(timer);
    for (const platform::Ref<Cooldown>& timer : completed) {
        timer->OnTimerComplete -= platform::Bind(this, &PlotTaskView::OnTimerConditionCompleted);
        for (auto it = _timersForUpdateCondition.begin(); it != _timersForUpdateCondition.end(); ++it)
            if (*it == timer) {
                _timersForUpdateCondition.erase(it);
                // Needed after the erase, which makes the iterator invalid, and it limits each
                // pass to one entry.
                break;
            }
        // The refresh can reach SignOnTimer and add handlers to these same events, so it waits a
        // frame instead of running inside the raise.
        if (CoroutineHelper* host = CoroutineHelper::Instance())
            host->StartCoroutine(RefreshConditionsNextFrame(weak_from_this()));
    }
}

// Closes the window and runs the step once it has hidden; without a window nothing happens and the
// step is dropped. The step should begin with RemoveAfterHide and the same pointer, or it would
// stay on the event and could run again at a later hide.
void PlotTaskView::CloseWithAfterHide(void (PlotTaskView::*step)()) {
    if (!window) return;
    window->OnHiddenAction += platform::Bind(this, step);
    // Holds the view until the raise that runs the step is over.
    if (platform::Ref<ATaskView> self = weak_from_this().lock())
        window->OnHiddenAction += [self] {};
    window->Close();
}

void PlotTaskView::RemoveAfterHide(void (PlotTaskView::*step)()) {
    if (window) window->OnHiddenAction -= platform::Bind(this, step);
}

// Takes the player to a random minion that is at work or injured, as these are the ones that can
// be made available. One in the current scene gets the camera, and a working one also has its
// indicator clicked as if tapped. For one elsewhere, the land's exit to that scene is taken if
// there is one, and the minion is set as the focus by name.
void PlotTaskView::MoveToMinion() {
    RemoveAfterHide(&PlotTaskView::MoveToMinion);
    std::vector<CharacterEntity*> candidates;
    auto* group = contexts->character()->GetGroup(CharacterMatcher::Mignon());
    for (CharacterEntity* minion : group->GetEntities())
        if (minion->hasWorkCooldown() || (minion->hasState() && minion->state()->value == State::Injure))
            candidates.push_back(minion);
    // Must precede the draw, whose result is used directly as an index into the list.
    if (candidates.empty()) return;
    CharacterEntity* minion =
        candidates[static_cast<size_t>(platform::EngineRandom::Range(0, static_cast<int32_t>(candidates.size())))];
    if (CharacterHelper::InScene(*minion)) {
        ObjectView* view = minion->hasView() ? minion->view()->view.Get() : nullptr;
        if (view) MoveCameraToTarget(view->transform()->position());
        if (minion->hasWorkCooldown() && minion->hasWorkIndicator())
            if (IndicatorView* indicator = minion->workIndicator()->value.Get()) indicator->Click();
        // Ends here for a minion in this scene, even if it has no view; the scene change and the
        // focus below are for the others.
        return;
    }
    InputContext& input = *contexts->input();
    const Meta::World::Land* land = input.hasLand() ? input.land()->value.Get() : nullptr;
    const std::string scene = minion->hasScene() ? minion->scene()->value : std::string();
    if (land)
        for (const Meta::World::NextScene& next : land->NextScenes)
            if (next.Scene == scene) {
                WorldHelper::ToNextScene(next);
                break;
            }
    if (minion->hasName()) contexts->metaData()->ReplaceFocus(FocusTarget::Character, minion->name()->value);
}

}  // namespace game
