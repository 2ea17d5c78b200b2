/*
 * Plays one event from its offer to its reward, with a merge board loaded over the location in
 * between. PlayLocationOneTimeSpawner installs the table and sets its condition before it calls
 * Initialize on the location's system. A record that has already started goes to PrintKept;
 * otherwise the run passes through the offer, the start window, the board and the success
 * conversation to the pause. Each stage is set off by a call or a tap and then waited for with a
 * frame limit, and a stage that fails ends the run with false. The saved record is held
 * throughout, and its flags tell whether a stage took effect.
 */
#include "app/LocationOneTimeSpawner.h"

#include <cstdio>
#include <string>
#include <vector>

#include "activities_common/TrackableConfig.h"
#include "activities/onetime/OneTimeSpawnerConfig.h"
#include "activities/onetime/OneTimeSpawnerSystem.h"
#include "activities/rewards/RewardWindow.h"
#include "app/BoardDemo.h"
#include "app/LocationLevelUp.h"
#include "app/LocationQuests.h"
#include "app/MergeScene.h"
#include "board/contents/RuntimeContentManager.h"
#include "board/engine/RunTime.h"
#include "board/session/SessionAssistant.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotManager.h"
#include "content/activities/SampleOneTimeSpawner.h"
#include "content/ui/SampleTutorial.h"
#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/Cooldown.h"
#include "core/flags/ContextsFlags.h"
#include "core/generated/ActivitiesContext.h"
#include "core/generated/AssetsContext.h"
#include "core/generated/WorldEntity.h"
#include "core/generated/WorldMatcher.h"
#include "core/localization/LocalizationHelper.h"
#include "merge/contents/AMergeContent.h"
#include "merge/contents/SpawnerKinds.h"
#include "merge/mode/MergeController.h"
#include "merge/orders/OrderData.h"
#include "merge/orders/OrdersAssistant.h"
#include "merge_ui/chain/MergeSpawnerWindow.h"
#include "merge_ui/orders/OrdersPanel.h"
#include "platform/base/EnumInfo.h"
#include "platform/dialogue/ConversationController.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/dialogue/Lua.h"
#include "platform/log/Log.h"
#include "platform/loop/Runtime.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "services/config/RemoteConfigs.h"
#include "services/time/ServerTime.h"
#include "ui/buttons/BaseButton.h"
#include "services/config/ConfigurableRoot.h"
#include "ui/elements/BasePanel.h"
#include "ui/elements/GlobalUI.h"
#include "ui/loading/Loading.h"
#include "ui/tutorial/TutorialPanel.h"
#include "ui/windows/WindowsController.h"
#include "world/buildings/DecorationSaver.h"
#include "world/buildings/IBuilding.h"
#include "core/SystemsTree.h"
#include "world_loops/WorldLoop.h"
#include "world/objects/WorldHelper.h"

namespace vexa {

namespace {

// Bounds on the waits, in frames of the runtime's fixed step (50 a second).
constexpr int OfferFrames = 1500;
constexpr int SceneFrames = 1500;
// The dialogue variable that the table's condition reads. The spelling must match the table's, or
// the condition would not hold and no event would be offered.
constexpr const char* ReadyVariable = "OneTimeSpawnerReady";
// Start rewards a player may have queued before the event's: a few taps bring them all out.
constexpr int MaxQueueTaps = 8;

using game::OneTimeSpawnerAction;
using game::OneTimeSpawnerConfig;

// Looks through the roots of the active scene, so the location must be the active one when this is
// called. The first loop that has systems decides: if it lacks this system the answer is null, and
// later roots are not tried.
game::OneTimeSpawnerSystem* LocationOneTimeSpawner() {
    for (const platform::Handle<platform::GameObject>& root : platform::SceneManager::GetActiveScene().GetRootGameObjects())
        if (auto loop = root->GetComponent<game::WorldLoop>(); loop && loop->systems())
            return dynamic_cast<game::OneTimeSpawnerSystem*>(loop->systems()->Find("OneTimeSpawnerSystem"));
    return nullptr;
}

// The pointer is borrowed from the saved activities, which keep ownership. It is null when there
// is no save or the save has no entry for this activity.
game::OneTimeSpawnerTrackable* Record(game::Contexts& contexts) {
    game::TrackableConfig* saved = game::TrackableConfig::Saved(contexts);
    return saved && saved->OneTimeSpawner ? saved->OneTimeSpawner.get() : nullptr;
}

game::Cooldown* Timer(game::Contexts& contexts, game::CooldownTypes type) {
    // Timers are stored under the enum value's name as text, so renaming a value would lose the
    // timers already saved.
    const std::string id = platform::EnumInfo<game::CooldownTypes>::ToString(type);
    game::PlayerDataEntity* timer = contexts.playerData()->HasTimer(id) ? contexts.playerData()->GetTimer(id) : nullptr;
    return timer && timer->hasCooldown() ? timer->cooldown()->value.get() : nullptr;
}

std::string TimeLeft(game::Contexts& contexts, game::CooldownTypes type) {
    game::Cooldown* timer = Timer(contexts, type);
    // A timer that does not exist counts as over, the same as one that has run out.
    if (!timer || timer->IsComplete()) return "over";
    char text[32];
    // Rounds to the nearest minute: 89.6 minutes prints as "90 min", and twenty seconds as "0 min"
    // although the timer still runs.
    std::snprintf(text, sizeof text, "%.0f min", timer->LostTime().TotalMinutes());
    return text;
}

std::string EventText(game::Contexts& contexts) {
    game::ActivitiesContext& activities = *contexts.activities();
    // The component is absent while no event state is set, and reading it then would fail, so it
    // is tested first.
    if (!activities.hasOneTimeSpawnerEvent()) return "none";
    return std::string(platform::EnumInfo<OneTimeSpawnerAction>::ToString(activities.oneTimeSpawnerEvent()->type));
}

std::string Conversation() {
    const auto controller = platform::dialogue::ConversationController::Instance();
    return controller ? controller->lastConversationStarted() : std::string();
}

bool ConversationOver(const char* title) {
    const auto controller = platform::dialogue::ConversationController::Instance();
    // Both parts are needed: the title alone already matches while the conversation plays, and
    // "not active" alone holds before it begins.
    return controller && controller->lastConversationStarted() == title && !controller->isConversationActive();
}

// The decoration's look and its saved slots.
std::string DecorationText(const std::string& id) {
    // The lookup asks for an entity with both an ID and a customizable part, because the state
    // below is read from that part. An entity without a view is reported as missing too.
    game::WorldEntity* entity = nullptr;
    if (!game::WorldHelper::TryToGetWorldEntity(
            id, game::WorldMatcher::AllOf({game::WorldMatcher::Customizable(), game::WorldMatcher::ID()}), entity) ||
        !entity->hasView() || !entity->view()->value)
        return "missing";
    const platform::Handle<game::DecorationSaver> saver = entity->view()->value->GetComponent<game::DecorationSaver>();
    // The state comes from the customizable target and the slots from the saver on the view's
    // object. Either may be absent and then prints as "?"; two slots print as, say, "slots open
    // locked".
    auto* building = dynamic_cast<game::IBuilding*>(entity->customizable()->target.Get());
    std::string slots;
    if (saver)
        for (bool open : saver->decorateSaveData.Slots) slots += std::string(slots.empty() ? "" : " ") + (open ? "open" : "locked");
    return std::string("state ") +
           (building ? platform::EnumInfo<game::BuildingState>::ToString(building->CurrentState()) : std::string("?")) +
           ", slots " + (slots.empty() ? "?" : slots);
}

const game::orders::OrderData* TargetOrder() {
    game::orders::OrdersAssistant* assistant = game::orders::OrdersAssistant::SharedInstance();
    if (!assistant) return nullptr;
    // The first order of the event's type is the target. The pointer is borrowed from the
    // assistant's list and holds while the order stays there.
    for (const platform::Ref<game::orders::OrderData>& order : assistant->Orders())
        if (order && order->OrderType == game::orders::OrderType::OneTimeSpawnerEvent) return order.get();
    return nullptr;
}

// Null when there is no global UI yet or either object is of another type, so the caller needs a
// single test.
game::TutorialPanel* TutorialPanelOf(game::Contexts& contexts) {
    auto* global = contexts.gameUI()->hasGlobalUI()
                       ? dynamic_cast<game::GlobalUI*>(contexts.gameUI()->globalUI()->value.Get())
                       : nullptr;
    return global ? dynamic_cast<game::TutorialPanel*>(global->tutorialPanel.Get()) : nullptr;
}

// The step the event's first merge raises: its panel's text, then the player closes it.
bool PrintSpawnerTutorial(game::Contexts& contexts, platform::Runtime& runtime) {
    game::TutorialPanel* panel = TutorialPanelOf(contexts);
    // The panel is looked at once, without a wait: the caller must have stepped some frames after
    // the merge so that the step is already up.
    const bool shown = panel && panel->panel && panel->panel->gameObject()->activeSelf();
    if (!shown || !panel->closeButton || !panel->closeButton->button) {
        platform::Debug::LogError("The one-time spawner's tutorial step shows no panel");
        return false;
    }
    std::printf("vexa: the event's first merge shows the tutorial step %s: \"%s\"\n", game::samples::SampleSpawnerStep,
                panel->descriptionElement ? panel->descriptionElement->text().c_str() : "");
    panel->closeButton->button->Press();
    runtime.StepFrames(5);
    // A panel that stays is printed but does not fail the run; true means that the step was shown
    // and its button pressed.
    std::printf("vexa: closed the tutorial panel: %s\n",
                panel->panel->gameObject()->activeSelf() ? "it stays" : "it is gone");
    return true;
}

// What the save kept from an earlier start: the event resting in its pause, or the next offer.
bool PrintKept(game::Contexts& contexts, game::OneTimeSpawnerTrackable& record, platform::Runtime& runtime) {
    std::printf("vexa: the save kept the one-time spawner: last event \"%s\", %d ended, completed [%s], %s\n",
                record.Last.c_str(), record.Counter,
                record.CompletedList && !record.CompletedList->empty() ? record.CompletedList->front().c_str() : "",
                record.InCooldown ? "resting in its pause" : "an event running");
    // The table is needed to turn the last event's id into its decoration. Without a table, an
    // entry or an object, the decoration line is left out and the rest goes on.
    platform::Ref<game::OneTimeSpawnerConfigData> config;
    const game::OneTimeSpawnerItem* last =
        game::RemoteConfigs::TryGetConfigByType(&contexts, game::ConfigType::OneTimeSpawner, config) && config
            ? config->GetCurrent(record.Last)
            : nullptr;
    if (last && !last->Objects.empty())
        std::printf("vexa: its decoration %s as saved: %s\n", last->Objects.front().BuildingID.c_str(),
                    DecorationText(last->Objects.front().BuildingID).c_str());
    if (!record.InCooldown) {
        // A start cut short after the event began: the event goes on where it stands.
        std::printf("vexa: the event \"%s\" started on the earlier visit goes on (event %s)\n", record.Current.c_str(),
                    EventText(contexts).c_str());
        return true;
    }
    // From here the event is in its pause. A timer that still runs ends the visit with the time
    // left; a missing or finished one falls through to the next offer.
    if (Timer(contexts, game::CooldownTypes::OneTimeSpawnerCooldown) &&
        !Timer(contexts, game::CooldownTypes::OneTimeSpawnerCooldown)->IsComplete()) {
        std::printf("vexa: the next one-time spawner event is offered after the pause, in %s\n",
                    TimeLeft(contexts, game::CooldownTypes::OneTimeSpawnerCooldown).c_str());
        return true;
    }
    // Later events open with this conversation, while the first one of a new save uses
    // FirstConversation.
    if (!runtime.RunUntil([] { return ConversationOver(OneTimeSpawnerConfig::StartConversation); }, OfferFrames)) {
        platform::Debug::LogError("The pause is over but the next one-time spawner event was not offered");
        return false;
    }
    std::printf("vexa: the pause is over: the next event is offered with \"%s\"\n", OneTimeSpawnerConfig::StartConversation);
    // The offer's start window holds saving until it is collected, as on the first start.
    game::RewardWindow* window = WaitForRewardWindow(contexts, runtime, OfferFrames);
    // Unlike on the first start, a window that does not show is not a failure here: the event
    // stays as it is and the visit ends well.
    if (!window) {
        std::printf("vexa: the next event's start window did not show; the event waits\n");
        return true;
    }
    // The text is taken before collecting, since the window may be destroyed by then.
    const std::string rewards = RewardsText(*window);
    if (!CollectRewards(contexts, runtime, *window, OfferFrames)) {
        platform::Debug::LogError("The next one-time spawner event's start window could not be collected");
        return false;
    }
    // The record has changed while the window was collected, so Current and the flags are read
    // afresh here for the new event.
    std::printf("vexa: accepted: the start window granted %s; the event \"%s\" %s\n", rewards.c_str(), record.Current.c_str(),
                record.IsStarted && !record.InCooldown ? "runs" : "waits");
    return true;
}

// The merge items of that kind and grade on the board's cells.
std::vector<game::AMergeContent*> ItemsOnBoard(const BoardDemo& board, const std::string& name, int32_t grade) {
    std::vector<game::AMergeContent*> items;
    for (game::Slot* slot : board.registry->SlotManager->GetAll()) {
        // Empty slots and blocks that are not merge items become null and are passed over. The
        // pointers belong to the board and may go stale after a tap or a merge, so callers ask
        // again after each.
        auto* item = slot ? dynamic_cast<game::AMergeContent*>(slot->Block()) : nullptr;
        if (item && item->name() == name && item->Layer() == grade) items.push_back(item);
    }
    return items;
}

// The event spawners on the board's cells.
std::vector<game::EventSpawner*> EventSpawners(const BoardDemo& board) {
    std::vector<game::EventSpawner*> spawners;
    // Used as the stop condition of the taps, so it scans the board anew on each call.
    for (game::Slot* slot : board.registry->SlotManager->GetAll())
        if (auto* spawner = slot ? dynamic_cast<game::EventSpawner*>(slot->Block()) : nullptr) spawners.push_back(spawner);
    return spawners;
}

game::MergeSpawnerWindow* SpawnerWindow(game::Contexts& contexts) {
    auto* windows = dynamic_cast<game::WindowsController*>(game::ContextsFlags::Windows(contexts));
    platform::Handle<game::BaseWindow> shown;
    // The controller can hold an instance that is not on screen, so the window must also be active
    // in the hierarchy. Thus the same call serves to wait for the window to open and to close.
    if (!windows || !windows->GetWindowInstance(game::WindowType::MergeSpawnerWindow, shown) || !shown) return nullptr;
    auto* window = dynamic_cast<game::MergeSpawnerWindow*>(shown.Get());
    return window && window->gameObject()->activeInHierarchy() ? window : nullptr;
}

// The start window's event spawner comes out of the rewards spawner a tap at a time; the new
// spawner's window shows, and the player skips it once it idles.
game::EventSpawner* TakeOutSpawner(game::Contexts& contexts, BoardDemo& board, platform::Runtime& runtime,
                                   const game::OneTimeSpawnerItem& item) {
    game::RewardsSpawner* rewards = board.registry->RuntimeContentManager->Find<game::RewardsSpawner>();
    // A spawner without a slot has no cell to tap, so it is treated like a missing one.
    if (!rewards || !rewards->Slot()) {
        platform::Debug::LogError("The one-time spawner's board has no rewards spawner to give out the start items");
        return nullptr;
    }
    // The cell is copied once, so that the taps and messages below do not go through the spawner
    // again.
    const platform::Vector2Int queue = rewards->Slot()->Coord();
    // Each round taps the same cell twice, with pauses for the board to react, and the board is
    // checked between rounds. Rewards queued ahead of the event's come out first; eight rounds, or
    // sixteen taps, are the limit.
    for (int taps = 0; taps < MaxQueueTaps && EventSpawners(board).empty(); ++taps) {
        board.Tap(queue);
        runtime.StepSeconds(0.5);
        board.Tap(queue);
        runtime.StepSeconds(1.0);
    }
    std::vector<game::EventSpawner*> spawners = EventSpawners(board);
    if (spawners.empty() || !spawners.front()->Slot()) {
        platform::Debug::LogError("The rewards spawner at " + CellText(queue) + " did not give out the event spawner");
        return nullptr;
    }
    game::EventSpawner* spawner = spawners.front();
    // Both ids are printed side by side for comparison; a difference does not stop the run.
    std::printf("vexa: the rewards spawner at %s gave out the event spawner %s at %s: its ElementID %d, the event's %d\n",
                CellText(queue).c_str(), spawner->name().c_str(), CellText(spawner->Slot()->Coord()).c_str(),
                spawner->ProbabilityIndex(), item.ElementID);
    game::MergeSpawnerWindow* window = nullptr;
    // The window must be skippable as well as shown, so the press below comes when the window
    // accepts it. The test stores the window, which is therefore set once the wait succeeds.
    if (!runtime.RunUntil([&] { return (window = SpawnerWindow(contexts)) && window->IsSkippable(); }, SceneFrames)) {
        platform::Debug::LogError("The new event spawner's window did not show");
        return nullptr;
    }
    if (!window->_skipButton) {
        platform::Debug::LogError("The new event spawner's window has no skip button");
        return nullptr;
    }
    window->_skipButton->Press();
    // The caller taps the board next, so the window must be out of the way before this returns.
    if (!runtime.RunUntil([&] { return !SpawnerWindow(contexts); }, SceneFrames)) {
        platform::Debug::LogError("The new event spawner's window did not close when skipped");
        return nullptr;
    }
    std::printf("vexa: the new spawner's window showed and was skipped\n");
    return spawner;
}

// The target is made from two items a grade lower, which the event spawner drops a tap at a
// time, merged by a drag.
bool MakeTarget(game::Contexts& contexts, BoardDemo& board, platform::Runtime& runtime,
                const game::OneTimeSpawnerItem& item, const game::orders::ItemData& target) {
    game::EventSpawner* spawner = TakeOutSpawner(contexts, board, runtime, item);
    if (!spawner) return false;
    // Merging two equal items gives one a grade higher, so a target of grade 3 is made from two
    // items of grade 2.
    const int32_t grade = target.Layer - 1;
    const platform::Vector2Int at = spawner->Slot()->Coord();
    const int32_t energy = contexts.playerData()->energy()->value;
    // The first tap selects the spawner, each next one drops an item: no more than two are made.
    for (int taps = 0; taps < 2 * MaxQueueTaps && ItemsOnBoard(board, target.Name, grade).size() < 2; ++taps) {
        board.Tap(at);
        runtime.StepSeconds(0.75);
    }
    std::vector<game::AMergeContent*> parts = ItemsOnBoard(board, target.Name, grade);
    // Both parts must lie in slots, because their cells are the two ends of the drag.
    if (parts.size() < 2 || !parts[0]->Slot() || !parts[1]->Slot()) {
        platform::Debug::LogError("The event spawner at " + CellText(at) + " did not drop two " + target.Name +
                                  " of grade " + std::to_string(grade));
        return false;
    }
    // The cells are copied before the drag. The merge may use up both items, so the code after it
    // works from the cells and the names and not from the item pointers.
    const platform::Vector2Int from = parts[0]->Slot()->Coord();
    const platform::Vector2Int into = parts[1]->Slot()->Coord();
    std::printf("vexa: tapping the event spawner (energy %d -> %d) dropped the target's parts: %s grade %d at %s and %s\n",
                energy, contexts.playerData()->energy()->value, target.Name.c_str(), grade, CellText(from).c_str(),
                CellText(into).c_str());
    board.Drag(from, into);
    runtime.StepSeconds(2.0);
    // Success is judged by the board itself: an item with the target's name and full grade must
    // now lie on it.
    if (ItemsOnBoard(board, target.Name, target.Layer).empty()) {
        platform::Debug::LogError("Merging the target's parts made no " + target.Name + " of grade " +
                                  std::to_string(target.Layer));
        return false;
    }
    std::printf("vexa: merged them into the target %s grade %d\n", target.Name.c_str(), target.Layer);
    return true;
}

// The board over the location through the run's loader, with the event's target order; the
// order is handed in as its card's button does, which closes the board.
bool PlayEventBoard(game::Contexts& contexts, platform::Runtime& runtime, const game::OneTimeSpawnerItem& item) {
    game::Loading* loading = game::Loading::Current();
    if (!loading) {
        platform::Debug::LogError("The game has no scene loader for the one-time spawner's board");
        return false;
    }
    loading->Load(game::SceneNames::Merge, game::LoadingScreenType::Default, false);
    // Waits for the scene to become active and not for the loader to finish; the loader still has
    // to close its view and is waited for further down.
    if (!runtime.RunUntil([] { return platform::SceneManager::GetActiveScene().name() == game::SceneNames::Merge; },
                          SceneFrames)) {
        platform::Debug::LogError("The one-time spawner's board did not load over the location");
        return false;
    }
    // The tables and the tutorial step must be in place before the board is built and runs,
    // because the first merge on it raises that step.
    UseMergeTables();
    InstallTutorialConfig(contexts);
    BoardDemo board = BoardDemo::Build();
    MergeScene scene;
    if (!EnterMergeScene(board, runtime, scene)) return false;
    scene.AddLoop();
    game::Loading::set_IsLoadingViewShown(false);
    // The result is not used: the check below fails just when the order is missing. A loader that
    // is still running while the order is there does not stop the run.
    runtime.RunUntil([&] { return !loading->IsActive() && TargetOrder(); }, SceneFrames);
    // Kept as a plain pointer up to the hand-in, where its address picks the same order out of the
    // list again.
    const game::orders::OrderData* target = TargetOrder();
    if (!target || target->Items.empty()) {
        platform::Debug::LogError("The one-time spawner's board shows no target order");
        return false;
    }
    std::printf("vexa: entered the board for the event: its target order asks for %d x %s grade %d\n", target->Items[0].Count,
                target->Items[0].Name.c_str(), target->Items[0].Layer);
    // The loading view finishes going away while the player looks at the board.
    runtime.StepSeconds(2.0);
    if (!MakeTarget(contexts, board, runtime, item, target->Items[0])) return false;
    // A few frames let the merge raise the tutorial step, which PrintSpawnerTutorial expects to
    // find already shown.
    runtime.StepFrames(5);
    if (!PrintSpawnerTutorial(contexts, runtime)) return false;
    std::string helpers;
    // Order types are bit flags, so each order is matched if it has either of the two help bits.
    // One with the second bit also gets the tutorial's mark, as in "2 x <name> grade 3 (type
    // <number>, the tutorial's)".
    for (const platform::Ref<game::orders::OrderData>& o : game::orders::OrdersAssistant::SharedInstance()->Orders())
        if (o && game::orders::HasAny(o->OrderType, game::orders::OrderType::OneTimeSpawnerEventHelp |
                                                         game::orders::OrderType::OneTimeSpawnerEventHelpTutorial))
            for (const game::orders::ItemData& wanted : o->Items)
                helpers += (helpers.empty() ? "" : ", ") + std::to_string(wanted.Count) + " x " + wanted.Name + " grade " +
                           std::to_string(wanted.Layer) + " (type " + std::to_string(static_cast<int32_t>(o->OrderType)) +
                           (game::orders::HasAny(o->OrderType, game::orders::OrderType::OneTimeSpawnerEventHelpTutorial)
                                ? ", the tutorial's)"
                                : ")");
    std::printf("vexa: the event's helper orders after the first merge: %s\n", helpers.empty() ? "none" : helpers.c_str());
    game::orders::OrdersAssistant* assistant = game::orders::OrdersAssistant::SharedInstance();
    platform::Ref<game::orders::OrderData> order;
    // The signal below takes a Ref while this function holds a plain pointer, so the list is
    // searched for the Ref to that very object.
    for (const platform::Ref<game::orders::OrderData>& o : assistant->Orders())
        if (o.get() == target) order = o;
    scene.panel->OrderCompleted.Invoke(order);
    std::printf("vexa: handed in the event's target order: the board closes, the event is %s\n", EventText(contexts).c_str());
    // The order matters: the hand-in completes the event first, then the session stops with the
    // matching reason, and last the scene is unloaded from under it.
    board.Keeper().StopSession(game::MergeExitReason::QuestComplete, true);
    scene.Unload();
    // Asks for the scene by name each time, so the test also works once the scene is no longer
    // known.
    const auto gone = [] { return !platform::SceneManager::GetSceneByName(game::SceneNames::Merge).isLoaded(); };
    if (!runtime.RunUntil(gone, SceneFrames)) {
        // Both states are read again for the message, to tell a scene that stayed from a loader
        // that is stuck.
        platform::Debug::LogError(std::string("The one-time spawner's board did not unload: ") +
                                  (gone() ? "the scene is gone" : "the scene is still loaded") +
                                  (loading->IsActive() ? ", the loader still runs" : ", the loader is done"));
        return false;
    }
    return true;
}

}  // namespace

// The designer's meta tutorial, with the one-time spawner's step, as the location's root holds it.
void InstallTutorialConfig(game::Contexts& contexts) {
    // The configuration root is reached through the assets context, so it is found even while the
    // board is the active scene.
    game::AssetsContext* assets = contexts.assets();
    game::ConfigurableRoot* root =
        assets && assets->hasConfigurableRoot() ? assets->configurableRoot()->value.Get() : nullptr;
    if (!root) {
        platform::Debug::LogError("The location has no configuration root for its tutorial");
        return;
    }
    // A config that is already there is kept, so calling this again does not replace it.
    if (!root->TutorialMetaConfig) root->TutorialMetaConfig = game::samples::BuildSampleTutorialConfig();
    // The terms go into an in-memory table; a term table of another kind is left as it is.
    if (auto* terms = dynamic_cast<game::InMemoryTermTable*>(&game::LocalizationHelper::GetTermTable()))
        game::samples::AddSampleMetaTutorialTerms(*terms);
}

bool PlayLocationOneTimeSpawner(game::Contexts& contexts, platform::Runtime& runtime) {
    game::OneTimeSpawnerSystem* system = LocationOneTimeSpawner();
    // This pointer into the save is used up to the end of the run, and its flags are read again
    // after each stage instead of being copied.
    game::OneTimeSpawnerTrackable* record = Record(contexts);
    if (!system || !record) {
        platform::Debug::LogError("The location runs no one-time spawner, or the activities have no saved state");
        return false;
    }
    // The controller has to exist before the waits below, as ConversationOver answers false
    // without one and each of them would time out.
    EnsureConversationController();
    // The table arrives after the location started, with the condition that opens the chain.
    game::RemoteConfigs::SetConfig(game::ConfigType::OneTimeSpawner, game::samples::BuildSampleOneTimeSpawner()->Data);
    // Table and variable are both set before either call of Initialize below, so the system starts
    // from an event whose condition holds.
    platform::dialogue::DialogueManager::Instance().lua().SetVariable(ReadyVariable, true);
    // A record that has started comes from an earlier visit. That path reports it and at most
    // accepts the next offer; it does not play the board.
    if (record->IsStarted) {
        system->Initialize();
        // A tenth of a second is five frames at 50 a second, enough for the system to take up the
        // saved state before it is printed.
        runtime.StepSeconds(0.1);
        return PrintKept(contexts, *record, runtime);
    }
    std::printf("vexa: the one-time spawner's table arrives and its condition %s holds\n", ReadyVariable);
    system->Initialize();
    if (!runtime.RunUntil([] { return ConversationOver(OneTimeSpawnerConfig::FirstConversation); }, OfferFrames)) {
        platform::Debug::LogError("The first one-time spawner event was not offered; last conversation: " + Conversation());
        return false;
    }
    std::printf("vexa: the first event is offered with \"%s\"\n", OneTimeSpawnerConfig::FirstConversation);
    game::RewardWindow* window = WaitForRewardWindow(contexts, runtime, OfferFrames);
    if (!window) {
        platform::Debug::LogError("The one-time spawner's start window did not show");
        return false;
    }
    // Read now, because the window may no longer exist once its rewards are collected.
    const std::string rewards = RewardsText(*window);
    // A closed window is not enough: the record must also say that the event began, or there would
    // be nothing to play on the board.
    if (!CollectRewards(contexts, runtime, *window, OfferFrames) || !record->IsStarted) {
        platform::Debug::LogError("The one-time spawner's start window did not start the event");
        return false;
    }
    std::printf("vexa: accepted: the start window granted %s; the event \"%s\" runs for %s (event %s)\n", rewards.c_str(),
                record->Current.c_str(), TimeLeft(contexts, game::CooldownTypes::OneTimeSpawnerCurrent).c_str(),
                EventText(contexts).c_str());

    const game::OneTimeSpawnerItem* item = nullptr;
    // The item found below points into this table, so the Ref must stay in scope until the board
    // has been played.
    platform::Ref<game::OneTimeSpawnerConfigData> config;
    if (game::RemoteConfigs::TryGetConfigByType(&contexts, game::ConfigType::OneTimeSpawner, config) && config)
        item = config->GetCurrent(record->Current);
    if (!item || item->Objects.empty()) {
        platform::Debug::LogError("The running one-time spawner event has no decoration in the table");
        return false;
    }
    // The id is copied so that the same decoration can be printed before the board and again after
    // it, where the slots show what the event opened.
    const std::string decoration = item->Objects.front().BuildingID;
    std::printf("vexa: the event's decoration %s before: %s\n", decoration.c_str(), DecorationText(decoration).c_str());

    if (!PlayEventBoard(contexts, runtime, *item)) return false;
    // The flag is read after the wait, because the event's end starts the pause. The conversation
    // without the pause counts as a failure.
    if (!runtime.RunUntil([] { return ConversationOver(OneTimeSpawnerConfig::SuccessConversation); }, OfferFrames) ||
        !record->InCooldown) {
        platform::Debug::LogError("The one-time spawner's success did not play; event " + EventText(contexts) +
                                  ", last conversation " + Conversation());
        return false;
    }
    game::Loading* loading = game::Loading::Current();
    // The loader must be idle before the active scene is named below as the place the player came
    // back to. Without a loader there is nothing to wait for.
    if (loading && !runtime.RunUntil([&] { return !loading->IsActive(); }, SceneFrames)) {
        platform::Debug::LogError("The loader still runs after the one-time spawner's success");
        return false;
    }
    std::printf("vexa: back in %s the decoration %s opened: %s\n", platform::SceneManager::GetActiveScene().name().c_str(),
                decoration.c_str(), DecorationText(decoration).c_str());
    // The last entry of the completed list is taken as the event just finished, whereas PrintKept
    // shows the first one.
    std::printf("vexa: the success conversation \"%s\" played; the event is %s, completed [%s], the next offer in %s\n",
                OneTimeSpawnerConfig::SuccessConversation, EventText(contexts).c_str(),
                record->CompletedList && !record->CompletedList->empty() ? record->CompletedList->back().c_str() : "",
                TimeLeft(contexts, game::CooldownTypes::OneTimeSpawnerCooldown).c_str());
    return true;
}

}  // namespace vexa
