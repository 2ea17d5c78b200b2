// The headless game: starts the platform runtime, builds the contexts root and a board from a
// sample design, plays a session on it under the design's rule (the match-3 rule fills the
// field, the others only run the session loop) for a number of frames, prints one line of
// status and what the field holds.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/BoardDemo.h"
#include "board/data/LevelDesign.h"
#include "board/engine/ConsequentRandom.h"
#include "board/session/FieldAssistant.h"
#include "board/session/SessionAssistant.h"
#include "board/session/SessionInfo.h"
#include "core/Contexts.h"
#include "match3/LevelRule.h"
#include "merge/rule/MergeDragRule.h"
#include "platform/files/Files.h"
#include "platform/log/Log.h"
#include "platform/loop/Runtime.h"
#include "platform/loop/Time.h"
#include "platform/prefs/Prefs.h"

#ifndef VEXA_CONTENT_DIR
#define VEXA_CONTENT_DIR "content"
#endif

namespace {
constexpr int32_t DemoSeed = 16;
}  // namespace

int main(int argc, char** argv) {
    int frames = 600;
    if (argc > 1) {
        char* end = nullptr;
        const long n = std::strtol(argv[1], &end, 10);
        if (!end || *end != '\0' || n < 0 || n > 100000000) {
            std::fprintf(stderr, "usage: vexa [frames] [design.json]\n");
            return 2;
        }
        frames = static_cast<int>(n);
    }
    const std::string designPath = argc > 2 ? argv[2] : std::string(VEXA_CONTENT_DIR) + "/levels/BoardLevel.json";

    // What the game reports as a problem reaches the person running it; any error fails the run.
    platform::Debug::SetEcho(true, true);
    platform::LogCapture log;
    platform::Runtime runtime;
    platform::PlayerPrefs::Use((std::filesystem::temp_directory_path() / "vexa").string());
    game::Contexts::sharedInstance();

    vexa::BoardDemo board = vexa::BoardDemo::Build();
    auto design = vexa::BoardDemo::LoadDesign(designPath);
    if (!design) {
        std::fprintf(stderr, "vexa: no readable design at %s\n", designPath.c_str());
        return 1;
    }
    const auto faults = board.FindFaults(platform::File::ReadAllText(designPath), *design);
    if (!faults.empty()) {
        std::fprintf(stderr, "vexa: the design at %s cannot be played:\n", designPath.c_str());
        for (const std::string& fault : faults) std::fprintf(stderr, "  %s\n", fault.c_str());
        return 1;
    }
    // A fixed seed: every run of a design plays the same board.
    game::ConsequentRandom::Init(DemoSeed);
    auto session = board.Keeper().CreateSession(false, 0, design);
    if (session->Rule) session->Rule->Run();
    if (session->MergeRule) {
        // The merge sample: a scripted drag of the grade-1 item at 1x1 onto its twin at 3x1.
        const int settle = frames / 2;
        runtime.StepFrames(settle);
        std::printf("vexa: before the drag\n");
        std::fputs(board.FieldText().c_str(), stdout);
        board.Drag({1, 1}, {3, 1});
        runtime.StepFrames(frames - settle);
        std::printf("vexa: after the drag\n");
    } else {
        runtime.StepFrames(frames);
    }

    std::printf("vexa: frames=%d virtual-time=%.2fs session=%s level-started=%s falling=%d\n",
                platform::Time::frameCount(), static_cast<double>(runtime.UnscaledTimeUs()) / 1e6,
                session->IsPlaying() ? "playing" : "waiting", board.Keeper().IsLevelStarted() ? "yes" : "no",
                board.FallingCount());
    std::fputs(board.FieldText().c_str(), stdout);
    board.Keeper().StopSession(game::MergeExitReason::ExitButton, true);
    const int errors = log.Count(platform::LogType::Error) + log.Count(platform::LogType::Exception) +
                       log.Count(platform::LogType::Assert);
    if (errors > 0) {
        std::fprintf(stderr, "vexa: %d error(s) logged during the run\n", errors);
        return 1;
    }
    return 0;
}
