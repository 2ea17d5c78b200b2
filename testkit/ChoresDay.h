#pragma once
// A day of chores started as the game's daily-tasks system starts one over the sample table the
// game registers: the saved day's time has run out when the location's system wakes, and the day
// turns.

#include <memory>

#include "activities_common/TrackableConfig.h"
#include "activities/daily/DailyTasksConfig.h"
#include "activities/daily/DailyTasksSystem.h"
#include "content/world/SampleTaskExtras.h"
#include "core/Contexts.h"
#include "core/contexts/CharacterContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/Cooldown.h"
#include "platform/base/Ref.h"
#include "platform/time/DateTime.h"
#include "services/config/RemoteConfigs.h"

namespace testkit {

// `days` keeps the system that started the day. False without a saved activities state, or when
// the day did not get its three chores.
inline bool StartSampleChoresDay(const platform::Ref<game::Contexts>& contexts,
                                 std::unique_ptr<game::DailyTasksSystem>& days) {
    game::RemoteConfigs::SetConfig(game::ConfigType::DailyTasks, game::samples::BuildSampleDailyTasksTable());
    game::TrackableConfig* saved = game::TrackableConfig::Saved(*contexts);
    if (saved) {
        if (!saved->DailyTasks) saved->DailyTasks = platform::MakeRef<game::DailyTasksTrackable>();
        saved->DailyTasks->IsStarted = true;
        contexts->playerData()->SetTimer(game::CooldownTypes::DailyTasks, platform::DateTime::Now().AddSeconds(-1));
    }
    contexts->character()->Init();
    days = std::make_unique<game::DailyTasksSystem>(contexts, false);
    days->Initialize();
    return saved && saved->DailyTasks->Tasks.size() == 3;
}

}  // namespace testkit
