// The demo board under its match-3 rule: the sample design fills from its generator row with
// the stones kept in place and every chip settled on its cell, and once the field is full the
// fixed steps allocate nothing.

#include <gtest/gtest.h>

#include "content/board/SampleBoardTemplates.h"
#include "board/engine/Project.h"
#include "board/session/FieldAssistant.h"
#include "board/session/Info.h"
#include "board/engine/ConsequentRandom.h"
#include "features/boosters/CumulativeBoosterCharacterController.h"
#include "features/boosters/CumulitiveBusterDecorations.h"
#include "board/slots/Slot.h"
#include "match3/ALevelGoal.h"
#include "match3/Match3SwapRule.h"
#include "platform/ui/EventSystem.h"
#include "match3/rules/Match3LevelStarter.h"
#include "match3/rules/MatchAnalizer.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "app/BoardDemo.h"
#include "board/contents/AChip.h"
#include "board/data/LevelDesign.h"
#include "board/session/SessionAssistant.h"
#include "board/session/SessionInfo.h"
#include "board/slots/SlotManager.h"
#include "board/session/LevelRule.h"
#include "platform/base/StaticState.h"
#include "platform/log/Log.h"
#include "platform/loop/Runtime.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Transform.h"
#include "testkit/AllocationCounter.h"
#include "tests/support/TestFolder.h"

namespace {

// The directory compiled into the test is used when the environment variable is not set; a set
// variable takes precedence.
std::string SampleDesign() {
    const char* root = std::getenv("MORV_SOURCE_DIR");
    return std::string(root ? root : APP_TEST_SOURCE_DIR) + "/content/levels/Match3Sample.json";
}

// Builds a board in a new runtime for each test and takes it down again, with preferences kept in
// a folder of its own. The tests start a level on the board's session assistant and then drive
// frames through the runtime until the field reaches the state they need.
class Match3Demo : public ::testing::Test {
protected:
    void SetUp() override {
        // Static state is cleared before the runtime exists and again after it has gone, so
        // nothing registered by one test is met by the next.
        platform::StaticRegistry::ResetAll();
        runtime.emplace();
        prefsFolder = test_support::FreshTestFolder("test_app");
        // The preferences are pointed at the test's folder before the board is built, so whatever
        // the board reads or writes while it is made goes there.
        platform::PlayerPrefs::Use(prefsFolder.string());
        board = vexa::BoardDemo::Build();
    }
    void TearDown() override {
        // The session is stopped while the runtime is still alive; resetting the runtime first
        // would leave the session to end without it.
        board.Keeper().StopSession(game::MergeExitReason::ExitButton, true);
        runtime.reset();
        platform::StaticRegistry::ResetAll();
        std::error_code ignored;
        // The overload with an error code does not throw, so a folder that cannot be removed does
        // not fail the test.
        std::filesystem::remove_all(prefsFolder, ignored);
    }
    std::filesystem::path prefsFolder;

    // Every active cell holds a chip and nothing falls.
    bool Filled() {
        // Chips still on their way down make the field unfinished, even if the slots already have
        // a chip assigned.
        if (board.FallingCount() != 0) return false;
        for (game::Slot* slot : board.registry->SlotManager->GetAllActive())
            if (!slot->Chip()) return false;
        return true;
    }

    // Held in an optional so that it can be created after the statics are cleared and ended before
    // they are cleared again, both at chosen points within the fixture's life.
    std::optional<platform::Runtime> runtime;
    vexa::BoardDemo board;
};

TEST_F(Match3Demo, TheCharacterBoostersPanelShowsForItsLevelAndGoesWithIt) {
    const char* root = std::getenv("MORV_SOURCE_DIR");
    auto design =
        vexa::BoardDemo::LoadDesign(std::string(root ? root : APP_TEST_SOURCE_DIR) + "/content/levels/m3-boosters.json");
    ASSERT_TRUE(design && design->hasCumulitiveBooster());
    // The panel belongs to the board, not to a level, so one pointer taken here serves both
    // rounds.
    game::CumulitiveBusterDecorations* panel =
        platform::HandleCast<game::CumulitiveBusterDecorations>(board.registry->Info->CumulitiveUI).Get();
    ASSERT_TRUE(panel);
    game::ConsequentRandom::Init(16);
    // The second round starts the same design again, which shows that hiding the panel at the end
    // of a level does not keep it from showing in the next.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "the first level" : "the level played again");
        game::Match3LevelStarter starter(board.registry->SessionAssistant);
        ASSERT_TRUE(starter.Start(design));
        ASSERT_TRUE(runtime->RunUntil([&] { return board.Keeper().IsLevelStarted(); }, 300));
        EXPECT_TRUE(panel->gameObject()->activeSelf()) << "the level shows the booster's panel";
        board.Keeper().StopSession(game::MergeExitReason::ExitButton, true);
        // No frame is stepped between the stop and these checks: the panel must be hidden and its
        // character dropped by the time StopSession returns.
        EXPECT_FALSE(panel->gameObject()->activeSelf()) << "the panel goes with the level";
        EXPECT_FALSE(panel->CharacterController) << "no character stays after the field is gone";
        runtime->StepFrames(2);
    }
}

TEST_F(Match3Demo, TheSampleIsBakedPlayableAndWaitsForTheMoveWithoutAllocating) {
    // Capturing begins before the design is loaded, so the error count at the end covers the
    // loading, the start and the long wait.
    platform::LogCapture log;
    auto design = vexa::BoardDemo::LoadDesign(SampleDesign());
    ASSERT_TRUE(design);
    game::ConsequentRandom::Init(16);
    game::Match3LevelStarter starter(board.registry->SessionAssistant);
    auto session = starter.Start(design);
    ASSERT_TRUE(session && session->Rule);
    game::Match3SwapRule* rule = session->Match3Rule.Get();
    ASSERT_TRUE(rule);
    ASSERT_TRUE(runtime->RunUntil([&] { return board.Keeper().IsLevelStarted() && rule->IsPlaying(); }, 100));
    // The design's uncoloured chips are coloured at the start: a full field without a ready-made
    // match and with a move.
    EXPECT_TRUE(Filled()) << board.FieldText();
    EXPECT_TRUE(rule->MatchAnalizer->FindSolutions().empty()) << board.FieldText();
    EXPECT_TRUE(rule->IsThereAnyMoves()) << board.FieldText();
    ASSERT_TRUE(runtime->RunUntil([&] { return rule->Mode() == game::PlayingMode::Wait; }, 600));

    // No stone gains a layer.
    for (const auto& cell : design->slots)
        for (const auto& content : cell->Content)
            if (content->name == "StoneChip") {
                game::AChip* chip = board.registry->SlotManager->GetSlot(cell->Position)->Chip();
                ASSERT_TRUE(chip) << cell->Position.x << "x" << cell->Position.y;
                // A chip without layers is passed over. The bound is an upper one, so a stone with
                // fewer layers than the sample's would pass too.
                if (chip->Layered()) {
                    EXPECT_LE(chip->Layered()->Layer(), game::samples::StoneLayers);
                }
            }
    // Every chip rests on its cell's centre.
    for (game::Slot* slot : board.registry->SlotManager->GetAllActive()) {
        game::AChip* chip = slot->Chip();
        EXPECT_TRUE(chip->IsSpawnComplete) << slot->X() << "x" << slot->Y();
        EXPECT_EQ(chip->Position(), slot->transform()->position()) << slot->X() << "x" << slot->Y();
    }

    // The wait's own routines are made in the frames after the mode turned to Wait; from then on
    // waiting costs nothing.
    runtime->StepFrames(2);
    // Counting begins after the two settling frames. A single allocation in the 300 frames that
    // follow breaks the expectation of zero.
    testkit::AllocationCounter count;
    runtime->StepFrames(300);
    EXPECT_EQ(count.Allocations(), 0);
    EXPECT_TRUE(Filled());
    EXPECT_EQ(log.Count(platform::LogType::Error), 0) << log.Dump();
}

}  // namespace

namespace {

// The first pair of straight neighbours whose swap makes a match, tried on the field and put back.
bool FindMatchingSwap(game::Match3SwapRule& rule, game::SlotManager& slots, platform::Vector2Int& from, game::Side& side) {
    // Looking right and up is enough: a horizontal pair is met from its left slot and a vertical
    // one from its lower slot, so no pair is tried twice.
    for (game::Slot* slot : slots.GetAllActive())
        for (game::Side s : {game::Side::Right, game::Side::Top}) {
            game::Slot* near = (*slot)[s];
            // At the field's edge there is no neighbour, and a refused swap has changed nothing,
            // so neither needs putting back.
            if (!near || !rule.TrySwap(slot->Coord(), near->Coord())) continue;
            // Both ends are examined while the chips are exchanged, because the swap may complete
            // a match around either of them.
            auto a = rule.MatchAnalizer->GetMatchIn(slot, false);
            auto b = rule.MatchAnalizer->GetMatchIn(near, false);
            const bool match = (a && a->Potential > 0) || (b && b->Potential > 0);
            // The same swap again restores the field. It comes before the return, so the caller
            // finds the chips as they were and can make the move itself.
            rule.TrySwap(slot->Coord(), near->Coord());
            if (match) {
                from = slot->Coord();
                side = s;
                return true;
            }
        }
    return false;
}

// On the field built from the sample design a scripted drag swaps two chips, their match is hit,
// a move is burnt and the field refills from its generators until it is quiet again.
TEST_F(Match3Demo, ADragSwapsHitsTheMatchAndTheFieldRefills) {
    auto design = vexa::BoardDemo::LoadDesign(SampleDesign());
    ASSERT_TRUE(design);
    game::ConsequentRandom::Init(16);
    game::Match3LevelStarter starter(board.registry->SessionAssistant);
    auto session = starter.Start(design);
    ASSERT_TRUE(session);
    game::Match3SwapRule* rule = session->Match3Rule.Get();
    ASSERT_TRUE(rule);
    // A full, still field may hold a ready match that is about to be hit and set chips falling
    // again, so quiet also asks that no solution is left.
    auto quiet = [&] {
        return Filled() && !rule->Falling->IsFieldActive() && rule->MatchAnalizer->FindSolutions().empty();
    };
    ASSERT_TRUE(runtime->RunUntil(
        [&] { return board.Keeper().IsLevelStarted() && quiet() && rule->Mode() == game::PlayingMode::Wait; }, 1500));

    platform::Vector2Int from;
    game::Side side = game::Side::Null;
    ASSERT_TRUE(FindMatchingSwap(*rule, *board.registry->SlotManager, from, side)) << board.FieldText();
    std::vector<std::string> events;
    platform::Delegate<void(game::Slot*, game::Slot*)> accepted = [&](game::Slot*, game::Slot*) {
        events.push_back("accepted");
    };
    platform::Delegate<void(game::Slot*, game::Slot*, bool)> completed = [&](game::Slot*, game::Slot*, bool ok) {
        events.push_back(ok ? "completed" : "failed");
    };
    platform::Delegate<void(const std::vector<game::ASlotContent*>&)> destroyed =
        [&](const std::vector<game::ASlotContent*>&) { events.push_back("match"); };
    // Subscribing after the field is quiet keeps hits from the level's start out of the list. The
    // delegates have names because the same ones are needed to unsubscribe.
    game::Project::SwapAccepted() += accepted;
    game::Project::SwapCompleted() += completed;
    game::Project::OnCombinationDestroy() += destroyed;
    const int32_t moves = session->Design->movesCount;

    const platform::Vector2 start = board.Field().CoordToPos(from);
    const platform::Vector2 target = board.Field().CoordToPos(from + game::SideExtension::ToVector2Int(side));
    // The first call presses on the chip's cell, the second moves the held press half of the way
    // to the neighbour's centre. That is enough for the swap to begin at once, before a frame is
    // stepped.
    rule->Control(true, true, {}, start, false, 0);
    rule->Control(false, true, {}, start + (target - start) * 0.5f, false, 0);
    EXPECT_TRUE(rule->IsSwapping());
    ASSERT_TRUE(runtime->RunUntil([&] { return !rule->IsSwapping(); }, 120));
    // The first and last entries are read below, which needs a list that is not empty.
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events[0], "accepted");
    EXPECT_NE(std::find(events.begin(), events.end(), "match"), events.end());
    // Read before waiting for the refill: the handlers are still attached, and a match made by
    // falling chips would be appended after "completed".
    EXPECT_EQ(events.back(), "completed");
    // The drag costs one move, however many matches were hit.
    EXPECT_EQ(session->Design->movesCount, moves - 1);
    EXPECT_TRUE(runtime->RunUntil(quiet, 1500)) << board.FieldText();

    // The handlers write to a local list, so they have to be detached before the test returns and
    // the list is gone.
    game::Project::SwapAccepted() -= accepted;
    game::Project::SwapCompleted() -= completed;
    game::Project::OnCombinationDestroy() -= destroyed;
}

}  // namespace
