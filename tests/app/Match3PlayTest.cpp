// The match-3 level starter on the demo board, and the random player's input: the moves it
// plays through the rule's touch hooks, its double taps, giving up when out of moves, and
// that it never draws from the board's stream.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/AutoPlayer.h"
#include "app/BoardDemo.h"
#include "board/contents/ContentPool.h"
#include "board/contents/AChip.h"
#include "board/data/LevelDesign.h"
#include "board/engine/ConsequentRandom.h"
#include "board/engine/Project.h"
#include "board/engine/Side.h"
#include "board/session/BoosterAssistant.h"
#include "board/session/FieldAssistant.h"
#include "board/session/SessionAssistant.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotManager.h"
#include "content/board/SampleGravitation.h"
#include "match3/rules/DifficultyTweakData.h"
#include "match3/ALevelGoal.h"
#include "board/session/LevelRule.h"
#include "match3/Match3SwapRule.h"
#include "match3/rules/FieldData.h"
#include "match3/rules/Match3LevelStarter.h"
#include "match3/rules/MatchAnalizer.h"
#include "platform/base/StaticState.h"
#include "platform/log/Log.h"
#include "platform/loop/Runtime.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/GameObject.h"
#include "tests/app/SampleLevelFixture.h"

namespace {

using game::Project;
using platform::Vector2Int;

// Checks how a match-3 level is started on the demo board and how the random player then acts on
// it. The fixture brings the sample to a quiet field in Wait mode, and the tests replace the
// session's list of moves so that the player's choice is known in advance. Events are observed
// through delegates subscribed to the project's announcements and removed again before the locals
// they capture go out of scope. WaitingSample has to run before ListMoves, because it sets the
// session whose record ListMoves rewrites.
class Match3Play : public app_test::SampleLevel {
protected:
    // The sample started and settled, with an open goal so that it takes moves, and its rule
    // put in Wait by hand.
    game::Match3SwapRule* WaitingSample() {
        game::ConsequentRandom::Init(16);
        session = starter->Start(vexa::BoardDemo::LoadDesign(SampleDesign()));
        if (!session) return nullptr;
        session->Goals.emplace_back(platform::GameObject::Create("OpenGoal")->AddComponent<game::ALevelGoal>());
        game::Match3SwapRule* rule = session->Match3Rule.Get();
        // Being in play is not enough to call the field quiet: nothing may be falling, the fall
        // must be inactive and no match may be left to resolve. Otherwise the mode set by hand
        // below would cut into a running cascade.
        const bool quiet = runtime->RunUntil(
            [&] {
                return rule->IsPlaying() && board.FallingCount() == 0 &&
                       !rule->Falling->IsFieldActive() && rule->MatchAnalizer->FindSolutions().empty();
            },
            1500);
        if (!quiet) return nullptr;
        rule->set_Mode(game::PlayingMode::Wait);
        // Clicks are given time to become allowed again, so that a test can have the player act at
        // once.
        runtime->RunUntil([] { return game::LevelRule::IsClickTimeAllow(); }, 60);
        return rule;
    }
    // Only these moves are listed.
    void ListMoves(const std::vector<game::Move>& moves) {
        // The record is taken by reference, so the session's own list is emptied and refilled and
        // any moves found by the search are gone.
        game::FieldData& data = game::SearchRecordOf(*session);
        data.Moves.Clear();
        for (const game::Move& move : moves) data.Moves.Push(move);
    }

    platform::Ref<game::SessionInfo> session;
};

TEST_F(Match3Play, TheStarterStartsTheLevelWhenTheRuleIsReadyAndOnlyThen) {
    platform::LogCapture log;
    int started = 0;
    std::vector<bool> startedWhenReady;
    platform::Delegate<void(game::SessionInfo*)> onStarted = [&](game::SessionInfo*) { ++started; };
    Project::LevelStarted() += onStarted;
    session = starter->Start(vexa::BoardDemo::LoadDesign(SampleDesign()));
    ASSERT_TRUE(session && session->Match3Rule);
    // Start only makes the session and leaves the starter waiting. The level itself begins later,
    // when readiness is announced.
    EXPECT_TRUE(starter->IsWaiting());
    EXPECT_FALSE(board.Keeper().IsLevelStarted());
    // Listening after the starter: the level is started within the announcement.
    platform::Delegate<void()> onReady = [&] { startedWhenReady.push_back(board.Keeper().IsLevelStarted()); };
    Project::LevelReady() += onReady;
    ASSERT_TRUE(runtime->RunUntil([&] { return !startedWhenReady.empty(); }, 100));
    // Extra frames give a repeated start the chance to show up: a second announcement would make
    // the list two entries long, and a second start would raise the count to 2.
    runtime->StepFrames(30);
    Project::LevelReady() -= onReady;
    Project::LevelStarted() -= onStarted;

    EXPECT_EQ(startedWhenReady, std::vector<bool>{true});
    EXPECT_EQ(started, 1);
    EXPECT_FALSE(starter->IsWaiting());
    EXPECT_TRUE(session->Match3Rule->IsPlaying());
    EXPECT_EQ(log.Count(platform::LogType::Error), 0) << log.Dump();
}

// The player's pre-level boosters reach the board's service after the session is made (which
// clears the last level's) and are placed before the level starts; the next level brings none.
TEST_F(Match3Play, TheStarterHandsThePreLevelBoostersToTheBoardBeforeTheLevelStarts) {
    platform::LogCapture log;
    std::vector<std::string> used;
    platform::Delegate<void(game::M3BoosterType, const std::string&)> onUsed =
        [&](game::M3BoosterType, const std::string& name) { used.push_back(name); };
    Project::BoosterUsed() += onUsed;
    const auto specials = [this] {
        int n = 0;
        for (game::Slot* slot : board.registry->SlotManager->GetAll())
            if (slot && slot->Chip() && slot->Chip()->Bomb()) ++n;
        return n;
    };
    // The order matters: the pass without a booster runs second, so a booster kept over from the
    // first level would show up in it. Both passes use the same seed, and the 0 specials of the
    // second show that the 2 of the first came from the booster.
    for (const bool bringsOne : {true, false}) {
        SCOPED_TRACE(bringsOne ? "with the booster" : "without");
        game::ConsequentRandom::Init(16);
        used.clear();
        std::vector<game::M3BoosterType> brought;
        if (bringsOne) brought.push_back(game::M3BoosterType::CrossWithBombPrebooster);
        session = starter->Start(vexa::BoardDemo::LoadDesign(SampleDesign()), 0, 0, nullptr, brought);
        ASSERT_TRUE(session && session->Match3Rule);
        ASSERT_TRUE(runtime->RunUntil([&] { return board.Keeper().IsLevelStarted(); }, 600));
        // Specials are counted after the rule has come to wait for input, not in the middle of the
        // opening moves of the field.
        runtime->RunUntil([&] { return session->Match3Rule->Mode() == game::PlayingMode::Wait; }, 600);
        EXPECT_EQ(specials(), bringsOne ? 2 : 0);
        EXPECT_EQ(used, bringsOne ? std::vector<std::string>{"CrossWithBombPrebooster"} : std::vector<std::string>{});
        EXPECT_TRUE(board.registry->BoosterAssistant->UsingPreBoosters.empty());
        board.Keeper().StopSession(game::MergeExitReason::ExitButton, true);
    }
    Project::BoosterUsed() -= onUsed;
    EXPECT_EQ(log.Count(platform::LogType::Error), 0) << log.Dump();
}

// The shipped difficulty settings read; a missing or broken file is logged and gives none.
TEST_F(Match3Play, TheDifficultySettingsAreReadOrRefusedWithALog) {
    // The environment variable takes precedence; the path compiled into the test is the fallback
    // when it is unset.
    const char* root = std::getenv("MORV_SOURCE_DIR");
    const std::string shipped = std::string(root ? root : APP_TEST_SOURCE_DIR) + "/content/DifficultyTweakData.json";
    {
        platform::LogCapture log;
        const std::optional<game::DifficultyTweakData> read = vexa::BoardDemo::LoadDifficulty(shipped);
        ASSERT_TRUE(read);
        ASSERT_EQ(read->BonusGifts.size(), 1u);
        EXPECT_EQ(read->BonusGifts[0].Bonuses.size(), 2u);
        EXPECT_EQ(log.Entries().size(), 0u) << log.Dump();
    }
    const std::filesystem::path broken = prefsFolder / "DifficultyTweakData.json";
    // The text breaks off inside the array, so the file exists and can be opened but does not
    // parse. The stream is a temporary, closed at the end of this statement, which puts the text
    // on disk before the file is read.
    std::ofstream(broken) << "{\"BonusGifts\": [";
    for (const std::string& path : {(prefsFolder / "missing.json").string(), broken.string()}) {
        SCOPED_TRACE(path);
        // A new capture for each path, so exactly one error is expected from each refusal and not
        // one for both together.
        platform::LogCapture log;
        EXPECT_FALSE(vexa::BoardDemo::LoadDifficulty(path));
        EXPECT_EQ(log.Count(platform::LogType::Error), 1) << log.Dump();
    }
}

TEST_F(Match3Play, TheStarterRefusesADesignItCannotStart) {
    struct Case {
        const char* name;
        const char* rule;  // none: no design at all
        const char* message;
    } cases[] = {
        {"another rule", "PlainRule", "is played under the rule \"PlainRule\", not Match3SwapRule"},
        {"no rule", "", "is played under the rule \"\""},
        {"no design", nullptr, "without a level design"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::LogCapture log;
        int created = 0;
        platform::Delegate<void(game::SessionInfo*)> onCreated = [&](game::SessionInfo*) { ++created; };
        Project::OnSessionCreated() += onCreated;
        platform::Ref<game::LevelDesign> design;
        // This tests the pointer, not the text: the empty name still loads a design and then
        // blanks its rule, while a null name leaves the design itself null.
        if (c.rule) {
            design = vexa::BoardDemo::LoadDesign(SampleDesign());
            design->RulePrefabName = c.rule;
        }
        EXPECT_EQ(starter->Start(design), nullptr);
        // The refusal has to last: a start put off to a later frame would still be caught, as the
        // listener stays subscribed over these frames.
        runtime->StepFrames(20);
        Project::OnSessionCreated() -= onCreated;
        EXPECT_EQ(created, 0);
        EXPECT_EQ(board.Keeper().CurrentSession(), nullptr);
        EXPECT_FALSE(board.Keeper().IsLevelStarted());
        EXPECT_FALSE(starter->IsWaiting());
        EXPECT_TRUE(log.Contains(platform::LogType::Error, c.message)) << log.Dump();
    }
}

TEST_F(Match3Play, ThePlayerSwapsAListedMoveThroughTheTouchHooksWhenTheRuleWaits) {
    game::Match3SwapRule* rule = WaitingSample();
    ASSERT_TRUE(rule) << board.FieldText();
    // A swap of two plain neighbours; whether it matches is the rule's business.
    const Vector2Int from{3, 4};
    const Vector2Int to{4, 4};
    // With a single move on the list, the result does not depend on the player's seed.
    ListMoves({{from, to, 1, nullptr}});
    vexa::AutoPlayer player(board, 7);

    std::vector<std::pair<Vector2Int, game::Side>> swaps;
    platform::Delegate<void(Vector2Int, game::Side)> onSwap = [&](Vector2Int at, game::Side side) {
        swaps.emplace_back(at, side);
    };
    int drawn = 0;
    platform::Delegate<void(double)> onDraw = [&drawn](double) { ++drawn; };
    Project::OnSwap() += onSwap;
    // The listener counts draws by anyone, so it is attached just around the player's updates and
    // removed before frames run, when the board may draw for its own needs.
    game::ConsequentRandom::ValueGenerated() += onDraw;

    // Not while the rule is in another mode.
    rule->set_Mode(game::PlayingMode::Gravity);
    EXPECT_FALSE(player.Update());
    rule->set_Mode(game::PlayingMode::Wait);
    const std::optional<vexa::AutoPlayer::PlayedMove> move = player.Update();
    game::ConsequentRandom::ValueGenerated() -= onDraw;
    ASSERT_TRUE(move);
    EXPECT_EQ(move->ToString(), "3x4 -> 4x4");
    EXPECT_EQ(drawn, 0) << "the player drew from the board's stream";
    EXPECT_TRUE(rule->IsSwapping());
    // Nothing more while the swap runs.
    EXPECT_FALSE(player.Update());
    ASSERT_TRUE(runtime->RunUntil([&] { return !rule->IsSwapping(); }, 120));
    Project::OnSwap() -= onSwap;
    // One swap, reported from the cell where the move begins: from 3x4 to 4x4 x grows by 1 and y
    // stays, which makes the side Right. A swap begun at the other cell would be reported at 4x4
    // instead.
    EXPECT_EQ(swaps, (std::vector<std::pair<Vector2Int, game::Side>>{{from, game::Side::Right}}));
}

TEST_F(Match3Play, ADoubleTapMoveTapsTwiceOnceTheCoolDownHasRun) {
    game::Match3SwapRule* rule = WaitingSample();
    ASSERT_TRUE(rule) << board.FieldText();
    const Vector2Int at{5, 2};
    // A move whose two ends are the same cell stands for a double tap there.
    ListMoves({{at, at, 1, nullptr}});
    vexa::AutoPlayer player(board, 3);
    std::vector<Vector2Int> presses;
    platform::Delegate<void(game::Slot*)> onPress = [&](game::Slot* slot) { presses.push_back(slot->Coord()); };
    Project::OnSlotPress() += onPress;

    const std::optional<vexa::AutoPlayer::PlayedMove> move = player.Update();
    ASSERT_TRUE(move);
    EXPECT_EQ(move->ToString(), "double tap at 5x2");
    EXPECT_EQ(presses, std::vector<Vector2Int>{at});
    // No frame has been stepped since the first tap, so the cool-down is still running. The update
    // returns no move.
    EXPECT_FALSE(player.Update()) << "the second tap is not a move of its own";
    // The player must be updated inside the condition, since the second tap comes out of one of
    // its later updates. The wait ends on the poll in which the second press arrives.
    ASSERT_TRUE(runtime->RunUntil([&] { player.Update(); return presses.size() == 2; }, 60));
    Project::OnSlotPress() -= onPress;
    EXPECT_EQ(presses, (std::vector<Vector2Int>{at, at}));
}

TEST_F(Match3Play, ThePlayerDrawsItsMovesFromItsOwnSeed) {
    game::Match3SwapRule* rule = WaitingSample();
    ASSERT_TRUE(rule) << board.FieldText();
    // Five moves along the bottom index of y, none sharing a cell with another, so the text of a
    // played move tells which entry was picked.
    const std::vector<game::Move> listed = {
        {{0, 0}, {1, 0}, 5, nullptr}, {{2, 0}, {3, 0}, 4, nullptr}, {{4, 0}, {5, 0}, 3, nullptr},
        {{6, 0}, {7, 0}, 2, nullptr}, {{8, 0}, {9, 0}, 1, nullptr}};
    const auto picks = [&](uint32_t seed) {
        // A new player for each call, so that its draws start again from the seed.
        vexa::AutoPlayer player(board, seed);
        std::vector<std::string> moves;
        for (int i = 0; i < 6; ++i) {
            // Listed anew in every round, so each pick is made from the same five moves whatever
            // the last swap did to the record.
            ListMoves(listed);
            runtime->RunUntil([] { return game::LevelRule::IsClickTimeAllow(); }, 60);
            // The previous round's swap has to end before the rule is put back in Wait by hand.
            runtime->RunUntil([&] { return !rule->IsSwapping(); }, 120);
            rule->set_Mode(game::PlayingMode::Wait);
            if (auto move = player.Update()) moves.push_back(move->ToString());
        }
        return moves;
    };
    const std::vector<std::string> first = picks(11);
    // A round in which the player makes no move adds nothing to the list. Without this check two
    // empty lists would compare equal and the test would prove nothing.
    ASSERT_EQ(first.size(), 6u);
    // The second run meets a field already changed by the first, yet the picks must agree, because
    // they depend on the list and the seed.
    EXPECT_EQ(picks(11), first);
}

TEST_F(Match3Play, OutOfMovesThePlayerGivesUpAndTheLevelIsLost) {
    game::Match3SwapRule* rule = WaitingSample();
    ASSERT_TRUE(rule) << board.FieldText();
    // Created before the announcements below, so that it is there to hear them.
    vexa::AutoPlayer player(board, 1);
    int failed = 0;
    platform::Delegate<void(game::LevelRule*)> onFailed = [&failed](game::LevelRule*) { ++failed; };
    Project::OnLevelFailed() += onFailed;
    // Another content's announcement is not the level's.
    Project::OnOutOfMoves().Invoke(nullptr);
    player.Update();
    EXPECT_FALSE(player.GaveUp());
    rule->set_Mode(game::PlayingMode::OutOfMoves);
    Project::OnOutOfMoves().Invoke(rule);
    // Hearing the announcement does not fail the level on the spot. The player gives up in its
    // next update, which returns no move, and only then does the rule stop playing.
    EXPECT_EQ(failed, 0) << "given up out of the rule's own announcement";
    EXPECT_FALSE(player.Update());
    EXPECT_TRUE(player.GaveUp());
    EXPECT_FALSE(rule->IsPlaying());
    // One more update after giving up must not fail the level again, so the count stays at 1.
    player.Update();
    Project::OnLevelFailed() -= onFailed;
    EXPECT_EQ(failed, 1);
}

// A level that turns its fall lanes shows them: arrows run along the lanes once the field is
// quiet. A level without turned lanes shows none.
TEST_F(Match3Play, TheGravityLevelRunsArrowWavesAlongItsLanes) {
    struct Case {
        const char* file;
        bool waves;
    };
    // Arrows are handed back as soon as they have played: the pool's copies tell that one came.
    const auto arrowShown = [&] {
        // The pool may have no list at all for this effect or an empty one; both mean that no
        // arrow has come yet.
        const auto* copies = board.registry->Content->CachedCopies(game::samples::GravitationEffectName);
        return copies && !copies->empty();
    };
    // The level without waves has to come first: the check looks at copies kept in the board's
    // pool, and those left by the gravity level would make the plain one seem to show arrows too.
    for (const Case& c : {Case{"Match3Sample.json", false}, Case{"m3-walls-gravity.json", true}}) {
        SCOPED_TRACE(c.file);
        game::ConsequentRandom::Init(16);
        session = starter->Start(vexa::BoardDemo::LoadDesign(Design(c.file)));
        ASSERT_TRUE(session);
        // For the plain level the expected result is a wait that runs to its limit without seeing
        // an arrow; for the gravity level it ends as soon as a copy appears.
        EXPECT_EQ(runtime->RunUntil(arrowShown, 900), c.waves);
        board.Keeper().StopSession(game::MergeExitReason::ExitButton, true);
        // The fixture's reference is dropped as well, so the stopped session is not held into the
        // next pass.
        session = nullptr;
    }
}

}  // namespace
