/*
 * Runs four chest and spawner lessons, each remembered under its own key in the tutorial manager.
 * Project events for a spawner running out and for moved content lead into them, and
 * TryStartInternal goes through the lessons in a fixed order until one can begin. The two speed-up
 * lessons are handed to the info panel and finish in its callback, while the first-chest and
 * first-drop lessons are steps with an end condition. Finishing the chest speed-up calls TryStart
 * again so that the drop lesson can follow. Callbacks and conditions hold handles, because the
 * chest or spawner may be gone when they run.
 */
#include "merge_ui/tutorials/SpeedupTutorial.h"

#include <string>
#include <vector>

#include "board/contents/RuntimeContentManager.h"
#include "board/engine/Project.h"
#include "board/session/FieldAssistant.h"
#include "board/slots/Slot.h"
#include "core/extensions/ICollectionExtensions.h"
#include "merge/contents/AChestSpawner.h"
#include "merge/contents/SpawnerConfiguration.h"
#include "merge/contents/SpawnerKinds.h"
#include "merge/rule/MergeDragRule.h"
#include "merge_ui/TutorialManager.h"
#include "merge_ui/info/InfoPanel.h"
#include "merge_ui/tutorial/Actions.h"
#include "platform/log/Log.h"
#include "platform/scene/Transform.h"

namespace game {

void SpeedupTutorial::ProjectSubscribe() {
    Project::OnSpawnerRunOut() += platform::Bind(this, &SpeedupTutorial::SpawnerRunOutHandler);
    Project::ContentMoved() += platform::Bind(this, &SpeedupTutorial::ContentMovedHandler);
}

// Must name the same object and methods as ProjectSubscribe, or a handler bound to this stays
// registered.
void SpeedupTutorial::ProjectUnsubscribe() {
    Project::OnSpawnerRunOut() -= platform::Bind(this, &SpeedupTutorial::SpawnerRunOutHandler);
    Project::ContentMoved() -= platform::Bind(this, &SpeedupTutorial::ContentMovedHandler);
}

// Without a tutorial manager each key reads as not marked, so IsCompleted is false then as well.
bool SpeedupTutorial::IsMarked(std::string_view key) {
    platform::Handle<game::TutorialManager> manager = TutorialManagerOf(RunTimeInstance());
    return manager && manager->IsTutorialComplete(std::string(key));
}

bool SpeedupTutorial::IsCompleted() {
    return IsMarked(FirstChestKey) && IsMarked(SpawnerRefreshKey) && IsMarked(FirstChestSpeedupKey) &&
           IsMarked(FirstChestDropKey);
}

// Goes straight to the spawner that ran out and skips the order of TryStartInternal. A block that
// is no ASpawner becomes null in the cast, and AcceptsFreeSpeedup turns null down.
void SpeedupTutorial::SpawnerRunOutHandler(ABlock* block) {
    platform::Handle<game::TutorialManager> manager = TutorialManagerOf(RunTimeInstance());
    if (!manager || manager->IsTutorialsDisabled() || IsCompleted()) return;
    TryStartForSpawner(dynamic_cast<ASpawner*>(block));
}

// Reacts to chests until FirstChestKey is marked; later moves start nothing from here.
void SpeedupTutorial::ContentMovedHandler(ABlock* content) {
    platform::Handle<game::TutorialManager> manager = TutorialManagerOf(RunTimeInstance());
    if (!manager || manager->IsTutorialsDisabled() || IsMarked(FirstChestKey)) return;
    if (dynamic_cast<AChestSpawner*>(content)) TryStart();
}

// The order matters: the first chest comes before the spawner speed-up, and the chest speed-up
// before the drop. True means that a lesson is showing or counts as under way.
bool SpeedupTutorial::TryStartInternal() {
    if (TryStartFirstChestTutorial()) return true;
    if (TryStartSpawnerSpeedupTutorial()) return true;
    platform::Ref<game::RuntimeContentManager> registry = RuntimeContentManager();
    if (!registry) return false;
    // The chest speed-up mark picks the branch: once it is set, the drop is the one lesson left,
    // and until then control falls through to the speed-up below.
    if (IsMarked(FirstChestSpeedupKey)) {
        if (IsMarked(FirstChestDropKey)) return false;
        // A chest with drops and a speed-up price of 0 has nothing left to wait for; a price above
        // 0, as in the search further down, means it is still opening.
        std::vector<AChestSpawner*> ready =
            registry->GetAll<AChestSpawner>([](AChestSpawner* c) { return c->HasDrops() && c->SpeedUpPrice() == 0; });
        if (ready.empty()) return false;
        TryStartFirstChestDropTutorial(ICollectionExtensions::GetRandom(ready));
        return true;
    }
    std::vector<AChestSpawner*> opening =
        registry->GetAll<AChestSpawner>([](AChestSpawner* c) { return c->SpeedUpPrice() > 0; });
    if (opening.empty()) return false;
    InfoPanel* panel = _infoPanel.Get();
    if (!panel) {
        platform::Debug::LogWarning("SpeedupTutorial: no info panel set; the chest speed-up is not taught.");
        return false;
    }
    AChestSpawner* chest = ICollectionExtensions::GetRandom(opening);
    platform::Handle<AChestSpawner> kept(chest);
    panel->ShowSpawnerSpeedupForFreeTutorial(chest, [this, kept] {
        platform::Handle<game::TutorialManager> manager = TutorialManagerOf(RunTimeInstance());
        if (manager) {
            // The active flag is lowered and the key marked before TryStart below; otherwise
            // TryStartInternal would choose the speed-up again instead of the drop branch.
            manager->set_TutorStepIsActive(false);
            manager->CompleteTutorial(std::string(FirstChestSpeedupKey));
        }
        if (AChestSpawner* c = kept.Get()) c->ToggleMovement(true);
        TryStart();
    });
    // Stays raised until the panel's callback lowers it.
    if (platform::Handle<game::TutorialManager> manager = TutorialManagerOf(RunTimeInstance())) manager->set_TutorStepIsActive(true);
    return true;
}

bool SpeedupTutorial::TryStartFirstChestTutorial() {
    if (IsMarked(FirstChestKey)) return false;
    platform::Ref<game::RuntimeContentManager> registry = RuntimeContentManager();
    if (!registry) return false;
    // The slot is part of the filter because the step below reads the chest's cell without another
    // check.
    std::vector<AChestSpawner*> waiting =
        registry->GetAll<AChestSpawner>([](AChestSpawner* c) { return c->IsWaiting() && c->Slot(); });
    if (waiting.empty()) return false;
    AChestSpawner* chest = ICollectionExtensions::GetRandom(waiting);
    if (chest->IsAnyChestOpening()) {
        // The player already found out how a chest opens.
        if (platform::Handle<game::TutorialManager> manager = TutorialManagerOf(RunTimeInstance()))
            manager->CompleteTutorial(std::string(FirstChestKey));
        // With the key now marked, returning false lets TryStartInternal go on to the later
        // lessons in the same pass.
        return false;
    }
    // Keeps the chest in place, since its cell is read once for the highlight and would not follow
    // a move.
    chest->ToggleMovement(false);
    StepOptions options;
    options.stepKey = std::string(FirstChestKey);
    platform::Handle<AChestSpawner> kept(chest);
    // A destroyed chest also ends the step, so the player is not left with a lesson that cannot be
    // finished.
    options.completeCondition = [kept] {
        AChestSpawner* c = kept.Get();
        return !c || !c->IsWaiting();
    };
    // Saved and put back around ShowStep, so this lesson leaves the current step as it found it.
    std::optional<std::string> previous = CurrentStep();
    Dialogue* dialogue = ShowStep(CellsStep({chest->Slot()->Coord()}, FirstChestKey, "first_chest", true), options);
    set_CurrentStep(std::move(previous));
    return dialogue != nullptr;
}

bool SpeedupTutorial::AcceptsFreeSpeedup(ASpawner* spawner) {
    if (!spawner || dynamic_cast<AOldSpawner*>(spawner) || dynamic_cast<AChestSpawner*>(spawner) ||
        dynamic_cast<EnergySpawner*>(spawner) || spawner->name() == "PiggyBankSpawner")
        return false;
    SpawnerConfiguration* config = spawner->Configuration();
    // The layer is passed less one: a spawner on layer 1 asks about index 0, one on layer 3 about
    // index 2. A missing configuration counts as not accepted.
    return config && config->IsPermanent(spawner->Layer() - 1);
}

bool SpeedupTutorial::TryStartSpawnerSpeedupTutorial() {
    if (IsMarked(SpawnerRefreshKey)) return false;
    platform::Ref<game::RuntimeContentManager> registry = RuntimeContentManager();
    if (!registry) return false;
    // Only spawners the free speed-up takes: a search that found others could never start.
    ASpawner* best = nullptr;
    // Picks the longest remaining wait. The comparison is strict, so with 30, 90 and 90 left the
    // first 90 wins.
    for (ASpawner* spawner : registry->GetAll<ASpawner>()) {
        if (spawner->IsUnderCover() || spawner->IsAutoDrop() || spawner->SpeedUpPrice() <= 0 ||
            !AcceptsFreeSpeedup(spawner))
            continue;
        if (!best || spawner->TimeLeft() > best->TimeLeft()) best = spawner;
    }
    return best && TryStartForSpawner(best);
}

// Reached from the search and directly from the run-out event, so the mark and the spawner's kind
// are checked here again.
bool SpeedupTutorial::TryStartForSpawner(ASpawner* spawner) {
    if (IsMarked(SpawnerRefreshKey) || !AcceptsFreeSpeedup(spawner)) return false;
    InfoPanel* panel = _infoPanel.Get();
    if (!panel) {
        platform::Debug::LogWarning("SpeedupTutorial: no info panel set; the spawner speed-up is not taught.");
        return false;
    }
    platform::Handle<ASpawner> kept(spawner);
    // The key is marked when the panel calls back, not when it opens. Unlike the chest speed-up,
    // this callback starts no further lesson.
    panel->ShowSpawnerSpeedupForFreeTutorial(spawner, [this, kept] {
        if (platform::Handle<game::TutorialManager> manager = TutorialManagerOf(RunTimeInstance())) {
            manager->set_TutorStepIsActive(false);
            manager->CompleteTutorial(std::string(SpawnerRefreshKey));
        }
        if (ASpawner* s = kept.Get()) s->ToggleMovement(true);
    });
    if (platform::Handle<game::TutorialManager> manager = TutorialManagerOf(RunTimeInstance())) manager->set_TutorStepIsActive(true);
    return true;
}

bool SpeedupTutorial::TryStartFirstChestDropTutorial(AChestSpawner* chest) {
    if (!chest || !chest->Slot()) return false;
    platform::Handle<game::FieldAssistant> field = FieldAssistant();
    const platform::Vector3 p = chest->transform()->position();
    if (!field || !field->FindNearestSlot({p.x, p.y}, &MergeDragRule::EmptySlotCondition)) {
        // The drop needs room; the lesson counts as under way meanwhile.
        WaitForFreeSlot();
        return true;
    }
    // The count at the start is the yardstick: with 5 drops left, the step ends when the chest
    // reports 4 or fewer, or no longer exists.
    const int32_t dropsLeft = chest->GetLeftDropCount();
    platform::Handle<AChestSpawner> kept(chest);
    StepOptions options;
    options.stepKey = std::string(FirstChestDropKey);
    options.completeCondition = [kept, dropsLeft] {
        AChestSpawner* c = kept.Get();
        return !c || c->GetLeftDropCount() < dropsLeft;
    };
    std::optional<std::string> previous = CurrentStep();
    ShowStep(CellsStep({chest->Slot()->Coord()}, FirstChestDropKey, "", false), options);
    set_CurrentStep(std::move(previous));
    return true;
}

}  // namespace game
