/*
 * Plays two activities of a location, the daily chores and the find boxes, and logs what the saved
 * state and the HUD buttons show. Both paths find their system in the running world loop, put the
 * sample data in place and initialise the system again so that it starts with that data. They then
 * act as the player would and wait a bounded number of frames for each result, returning false
 * with a logged error when one does not come. The HUD buttons are one shared set that
 * PlayLocationActivities creates; until then the button prints say "missing".
 */
#include "app/LocationActivities.h"

#include <cstdio>
#include <string>

#include "activities_common/TrackableConfig.h"
#include "activities/daily/DailyBonusWindow.h"
#include "activities/daily/DailyTasksConfig.h"
#include "activities/daily/DailyTasksSystem.h"
#include "activities/findbox/FindBoxConfig.h"
#include "activities/findbox/FindBoxSystem.h"
#include "activities/findbox/FindBoxView.h"
#include "activities_common/ActivitiesHelper.h"
#include "core/contexts/MetaDataContext.h"
#include "core/flags/ContextsFlags.h"
#include "ui/windows/BaseWindow.h"
#include "ui/windows/WindowsController.h"
#include "app/LocationDailyBonus.h"
#include "app/LocationLevelUp.h"
#include "app/LocationQuests.h"
#include "activities/offers/OffersHelper.h"
#include "content/activities/SampleFindBoxes.h"
#include "content/ui/SampleActivities.h"
#include "content/world/SampleTaskExtras.h"
#include "core/Contexts.h"
#include "core/contexts/CharacterContext.h"
#include "core/contexts/InputContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/generated/AssetsContext.h"
#include "core/generated/CharacterEntity.h"
#include "core/resources/ContextsResources.h"
#include "core/data/Cooldown.h"
#include "core/data/StatisticData.h"
#include "platform/base/EnumInfo.h"
#include "platform/dialogue/ConversationController.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/dialogue/Lua.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/scene/Transform.h"
#include "platform/loop/Runtime.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphics.h"
#include "services/config/MetaPrefabConfig.h"
#include "services/config/RemoteConfigs.h"
#include "services/config/ConfigurableRoot.h"
#include "core/data/GlobalChapters.h"
#include "ui/config/ObjectView.h"
#include "world/characters/CharacterNavigationExtensions.h"
#include "world/characters/MovementBuilder.h"
#include "world/characters/NavigationComponent.h"
#include "ui/hud/HUD.h"
#include "world_ui/tasks/DailyTaskHUDButton.h"
#include "world_ui/tasks/FindBoxHUDButton.h"
#include "platform/scene/Scene.h"
#include "core/SystemsTree.h"
#include "world_loops/WorldLoop.h"

namespace vexa {

namespace {

// Bounds on the waits, in frames of the runtime's fixed step (50 a second).
constexpr int ButtonFrames = 250;

// One set for the whole process. It starts empty and is filled by PlayLocationActivities, so the
// printing helpers must cope with buttons that are not there.
game::samples::SampleActivityHudButtons& Buttons() {
    static game::samples::SampleActivityHudButtons buttons;
    return buttons;
}

// The day's timer still runs: the saved day goes on.
bool DayRuns(game::Contexts& contexts) {
    const std::string id = platform::EnumInfo<game::CooldownTypes>::ToString(game::CooldownTypes::DailyTasks);
    game::PlayerDataEntity* timer = contexts.playerData()->HasTimer(id) ? contexts.playerData()->GetTimer(id) : nullptr;
    // No timer, a timer without a cooldown, an empty cooldown and one that has run out all mean
    // the day is over, which sends PlayLocationActivities to the welcome instead of the saved day.
    return timer && timer->hasCooldown() && timer->cooldown()->value && !timer->cooldown()->value->IsComplete();
}

// The day's timer as the game holds it, for the log.
std::string DayTimerState(game::Contexts& contexts) {
    const std::string id = platform::EnumInfo<game::CooldownTypes>::ToString(game::CooldownTypes::DailyTasks);
    game::PlayerDataEntity* timer = contexts.playerData()->HasTimer(id) ? contexts.playerData()->GetTimer(id) : nullptr;
    if (!timer || !timer->hasCooldown() || !timer->cooldown()->value) return "the day has no timer";
    const game::Cooldown& cooldown = *timer->cooldown()->value;
    // Frozen and run out are separate facts, so a paused timer can read "is frozen, runs". Minutes
    // lose their fraction: 90.7 is printed as 90.
    return std::string("the day's timer ") + (cooldown.IsFreeze() ? "is frozen, " : "") +
           (cooldown.IsComplete() ? "has run out" : "runs") + ", " +
           std::to_string(static_cast<int64_t>(cooldown.LostTime().TotalMinutes())) + " min left, its text \"" +
           cooldown.ToString() + "\"";
}

// Only the button's own active flag is looked at, so a button under a hidden HUD still reads as
// shown. PlayLocationActivities checks for that case itself.
std::string ButtonLook(const game::DailyTaskHUDButton* button) {
    if (!button) return "missing";
    if (!button->gameObject()->activeSelf()) return "hidden";
    return std::string(button->WithTweens() ? "pulsing" : "shown and still") + ", \"" +
           (button->_timer ? button->_timer->text() : "") + "\" left";
}

// The location loop's daily-tasks system; none outside a location.
game::DailyTasksSystem* LocationDailyTasks() {
    // The first root object whose world loop has systems settles the answer, even if that loop
    // holds no such system. The system is found by its name and then cast, so a different name in
    // the systems tree gives null here.
    for (const platform::Handle<platform::GameObject>& root : platform::SceneManager::GetActiveScene().GetRootGameObjects())
        if (auto loop = root->GetComponent<game::WorldLoop>(); loop && loop->systems())
            return dynamic_cast<game::DailyTasksSystem*>(loop->systems()->Find("DailyTasksSystem"));
    return nullptr;
}

// Having no controller counts as no conversation, so this can be asked before one has been
// created.
bool ConversationActive() {
    const platform::Handle<platform::dialogue::ConversationController> controller =
        platform::dialogue::ConversationController::Instance();
    return controller && controller->isConversationActive();
}

// What holds a queued welcome back: the queue's state and what blocks it, for the log.
std::string WelcomeState(game::Contexts& contexts) {
    // BlockingState starts its text with a space, so the two parts join without a separator here.
    return std::string("the welcome ") +
           (game::ActivitiesHelper::IsQueued(game::DailyTasksSystem::WelcomeActionID) ? "is queued" : "is not queued") +
           BlockingState(contexts);
}

// The table comes in after the location loop started: its system starts the activity again,
// queuing the welcome, which plays on the location's conversation runner and starts the day.
bool WelcomeToChores(game::Contexts& contexts, platform::Runtime& runtime, game::DailyTasksTrackable& day) {
    game::DailyTasksSystem* system = LocationDailyTasks();
    if (!system) {
        platform::Debug::LogError("The location runs no daily-tasks system");
        return false;
    }
    // The sample has no tutorial scene of its own: its step counts as done.
    day.IsTutorialCompleted = true;
    // The conversation runner has to be there before the system starts again, because the welcome
    // queued by that start plays on it.
    EnsureConversationController();
    system->Initialize();
    std::printf("vexa: the chores' condition holds: the welcome \"%s\" is queued\n",
                game::DailyTasksConfig::ConversationWelcome);
    // A window the game opened by itself holds the queued welcome back, as it would hold any: the
    // player claims a daily bonus come due and closes any other (an offer shown again after time
    // away), as often as one comes.
    const auto shownOnTop = [&contexts]() -> game::BaseWindow* {
        game::IWindowsController* windows = game::ContextsFlags::Windows(contexts);
        auto* top = windows ? dynamic_cast<game::BaseWindow*>(windows->GetTopWindow()) : nullptr;
        // A window that is still opening or already closing counts as none, so the loop below does
        // not try to close it.
        return top && top->Status() == game::ElementStatus::Shown ? top : nullptr;
    };
    // Handles at most six windows, with up to 3000 frames, or 60 s, of waiting for each. Leaving
    // the loop says nothing about success; the check of IsStarted after it decides.
    for (int windows = 0; windows < 6; ++windows) {
        if (!runtime.RunUntil([&] { return day.IsStarted || shownOnTop(); }, 3000) || day.IsStarted) break;
        // Not null here: the wait ended without the day having started, so it ended because a
        // window was shown.
        game::BaseWindow* top = shownOnTop();
        if (dynamic_cast<game::DailyBonusWindow*>(top)) {
            std::printf("vexa: the daily bonus window opens in front of the chores' welcome\n");
            // The handle is taken while the window still exists. Closing may destroy it, and the
            // handle can then be tested where the raw pointer could not.
            const platform::Handle<game::BaseWindow> bonus(top);
            if (!PlayDailyBonus(contexts, runtime)) break;
            // One for a day claimed already pays nothing: the player closes it.
            for (int taps = 0; taps < 2 && bonus && bonus->Status() == game::ElementStatus::Shown; ++taps) {
                bonus->Close();
                runtime.StepSeconds(1.0);
            }
            continue;
        }
        std::printf("vexa: the player closes the window %s the game opened over the location\n", top->ID.c_str());
        // Taken before Close for the same reason as the bonus handle: the wait below must be able
        // to tell that the window is gone.
        const platform::Handle<game::BaseWindow> closed(top);
        top->Close();
        runtime.RunUntil([&] { return !closed || closed->Status() != game::ElementStatus::Shown; }, ButtonFrames);
    }
    // Running out of time, a failed daily bonus and a seventh window all end up here, so the log
    // adds what still blocks the queue.
    if (!day.IsStarted) {
        platform::Debug::LogError("The chores' welcome never ended: " + WelcomeState(contexts));
        return false;
    }
    return true;
}

void PrintBoxButton() {
    const game::FindBoxHUDButton* button = Buttons().findBox.Get();
    // The joined string is a temporary, but it lives until the printf call has finished, so its
    // c_str() may be passed directly. A button without its counter text prints "?".
    std::printf("vexa: the found-box button %s\n",
                !button ? "missing"
                : button->gameObject()->activeSelf()
                    ? ("counts " + (button->_chestCounterText ? button->_chestCounterText->text() : std::string("?")) + " box(es)").c_str()
                    : "hidden");
}

// The location loop's find-box system; none outside a location.
game::FindBoxSystem* LocationFindBoxes() {
    // The same search as in LocationDailyTasks, with the same rule that the first loop with
    // systems settles it.
    for (const platform::Handle<platform::GameObject>& root : platform::SceneManager::GetActiveScene().GetRootGameObjects())
        if (auto loop = root->GetComponent<game::WorldLoop>(); loop && loop->systems())
            return dynamic_cast<game::FindBoxSystem*>(loop->systems()->Find("FindBoxSystem"));
    return nullptr;
}

// 36 s at 50 frames a second, the bound for walks, conversations and windows in the find-box part.
constexpr int BoxFrames = 1800;

// Leaves z out: (3, -2.5, 7) becomes "(3.0, -2.5)". A longer text would be cut at the buffer's 47
// characters, not written past it.
std::string At(const platform::Vector3& p) {
    char text[48];
    std::snprintf(text, sizeof text, "(%.1f, %.1f)", p.x, p.y);
    return text;
}

const char* StatusName(game::BoxTrackableStatus status) {
    switch (status) {
    case game::BoxTrackableStatus::None: return "None";
    case game::BoxTrackableStatus::NotFound: return "NotFound";
    case game::BoxTrackableStatus::Found: return "Found";
    case game::BoxTrackableStatus::StartedTimer: return "StartedTimer";
    case game::BoxTrackableStatus::IsVisible: return "IsVisible";
    case game::BoxTrackableStatus::OnLocation: return "OnLocation";
    case game::BoxTrackableStatus::ReachedReward: return "ReachedReward";
    }
    // Reached only by a value outside the cases above, for example a number from a save that
    // matches none of them.
    return "?";
}

// "claimed, the tutorial box opened; slots: NotFound garden_bench Free, None": what the save holds.
std::string DescribeBoxes(const game::FindBoxTrackableData& record) {
    std::string text = std::string(record.IsClaimed ? "claimed" : "not claimed") + ", the tutorial box " +
                       (record.IsFirstCompleted ? "opened" : "not opened") + "; slots:";
    for (size_t n = 0; n < record.Boxes.size(); ++n) {
        const game::BoxTrackableData* box = record.Boxes[n].get();
        // An empty slot prints "none", which differs from the status "None" of a slot that has a
        // record. Point and variant follow only when a point is set.
        text += std::string(n ? "," : "") + " " + (box ? StatusName(box->Status) : "none");
        if (box && !box->PointID.empty()) text += " " + box->PointID + " " + box->VariantID;
    }
    return text;
}

// The sample table and box template come in after the location loop started: the system starts
// the activity again, now that its condition holds.
game::FindBoxSystem* StartFindBoxes(game::Contexts& contexts) {
    game::FindBoxSystem* system = LocationFindBoxes();
    game::AssetsContext* assets = contexts.assets();
    game::ConfigurableRoot* configRoot =
        assets && assets->hasConfigurableRoot() ? assets->configurableRoot()->value.Get() : nullptr;
    // Both are checked before anything is changed, so a failed start leaves the configuration as
    // it was.
    if (!system || !configRoot) {
        platform::Debug::LogError("The location runs no find-box system or has no configuration root");
        return nullptr;
    }
    // The find box's view is the one world template the sample root holds.
    if (!configRoot->MetaPrefabConfig) configRoot->MetaPrefabConfig = platform::MakeRef<game::MetaPrefabConfig>();
    // The table, the box template and the ready variable are all put in place ahead of Initialize,
    // which starts the activity from them. Moving Initialize up would start it without its data.
    game::RemoteConfigs::SetConfig(game::ConfigType::FindBoxes, game::samples::BuildSampleFindBoxes()->Data);
    configRoot->MetaPrefabConfig->_findBoxViewPrefab = game::samples::RegisterSampleFindBoxTemplate();
    // Without a dialogue manager the variable is left unset and the start goes on.
    if (platform::dialogue::DialogueManager::HasInstance())
        platform::dialogue::DialogueManager::Instance().lua().SetVariable(game::samples::FindBoxReadyVariable, true);
    EnsureConversationController();
    system->Initialize();
    return system;
}

// Null has two causes, no entry for the tutorial point or an entry whose view is gone, and callers
// treat them alike.
game::FindBoxView* TutorialBox(game::FindBoxSystem& system) {
    const auto found = system.Instances().find(game::samples::FindBoxTutorialPoint);
    return found != system.Instances().end() ? found->second.Get() : nullptr;
}

// The amount of 0 only fills the resource argument, which names the type to look up. The cast
// drops any fraction of the balance.
std::string Souls() {
    return std::to_string(static_cast<int>(game::ContextsResources::GetResource(
        *game::Contexts::sharedInstance(), game::Resource(game::ResourceType::Souls, 0))));
}

// A heroine without a view gives a default vector instead of a failure.
platform::Vector3 HeroinePosition(game::CharacterEntity& heroine) {
    return heroine.hasView() && heroine.view()->view ? heroine.view()->view->transform()->position() : platform::Vector3();
}

// The claim's conversation plays 0.7 s after the claim; then the tutorial box stands hidden.
bool ClaimFindBoxes(platform::Runtime& runtime, game::FindBoxSystem& system) {
    std::printf("vexa: the find-box activity's condition holds: it is claimed and \"%s\" is queued\n",
                game::FindBoxSystem::ConversationStart);
    // Remembers that the conversation was seen running. The wait ends on the first check that
    // finds it over after it was active, so idle, active, active, idle ends on the fourth. Without
    // the flag, the idle frames before the conversation would already pass for its end.
    bool started = false;
    if (!runtime.RunUntil([&] { return (started = started || ConversationActive()) && !ConversationActive(); }, BoxFrames)) {
        platform::Debug::LogError("The find-box activity's conversation did not play");
        return false;
    }
    game::FindBoxView* box = TutorialBox(system);
    // The record is tested along with the view because the line printed below reads its status.
    if (!box || !box->boxData) {
        platform::Debug::LogError("The tutorial box did not appear");
        return false;
    }
    std::printf("vexa: the tutorial box appears at %s in %s, %s in the world, %s\n", box->boxPoint.Name.c_str(),
                box->boxPoint.GlobalChapter.c_str(), At(box->BoxPosition()).c_str(), StatusName(box->boxData->Status));
    return true;
}

// The heroine walks into the box, which finds it; a tap opens it and its window grants the reward.
bool OpenTutorialBox(game::Contexts& contexts, platform::Runtime& runtime, game::FindBoxSystem& system) {
    game::FindBoxView* box = TutorialBox(system);
    game::CharacterEntity* heroine = contexts.character()->GetPlayer();
    platform::Handle<platform::Camera> camera = platform::Camera::main();
    if (!box || !heroine || !camera || !contexts.input()->cameraEntity()) {
        platform::Debug::LogError("No tutorial box, heroine or camera for the find-box tutorial");
        return false;
    }
    // Opening the box removes its view, so what is needed later is taken now: a handle that shows
    // when the view is gone, the shared record that outlives it, and the position by value. The
    // raw pointer is not used after this point.
    const platform::Handle<game::FindBoxView> watched(box);
    const platform::Ref<game::BoxTrackableData> record = box->boxData;
    const platform::Vector3 at = box->BoxPosition();
    // Kept from before the walk, as this is where she is put back at the end.
    const platform::Vector3 from = HeroinePosition(*heroine);
    game::CharacterNavigationExtensions::CreateMovement(heroine, at)->Move();
    if (!runtime.RunUntil([&] { return record->Status == game::BoxTrackableStatus::Found; }, BoxFrames)) {
        platform::Debug::LogError("The heroine did not find the tutorial box");
        return false;
    }
    std::printf("vexa: the heroine %s walked into the tutorial box: it is %s\n", game::samples::FindBoxFinder,
                StatusName(record->Status));

    // Centres the camera on the box but keeps the camera's own z. The second that follows gives it
    // time to arrive, since the tap's screen point is worked out from where the camera then
    // stands.
    contexts.input()->cameraEntity()->ReplaceCameraPosition({at.x, at.y, camera->transform()->position().z});
    runtime.StepSeconds(1.0);
    // Read before the tap, so the closing line can show the balance on both sides of the reward.
    const std::string before = Souls();
    const platform::Vector3 screen = camera->WorldToScreenPoint(at);
    platform::InputScript::Tap({screen.x, screen.y});
    game::RewardWindow* window = WaitForRewardWindow(contexts, runtime, BoxFrames);
    if (!window) {
        platform::Debug::LogError("Tapping the found tutorial box opened no reward window");
        return false;
    }
    std::printf("vexa: tapped the tutorial box: the reward window shows %s\n", RewardsText(*window).c_str());
    // Collecting the rewards comes first, and the wait runs only if that worked. The box counts as
    // opened once its record says the reward was reached and its view has gone as well.
    if (!CollectRewards(contexts, runtime, *window, BoxFrames) ||
        !runtime.RunUntil([&] { return record->Status == game::BoxTrackableStatus::ReachedReward && !watched; }, BoxFrames)) {
        platform::Debug::LogError("The tutorial box was not opened");
        return false;
    }
    const std::string counter = "FindBox_" + std::string(game::GlobalChapters::Garden);
    std::printf("vexa: the tutorial box is opened: souls %s -> %s, %s %d\n", before.c_str(), Souls().c_str(),
                counter.c_str(), contexts.playerData()->GetIntValue(counter, 0));
    // The first box opened plays its conversation 0.7 s later.
    bool started = false;
    // The same wait as in ClaimFindBoxes: the conversation must be seen running before its end
    // counts.
    if (!runtime.RunUntil([&] { return (started = started || ConversationActive()) && !ConversationActive(); }, BoxFrames)) {
        platform::Debug::LogError("The first box's conversation did not play");
        return false;
    }
    // She is put back where she stood, for the rest of the day's play.
    if (heroine->hasNavigation() && heroine->navigation()->value)
        heroine->navigation()->value->WarpCharacter({from});
    runtime.StepFrames(1);
    return true;
}

}  // namespace

// The conditions are tested one by one, so several can show up together, as in ", a lesson runs, a
// conversation runs". The text begins with a space because callers append it to a sentence of
// their own.
std::string BlockingState(game::Contexts& contexts) {
    std::string state = " in the scene \"" + platform::SceneManager::GetActiveScene().name() + "\"";
    if (contexts.metaData()->IsImportantAction()) state += ", an important action runs";
    if (game::ContextsFlags::IsTutorial(contexts)) state += ", a lesson runs";
    if (game::ContextsFlags::IsLoading(contexts)) state += ", a scene loads";
    if (ConversationActive()) state += ", a conversation runs";
    // The windows come last because their text starts on a new line. Only a WindowsController can
    // describe itself, so another implementation adds nothing.
    if (game::IWindowsController* windows = game::ContextsFlags::Windows(contexts))
        if (auto* controller = dynamic_cast<game::WindowsController*>(windows)) state += "; windows:\n" + controller->StateText();
    return state;
}

bool PlayFindBoxes(game::Contexts& contexts, platform::Runtime& runtime) {
    game::TrackableConfig* saved = game::TrackableConfig::Saved(contexts);
    if (!saved) {
        platform::Debug::LogError("The activities have no saved state");
        return false;
    }
    // Must be read before StartFindBoxes, because starting the activity claims it and a first run
    // would then look like a saved one.
    const bool claimedBefore = saved->FindBox && saved->FindBox->IsClaimed;
    game::FindBoxSystem* boxes = StartFindBoxes(contexts);
    if (!boxes) return false;
    // An activity claimed in an earlier run is only reported, as its opening conversation and
    // tutorial box belong to the first run.
    if (claimedBefore) {
        const std::string counter = "FindBox_" + std::string(game::GlobalChapters::Garden);
        std::printf("vexa: the saved find-box activity: %s; %s %d\n", DescribeBoxes(*saved->FindBox).c_str(),
                    counter.c_str(), contexts.playerData()->GetIntValue(counter, 0));
        runtime.StepSeconds(1.0);
        PrintBoxButton();
        return true;
    }
    if (!ClaimFindBoxes(runtime, *boxes)) return false;
    runtime.StepSeconds(1.0);
    PrintBoxButton();
    if (!OpenTutorialBox(contexts, runtime, *boxes)) return false;
    std::printf("vexa: after the tutorial box, the find-box activity: %s\n", DescribeBoxes(*saved->FindBox).c_str());
    runtime.StepSeconds(1.0);
    PrintBoxButton();
    return true;
}

void PrintChores(game::Contexts& contexts, const char* when) {
    game::TrackableConfig* saved = game::TrackableConfig::Saved(contexts);
    const game::DailyTasksTrackable* day = saved && saved->DailyTasks ? saved->DailyTasks.get() : nullptr;
    std::string chores;
    // The progress lives in the player's statistics, not in the saved day. If either is missing
    // the list stays empty and "none" is printed.
    if (day && contexts.playerData()->hasStatisticData() && contexts.playerData()->statisticData()->value) {
        game::StatisticData& statistics = *contexts.playerData()->statisticData()->value;
        for (const game::DailyTaskTrackable& task : day->Tasks) {
            const game::CollectorActionParams* entry = statistics.FindEntry(task.Type, task.ID);
            // A task with no statistics entry is reported as done, just like one whose entry is
            // completed.
            const std::string state = entry && !entry->IsCompleted() ? entry->GetProgress() : "done";
            chores += (chores.empty() ? "" : ", ") + task.Character + " " + task.ID + " " + state;
        }
    }
    std::printf("vexa: %s the chores: %s; the chores button %s\n", when, chores.empty() ? "none" : chores.c_str(),
                ButtonLook(Buttons().dailyTasks.Get()).c_str());
}

bool PlayLocationActivities(game::Contexts& contexts, platform::Runtime& runtime) {
    // The offers' start loads the saved activities; the offers come later, so the job does.
    game::OffersHelper::LoadTrackableConfig();
    game::TrackableConfig* saved = game::TrackableConfig::Saved(contexts);
    if (!saved) {
        platform::Debug::LogError("The activities have no saved state");
        return false;
    }
    // Set ahead of the branch below, since WelcomeToChores starts the daily-tasks system again and
    // that start relies on this table.
    game::RemoteConfigs::SetConfig(game::ConfigType::DailyTasks, game::samples::BuildSampleDailyTasksTable());
    // The saved day goes on only if it was started and its timer still runs. Otherwise the welcome
    // has to play, and if that fails there is nothing to show and the function ends.
    if (saved->DailyTasks && saved->DailyTasks->IsStarted && DayRuns(contexts)) {
        std::printf("vexa: the saved day %d of chores goes on\n", saved->DailyTasks->DaysCount);
    } else if (saved->DailyTasks && WelcomeToChores(contexts, runtime, *saved->DailyTasks)) {
        std::printf("vexa: day %d of chores starts, until tomorrow at this time\n", saved->DailyTasks->DaysCount);
    } else {
        return false;
    }

    platform::Handle<game::HUD> hud = game::HUD::Instance();
    if (!hud) {
        platform::Debug::LogError("No HUD for the activities' buttons");
        return false;
    }
    // Buttons still in place from an earlier call are kept, so calling this again does not add a
    // second set to the HUD.
    if (!Buttons().dailyTasks) Buttons() = game::samples::AddSampleActivityHudButtons(*hud);
    runtime.StepSeconds(1.0);
    // The button wakes, and takes up the day's timer, once the HUD's panel shows it: a window
    // closed just before may still have the HUD on its way back.
    runtime.RunUntil(
        [] {
            // A missing button ends the wait at once, as more frames would not bring it. The
            // result of the wait is not used, because the checks below tell the cases apart.
            const game::DailyTaskHUDButton* button = Buttons().dailyTasks.Get();
            return !button || (button->_timer && !button->_timer->text().empty());
        },
        ButtonFrames);
    PrintBoxButton();
    PrintChores(contexts, "at the start,");
    const game::DailyTaskHUDButton* chores = Buttons().dailyTasks.Get();
    game::IWindowsController* windows = game::ContextsFlags::Windows(contexts);
    auto* top = windows ? dynamic_cast<game::BaseWindow*>(windows->GetTopWindow()) : nullptr;
    // Active itself but not in the hierarchy means that a parent is switched off. With a window on
    // top that is expected and counts as success; with none, the check below sees an empty timer
    // text and fails.
    if (chores && chores->gameObject()->activeSelf() && !chores->gameObject()->activeInHierarchy() && top) {
        // A window the game opened meanwhile (a daily bonus come due) hides the HUD: the button
        // wakes and shows the day once the window is gone.
        std::printf("vexa: the chores button waits under the window %s, which hides the HUD\n", top->ID.c_str());
        return true;
    }
    // A visible button is not enough: its timer text must be filled, which shows that it has taken
    // up the day. ButtonLook accepts a null button, so the message also works when the button is
    // missing.
    if (!chores || !chores->gameObject()->activeSelf() || !chores->_timer || chores->_timer->text().empty()) {
        platform::Debug::LogError("The chores button does not show the day: " + ButtonLook(chores) + "; " + DayTimerState(contexts));
        return false;
    }
    return true;
}

}  // namespace vexa
