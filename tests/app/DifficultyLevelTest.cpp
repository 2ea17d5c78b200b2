// Difficulty help on the demo board: the sample level started by the starter for an attempt with
// the sample settings and played by the random player, and gifts queued before the first move.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/AutoPlayer.h"
#include "app/BoardDemo.h"
#include "board/contents/RuntimeContentManager.h"
#include "board/engine/ConsequentRandom.h"
#include "board/session/BoosterAssistant.h"
#include "board/session/SessionAssistant.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotManager.h"
#include "content/board/SampleDifficulty.h"
#include "match3/ALevelGoal.h"
#include "match3/Match3SwapRule.h"
#include "match3/bombs/Airplane.h"
#include "match3/bombs/CrossBomb.h"
#include "match3/bombs/SimpleBomb.h"
#include "board/contents/effects/ParticleEffect.h"
#include "match3/rules/AddBonusAction.h"
#include "match3/rules/M3DifficultyTweaker.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "tests/app/SampleLevelFixture.h"

namespace {

using platform::Vector2Int;
using XY = std::pair<int, int>;
// Starts the sample level on the demo board and checks two routes by which gifts reach the field:
// the difficulty tweaker's map, filled according to the attempt, and the booster assistant's
// queue, filled by hand. Each test seeds the board's random stream, starts a session through the
// starter, then runs until a polled condition holds. The conditions read chips straight off the
// active slots and also wait for the queue or the rule's mode, so the checks that follow see a
// finished placement. A log capture opened before the start must end without errors.
XY At(Vector2Int v) { return {v.x, v.y}; }

// The sample level, started for an attempt and played until its first move has been answered.
using DifficultyLevel = app_test::SampleLevel;

TEST_F(DifficultyLevel, AThirdAttemptReceivesItsGiftsAfterTheFirstMoveAndASecondDoesNot) {
    for (int32_t attempt : {2, 3}) {
        SCOPED_TRACE("attempt " + std::to_string(attempt));
        platform::LogCapture log;
        // Seeded again in each pass, so attempts 2 and 3 begin from the same stream and differ in
        // the attempt number alone.
        game::ConsequentRandom::Init(16);
        platform::Ref<game::SessionInfo> session =
            starter->Start(vexa::BoardDemo::LoadDesign(SampleDesign()), 1, attempt, &game::samples::SampleDifficulty());
        ASSERT_TRUE(session && session->Match3Rule);
        session->Goals.emplace_back(platform::GameObject::Create("OpenGoal")->AddComponent<game::ALevelGoal>());
        game::Match3SwapRule* rule = session->Match3Rule.Get();
        EXPECT_EQ(session->Attempt, attempt);
        // A missing key gives an empty list, so attempt 2 reads as size 0 with no separate lookup.
        // This is a copy, so it keeps its size when the map's entry is used up later.
        const std::vector<std::string> due = rule->DifficultyTweaker->BonusGiftsMap.GetValueOrDefault(19);
        EXPECT_EQ(due.size(), attempt == 3 ? 2u : 0u);

        // Every slot's special as a move ends, counted once per slot and kind.
        std::set<std::pair<XY, std::string>> placed;
        vexa::AutoPlayer player(board, 5);
        const bool played = runtime->RunUntil(
            [&] {
                // The player acts only from inside this condition, so it makes no further moves
                // once the wait has ended.
                player.Update();
                for (game::Slot* slot : rule->SlotManager()->GetAllActive()) {
                    // A slot may be empty here: dynamic_cast of a null chip gives null, so neither
                    // kind is recorded for it.
                    game::AChip* chip = slot->Chip();
                    // Bombs are recorded while the level runs because one may go off before the
                    // wait ends. A bomb standing at 3x4 for fifty polls is one entry, but after
                    // falling to another slot it becomes a second, so the checks below ask for at
                    // least one and not for an exact number.
                    if (dynamic_cast<game::SimpleBomb*>(chip)) placed.insert({At(slot->Coord()), "SimpleBomb"});
                    if (dynamic_cast<game::HorizontalBomb*>(chip)) placed.insert({At(slot->Coord()), "HorizontalBomb"});
                }
                // The move count alone is not enough: it can reach 1 while gifts are still queued
                // or being placed, and the session would then be judged too early.
                return session->MovesMade >= 1 && !rule->BonusAction()->IsPlacing() &&
                       board.registry->BoosterAssistant->BonusesToSpawn.empty() && !rule->IsSwapping();
            },
            3000);
        ASSERT_TRUE(played) << board.FieldText();
        runtime->StepFrames(5);
        std::multiset<std::string> kinds;
        // Dropping the coordinates leaves one element per slot and kind, so a SimpleBomb seen in
        // two slots counts as 2.
        for (const auto& entry : placed) kinds.insert(entry.second);
        if (attempt == 3) {
            EXPECT_GE(kinds.count("SimpleBomb"), 1u);
            EXPECT_GE(kinds.count("HorizontalBomb"), 1u);
            // Passes whether the used entry was removed from the map or left behind as an empty
            // list.
            EXPECT_FALSE(rule->DifficultyTweaker->BonusGiftsMap.ContainsKey(19) &&
                         !rule->DifficultyTweaker->BonusGiftsMap.GetValueOrDefault(19).empty());
        } else {
            EXPECT_TRUE(rule->DifficultyTweaker->BonusGiftsMap.Empty());
        }
        EXPECT_EQ(log.Count(platform::LogType::Error), 0) << log.Dump();
        // The session is stopped within the pass, so the next attempt does not start on top of a
        // running level.
        board.Keeper().StopSession(game::MergeExitReason::ExitButton, true);
        runtime->StepFrames(5);
    }
}

TEST_F(DifficultyLevel, GiftsQueuedBeforeTheWaitArePlacedWithAFlightBeforeTheFirstMove) {
    platform::LogCapture log;
    game::ConsequentRandom::Init(16);
    platform::Ref<game::SessionInfo> session = starter->Start(vexa::BoardDemo::LoadDesign(SampleDesign()), 1, 1);
    ASSERT_TRUE(session && session->Match3Rule);
    game::Match3SwapRule* rule = session->Match3Rule.Get();
    // Queued after the session has been made and before any frame is stepped. The assignment
    // replaces whatever the queue held.
    board.registry->BoosterAssistant->BonusesToSpawn = {"SimpleBomb", "Airplane"};
    int flights = 0;
    int bombs = 0;
    int airplanes = 0;
    const bool placed = runtime->RunUntil(
        [&] {
            // This adds up over polls, not over distinct effects: one effect in use for ten polls
            // adds 10. Hence the test asks only for more than zero. Effects lying free in the pool
            // are skipped.
            for (const auto& entry : board.registry->RuntimeContentManager->All)
                if (dynamic_cast<game::AbstractPreboosterEffect*>(entry.Get()) && !entry->FreeInPool) ++flights;
            // Unlike the flights, these are counted afresh on each poll, so they describe the
            // field as it stands now.
            bombs = airplanes = 0;
            for (game::Slot* slot : rule->SlotManager()->GetAllActive()) {
                bombs += dynamic_cast<game::SimpleBomb*>(slot->Chip()) ? 1 : 0;
                airplanes += dynamic_cast<game::Airplane*>(slot->Chip()) ? 1 : 0;
            }
            // Exactly one of each must be on the field in the same poll in which the rule waits
            // for input, so a bomb placed later than that would not satisfy the test by itself.
            return bombs == 1 && airplanes == 1 && rule->CurrentMode() == game::PlayingMode::Wait;
        },
        1500);
    ASSERT_TRUE(placed) << board.FieldText();
    EXPECT_GT(flights, 0);
    // No player is created in this test, so nothing here makes a move while the gifts land.
    EXPECT_EQ(session->MovesMade, 0);
    EXPECT_TRUE(board.registry->BoosterAssistant->BonusesToSpawn.empty());
    EXPECT_EQ(log.Count(platform::LogType::Error), 0) << log.Dump();
}

}  // namespace
