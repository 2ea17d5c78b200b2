#include "app/LocationActivities.h"

#include <cstdio>
#include <string>

#include "activities/common/TrackableConfig.h"
#include "activities/daily/DailyTasksConfig.h"
#include "activities/daily/DailyTasksSystem.h"
#include "app/LocationQuests.h"
#include "activities/offers/OffersHelper.h"
#include "content/ui/SampleActivities.h"
#include "content/world/SampleTaskExtras.h"
#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/Cooldown.h"
#include "core/data/StatisticData.h"
#include "platform/base/EnumInfo.h"
#include "platform/log/Log.h"
#include "platform/loop/Runtime.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphics.h"
#include "services/config/RemoteConfigs.h"
#include "ui/hud/HUD.h"
#include "world_ui/tasks/DailyTaskHUDButton.h"
#include "world_ui/tasks/FindBoxHUDButton.h"
#include "platform/scene/Scene.h"
#include "world/loops/SystemsTree.h"
#include "world/loops/WorldLoop.h"

namespace vexa {

namespace {

game::samples::SampleActivityHudButtons& Buttons() {
    static game::samples::SampleActivityHudButtons buttons;
    return buttons;
}

// The day's timer still runs: the saved day goes on.
bool DayRuns(game::Contexts& contexts) {
    const std::string id = platform::EnumInfo<game::CooldownTypes>::ToString(game::CooldownTypes::DailyTasks);
    game::PlayerDataEntity* timer = contexts.playerData()->HasTimer(id) ? contexts.playerData()->GetTimer(id) : nullptr;
    return timer && timer->hasCooldown() && timer->cooldown()->value && !timer->cooldown()->value->IsComplete();
}

std::string ButtonLook(const game::DailyTaskHUDButton* button) {
    if (!button) return "missing";
    if (!button->gameObject()->activeSelf()) return "hidden";
    return std::string(button->WithTweens() ? "pulsing" : "shown and still") + ", \"" +
           (button->_timer ? button->_timer->text() : "") + "\" left";
}

// The location loop's daily-tasks system; none outside a location.
game::DailyTasksSystem* LocationDailyTasks() {
    for (const platform::Handle<platform::GameObject>& root : platform::SceneManager::GetActiveScene().GetRootGameObjects())
        if (auto loop = root->GetComponent<game::WorldLoop>(); loop && loop->systems())
            return dynamic_cast<game::DailyTasksSystem*>(loop->systems()->Find("DailyTasksSystem"));
    return nullptr;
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
    EnsureConversationController();
    system->Initialize();
    std::printf("vexa: the chores' condition holds: the welcome \"%s\" is queued\n",
                game::DailyTasksConfig::ConversationWelcome);
    if (!runtime.RunUntil([&day] { return day.IsStarted; }, 3000)) {
        platform::Debug::LogError("The chores' welcome never ended");
        return false;
    }
    (void)contexts;
    return true;
}

}  // namespace

void PrintChores(game::Contexts& contexts, const char* when) {
    game::TrackableConfig* saved = game::TrackableConfig::Saved(contexts);
    const game::DailyTasksTrackable* day = saved && saved->DailyTasks ? saved->DailyTasks.get() : nullptr;
    std::string chores;
    if (day && contexts.playerData()->hasStatisticData() && contexts.playerData()->statisticData()->value) {
        game::StatisticData& statistics = *contexts.playerData()->statisticData()->value;
        for (const game::DailyTaskTrackable& task : day->Tasks) {
            const game::CollectorActionParams* entry = statistics.FindEntry(task.Type, task.ID);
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
    // The find-box system comes later; the sample stands in for it.
    game::RemoteConfigs::SetConfig(game::ConfigType::DailyTasks, game::samples::BuildSampleDailyTasksTable());
    if (saved->DailyTasks && saved->DailyTasks->IsStarted && DayRuns(contexts)) {
        std::printf("vexa: the saved day %d of chores goes on\n", saved->DailyTasks->DaysCount);
    } else if (saved->DailyTasks && WelcomeToChores(contexts, runtime, *saved->DailyTasks)) {
        std::printf("vexa: day %d of chores starts, until tomorrow at this time\n", saved->DailyTasks->DaysCount);
    } else {
        return false;
    }
    if ((!saved->FindBox || saved->FindBox->Boxes.empty()) && !game::samples::AddSampleFoundBox(contexts)) return false;

    platform::Handle<game::HUD> hud = game::HUD::Instance();
    if (!hud) {
        platform::Debug::LogError("No HUD for the activities' buttons");
        return false;
    }
    if (!Buttons().dailyTasks) Buttons() = game::samples::AddSampleActivityHudButtons(*hud);
    runtime.StepSeconds(1.0);
    const game::FindBoxHUDButton* boxes = Buttons().findBox.Get();
    std::printf("vexa: the found-box button %s\n",
                !boxes ? "missing"
                : boxes->gameObject()->activeSelf()
                    ? ("counts " + (boxes->_chestCounterText ? boxes->_chestCounterText->text() : std::string("?")) + " box(es)").c_str()
                    : "hidden");
    PrintChores(contexts, "at the start,");
    const game::DailyTaskHUDButton* chores = Buttons().dailyTasks.Get();
    if (!chores || !chores->gameObject()->activeSelf() || !chores->_timer || chores->_timer->text().empty()) {
        platform::Debug::LogError("The chores button does not show the day: " + ButtonLook(chores));
        return false;
    }
    return true;
}

}  // namespace vexa
