/*
 * Plays two starts of the game over the same save folder and prints what the player's profile
 * holds along the way. StartGame loads the profile into the shared contexts and adds the systems.
 * Run then moves the runtime and those systems together, frame by frame, and the Print functions
 * read the result back from the context or the disk. PlayProfile joins the two starts through the
 * save files: it tears the first one down, restarts the runtime, moves the clock and loads again.
 */
#include "app/ProfileDemo.h"

#include <cstdio>
#include <string>
#include <vector>

#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/Cooldown.h"
#include "core/data/CooldownComponent.h"
#include "core/data/Paths.h"
#include "core/data/PlayerProgress.h"
#include "core/data/ResourceData.h"
#include "core/data/ResourceStatistics.h"
#include "core/data/SessionData.h"
#include "core/extensions/FileExtensions.h"
#include "core/resources/ContextsResources.h"
#include "platform/ecs/Systems.h"
#include "platform/files/Files.h"
#include "platform/loop/Runtime.h"
#include "platform/scene/GameObject.h"
#include "platform/time/WallClock.h"
#include "services/player/CooldownSystem.h"
#include "services/saves/AESTool.h"
#include "services/saves/SaveDataSystem.h"
#include "services_startup/InitializePlayerDataSystem.h"
#include "services/time/ServerTime.h"

namespace vexa {

namespace {

constexpr const char* EnergyTimer = "RestoreEnergy";
constexpr const char* BakeryTimer = "Bakery";

// What a start of the game does for the profile: the save cipher and the game clock, the profile
// read from the save set (a new player's when there is none), then the systems that tick the
// timers and write the saves.
void StartGame(platform::ecs::Systems& systems, const platform::Ref<game::Contexts>& contexts, int start) {
    // Comes before both loads below, so the cipher is in place by the time a save is read.
    game::AESTool::InstallSaveCipher();
    platform::GameObject::Create("ServerTime")->AddComponent<game::ServerTime>();
    // The record starts out as the defaults and is then passed to the load. Whatever the status,
    // the same record goes on to the context; the status only chooses the text printed at the end.
    game::ResourceData record = game::ResourceData::Default();
    const game::LoadStatus status = game::PlayerProgress::LoadResourceData(record);
    auto session = platform::MakeRef<game::SessionData>(
        game::FileExtensions::Load(game::Paths::SessionFilePath(), *game::SessionData::Default()));
    // Done before the session is handed to the context, so the first printed session number
    // already counts this start.
    session->TrackSession();
    game::InitializePlayerDataSystem(contexts).UpdatePlayerData(record, session);
    contexts->playerData()->Init();
    systems.Add(platform::MakeRef<game::CooldownSystem>(contexts));
    systems.Add(platform::MakeRef<game::SaveDataSystem>(*contexts));
    // Runs after both systems are added, so that both take part in the initialization.
    systems.Initialize();
    std::printf("vexa: profile start %d: %s\n", start,
                status == game::LoadStatus::Loaded ? "the save is read back" : "no save yet, a new player");
}

// Turns seconds into frames of 0.02 s. Adding 0.5 before the cast rounds to the nearest frame, so
// a quotient a hair under a whole number does not lose one: 28 s gives 1400 frames and 61 s gives
// 3050.
void Run(platform::Runtime& runtime, platform::ecs::Systems& systems, double seconds) {
    const int frames = static_cast<int>(seconds / 0.02 + 0.5);
    for (int i = 0; i < frames; ++i) {
        runtime.StepFrames(1);
        // The systems are driven by hand, once after each runtime frame, with the cleanup closing
        // the pass.
        systems.Execute();
        systems.Cleanup();
    }
}

// HasTimer is asked first, because the lines below dereference the timer. A frozen timer reports
// the time it was frozen with, a running one the time it still has.
std::string TimerText(game::PlayerDataContext& data, const char* id) {
    if (!data.HasTimer(id)) return std::string(id) + " not started";
    const game::Cooldown& cooldown = *data.GetTimer(id)->cooldown()->value;
    if (cooldown.IsFreeze()) return std::string(id) + " frozen with " + cooldown.FreezeTime().ToString("mm\\:ss") + " left";
    return std::string(id) + " " + cooldown.LostTime().ToString("mm\\:ss") + " left";
}

void PrintProfile(game::PlayerDataContext& data, const char* step) {
    std::printf("vexa: profile %s: coins %d, gems %d, energy %d, level %d, in %s, session %d, quests %d\n", step,
                data.coins()->value, data.gems()->value, data.energy()->value, data.level()->value,
                data.activeLocation()->value.c_str(), data.sessionData()->value->SessionNumber, data.QuestCounter());
    std::printf("vexa: timers %s; %s\n", TimerText(data, EnergyTimer).c_str(), TimerText(data, BakeryTimer).c_str());
    const game::ResourceStatisticsData& totals = *data.resourceStatistics()->Data;
    for (const auto& entry : totals.Common)
        std::printf("vexa: %s added %g, spent %g\n", platform::EnumInfo<game::ResourceType>::ToString(entry.Key).c_str(),
                    entry.Value.AddedCount, entry.Value.SpentCount);
}

void PrintSaveSet(const char* step) {
    std::vector<std::string> files;
    // Looks at these names and no others, and tests that the files exist, not what they hold.
    for (const char* name : {"/data", "/SessionData", "/Statistics", "/Events", "/MergeData"})
        if (platform::File::Exists(platform::FileRoots::PersistentDataPath() + name)) files.emplace_back(name);
    std::string text;
    for (const std::string& name : files) text += (text.empty() ? "" : " ") + name;
    std::printf("vexa: save set %s: %s\n", step, text.empty() ? "nothing written" : text.c_str());
}

}  // namespace

void PlayProfile(platform::Runtime& runtime, const std::function<platform::Runtime&()>& restart) {
    {
        // The inner block ends the life of the first start's systems before restart() replaces the
        // runtime.
        platform::ecs::Systems systems;
        const platform::Ref<game::Contexts>& contexts = game::Contexts::sharedInstance();
        StartGame(systems, contexts, 1);
        game::PlayerDataContext& data = *contexts->playerData();
        PrintProfile(data, "of the new player");

        // The first session: an order pays, the board takes energy, the energy refill starts and a
        // building's timer is paused by the player's boost.
        game::ContextsResources::AddResource(*contexts, game::Resource(game::ResourceType::Coin, 120),
                                             game::ResourceInfoChange(game::ResourceInfoCategory::QuestReward, "Kitchen Table"));
        game::ContextsResources::AddResource(*contexts, game::Resource(game::ResourceType::Energy, -10),
                                             game::ResourceInfoChange(game::ResourceInfoCategory::Merge, "Spawner"));
        data.set_QuestCounter(data.QuestCounter() + 1);
        // Durations are in hours: 2.0 / 60 is two minutes, and the 1 below is a full hour.
        data.AddCooldown(EnergyTimer, 2.0 / 60);
        data.AddCooldown(BakeryTimer, 1);
        data.GetTimer(BakeryTimer)->cooldown()->value->Freeze(platform::TimeSpan::FromMinutes(45));
        data.Save(game::DataTypes::Resources | game::DataTypes::Session);
        Run(runtime, systems, 1);
        PrintProfile(data, "after playing");
        // With the second already played this makes 1 + 28 = 29 s since the save request, just
        // short of the 30 s batch delay. The 2 s after it bring the total to 31 s, just past it.
        Run(runtime, systems, 28);
        PrintSaveSet("29 s after the request");
        Run(runtime, systems, 2);
        PrintSaveSet("31 s after the request");
        // Reads the raw file instead of going through the profile loader, so the check sees the
        // bytes as stored. The first character alone decides the wording.
        const std::string saved = platform::File::ReadAllText(game::Paths::ResourceFilePath());
        std::printf("vexa: the resource save is %s\n", saved.rfind('{', 0) == 0 ? "plain JSON" : "encrypted");
        systems.TearDown();
    }

    // The player closes the game and comes back a minute later.
    platform::Runtime& again = restart();
    // The jump comes before the profile is loaded, so the restored timers already find the minute
    // gone.
    platform::WallClock::Jump(platform::TimeSpan::FromMinutes(1));
    platform::ecs::Systems systems;
    const platform::Ref<game::Contexts>& contexts = game::Contexts::sharedInstance();
    StartGame(systems, contexts, 2);
    game::PlayerDataContext& data = *contexts->playerData();
    PrintProfile(data, "restored");
    bool completed = false;
    // The handler writes to a local of this function, which stays alive through the run and the
    // teardown. The two-minute timer has used up about 31 s of play and the 60 s jump, so some 29
    // s remain and the 61 s run covers them.
    data.GetTimer(EnergyTimer)->cooldown()->value->OnTimerComplete += [&completed] { completed = true; };
    Run(again, systems, 61);
    std::printf("vexa: after another minute the energy refill is %s\n", completed ? "complete" : "still running");
    systems.TearDown();
    (void)runtime;
}

}  // namespace vexa
