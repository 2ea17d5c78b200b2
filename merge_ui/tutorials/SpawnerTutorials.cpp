/*
 * Starts the lessons about the rewards spawner, one step at a time. TryStartInternal calls
 * PrepareStart, then tries the first step whose key is not yet complete; the step checks the
 * board, builds its actions and hands them to ShowLesson, with a completion condition where it
 * needs one. Returning false means the step cannot run now and may be tried again later. Steps and
 * conditions share the spawner handle that PrepareStart fills, so it has to run first.
 */
#include "merge_ui/tutorials/SpawnerTutorials.h"

#include <string>

#include "board/contents/RuntimeContentManager.h"
#include "board/data/MergeRecords.h"
#include "board/engine/Project.h"
#include "board/session/FieldAssistant.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotManager.h"
#include "merge/contents/AMergeContent.h"
#include "merge/contents/SpawnerKinds.h"
#include "merge/contents/Storage.h"
#include "merge/rule/MergeDragRule.h"
#include "merge_ui/Dialogue.h"
#include "merge_ui/TutorialManager.h"
#include "merge_ui/tutorial/Actions.h"
#include "platform/scene/Transform.h"

namespace game {

// Finds the spawner once and keeps its handle, searching again only when that is empty. Null means
// no lesson may start now: no spawner, no manager, tutorials disabled or another step active.
RewardsSpawner* ARewardSpawnerLesson::PrepareStart() {
    if (!_rewardSpawner) {
        platform::Ref<game::RuntimeContentManager> registry = RuntimeContentManager();
        if (RewardsSpawner* found = registry ? registry->Find<RewardsSpawner>() : nullptr)
            _rewardSpawner = platform::Handle<RewardsSpawner>(found);
    }
    RewardsSpawner* spawner = _rewardSpawner.Get();
    platform::Handle<game::TutorialManager> manager = TutorialManagerOf(RunTimeInstance());
    if (!spawner || !manager || manager->IsTutorialsDisabled() || manager->TutorStepIsActive()) return nullptr;
    // A previous lesson may have left the first cell raised above the shade.
    if (Storage* storage = Storage::SharedInstance()) storage->ToggleInventoryCellsHighlight(false);
    return spawner;
}

// Also false when the spawner is gone, so a condition built on its negation ends the step instead
// of waiting for a spawner that no longer exists.
bool ARewardSpawnerLesson::QueueHolds(std::string_view name) const {
    RewardsSpawner* spawner = _rewardSpawner.Get();
    if (!spawner) return false;
    for (const ItemData& item : spawner->Queue.Rewards)
        if (item.Name == name) return true;
    return false;
}

// False covers a missing spawner or field as well as a full board. The const_cast is needed
// because FieldAssistant is not a const method.
bool ARewardSpawnerLesson::HasFreeSlotNearSpawner() const {
    RewardsSpawner* spawner = _rewardSpawner.Get();
    platform::Handle<game::FieldAssistant> field = const_cast<ARewardSpawnerLesson*>(this)->FieldAssistant();
    if (!spawner || !field) return false;
    const platform::Vector3 p = spawner->transform()->position();
    return field->FindNearestSlot({p.x, p.y}, &MergeDragRule::EmptySlotCondition) != nullptr;
}

bool ARewardSpawnerLesson::ShowLesson(const std::vector<platform::Ref<ActionInfo>>& actions, std::string_view stepKey,
                                      std::function<bool()> condition, bool closeWindows) {
    StepOptions options;
    options.closeWindows = closeWindows;
    // Saved before ShowStep and put back even if no dialogue appears, so the caller's current step
    // is unchanged by this call. Without a condition stepKey is not used at all.
    std::optional<std::string> previous = CurrentStep();
    if (condition) {
        options.stepKey = std::string(stepKey);
        options.completeCondition = std::move(condition);
    }
    Dialogue* dialogue = ShowStep(actions, options);
    // The key only names the step the condition belongs to.
    set_CurrentStep(std::move(previous));
    return dialogue != nullptr;
}

static MergeDragRule* RuleOf(SessionInfo* session) { return session ? session->MergeRule.Get() : nullptr; }

bool OneTimeSpawnerTutorial::IsCompleted() {
    platform::Handle<game::TutorialManager> manager = TutorialManagerOf(RunTimeInstance());
    return manager && manager->IsTutorialComplete(std::string(TutorShowedKey1)) &&
           manager->IsTutorialComplete(std::string(TutorShowedKey2));
}

bool OneTimeSpawnerTutorial::TryStartInternal() {
    if (!PrepareStart()) return false;
    platform::Handle<game::TutorialManager> manager = TutorialManagerOf(RunTimeInstance());
    // The manager is used unchecked because PrepareStart returns null without one. The second step
    // is not considered until the first key is complete.
    if (!manager->IsTutorialComplete(std::string(TutorShowedKey1))) return TryStartFirstStep();
    if (!manager->IsTutorialComplete(std::string(TutorShowedKey2))) return TryStartSecondStep();
    return false;
}

bool OneTimeSpawnerTutorial::TryStartFirstStep() {
    RewardsSpawner* spawner = _rewardSpawner.Get();
    if (!spawner || !spawner->Slot() || !QueueHolds(TargetElement) || DialogueOnField())
        return false;
    if (!HasFreeSlotNearSpawner()) {
        // The step is not shown on a full board; waiting for a free slot gives it another chance.
        WaitForFreeSlot();
        return false;
    }
    // The spawner stays locked in place during the step; FirstStepCompleteCondition unlocks it
    // once the target has left the queue.
    spawner->ToggleMovement(false);
    if (MergeDragRule* rule = RuleOf(Current())) rule->ForceSelection(spawner->Slot());
    const std::vector<platform::Vector2Int> cells{spawner->Slot()->Coord()};
    return ShowLesson(CellsStep(cells, TutorShowedKey1, Token1), TutorShowedKey1,
                      [this] { return FirstStepCompleteCondition(); }, true);
}

// A condition with side effects. It ends the step when the target has left the queue, keeps it
// while there is room, and on a full board removes the dialogue yet still returns false, so the
// step does not count as completed.
bool OneTimeSpawnerTutorial::FirstStepCompleteCondition() {
    if (!QueueHolds(TargetElement)) {
        if (RewardsSpawner* spawner = _rewardSpawner.Get()) spawner->ToggleMovement(true);
        return true;
    }
    if (HasFreeSlotNearSpawner()) return false;
    // A full board: the element cannot drop, so the step goes and comes back with room.
    if (platform::Handle<game::FieldAssistant> field = FieldAssistant()) {
        for (const auto& extension : field->Extensions)
            if (auto* dialogue = dynamic_cast<Dialogue*>(extension.Get())) {
                dialogue->Kill();
                // Leaves the loop straight after the kill, so the iteration does not go on over a
                // list the kill may have changed.
                break;
            }
    }
    return false;
}

bool OneTimeSpawnerTutorial::TryStartSecondStep() {
    if (DialogueOnField()) return false;
    platform::Ref<game::RuntimeContentManager> registry = RuntimeContentManager();
    if (!registry) return false;
    // Only pieces of the target kind on layer 1 that stand on a slot qualify; the first two found
    // are used and any others are ignored.
    std::vector<AMergeContent*> found = registry->GetAll<AMergeContent>(
        [](AMergeContent* c) { return c->name() == TargetElement && c->Layer() == 1 && c->Slot(); });
    if (found.size() < 2) return false;
    _contents = {platform::Handle<AMergeContent>(found[0]), platform::Handle<AMergeContent>(found[1])};
    // The starting slots are remembered because CompleteConditionSecond detects progress by
    // comparing them with the current ones.
    _contentSlots = {platform::Handle<Slot>(found[0]->Slot()), platform::Handle<Slot>(found[1]->Slot())};
    const std::vector<platform::Vector2Int> cells{found[0]->Slot()->Coord(), found[1]->Slot()->Coord()};
    auto actions = CellsStep(cells, TutorShowedKey2, Token2);
    // Movement is changed only after the dialogue is up, so a refused step leaves both pieces as
    // they were.
    if (!ShowLesson(actions, TutorShowedKey2, [this] { return CompleteConditionSecond(); }, true)) return false;
    // The player drags the first onto the second.
    found[0]->ToggleMovement(true);
    found[1]->ToggleMovement(false);
    return true;
}

// Ends the step once either piece no longer exists or both have left their starting slots.
// Dragging just the first to an empty cell makes the first comparison true and the second false,
// so the step goes on.
bool OneTimeSpawnerTutorial::CompleteConditionSecond() {
    if (_contents.size() < 2) return true;
    AMergeContent* first = _contents[0].Get();
    AMergeContent* second = _contents[1].Get();
    if (!first || !second) return true;
    return first->Slot() != _contentSlots[0].Get() && second->Slot() != _contentSlots[1].Get();
}

void RewardSpawnerTutorial::ProjectSubscribe() {
    Project::RewardReceived() += platform::Bind(this, &RewardSpawnerTutorial::RewardReceivedHandler);
}

void RewardSpawnerTutorial::ProjectUnsubscribe() {
    // Builds a new binding, so removal depends on bindings of the same object and method comparing
    // equal; both calls have to name the same handler.
    Project::RewardReceived() -= platform::Bind(this, &RewardSpawnerTutorial::RewardReceivedHandler);
}

// Which reward came and how many do not matter here; the checks in each step decide whether there
// is anything to teach.
void RewardSpawnerTutorial::RewardReceivedHandler(const std::string&, int32_t) { TryStart(); }

bool RewardSpawnerTutorial::IsCompleted() {
    platform::Handle<game::TutorialManager> manager = TutorialManagerOf(RunTimeInstance());
    return manager && manager->IsTutorialComplete(std::string(TutorShowedKey)) &&
           manager->IsTutorialComplete(std::string(FirstAidKitRewardTutorialKey)) &&
           manager->IsTutorialComplete(std::string(FirstAidKitTutorialKey));
}

// The three steps run in strict order: one that cannot start now returns false and holds back the
// later ones, even if those could run.
bool RewardSpawnerTutorial::TryStartInternal() {
    if (!PrepareStart()) return false;
    platform::Handle<game::TutorialManager> manager = TutorialManagerOf(RunTimeInstance());
    if (!manager->IsTutorialComplete(std::string(TutorShowedKey))) return TryStartSpawnerStep();
    if (!manager->IsTutorialComplete(std::string(FirstAidKitRewardTutorialKey))) return TryStartKitRewardStep();
    if (!manager->IsTutorialComplete(std::string(FirstAidKitTutorialKey))) return TryStartKitStep();
    return false;
}

bool RewardSpawnerTutorial::TryStartSpawnerStep() {
    RewardsSpawner* spawner = _rewardSpawner.Get();
    if (!spawner || !spawner->Slot() || spawner->Queue.IsEmpty() || DialogueOnField())
        return false;
    if (!HasFreeSlotNearSpawner()) {
        WaitForFreeSlot();
        return false;
    }
    if (MergeDragRule* rule = RuleOf(Current())) rule->ForceSelection(spawner->Slot());
    const std::vector<platform::Vector2Int> cells{spawner->Slot()->Coord()};
    // No condition is passed, so the key goes only into the actions here. The spawner is made
    // movable only once the dialogue is shown.
    if (!ShowLesson(CellsStep(cells, TutorShowedKey, "reward_spawner"), TutorShowedKey, nullptr, true))
        return false;
    spawner->ToggleMovement(true);
    return true;
}

bool RewardSpawnerTutorial::TryStartKitRewardStep() {
    RewardsSpawner* spawner = _rewardSpawner.Get();
    platform::Ref<game::SlotManager> slots = SlotManager();
    if (!spawner || !spawner->Slot() || !slots || spawner->Queue.IsEmpty() || !QueueHolds(FirstAidKit) ||
        DialogueOnField())
        return false;
    // The whole active board is both lit and open to interaction, while the finger and the
    // bubble's placement use the spawner's cell alone.
    std::vector<platform::Vector2Int> all;
    for (Slot* slot : slots->GetAllActive()) all.push_back(slot->Coord());
    const std::vector<platform::Vector2Int> spawnerCell{spawner->Slot()->Coord()};

    auto highlight = platform::MakeRef<ActionHighlightSlots>();
    highlight->slots = all;
    // Raised before the dialogue exists; the next PrepareStart that gets past its checks lowers it
    // again.
    if (Storage* storage = Storage::SharedInstance()) storage->ToggleInventoryCellsHighlight(true);
    auto limit = platform::MakeRef<ActionLimitInteraction>();
    limit->slots = all;
    limit->AllowInventoryInteraction = true;
    auto helper = platform::MakeRef<ActionHelper>();
    helper->slots = spawnerCell;
    helper->autohide = false;
    auto dialog = platform::MakeRef<ActionDialog>();
    dialog->StepId = std::string(FirstAidKitRewardTutorialKey);
    dialog->ApplyAlignPresetFor(spawnerCell, 0.0f);
    dialog->textToken = "HealImps1";
    if (MergeDragRule* rule = RuleOf(Current())) rule->ForceSelection(spawner->Slot());
    // The step ends when the kit has left the queue, or when the spawner itself is gone. This step
    // does not ask for windows to be closed.
    if (!ShowLesson({highlight, limit, helper, dialog}, FirstAidKitRewardTutorialKey,
                    [this] { return !QueueHolds(FirstAidKit); }, false))
        return false;
    spawner->ToggleMovement(true);
    return true;
}

bool RewardSpawnerTutorial::TryStartKitStep() {
    platform::Ref<game::RuntimeContentManager> registry = RuntimeContentManager();
    std::vector<SimpleSpawner*> kits;
    if (registry)
        kits = registry->GetAll<SimpleSpawner>([](SimpleSpawner* s) { return s->name() == FirstAidKit && s->Slot(); });
    // Without a registry the list stays empty, so the step is refused by the same test as when no
    // kit stands on the board.
    SimpleSpawner* kit = kits.empty() ? nullptr : kits.front();
    if (!kit || DialogueOnField()) return false;
    const std::vector<platform::Vector2Int> cells{kit->Slot()->Coord()};
    auto actions = CellsStep(cells, FirstAidKitTutorialKey, "HealImps2");
    // These unchecked casts rely on the order CellsStep returns, with the helper at index 2 and
    // the dialog at index 3. If that order changes, the indices have to follow, or the casts give
    // undefined behaviour.
    static_cast<ActionHelper*>(actions[2].get())->autohide = false;
    // On a full board the kit cannot spawn, so a tap on the bubble ends the step.
    static_cast<ActionDialog*>(actions[3].get())->any_action = !HasFreeSlotNearSpawner();
    if (MergeDragRule* rule = RuleOf(Current())) rule->ForceSelection(kit->Slot());
    return ShowLesson(actions, FirstAidKitTutorialKey, nullptr, false);
}

}  // namespace game
