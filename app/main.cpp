// The headless game: starts the platform runtime and builds the contexts root; by default, or
// with "merge" in place of a design, it plays the merge mode as a player meets it (MergeModeDemo).
// "match3 [design.json] [seed]" plays a match-3 level to its end with the seeded random player
// (Match3Play), at 60 frames a second with one fixed step per frame.
// Given a design it builds a board from it and plays a session under the design's rule (the
// match-3 rule bakes the field and waits for a move, the merge rule plays a scripted merge, tap
// spawn and merge of the drop, then leaves the board, which writes the merge save, and enters it
// again from that save; the others only run the session loop) for a number of frames, then prints one line of status
// and what the field holds. A match-3 design with a character booster is played with scripted
// boosters instead (BoosterPlay). "windows" opens, queues and closes the sample windows through
// the window manager (WindowsDemo). "hud" walks the heads-up display through a scene change and
// its locks, and flies a reward of coins to its counter (HudDemo). "meta" loads a location and a
// board over it through the loader and walks the sample meta tutorial (MetaDemo). "profile" plays
// a new player's first session, saves it, restarts and reads the profile back (ProfileDemo).
// "story" plays the sample conversation that starts the first quest, walks the quest's steps and
// the heroine over the mansion's mesh (StoryDemo). "tutorial [design.json]" plays the sample merge
// design's board tutorial as a player and checks its step flags survive the merge save
// (TutorialDemo).

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include <unistd.h>

#include "app/BoardDemo.h"
#include "app/BoosterPlay.h"
#include "app/GameStart.h"
#include "app/HudDemo.h"
#include "app/Match3Play.h"
#include "app/MetaDemo.h"
#include "app/ProfileDemo.h"
#include "app/StoryDemo.h"
#include "app/TutorialDemo.h"
#include "app/WindowsDemo.h"
#include "app/MergeModeDemo.h"
#include "board/contents/ContentPool.h"
#include "board/data/LevelDesign.h"
#include "board/engine/ConsequentRandom.h"
#include "board/engine/Project.h"
#include "board/session/FieldAssistant.h"
#include "board/session/SessionAssistant.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotManager.h"
#include "content/merge_ui/SampleBoardTutorial.h"
#include "core/Contexts.h"
#include "core/data/Paths.h"
#include "core/resources/ContextsResources.h"
#include "match3/rules/DifficultyTweakData.h"
#include "board/session/LevelRule.h"
#include "match3/rules/Match3LevelStarter.h"
#include "merge/contents/ASpawner.h"
#include "merge/rule/MergeDragRule.h"
#include "merge/save/LevelSaver.h"
#include "merge/save/MergeGameData.h"
#include "merge/mode/EnergyBehaviour.h"
#include "platform/files/Files.h"
#include "platform/base/Exception.h"
#include "platform/log/Log.h"
#include "platform/loop/Runtime.h"
#include "platform/loop/Time.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/GameObject.h"
#include "platform/time/WallClock.h"
#include "tools/walkthrough/AutoTestSystem.h"

#ifndef VEXA_CONTENT_DIR
#define VEXA_CONTENT_DIR "content"
#endif

namespace {
constexpr int32_t DemoSeed = 16;
constexpr int32_t DemoEnergy = 10;
// The difficulty settings the game ships beside its levels.
constexpr const char* DifficultyFile = "DifficultyTweakData.json";
// The start job's clock at the close of the last run, in the player's data folder.
constexpr const char* ClockFile = "vexa-clock";
const platform::TimeSpan TimeAway = platform::TimeSpan::FromMinutes(5);

std::optional<platform::DateTime> ReadClosedAt(const std::filesystem::path& file) {
    if (!std::filesystem::exists(file)) return std::nullopt;
    const std::string text = platform::File::ReadAllText(file.string());
    char* end = nullptr;
    const long long ticks = std::strtoll(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || ticks <= 0 || ticks > platform::DateTime::MaxTicks - TimeAway.Ticks()) {
        platform::Debug::LogWarning("vexa: the clock file " + file.string() + " does not read; the clock starts afresh");
        return std::nullopt;
    }
    return platform::DateTime(ticks, platform::DateTimeKind::Utc);
}
// Where the merge sample holds its spawner.
constexpr platform::Vector2Int SpawnerCell{4, 2};

// Another merge item of the same kind and grade as `item`, or none.
game::AMergeContent* FindTwin(const vexa::BoardDemo& board, const game::AMergeContent& item) {
    for (game::Slot* slot : board.registry->SlotManager->GetAll()) {
        auto* other = slot ? dynamic_cast<game::AMergeContent*>(slot->Block()) : nullptr;
        if (other && other != &item && other->name() == item.name() && other->Layer() == item.Layer()) return other;
    }
    return nullptr;
}

// The merge sample: a drag of the grade-1 item at 1x1 onto its twin at 3x1; then two taps on the
// spawner (the first selects it, the second spends energy and drops an item) and a drag of the
// drop onto an item of its kind and grade.
void PlayMergeSample(vexa::BoardDemo& board, platform::Runtime& runtime, int frames) {
    const int step = frames / 4;
    runtime.StepFrames(step);
    std::printf("vexa: before the drag\n");
    std::fputs(board.FieldText().c_str(), stdout);
    board.Drag({1, 1}, {3, 1});
    runtime.StepFrames(step);
    std::printf("vexa: after the drag\n");
    std::fputs(board.FieldText().c_str(), stdout);

    platform::Handle<game::AMergeContent> dropped;
    platform::Delegate<void(game::ASlotContent*, game::ABlock*, game::SpawnSource, int32_t)> onSpawned =
        [&dropped](game::ASlotContent* content, game::ABlock*, game::SpawnSource source, int32_t) {
            if (source == game::SpawnSource::Tap) dropped = dynamic_cast<game::AMergeContent*>(content);
        };
    game::Project::ContentSpawned() += onSpawned;
    const int32_t energyBefore = game::ContextsResources::Energy();
    board.Tap(SpawnerCell);
    board.Tap(SpawnerCell);
    game::Project::ContentSpawned() -= onSpawned;
    runtime.StepFrames(step);
    if (!dropped || !dropped->Slot()) {
        platform::Debug::LogError("The spawner at " + vexa::CellText(SpawnerCell) + " dropped nothing");
        return;
    }
    const platform::Vector2Int dropCell = dropped->Slot()->Coord();
    std::printf("vexa: tapped the spawner at %s twice: energy %d -> %d, it dropped %s grade %d at %s\n",
                vexa::CellText(SpawnerCell).c_str(), energyBefore, game::ContextsResources::Energy(),
                dropped->name().c_str(), dropped->Layer(), vexa::CellText(dropCell).c_str());
    std::fputs(board.FieldText().c_str(), stdout);
    game::AMergeContent* twin = FindTwin(board, *dropped);
    if (!twin || !twin->Slot()) {
        platform::Debug::LogError("No twin of the drop at " + vexa::CellText(dropCell) + " to merge it with");
        return;
    }
    const platform::Vector2Int twinCell = twin->Slot()->Coord();
    board.Drag(dropCell, twinCell);
    runtime.StepFrames(frames - 3 * step);
    std::printf("vexa: merged the drop into %s at %s\n", twin->name().c_str(), vexa::CellText(twinCell).c_str());
}

// Leaves the merge board, which writes the merge save to its file, and enters the board again
// from that file. False, with a logged error, when the board that comes back is not the one left.
bool ReenterFromSave(vexa::BoardDemo& board, platform::Runtime& runtime, game::LevelSaver& saver) {
    const std::string left = board.FieldText();
    board.Keeper().StopSession(game::MergeExitReason::ExitButton, true);
    const std::string path = game::Paths::MergeFilePath();
    const std::string text = platform::File::Exists(path) ? platform::File::ReadAllText(path) : std::string();
    auto save = game::MergeGameData::FromJson(text);
    if (!save) {
        platform::Debug::LogError("Leaving the board wrote no readable merge save at " + path);
        return false;
    }
    std::printf("vexa: left the board: the merge save holds %zu bytes\n", text.size());
    saver.SetSavedData(*save);
    auto session = board.Keeper().CreateSession(false, 0, save->Design);
    if (session->Rule) session->Rule->Run();
    // Long enough for the new session's pipeline to start.
    runtime.StepFrames(60);
    const std::string back = board.FieldText();
    if (back != left) {
        platform::Debug::LogError("The board entered from the save differs from the board left:\n" + left + "--\n" +
                                  back);
        return false;
    }
    std::printf("vexa: entered the board again from the save: the same board\n");
    return true;
}

// Where the game keeps the player's data between runs: the user's data folder.
std::filesystem::path DefaultDataFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "vexa";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "vexa";
    return std::filesystem::temp_directory_path() / "vexa-player";
}

// A whole number in [min, max] from the text; false when it is not one.
bool ParseNumber(const char* text, long min, long max, long& value) {
    char* end = nullptr;
    value = std::strtol(text, &end, 10);
    return end && end != text && *end == '\0' && value >= min && value <= max;
}

}  // namespace

int main(int argc, char** argv) {
    // Each location scene's loop takes its walkthrough system from the testers' tools.
    game::walkthrough::InstallAutoTestSystem();
    const bool match3 = argc > 1 && std::string(argv[1]) == "match3";
    const std::string match3Design =
        match3 && argc > 2 ? std::string(argv[2]) : std::string(VEXA_CONTENT_DIR) + "/levels/Match3Sample.json";
    int32_t match3Seed = vexa::Match3DefaultSeed;
    if (match3 && argc > 3) {
        long seed = 0;
        if (!ParseNumber(argv[3], INT32_MIN, INT32_MAX, seed)) {
            std::fprintf(stderr, "usage: vexa match3 [design.json] [seed]\n");
            return 2;
        }
        match3Seed = static_cast<int32_t>(seed);
    }
    const bool windows = argc > 1 && std::string(argv[1]) == "windows";
    const bool hud = argc > 1 && std::string(argv[1]) == "hud";
    const bool meta = argc > 1 && std::string(argv[1]) == "meta";
    const bool profile = argc > 1 && std::string(argv[1]) == "profile";
    const bool story = argc > 1 && std::string(argv[1]) == "story";
    const bool tutorial = argc > 1 && std::string(argv[1]) == "tutorial";
    // With no arguments, or "start [data folder]", the game starts as a player starts it.
    const bool startGame = argc <= 1 || std::string(argv[1]) == "start";
    int frames = 600;
    if (argc > 1 && !match3 && !windows && !hud && !meta && !profile && !story && !tutorial && !startGame) {
        char* end = nullptr;
        const long n = std::strtol(argv[1], &end, 10);
        if (!end || *end != '\0' || n < 0 || n > 100000000) {
            std::fprintf(stderr,
                         "usage: vexa [frames] [design.json | merge] | vexa match3 [design.json] [seed] | vexa windows | "
                         "vexa hud | vexa meta | vexa profile | vexa story | vexa tutorial [design.json] | vexa start [data "
                         "folder]\n");
            return 2;
        }
        frames = static_cast<int>(n);
    }
    // The merge mode is the game's main mode, and what it plays when given no design.
    const std::string designPath = argc > 2 ? argv[2] : std::string("merge");

    // What the game reports as a problem reaches the person running it; any error fails the run.
    platform::Debug::SetEcho(true, true);
    platform::LogCapture log;
    const auto errorsLogged = [&log] {
        return log.Count(platform::LogType::Error) + log.Count(platform::LogType::Exception) +
               log.Count(platform::LogType::Assert);
    };
    if (startGame) {
        // The player's folder: preferences, key store and saves stay for the next run.
        const std::filesystem::path folder = argc > 2 ? std::filesystem::path(argv[2]) : DefaultDataFolder();
        std::error_code made;
        std::filesystem::create_directories(folder, made);
        if (made) {
            std::fprintf(stderr, "vexa: cannot use the data folder %s: %s\n", folder.string().c_str(),
                         made.message().c_str());
            return 1;
        }
        std::printf("vexa: the player's data folder is %s\n", folder.string().c_str());
        {
            platform::Runtime runtime{platform::RuntimeConfig{}};
            // Each run's clock starts where the last one closed, plus the time the player stayed away.
            const std::filesystem::path clock = folder / ClockFile;
            if (const std::optional<platform::DateTime> closed = ReadClosedAt(clock)) {
                platform::WallClock::Set(closed->Add(TimeAway));
                std::printf("vexa: the game was closed at %s UTC; the player opens it again %d minutes later\n",
                            closed->ToString("yyyy-MM-dd HH:mm:ss").c_str(), static_cast<int>(TimeAway.TotalMinutes()));
            }
            vexa::UseFolders(folder.string(), folder.string());
            vexa::PlayGameStart(runtime);
            platform::PlayerPrefs::Save();  // as the engine does when the application quits
            try {
                platform::File::WriteAllText(clock.string(), std::to_string(platform::WallClock::UtcNow().Ticks()));
            } catch (const platform::Exception& e) {
                // The file keeps the closing time before, which the next run counts from.
                platform::Debug::LogError("The closing time could not be kept: " + e.Message());
            }
        }
        if (const int errors = errorsLogged()) {
            std::fprintf(stderr, "vexa: %d error(s) logged during the run\n", errors);
            return 1;
        }
        return 0;
    }
    const std::filesystem::path dataFolder = std::filesystem::temp_directory_path() / "vexa";
    // A fresh folder for the merge save, one per run (runs may go side by side): each run starts
    // a new player. Removed after the runtime has gone, whose objects still save as they go.
    const std::filesystem::path saveFolder = dataFolder.string() + "-data-" + std::to_string(::getpid());
    std::filesystem::remove_all(saveFolder);
    std::filesystem::create_directories(saveFolder);
    struct RemoveAtExit {
        std::filesystem::path folder;
        ~RemoveAtExit() {
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        }
    } removeSaveFolder{saveFolder};
    platform::RuntimeConfig config;
    if (match3) vexa::UseGameFrameRate(config);
    // A restart quits the running runtime and starts another on the same folders, as the game
    // does when the player closes and opens it again.
    std::optional<platform::Runtime> running;
    const auto start = [&]() -> platform::Runtime& {
        std::optional<platform::DateTime> now;
        if (running) {
            platform::PlayerPrefs::Save();  // as the engine does when the application quits
            now = platform::WallClock::UtcNow();  // the world's clock goes on meanwhile
        }
        running.reset();
        running.emplace(config);
        if (now) platform::WallClock::Set(*now);
        // The testers' tools' hook goes with the runtime: each run installs it again.
        vexa::UseFolders(dataFolder.string(), saveFolder.string());
        return *running;
    };
    platform::Runtime& runtime = start();
    const auto finish = [&errorsLogged]() {
        const int errors = errorsLogged();
        if (errors == 0) return 0;
        std::fprintf(stderr, "vexa: %d error(s) logged during the run\n", errors);
        return 1;
    };
    // The gift rules of the difficulty help; level numbers below their start get none.
    const std::optional<game::DifficultyTweakData> difficulty =
        vexa::BoardDemo::LoadDifficulty(std::string(VEXA_CONTENT_DIR) + "/" + DifficultyFile);
    const game::DifficultyTweakData* difficultyOrNone = difficulty ? &*difficulty : nullptr;
    if (match3) {
        const int code = vexa::PlayMatch3(match3Design, match3Seed, difficultyOrNone);
        const int logged = finish();
        return code != 0 ? code : logged;
    }
    if (windows) {
        vexa::PlayWindows(runtime);
        return finish();
    }
    if (hud) {
        vexa::PlayHud(runtime);
        return finish();
    }
    if (meta) {
        vexa::PlayMeta(runtime);
        return finish();
    }
    if (profile) {
        vexa::PlayProfile(runtime, start);
        return finish();
    }
    if (story) {
        vexa::PlayStory(runtime);
        return finish();
    }
    if (tutorial) {
        const std::string design =
            argc > 2 ? std::string(argv[2]) : std::string(VEXA_CONTENT_DIR) + "/" + vexa::TutorialDesignFile;
        const bool played = vexa::PlayTutorial(runtime, design);
        const int logged = finish();
        return played ? logged : 1;
    }
    if (designPath == "merge") {
        vexa::PlayMergeMode(runtime, frames);
        return finish();
    }

    vexa::BoardDemo board = vexa::BoardDemo::Build();
    auto design = board.LoadPlayable(designPath);
    if (!design) return 1;
    // A fixed seed: every run of a design plays the same board.
    game::ConsequentRandom::Init(DemoSeed);
    // A match-3 level with a character booster is played as a tester checks its boosters.
    if (design->RulePrefabName == game::Match3LevelStarter::RuleTemplate && design->hasCumulitiveBooster()) {
        const int code = vexa::PlayBoosterLevel(board, design, difficultyOrNone, frames);
        const int logged = finish();
        return code != 0 ? code : logged;
    }
    // The merge board's energy rule, listening before the session is made, as the merge scene
    // does; tap spawns are paid from this balance.
    auto& contexts = *game::Contexts::sharedInstance();
    contexts.playerData()->ReplaceEnergy(DemoEnergy);
    game::EnergyBehaviour energy(contexts);
    energy.ProjectSubscribe();
    // The merge board's saver, subscribed on its first frame before the session starts. Only a
    // merge board has a merge save to write: another board's saver would refuse an empty one.
    platform::Handle<game::LevelSaver> saver;
    if (dynamic_cast<game::MergeDragRule*>(board.pool->GetPrefab<game::LevelRule>(design->RulePrefabName))) {
        saver = platform::GameObject::Create("LevelSaver")->AddComponent<game::LevelSaver>();
        // A design with lessons lists their dialogue; the merge board has its templates.
        if (!board.pool->HasPrefab(game::samples::DialogueTemplateName))
            game::samples::AddSampleTutorialTemplates(*board.pool);
    }
    runtime.StepFrames(1);
    // A match-3 rule begins play only: its levels are started by the starter.
    game::Match3LevelStarter starter(board.registry->SessionAssistant);
    platform::Ref<game::SessionInfo> session;
    if (design->RulePrefabName == game::Match3LevelStarter::RuleTemplate) {
        session = starter.Start(design, 0, 0, difficultyOrNone);
        if (!session) return finish();
    } else {
        session = board.Keeper().CreateSession(false, 0, design);
        if (session->Rule) session->Rule->Run();
    }
    if (session->MergeRule && saver) {
        PlayMergeSample(board, runtime, frames);
        // A failure is logged, which fails the run below.
        ReenterFromSave(board, runtime, *saver);
        session = board.Keeper().CurrentSession();
    } else {
        runtime.StepFrames(frames);
    }

    std::printf("vexa: frames=%d virtual-time=%.2fs session=%s level-started=%s falling=%d\n",
                platform::Time::frameCount(), static_cast<double>(runtime.UnscaledTimeUs()) / 1e6,
                session->IsPlaying() ? "playing" : "waiting", board.Keeper().IsLevelStarted() ? "yes" : "no",
                board.FallingCount());
    std::fputs(board.FieldText().c_str(), stdout);
    std::fputs(board.ObstaclesText().c_str(), stdout);
    std::fputs(board.TopologyText().c_str(), stdout);
    std::fputs(board.CarpetText().c_str(), stdout);
    std::fputs(board.CollectorsText().c_str(), stdout);
    board.Keeper().StopSession(game::MergeExitReason::ExitButton, true);
    energy.ProjectUnsubscribe();
    energy.OnDestroy();
    return finish();
}
