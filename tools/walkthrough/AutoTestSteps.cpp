// The walkthrough's routines for each kind of story element. Every wait counts game time, so the
// raised time scale shortens them all. No wait has a time-out: what never comes holds the
// walkthrough until the tester pauses it.
#include "tools/walkthrough/AutoTestSystem.h"

#include "activities/rewards/RewardWindow.h"
#include "core/Contexts.h"
#include "core/characters/CharacterTypes.h"
#include "core/contexts/CharacterContext.h"
#include "core/data/Cooldown.h"
#include "core/helpers/NavigationHelper.h"
#include "platform/log/Log.h"
#include "platform/dialogue/ConversationController.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/ui/Widgets.h"
#include "services/time/ServerTime.h"
#include "ui/windows/BaseWindow.h"
#include "ui/windows/WindowsController.h"
#include "world/buildings/BuildingHelper.h"
#include "world/buildings/IBuilding.h"
#include "world/buildings/IBuildingEffector.h"
#include "world/characters/CharacterNavigationExtensions.h"
#include "world/objects/InteractiveObject.h"
#include "world/objects/WorldHelper.h"
#include "world/objects/ZoomZone.h"
#include "world_ui/decorations/DecorationsWindow.h"
#include "world_ui/dialogue/DialogueUI.h"

namespace game::walkthrough {

namespace {

constexpr float LoadingStep = 0.1f;
constexpr float ConversationStep = 0.1f;
// Together with ConversationStep this makes a turn of about 0.6 s of game time: a conversation of
// ten turns takes about 6 s, or 0.6 s of real time at a time scale of 10.
constexpr float ConversationPause = 0.5f;
constexpr float ConversationEnd = 1.0f;
constexpr float WindowStep = 0.5f;
// The nearest navigation point to a trigger within this distance is where the heroine walks.
constexpr float TriggerReach = 2.0f;

bool ConversationRunning() {
    const platform::Handle<platform::dialogue::ConversationController> controller =
        platform::dialogue::ConversationController::Instance();
    return controller && controller->isConversationActive();
}

std::string LastConversationTitle() {
    const platform::Handle<platform::dialogue::ConversationController> controller =
        platform::dialogue::ConversationController::Instance();
    return controller ? controller->lastConversationStarted() : std::string();
}

// The window queries the walkthrough needs sit on the game's own window manager only.
WindowsController* Windows(Contexts& contexts) {
    // Null if there is no manager or it is of another type. The callers take that differently:
    // CheckConversationCases does nothing, WaitWindows ends and InteractiveSkip goes on polling.
    GameUIContext& ui = *contexts.gameUI();
    if (!ui.hasWindowsController()) return nullptr;
    return dynamic_cast<WindowsController*>(ui.windowsController()->value.Get());
}

IBuilding* BuildingOf(WorldEntity* entity) {
    return entity && entity->hasBuilding() ? entity->building()->target.Get() : nullptr;
}

}  // namespace

ITriggerObject* AutoTestSystem::ActiveTrigger() const { return _activeTrigger.Get(); }

platform::Routine AutoTestSystem::WaitLoading() {
    while (IsLoading()) co_yield platform::WaitForSeconds{LoadingStep};
    co_yield nullptr;
}

platform::Routine AutoTestSystem::WaitConversation() {
    // Only the conversation running at entry is a cut-scene worth a copy; those that follow it
    // within this call are clicked through without one.
    if (ConversationRunning()) {
        // Read once and saved before the first click, so the copy is made before this routine
        // advances the cut-scene.
        const std::string title = LastConversationTitle();
        Save(title);
        AddLog("Cut-scene:" + title);
    }
    while (ConversationRunning()) {
        co_yield platform::WaitForSeconds{ConversationStep};
        const platform::Handle<platform::dialogue::ConversationController> controller =
            platform::dialogue::ConversationController::Instance();
        if (controller) {
            auto* ui = dynamic_cast<DialogueUI*>(controller->dialogueUI().Get());
            const platform::Handle<platform::Button> button = ui ? ui->ContinueButton() : platform::Handle<platform::Button>();
            // The button is tested, but the dialogue is advanced directly through OnContinue.
            // While the button is hidden or disabled the turn passes without a click and the next
            // one tries again.
            if (button && button->isActiveAndEnabled() && button->IsInteractable()) ui->OnContinue();
        }
        CheckConversationCases();
        co_yield platform::WaitForSeconds{ConversationPause};
    }
    // Passed also when no conversation was running, so each call takes at least one second of game
    // time.
    co_yield platform::WaitForSeconds{ConversationEnd};
    co_yield nullptr;
}

// Finishes what a conversation may leave waiting for the player: an unfinished decoration window
// and an uncompleted reward window. It does not wait itself; WaitConversation calls it once per
// turn.
void AutoTestSystem::CheckConversationCases() {
    WindowsController* windows = Windows(*_contexts);
    if (!windows) return;
    const std::string title = LastConversationTitle();
    platform::Handle<BaseWindow> window;
    if (windows->GetWindowInstance(WindowType::DecorationWindow, window)) {
        // The window can still be there at the next turn, about 0.6 s on; the Finished check here
        // and the Completed check below keep it from being logged and finished twice.
        if (auto* decorations = dynamic_cast<DecorationsWindow*>(window.Get()); decorations && !decorations->Finished()) {
            AddLog("Decoration object finished in CS: " + title + ", object - " + decorations->ObjectID());
            decorations->OnFinish();
        }
    }
    if (windows->GetWindowInstance(WindowType::RewardWindow, window)) {
        if (auto* reward = dynamic_cast<RewardWindow*>(window.Get()); reward && !reward->Completed()) {
            AddLog("Reward added: " + title);
            reward->OnCompleteButton();
        }
    }
}

platform::Routine AutoTestSystem::WaitQuestEntity(std::string questName) {
    MetaDataContext& metaData = *_contexts->metaData();
    // The references stay valid while the wait is polled: questName was taken by value and lives
    // in the suspended routine's frame.
    auto missing = [&metaData, &questName] {
        for (MetaDataEntity* entity : *metaData.GetGroup(MetaDataMatcher::QuestName()))
            if (entity->questName()->value == questName) return false;
        return true;
    };
    co_yield platform::WaitWhile(missing);
}

platform::Routine AutoTestSystem::WaitBuilding(std::string buildingId) {
    WorldEntity* found = nullptr;
    // An unknown building ends the routine at once, so a step naming one does not hold the
    // walkthrough.
    if (!WorldHelper::TryToGetWorldEntity(buildingId, WorldMatcher::Building(), found)) co_return;
    // The entity may go while the routine waits; look it up again rather than keep the pointer.
    auto entityNow = [buildingId]() -> WorldEntity* {
        WorldEntity* entity = nullptr;
        WorldHelper::TryToGetWorldEntity(buildingId, WorldMatcher::Building(), entity);
        return entity;
    };
    // False as well when the entity or its building is gone. The WaitUntil below then goes on
    // waiting, while the WaitWhile at the end lets go.
    auto inWork = [entityNow] {
        IBuilding* building = BuildingOf(entityNow());
        return building && building->InWork();
    };
    co_yield platform::WaitUntil(inWork);

    WorldEntity* entity = entityNow();
    if (!entity || !entity->hasBuildingTimer()) co_return;
    platform::Ref<Cooldown> cooldown;
    // True only while the timer runs: a missing or complete one goes straight to the completion.
    if (BuildingHelper::TryGetBuildingTimer(entity->buildingTimer()->timerId, cooldown) && cooldown &&
        !cooldown->IsComplete()) {
        // The cooldown is moved to the present server time instead of being waited out; the
        // minions then get to leave their work state before the completion starts.
        cooldown->set_DateTime(ServerTime::Now());
        co_yield WaitMignonsInWork(entity->hasID() ? entity->iD()->value : buildingId);
        co_yield platform::WaitForFixedUpdate{};
    }
    // Looked up afresh after the waits; if the entity has gone, the completion is skipped and the
    // last wait ends at once.
    if (WorldEntity* now = entityNow()) CompleteWork(now);
    co_yield platform::WaitWhile(inWork);
}

platform::Routine AutoTestSystem::WaitMignonsInWork(std::string buildingId) {
    CharacterContext& characters = *_contexts->character();
    // Answers true if at least one minion still works here: of three assigned, two idle and one in
    // a work state keep the wait going. Minions of other buildings or without a state are passed
    // over.
    auto working = [&characters, &buildingId] {
        auto group = characters.GetGroup(CharacterMatcher::AllOf({CharacterMatcher::Mignon(), CharacterMatcher::BuildingId()}));
        for (CharacterEntity* minion : *group) {
            if (minion->buildingId()->value != buildingId || !minion->hasState()) continue;
            if (!CharacterStateExtensions::IsWorkState(minion->state()->value)) continue;
            WorldEntity* building = nullptr;
            // With the building gone or frozen its minions do not count, so the wait ends even if
            // their state still says work.
            if (!WorldHelper::TryToGetWorldEntity(buildingId, WorldMatcher::Building(), building)) continue;
            if (BuildingHelper::BuildingIsFreeze(building)) continue;
            return true;
        }
        return false;
    };
    co_yield platform::WaitWhile(working);
}

void AutoTestSystem::CompleteWork(WorldEntity* entity) {
    IBuilding* building = BuildingOf(entity);
    if (!building) return;
    const platform::Handle<IBuildingEffector> effector = building->BuildingEffector();
    if (!effector) {
        platform::Debug::LogWarning("Walkthrough: the building has no effector to complete its work");
        return;
    }
    const std::string id = entity->hasID() ? entity->iD()->value : std::string();
    // The Finish signal is sent from the callback, when the animation ends, and not by the time
    // this call returns; WaitBuilding therefore still waits for the building to leave its work.
    effector->CompleteWorkAnimation([id] {
        // The entity may be gone by the time the animation ends.
        WorldEntity* now = nullptr;
        if (WorldHelper::TryToGetWorldEntity(id, WorldMatcher::Building(), now)) now->ReplaceBuildingSignal(BuildingSignal::Finish);
    });
}

platform::Routine AutoTestSystem::TryMoveToActiveTrigger() {
    // A trigger already chosen and still active is left alone, so repeated calls do not restart
    // the move.
    if (_activeTrigger && _activeTrigger->IsActive()) co_return;
    ITriggerObject* first = nullptr;
    // The entity store's order is deterministic (slot order), so the same zone goes first each run.
    for (WorldEntity* entity : *_contexts->world()->GetGroup(WorldMatcher::TriggerObject())) {
        ITriggerObject* trigger = entity->triggerObject()->value.Get();
        if (trigger && trigger->IsActive() && !trigger->IsIgnoreAutotest()) {
            first = trigger;
            break;
        }
    }
    if (!first) co_return;
    // Set before the move starts: its completion clears the field, and if that came at once,
    // setting it afterwards would leave a finished trigger in place.
    _activeTrigger = platform::Handle<ITriggerObject>(first);
    MoveToTriggerObject(first);
    // The wait needs a handle of its own, because _activeTrigger is emptied when the move
    // completes, while the trigger itself may stay active longer. A destroyed trigger ends the
    // wait too.
    const platform::Handle<ITriggerObject> target(first);
    auto active = [target] { return target && target->IsActive(); };
    co_yield platform::WaitWhile(active);
}

void AutoTestSystem::MoveToTriggerObject(ITriggerObject* trigger) {
    if (!trigger) return;
    CharacterEntity* player = _contexts->character()->GetPlayer();
    if (!player) return;
    const platform::Vector3 destination = NavigationHelper::GetPositionOnNavMesh(trigger->Position(), TriggerReach);
    // The callback may come after this system is gone. The weak pointer expires with it, and the
    // callback then leaves the member alone.
    const std::weak_ptr<bool> alive = _alive;
    // The status is ignored: however the move ended, the field is cleared and
    // TryMoveToActiveTrigger may pick a trigger again.
    CharacterNavigationExtensions::WarpToViewPortAndMoveTo(player, destination, [this, alive](MoveCompleteStatus) {
        if (!alive.expired()) _activeTrigger = platform::Handle<ITriggerObject>();
    });
}

platform::Routine AutoTestSystem::InteractiveSkip(std::vector<InteractiveObject*> objects) {
    // The objects may be destroyed while the routine waits.
    std::vector<platform::Handle<InteractiveObject>> handles(objects.begin(), objects.end());
    for (const platform::Handle<InteractiveObject>& object : handles) {
        if (!object) continue;
        AddLog("Interactive object action: " + object->gameObject()->name());
        object->MakeAction();
        co_yield WaitConversation();
        co_yield WaitWindows();
        if (!object) continue;
        const InteractiveState* state = nullptr;
        if (!object->TryToGetCurrentState(state) || !state ||
            state->action != InteractiveActions::InteractiveActionOpenWindow)
            continue;
        if (state->parameters.empty() || state->parameters.front().empty()) {
            // Nothing names the window to wait for: waiting would hold the walkthrough for good.
            platform::Debug::LogWarning("Walkthrough: " + object->gameObject()->name() +
                                   " opens a window but names none; not waiting for it");
            continue;
        }
        // Copied, as the state pointer is not to be relied on after the next wait.
        const std::string windowName = state->parameters.front();
        platform::Handle<BaseWindow> window;
        for (;;) {
            WindowsController* windows = Windows(*_contexts);
            if (windows && windows->GetWindowInstance(windowName, window)) break;
            co_yield platform::WaitForSeconds{WindowStep};
        }
        // Null for a window that is not a zoom zone; such a window is not skipped, and the routine
        // just waits for it to be closed.
        const platform::Handle<ZoomZone> zone(dynamic_cast<ZoomZone*>(window.Get()));
        // The name is taken before Skip, as the zone may be gone by the time it is logged.
        const std::string zoneName = zone ? zone->gameObject()->name() : std::string();
        if (zone) zone->Skip();
        co_yield WaitCloseWindows();
        if (!zoneName.empty()) AddLog("Zoom/MG skipped: " + zoneName);
    }
}

// Ends when no window is in process or closing, or when there is no window manager, which is
// fetched anew each frame.
platform::Routine AutoTestSystem::WaitWindows() {
    for (;;) {
        WindowsController* windows = Windows(*_contexts);
        // A closing window has already left the open ones that the in-process check looks at.
        if (!windows || (!windows->IsWindowInProcess() && !windows->HasClosingProcessWindows())) break;
        co_yield nullptr;
    }
    co_yield nullptr;
}

platform::Routine AutoTestSystem::WaitCloseWindows() {
    // The predicate captures the contexts rather than this. It asks the manager through the
    // context's own interface, with no cast, and a missing manager counts as no open windows.
    const platform::Ref<Contexts> contexts = _contexts;
    auto open = [contexts] {
        GameUIContext& ui = *contexts->gameUI();
        return ui.hasWindowsController() && ui.windowsController()->value && ui.windowsController()->value->HasActiveWindows();
    };
    co_yield platform::WaitWhile(open);
}

}  // namespace game::walkthrough
