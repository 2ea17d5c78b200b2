// Jump blocks on a small playing field: which neighbour they hop to, the slots they hold while
// in the air, hits refused in the air, landing on a chip that is gone, the match the left chip
// may make, the hop animation by direction, and two blocks of one reaction.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "board/data/LevelExtensionInfo.h"
#include "board/data/SlotSettings.h"
#include "board/contents/Presentation.h"
#include "board/engine/ConsequentRandom.h"
#include "board/session/FieldAssistant.h"
#include "board/slots/SlotGenerator.h"
#include "board/slots/SlotManager.h"
#include "content/board/SampleJumpBlock.h"
#include "content/board/SampleWalls.h"
#include "features/obstacles/JumpBlock.h"
#include "features/topology/Walls.h"
#include "platform/render/Animator.h"
#include "tests/match3/rules/MatchFixture.h"

namespace {

using game::JumpBlock;
using game::LockReason;
using game::ReactionResult;
using game::Side;
using platform::Vector2Int;

// Each test draws a field from rows of letters, puts a block over a drawn chip, runs the reaction
// once with React and lets the hop end with Settle. The outcome is then read from the block's
// slot, the jump locks and the match counter.
class JumpField : public match_test::MatchField {
protected:
    // The block goes over the chip already drawn at this place. Block and chip are held side by
    // side by the slot, so that chip is the one left behind when the block hops.
    JumpBlock* Jumper(int x, int y) {
        auto* block = Make<JumpBlock>(game::samples::JumpBlockName, "jump");
        block->Setup(SlotAt(x, y), {1, 1});
        return block;
    }
    void MakeGenerator(int x, int y) {
        auto generator = platform::GameObject::Create("Generator")->AddComponent<game::SlotGenerator>();
        generator->transform()->SetParent(SlotAt(x, y)->transform(), false);
        SlotAt(x, y)->IsGenerator = generator;
    }
    // The walls of the list ("v" at W: between W - (1, 0) and W; "h" at W: between W and W + (0, 1)).
    void BuildWalls(const std::vector<std::pair<Vector2Int, const char*>>& walls, int width, int height) {
        // Every cell gets fresh settings before the extension is emitted and set up, and an entry
        // already there is replaced.
        for (int x = 0; x < width; ++x)
            for (int y = 0; y < height; ++y)
                registry->FieldAssistant->SlotSettingsMap[{x, y}] =
                    platform::MakeRef<game::SlotSettings>(Vector2Int{x, y});
        auto info = platform::MakeRef<game::LevelExtensionInfo>(std::string(game::samples::WallsName));
        // An "h" at (1, 1) closes the way between (1, 1) and (1, 2); a "v" at (2, 1) closes the
        // one between (1, 1) and (2, 1).
        for (const auto& [at, key] : walls) info->Item(at, true)->Item(key)->set_Int(1);
        auto* extension =
            pool->Emit<game::Walls>(pool->GetPrefab<game::Walls>(game::samples::WallsName), false, true);
        extension->Initialize();
        extension->Setup(info);
    }
    // One run of the reaction as the rule steps it; the results it yielded.
    std::vector<ReactionResult> React() {
        // The reaction and its routine live only as long as this call, and no frame is stepped
        // here. The hop outlives them: a block is still in the air when React returns, and Settle
        // has to follow before its landing is checked.
        game::JumpReaction reaction(rule.Get());
        platform::Routine run = reaction.React(&Manager());
        std::vector<ReactionResult> results;
        // The guard ends a run that would go on yielding after ten steps, so a failure shows as a
        // wrong result and not as a hang. Yields of another type are passed over.
        for (int guard = 0; guard < 10 && run.MoveNext(); ++guard)
            if (const auto* result = run.Current().As<ReactionResult>()) results.push_back(*result);
        return results;
    }
    // Long enough for a hop (0.3 s), the landing (0.1 s) and the frames between.
    void Settle() { StepFixed(60); }

    // The checks run in this order so that a null block is not read and a pooled one is not asked
    // for its slot. "Nowhere" differs from every coordinate, so a lost block fails a comparison
    // instead of crashing the test.
    static std::optional<Vector2Int> Where(JumpBlock* block) {
        if (!block || block->FreeInPool || !block->Slot()) return std::nullopt;
        return block->Slot()->Coord();
    }
    // PetMove is the reason the hop locks its slots with; gravity locks held for other reasons do
    // not count here.
    static bool HeldForJump(game::Slot* slot) { return slot->IsGravityLockedBy(LockReason::PetMove); }
};

TEST_F(JumpField, TargetIsAStraightNeighbourChipNotLockedBlockedOrWalledOff) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;  // top row first; the block sits at (1, 1)
        std::vector<Vector2Int> generators;
        std::vector<std::pair<Vector2Int, const char*>> walls;
        std::vector<Vector2Int> boxes;
        std::optional<Vector2Int> landing;  // none: the block stays
    };
    // Each case leaves at most one legal target, so the outcome does not hang on the random draw.
    // In WallOnOneSideLeavesTheOther the wall at (2, 1) shuts off the blue chip, and only the red
    // one at (0, 1) remains.
    const std::vector<Case> cases = {
        {"OnlyGeneratorChipIsTaken", {".R.", ".G.", "..."}, {{1, 2}}, {}, {}, Vector2Int{1, 2}},
        {"DiagonalChipsAreNeverTargets", {"R.B", ".G.", "Y.P"}, {}, {}, {}, std::nullopt},
        {"WallAboveKeepsItDown", {".R.", ".G.", "..."}, {}, {{{1, 1}, "h"}}, {}, std::nullopt},
        {"WallOnTheRightKeepsItLeft", {"...", ".GR", "..."}, {}, {{{2, 1}, "v"}}, {}, std::nullopt},
        {"WallOnOneSideLeavesTheOther", {"...", "RGB", "..."}, {}, {{{2, 1}, "v"}}, {}, Vector2Int{0, 1}},
        {"BlockedNeighbourIsPassedOver", {"...", ".GR", "..."}, {}, {}, {{2, 1}}, std::nullopt},
        {"EmptyNeighboursOnly", {"...", ".G.", "..."}, {}, {}, {}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new board for each case keeps walls, generators and boxes of the last one out. The
        // pair stays balanced with the SetUp before the test body and the TearDown after it.
        TearDown();
        SetUp();
        Draw(c.rows);
        for (Vector2Int at : c.generators) MakeGenerator(at.x, at.y);
        if (!c.walls.empty()) BuildWalls(c.walls, 3, 3);
        for (Vector2Int at : c.boxes) BlockAt(at.x, at.y);
        JumpBlock* block = Jumper(1, 1);
        // Gravity comes back once even where the block has no target and stays. The result tells
        // that a block was found, not that it hopped.
        EXPECT_EQ(React(), std::vector<ReactionResult>{ReactionResult::Gravity});
        Settle();
        EXPECT_EQ(Where(block), c.landing.value_or(Vector2Int{1, 1}));
        for (game::Slot* slot : Manager().GetAll()) EXPECT_FALSE(HeldForJump(slot));
    }
}

TEST_F(JumpField, GeneratorChipIsOnlyTheLastResort) {
    Draw({"RGB", "GBR", "BRG"});
    MakeGenerator(1, 2);
    JumpBlock* block = Jumper(1, 1);
    std::vector<Vector2Int> landings;
    // Fixed seeds make the picks repeatable. Between them the twelve must reach all three ordinary
    // sides, so a change in how many numbers are drawn before the pick can upset the last check.
    for (int seed = 1; seed <= 12; ++seed) {
        game::ConsequentRandom::Init(seed);
        React();
        Settle();
        ASSERT_TRUE(Where(block).has_value()) << "seed " << seed;
        landings.push_back(*Where(block));
        // Back to the middle for the next draw.
        block->Slot()->DetachContent(static_cast<game::ABlock*>(block));
        block->Setup(SlotAt(1, 1), {1, 1});
    }
    for (Vector2Int at : landings) EXPECT_NE(at, (Vector2Int{1, 2}));
    // The three other sides all get picked: the draw is over the kept neighbours only.
    for (Vector2Int side : {Vector2Int{0, 1}, Vector2Int{2, 1}, Vector2Int{1, 0}})
        EXPECT_NE(std::find(landings.begin(), landings.end(), side), landings.end()) << side.x << "," << side.y;
}

TEST_F(JumpField, HitsAreRefusedOnlyWhileInTheAir) {
    Draw({".R.", ".G.", "..."});
    JumpBlock* flying = Jumper(1, 1);
    React();
    ASSERT_TRUE(flying->IsJumping());
    // Both slots are held before the hop's first wait, and the block has left its slot.
    EXPECT_TRUE(HeldForJump(SlotAt(1, 1)));
    // The target is locked as soon as the reaction has run, with no frame stepped, so the chip
    // there is held for the whole flight.
    EXPECT_TRUE(HeldForJump(SlotAt(1, 2)));
    EXPECT_EQ(SlotAt(1, 1)->Block(), nullptr);
    for (auto reason : {game::HitReason::Matching, game::HitReason::Explosion, game::HitReason::Reaction}) {
        EXPECT_FALSE(flying->CanReceiveDamage(reason));
        // The hit goes straight to the block, because its old slot no longer holds it. The refusal
        // therefore has to come from the block itself.
        flying->Hit(reason, true, true);
    }
    Settle();
    EXPECT_EQ(Where(flying), (Vector2Int{1, 2}));
    EXPECT_FALSE(flying->IsDestroying());
    EXPECT_TRUE(flying->IsIdleScheduled());

    // The same hit on the landed block destroys it.
    flying->Hit(game::HitReason::Matching, false, false);
    EXPECT_TRUE(flying->IsDestroying());
    // Destruction takes some frames: the block is marked as destroying at once, but is in the pool
    // and out of its slot only after these.
    Settle();
    EXPECT_TRUE(flying->FreeInPool);
    EXPECT_EQ(SlotAt(1, 2)->Block(), nullptr);
}

TEST_F(JumpField, LandingWhereTheChipIsGoneDestroysTheBlockAndFreesBothSlots) {
    struct Case {
        const char* name;
        bool killBlockMidAir;
    };
    for (const Case c : {Case{"TargetChipDestroyed", false}, Case{"BlockKilledMidAir", true}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Draw({".R.", ".G.", "..."});
        JumpBlock* block = Jumper(1, 1);
        // The recorder must exist before the reaction runs, so that it hears everything from the
        // take-off on. The "jump" in the event it is searched for is the name given in Jumper.
        slots_test::HubRecorder hub;
        React();
        ASSERT_TRUE(block->IsJumping());
        if (c.killBlockMidAir) {
            block->Kill();
        } else {
            // Only the chip is removed here. The block flies on and is destroyed when it lands on
            // a slot without its chip.
            SlotAt(1, 2)->Chip()->DestroyImmediately(game::HitReason::Matching);
        }
        Settle();
        EXPECT_TRUE(block->FreeInPool);
        EXPECT_EQ(SlotAt(1, 2)->Block(), nullptr);
        // The list of held slots must be empty as well as the slots unlocked, since a pooled block
        // can be handed out again.
        EXPECT_TRUE(block->LockedSlots().empty());
        EXPECT_FALSE(HeldForJump(SlotAt(1, 1)));
        EXPECT_FALSE(HeldForJump(SlotAt(1, 2)));
        if (!c.killBlockMidAir) {
            EXPECT_NE(std::find(hub.events.begin(), hub.events.end(), "prepare:jump"), hub.events.end());
        }
    }
}

TEST_F(JumpField, ChipLeftBehindAsksForAMatchOnlyAfterTheLanding) {
    Draw({".R.", ".G.", "..."});
    JumpBlock* block = Jumper(1, 1);
    game::AChip* left = SlotAt(1, 1)->Chip();
    React();
    // The count is taken after the reaction, so match requests made during the take-off do not
    // matter. Five frames are about 0.08 s, well inside the 0.3 s hop.
    const int before = rule->matchingCalls;
    StepFixed(5);
    EXPECT_TRUE(block->IsJumping());
    EXPECT_EQ(rule->matchingCalls, before);
    Settle();
    EXPECT_FALSE(block->IsJumping());
    EXPECT_GT(rule->matchingCalls, before);
    EXPECT_EQ(left->State(), game::ASlotContent::ContentState::Static);
    EXPECT_EQ(SlotAt(1, 1)->Chip(), left);
}

TEST_F(JumpField, HopAnimationFollowsTheDirection) {
    struct Case {
        std::vector<std::string> rows;
        const char* animation;
    };
    // Directions are named as seen from the front: a chip above, at (1, 2), gives "jump backward",
    // and one below, at (1, 0), gives "jump forward".
    const Case cases[] = {
        {{".R.", ".G.", "..."}, "jump backward"},
        {{"...", ".G.", ".R."}, "jump forward"},
        {{"...", "RG.", "..."}, "jump left"},
        {{"...", ".GR", "..."}, "jump right"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.animation);
        TearDown();
        SetUp();
        Draw(c.rows);
        JumpBlock* block = Jumper(1, 1);
        React();
        // Two frames let the animator enter the hop state and are still far from the end of the
        // 0.3 s hop.
        StepFixed(2);
        ASSERT_TRUE(block->NativeAnimator);
        EXPECT_EQ(block->NativeAnimator->Animator()->CurrentStateName(), c.animation);
    }
}

TEST_F(JumpField, TwoBlocksOfOneRunNeverPickOneSlot) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        Vector2Int first, second;
    };
    // In SlotBeingLeft the first block, at (0, 0), can only go up to the red chip at (0, 1), as
    // its right neighbour is blocked. The second, at (1, 0), has empty slots above and to the
    // right, so (0, 0) is its one possible target and it must stay.
    const Case cases[] = {
        // Both see only the chip between them.
        {"SharedTarget", {"...", "RGB", "..."}, {0, 1}, {2, 1}},
        // The second could take the slot the first leaves, once it is no longer blocked.
        {"SlotBeingLeft", {"...", "R..", "GB."}, {0, 0}, {1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // There is one possible target per block, so the seed must not change who hops and who
        // stays.
        for (int seed = 1; seed <= 4; ++seed) {
            TearDown();
            SetUp();
            game::ConsequentRandom::Init(seed);
            Draw(c.rows);
            JumpBlock* first = Jumper(c.first.x, c.first.y);
            JumpBlock* second = Jumper(c.second.x, c.second.y);
            React();
            Settle();
            ASSERT_TRUE(Where(first) && Where(second)) << "seed " << seed;
            EXPECT_NE(*Where(first), *Where(second)) << "seed " << seed;
            EXPECT_NE(*Where(first), c.first) << "the first block in slot order hops";
            EXPECT_EQ(*Where(second), c.second) << "seed " << seed;
        }
    }
}

// An empty result means that no block was found, either because there is none or because a cover
// lies on it. A block that is found but cannot move still yields Gravity.
TEST_F(JumpField, CoveredBlockIsNotFoundAndNothingMeansNoResult) {
    Draw({".R.", ".G.", "..."});
    EXPECT_TRUE(React().empty());
    JumpBlock* block = Jumper(1, 1);
    CoverAt(1, 1);
    EXPECT_TRUE(React().empty());
    Settle();
    EXPECT_EQ(Where(block), (Vector2Int{1, 1}));
    EXPECT_FALSE(block->IsJumping());
}

}  // namespace
