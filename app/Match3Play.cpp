/*
 * Plays one match-3 level with a seeded automatic player and prints its course and result. The
 * board is built and the design loaded before the session starts; then each frame gives the player
 * a chance to move and steps the runtime, until the level ends or the frame limit is reached. The
 * move count is noted at the start and when bonus time begins, because the result is worked out
 * from both.
 */
#include "app/Match3Play.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

#include "app/AutoPlayer.h"
#include "app/BoardDemo.h"
#include "app/LevelEnd.h"
#include "board/data/LevelDesign.h"
#include "board/engine/ConsequentRandom.h"
#include "board/engine/Project.h"
#include "board/session/CoinsAssistant.h"
#include "board/session/SessionAssistant.h"
#include "board/session/SessionInfo.h"
#include "match3/ALevelGoal.h"
#include "board/session/LevelRule.h"
#include "match3/Match3SwapRule.h"
#include "match3/rules/Match3LevelStarter.h"
#include "platform/base/Event.h"
#include "platform/files/Files.h"
#include "platform/loop/Runtime.h"
#include "platform/scene/GameObject.h"

namespace vexa {

void UseGameFrameRate(platform::RuntimeConfig& config) {
    config.frameDelta = 1.0 / 60.0;
    config.fixedDelta = 1.0 / 60.0;
    config.targetFrameRate = 60;
}

void PrintGoals(const game::SessionInfo& session) {
    for (const auto& handle : session.Goals) {
        // Goals of another type have no counts to read and are left out.
        auto* goal = dynamic_cast<game::ALevelGoal*>(handle.Get());
        if (!goal) continue;
        std::vector<game::ALevelGoal::GoalPropertyInfo> counts;
        goal->GetCurrentCount(counts);
        std::printf("vexa: goal %s: %s\n", goal->gameObject()->name().c_str(),
                    goal->IsComplete() ? "complete" : "not complete");
        // The count left can fall below zero when more is collected than asked, so -2 of 10 is
        // printed as 0 of 10.
        for (const auto& count : counts)
            std::printf("vexa:   %s: %d of %d left\n", count.name.c_str(), std::max(count.factCount, 0),
                        count.totalCount);
    }
}

int PlayMatch3(const std::string& designPath, int32_t seed, const game::DifficultyTweakData* difficulty,
               int32_t frameLimit) {
    BoardDemo board = BoardDemo::Build();
    auto design = board.LoadPlayable(designPath);
    if (!design) return 1;
    // Copied now because the count in the design goes down during play, and the moves used are
    // worked out from it.
    const int32_t movesAtStart = design->movesCount;
    // Seeded before the level starts, so that the random draws of its setup repeat with the same
    // seed too.
    game::ConsequentRandom::Init(seed);

    LevelEnd end;

    platform::Runtime& runtime = platform::Runtime::Current();
    runtime.StepFrames(1);
    game::Match3LevelStarter starter(board.registry->SessionAssistant);
    platform::Ref<game::SessionInfo> session = starter.Start(design, 0, 0, difficulty);
    if (!session || !session->Match3Rule) {
        std::fprintf(stderr, "vexa: the design at %s is not a match-3 level of this game\n", designPath.c_str());
        return 1;
    }
    std::printf("vexa: playing %s with seed %d, %d moves\n", design->Name.c_str(), seed, movesAtStart);
    // The level pays a coin for each special that goes off, those of bonus time among them.
    game::CoinsAssistant* coins = board.registry->CoinsAssistant.Get();
    if (coins) coins->AddBaseRewardToPool(0);
    // -1 marks a level in which bonus time has not started; 0 is a real value, reached when no
    // moves were left.
    int32_t bonusMoves = -1;
    // Holds references to locals, so it has to be removed from the static event before the
    // function returns.
    platform::Delegate<void()> bonusStarted = [&] { bonusMoves = session->Design->movesCount; };
    game::Project::OnBonusTimeStart() += bonusStarted;

    AutoPlayer player(board, static_cast<uint32_t>(seed));
    int32_t played = 0;
    int32_t frame = 0;
    // The end is checked before each frame, so `frame` holds the number of frames stepped when the
    // loop stops.
    for (; frame < frameLimit && !end.Ended(); ++frame) {
        // On most frames there may be no move; when there is one, it is printed before the runtime
        // steps on and changes the field.
        if (std::optional<AutoPlayer::PlayedMove> move = player.Update()) {
            // The field is built by the first move: its walls and fall directions as the level starts.
            if (played == 0) {
                std::fputs(board.TopologyText().c_str(), stdout);
                std::fputs(board.CarpetText().c_str(), stdout);
                std::fputs(board.CollectorsText().c_str(), stdout);
            }
            ++played;
            // The field as the player sees it when moving: settled after the move before.
            std::printf("vexa: the field before move %d\n", played);
            std::fputs(board.FieldText().c_str(), stdout);
            std::fputs(board.MovingPartsText().c_str(), stdout);
            std::printf("vexa: move %d: %s\n", played, move->ToString().c_str());
        }
        runtime.Step();
    }
    // Removed right after the loop, ahead of the error returns below.
    game::Project::OnBonusTimeStart() -= bonusStarted;
    if (!end.Ended()) {
        std::fprintf(stderr, "vexa: the level did not end within %d frames\n", frameLimit);
        return 1;
    }
    // A loop that ended without a win or loss is an error, unlike a lost level, which still
    // returns 0.
    if (end.outcome() == LevelEnd::Outcome::LoopEnded) {
        std::fprintf(stderr, "vexa: the level loop ended after %d frames with the level neither won nor lost\n",
                     frame);
        return 1;
    }

    // The moves left when the goals were reached: bonus time spends them after.
    const int32_t movesLeft = bonusMoves >= 0 ? bonusMoves : session->Design->movesCount;
    std::printf("vexa: %s after %d frames%s: moves used %d, moves left %d\n",
                end.outcome() == LevelEnd::Outcome::Won ? "won" : "lost", frame, player.GaveUp() ? " (out of moves)" : "",
                movesAtStart - movesLeft, movesLeft);
    if (bonusMoves >= 0)
        std::printf("vexa: bonus time turned %d moves left into specials\n", bonusMoves - session->Design->movesCount);
    std::printf("vexa: coins %d\n", coins ? coins->CoinsRewardPool : 0);
    PrintGoals(*session);
    std::fputs(board.FieldText().c_str(), stdout);
    std::fputs(board.TopologyText().c_str(), stdout);
    std::fputs(board.CarpetText().c_str(), stdout);
    std::fputs(board.CollectorsText().c_str(), stdout);
    std::fputs(board.MovingPartsText().c_str(), stdout);
    // Stopped last, because the prints above still read the session's goals and the board.
    board.Keeper().StopSession(game::MergeExitReason::ExitButton, true);
    return 0;
}

}  // namespace vexa
