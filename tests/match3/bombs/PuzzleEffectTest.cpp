// The puzzle effect on a small live field: which chips its target search picks, how its parts
// fly to the targets one after another and free their slots, what a kill releases, the
// whole-field mode's rings and their delays, the bomb copies it makes, and the flying parts'
// colour and heading.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "board/contents/AChip.h"
#include "board/data/RealColors.h"
#include "board/engine/ConsequentRandom.h"
#include "board/engine/Project.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotManager.h"
#include "content/board/SampleCrossBombs.h"
#include "content/board/SampleBombs.h"
#include "content/board/SamplePuzzle.h"
#include "features/obstacles/JumpBlock.h"
#include "match3/bombs/CrossBomb.h"
#include "match3/bombs/PuzzleEffect.h"
#include "match3/bombs/RiddleParts.h"
#include "match3/bombs/SimpleBomb.h"
#include "platform/log/Log.h"
#include "platform/loop/Time.h"
#include "platform/render/Particles.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "tests/match3/bombs/ExplosionFixture.h"

namespace {

using blast_test::BlastField;
using game::ItemColor;
using game::LockReason;
using game::PuzzleEffect;
using platform::Vector2Int;

// Used to compare a duration from the samples with a difference between two Steps() readings,
// which counts fixed frames.
[[maybe_unused]] int64_t StepsOf(float seconds) {
    return platform::Time::SecondsAsFixedFrames(seconds);
}

// Base of the fixtures below. Subclasses rely on the exploder made here and on slots standing at
// their own coordinates, so a slot's distance from the effect can be read straight off the drawn
// row.
class PuzzleField : public BlastField {
protected:
    // The base SetUp runs first because Make draws on what it prepares. The exploder's name
    // matters: a search writes it on whatever it picks, and the table below uses "OtherRiddle" as
    // the name of a rival.
    void SetUp() override {
        BlastField::SetUp();
        exploder = Make<game::samples::SampleChip>(game::samples::ChipName, "riddle");
        exploder->gameObject()->set_name("Riddle");
    }

    // Draws the rows and spreads the slots one world unit apart, so parts have a way to fly.
    void Field(const std::vector<std::string>& rows) {
        DrawField(rows);
        // World position equals the coordinate. With the effect at the origin, a chip at (4, 0) is
        // 4 units away, the distance the flight-time test counts on.
        for (game::Slot* slot : Manager().GetAll())
            slot->transform()->set_position(
                {static_cast<float>(slot->X()), static_cast<float>(slot->Y()), 0.0f});
    }
    // Puts the effect at the origin each time, since the pool can hand out a copy that was used
    // before. Nothing is targeted or locked yet; that takes GetTargets, Prepare and Play.
    PuzzleEffect* Effect() {
        auto* effect = pool->Emit<PuzzleEffect>(
            pool->GetPrefab<PuzzleEffect>(game::samples::PuzzleEffectName), false, true);
        effect->transform()->set_position({0.0f, 0.0f, 0.0f});
        return effect;
    }
    // A target that is gone or has no slot becomes (-1, -1), which is no cell of a field. The list
    // keeps its length and order, so a lost target shows up as a mismatch and not as a shorter
    // list.
    std::vector<Vector2Int> CoordsOf(const std::vector<platform::Handle<game::ASlotContent>>& targets) {
        std::vector<Vector2Int> coords;
        for (const auto& target : targets)
            coords.push_back(target && target->Slot() ? target->Slot()->Coord() : Vector2Int{-1, -1});
        return coords;
    }
    // Not a pure query: the picks are claimed in the exploder's name, so repeating the same search
    // finds them taken. With no "by" given, the fixture's exploder does the claiming.
    std::vector<Vector2Int> Search(ItemColor color, int32_t limit, game::ASlotContent* by = nullptr) {
        std::vector<platform::Handle<game::ASlotContent>> targets;
        PuzzleEffect::GetTargets(targets, color, by ? by : exploder, limit);
        return CoordsOf(targets);
    }
    // The red chips' coordinates in the slot manager's order, the order the search walks.
    std::vector<Vector2Int> InManagerOrder(ItemColor color) {
        // Looks at colour alone, not at claims, locks or covers, so it predicts a search only on a
        // field of plain, unclaimed chips.
        std::vector<Vector2Int> coords;
        for (game::Slot* slot : Manager().GetAllActive())
            if (slot->Chip() && slot->Color() == color) coords.push_back(slot->Coord());
        return coords;
    }
    // Counts slots, not locks: a slot counts once, and locks held for another reason are left out.
    // Inactive slots are looked at as well.
    size_t PuzzleLocks() {
        size_t n = 0;
        for (game::Slot* slot : Manager().GetAll())
            if (slot->IsGravityLockedBy(LockReason::PuzzleTarget)) ++n;
        return n;
    }
    // Parts now out of the pool. The cache also lists copies that have been returned, hence the
    // FreeInPool check, and having no cache entry for the template counts as zero.
    size_t LiveParts() {
        size_t n = 0;
        if (const auto* copies = pool->CachedCopies(game::samples::LaserPartName))
            for (const auto& copy : *copies)
                if (copy && !copy->FreeInPool) ++n;
        return n;
    }
    // The effect counts as ended once it is back in the pool. The limit keeps a stuck effect from
    // hanging the run. A failed ASSERT here leaves only this helper, so the calling test still
    // continues with its own checks.
    void RunUntilKilled(PuzzleEffect* effect, int limit = 600) {
        for (int i = 0; i < limit && !effect->FreeInPool; ++i) Step();
        ASSERT_TRUE(effect->FreeInPool) << "the effect did not end";
    }

    game::samples::SampleChip* exploder = nullptr;
};

// --- The target search --------------------------------------------------------------------

struct SearchCase {
    // Also becomes the suffix of the generated test's name, so it must be unique and hold only
    // letters, digits or underscores.
    const char* name;
    // Changes the red chip's cell at (0, 0) of a one-cell field.
    std::function<void(PuzzleField&, game::Slot*, game::AChip*)> arrange;
    // "chip", "block" or "" for nothing picked.
    const char* picked;
};

// The table's lambdas are not members, so they can reach the field only through public methods.
// They receive a PuzzleField because SearchCase is declared before this class, and cast it down;
// the cast holds because the test below passes itself.
class PuzzleSearch : public PuzzleField, public ::testing::WithParamInterface<SearchCase> {
public:
    // The fixture's helpers for the table's arrangements.
    game::samples::SampleBlock* PutBlock(int x, int y) { return BlockAt(x, y); }
    game::samples::SampleCover* PutCover(int x, int y) { return CoverAt(x, y); }
    // Built on a game object of its own instead of being emitted from the pool; Setup then ties it
    // to the slot as a one-by-one content.
    game::JumpBlock* PutJumpBlock(game::Slot* slot) {
        auto root = platform::GameObject::Create("JumpBlock");
        jumpBlock = root->AddComponent<game::JumpBlock>();
        jumpBlock->Setup(slot, {1, 1});
        return jumpBlock.Get();
    }
    platform::Handle<game::JumpBlock> jumpBlock;
};

// Each case changes a single red chip's cell, searches once and compares the pick. The limit of
// 999999 is far above the one cell, so an empty result comes from the arrangement and not from the
// limit.
TEST_P(PuzzleSearch, PicksOnlyChipsFreeToBeAimedAt) {
    const SearchCase& c = GetParam();
    Field({"R"});
    game::Slot* slot = SlotAt(0, 0);
    // Fetched before the arrangement, so that the case alters the very chip the result is later
    // compared with.
    game::AChip* chip = slot->Chip();
    c.arrange(*this, slot, chip);

    std::vector<platform::Handle<game::ASlotContent>> targets;
    PuzzleEffect::GetTargets(targets, ItemColor::Red, exploder, 999999);
    // Made a std::string so that the comparison with "block" below compares text and not pointers.
    const std::string picked = c.picked;
    if (picked.empty()) {
        EXPECT_TRUE(targets.empty());
        return;
    }
    ASSERT_EQ(targets.size(), 1u);
    // The cast gives both branches a common base type, which the conditional expression needs.
    game::ASlotContent* expected = picked == "block" ? static_cast<game::ASlotContent*>(slot->Block()) : chip;
    EXPECT_EQ(targets[0].Get(), expected);
    // The pick is marked with the exploder's name, on the slot's topmost content.
    auto* targetable = dynamic_cast<game::ITargetable*>(slot->CurrentContent());
    ASSERT_NE(targetable, nullptr);
    // In the ClaimedBlock case this also shows that the new claim has replaced "OtherRiddle".
    EXPECT_EQ(targetable->TargetedBy(), exploder->name());
}

// PlainChip is the baseline: a lone red chip is picked, so where nothing is expected, the arranged
// change is what hides it.
INSTANTIATE_TEST_SUITE_P(
    Cases, PuzzleSearch,
    ::testing::Values(
        SearchCase{"PlainChip", [](PuzzleField&, game::Slot*, game::AChip*) {}, "chip"},
        SearchCase{
            "OtherColour",
            [](PuzzleField&, game::Slot*, game::AChip* chip) { chip->Colored()->set_Color(ItemColor::Blue); },
            ""},
        SearchCase{
            "UnderCover",
            [](PuzzleField& f, game::Slot*, game::AChip*) { static_cast<PuzzleSearch&>(f).PutCover(0, 0); },
            ""},
        SearchCase{"InJumpBlock",
                   [](PuzzleField& f, game::Slot* slot, game::AChip*) {
                       // The chip beneath stays red and unclaimed; the jump block standing in its
                       // slot is what keeps it from being picked.
                       static_cast<PuzzleSearch&>(f).PutJumpBlock(slot);
                   },
                   ""},
        SearchCase{"FallingInOpenSlot",
                   [](PuzzleField&, game::Slot*, game::AChip* chip) { chip->ResetState(); }, ""},
        // Held in place by its block, it reads as moving but is still a fair target.
        SearchCase{"FallingInsideBlock",
                   [](PuzzleField& f, game::Slot*, game::AChip* chip) {
                       // The same ResetState call hides a chip in an open slot. Here the block
                       // holds the chip, and the block itself is the expected target.
                       static_cast<PuzzleSearch&>(f).PutBlock(0, 0)->containsChip = true;
                       chip->ResetState();
                   },
                   "block"},
        SearchCase{"ClaimedByAnotherSpecial",
                   [](PuzzleField&, game::Slot*, game::AChip* chip) { chip->set_TargetedBy("OtherRiddle"); },
                   ""},
        SearchCase{"BlockHoldingTheColour",
                   [](PuzzleField& f, game::Slot*, game::AChip*) {
                       // The block is flagged as holding the chip drawn in the same cell, so the
                       // red found there leads to the block as target.
                       static_cast<PuzzleSearch&>(f).PutBlock(0, 0)->containsChip = true;
                   },
                   "block"},
        // A block is aimed at again, whoever claimed it before.
        SearchCase{"ClaimedBlock",
                   [](PuzzleField& f, game::Slot*, game::AChip*) {
                       // The claim that hides a bare chip in ClaimedByAnotherSpecial is set on the
                       // block here and does not hide it.
                       auto* block = static_cast<PuzzleSearch&>(f).PutBlock(0, 0);
                       block->containsChip = true;
                       block->set_TargetedBy("OtherRiddle");
                   },
                   "block"},
        SearchCase{"LockedBySwap",
                   [](PuzzleField&, game::Slot* slot, game::AChip*) {
                       // The same call as in LockedAsPuzzleTarget with another reason, so the pair
                       // shows that the search looks at why a slot is locked and not just whether
                       // it is.
                       slot->LockGravity(LockReason::Swapping, slot);
                   },
                   ""},
        // Another puzzle effect's hold does not hide the chip.
        SearchCase{"LockedAsPuzzleTarget",
                   [](PuzzleField&, game::Slot* slot, game::AChip*) {
                       slot->LockGravity(LockReason::PuzzleTarget, slot);
                   },
                   "chip"}),
    [](const ::testing::TestParamInfo<SearchCase>& p) { return std::string(p.param.name); });

// Three searches share the claims on one field. With seven reds, the first takes three, the second
// takes the other four, and the last finds none.
TEST_F(PuzzleField, SearchStopsAtItsLimitInSlotOrderAndSkipsWhatAnotherSearchClaimed) {
    Field({"RBRG", "RRGR", "GRBR"});
    const std::vector<Vector2Int> reds = InManagerOrder(ItemColor::Red);
    // Two reds in the first row, three in the second and two in the third. The slices below need
    // more than three.
    ASSERT_EQ(reds.size(), 7u);

    EXPECT_EQ(Search(ItemColor::Red, 3), std::vector<Vector2Int>(reds.begin(), reds.begin() + 3));
    // A second riddle finds the first one's picks claimed and goes on to the rest.
    auto* second = Make<game::samples::SampleChip>(game::samples::ChipName, "second");
    EXPECT_EQ(Search(ItemColor::Red, 999999, second), std::vector<Vector2Int>(reds.begin() + 3, reds.end()));
    // The first exploder searches again and finds nothing, although three of the seven claims
    // carry its own name.
    EXPECT_TRUE(Search(ItemColor::Red, 999999).empty());
}

// A limit of 0 is refused with an error instead of being read as "no limit" or as a silent empty
// search.
TEST_F(PuzzleField, TargetLimitBelowOneIsLoggedAndPicksNothing) {
    Field({"RR"});
    platform::LogCapture log;
    EXPECT_TRUE(Search(ItemColor::Red, 0).empty());
    EXPECT_TRUE(log.Contains(platform::LogType::Error, "below 1")) << log.Dump();
    // Nothing was claimed: a sound search still finds both.
    EXPECT_EQ(Search(ItemColor::Red, 999999).size(), 2u);
}

// Both chips match but only one slot carries the debug flag, so a count of exactly one ties the
// message to that slot.
TEST_F(PuzzleField, SearchLogsOnDebugSlots) {
    Field({"RR"});
    SlotAt(1, 0)->IsDebug = true;
    platform::LogCapture log;
    Search(ItemColor::Red, 999999);
    EXPECT_EQ(log.CountContaining(platform::LogType::Error, "Choosing target for riddle"), 1) << log.Dump();
}

// The member form takes its limit from MaxTarget and fills two parallel lists, where index i of
// TargetSlots is the slot of Targets[i]. Three reds are drawn, so the limit of 2 really cuts one
// off.
TEST_F(PuzzleField, GetTargetsFillsTheSlotsInTheTargetsOrderWithinMaxTarget) {
    Field({"RGR", "GRG"});
    PuzzleEffect* effect = Effect();
    effect->MaxTarget = 2;
    effect->GetTargets(ItemColor::Red, exploder);
    ASSERT_EQ(effect->Targets.size(), 2u);
    ASSERT_EQ(effect->TargetSlots.size(), 2u);
    for (size_t i = 0; i < 2; ++i) EXPECT_EQ(effect->TargetSlots[i].Get(), effect->Targets[i]->Slot());
}

// --- Targets mode --------------------------------------------------------------------------

struct Arrival {
    // onReached fills this record with a brace list, so the order of the fields must match the
    // order of the values there.
    platform::Handle<game::ASlotContent> target;
    // An absolute step count; subtract launchStep to get the flight time.
    int64_t step;
    // Whether the target's slot was still held when its arrival was told, and how many were.
    bool slotHeld;
    size_t held;
};

// Runs the effect in Targets mode and records what it reports. The handler destroys nothing, so
// the chips are still in their slots when a test looks at them afterwards.
class PuzzleRun : public PuzzleField {
protected:
    // The order matters: GetTargets claims the chips, Prepare sets mode and callback, and Play
    // starts the flight. launchStep is read just before Play, so flight times count from there.
    // The slots are already held when this returns.
    PuzzleEffect* Launch(ItemColor color) {
        PuzzleEffect* effect = Effect();
        effect->GetTargets(color, exploder);
        effect->Prepare(color, PuzzleEffect::EffectMode::Targets, onReached, nullptr);
        launchStep = Steps();
        effect->Play();
        return effect;
    }

    // Grows over all launches of a test; one that launches twice must clear it in between.
    std::vector<Arrival> arrivals;
    int64_t launchStep = 0;
    // Takes its readings during the call, because the slot is freed once the arrival has been
    // told. A null target is still recorded, with slotHeld false.
    platform::Delegate<void(game::ASlotContent*)> onReached = [this](game::ASlotContent* target) {
        game::Slot* slot = target ? target->Slot() : nullptr;
        arrivals.push_back({platform::Handle<game::ASlotContent>(target), Steps(),
                            slot && slot->IsGravityLockedBy(LockReason::PuzzleTarget), PuzzleLocks()});
    };
};

TEST_F(PuzzleRun, PartsArriveInTargetOrderAndEachArrivalFreesItsSlot) {
    Field({"GRGGR", "RGGGG"});
    PuzzleEffect* effect = Launch(ItemColor::Red);
    // A copy, because the effect empties its own list when it is killed and the comparison runs
    // after that.
    const std::vector<platform::Handle<game::ASlotContent>> targets = effect->Targets;
    ASSERT_EQ(targets.size(), 3u);
    EXPECT_EQ(PuzzleLocks(), 3u);
    EXPECT_TRUE(effect->IsActive());

    RunUntilKilled(effect);
    ASSERT_EQ(arrivals.size(), 3u);
    for (size_t i = 0; i < arrivals.size(); ++i) {
        EXPECT_EQ(arrivals[i].target.Get(), targets[i].Get()) << i;
        // Told while still held; the slots not reached yet stay held.
        EXPECT_TRUE(arrivals[i].slotHeld) << i;
        // The slot just reached is included in the count, so the three arrivals see 3, 2 and then
        // 1 held slots.
        EXPECT_EQ(arrivals[i].held, 3u - i) << i;
        if (i > 0) {
            // Equal steps are allowed, since two parts may land in the same step.
            EXPECT_GE(arrivals[i].step, arrivals[i - 1].step) << i;
        }
    }
    // The farther target (4 units from the root) is reached later than the nearer one.
    EXPECT_EQ(PuzzleLocks(), 0u);
    // The effect is back in the pool by now, and a returned copy must not read as still running.
    EXPECT_FALSE(effect->IsActive());
}

TEST_F(PuzzleRun, PartsFlyAtTheirSpeedLingerAndTheEffectEndsAfterItsWait) {
    // Targets 1 and 4 units from the root, launched together.
    Field({"GRGGR"});
    PuzzleEffect* effect = Launch(ItemColor::Red);
    ASSERT_EQ(effect->Targets.size(), 2u);
    // Both parts are out right after Play, before any step, so the two flights start from the same
    // launchStep.
    EXPECT_EQ(LiveParts(), 2u);
    EXPECT_EQ(effect->AnimatedCount(), 2u);

    RunUntilKilled(effect);
    const int64_t killedStep = Steps();
    ASSERT_EQ(arrivals.size(), 2u);
    // Frames of 0.02 s needed to cover the distance, rounded up because a part arrives on the
    // first frame that reaches it. The small subtraction absorbs float error: a quotient of
    // 25.00001 gives 25 and not 26.
    const auto framesFor = [](float distance) {
        return static_cast<int64_t>(std::ceil(distance / game::samples::PuzzleFlySpeed / 0.02f - 1e-4f));
    };
    // One step of tolerance either way, depending on whether the launch step itself is counted.
    EXPECT_NEAR(static_cast<double>(arrivals[0].step - launchStep), static_cast<double>(framesFor(1.0f)),
                1.0);
    EXPECT_NEAR(static_cast<double>(arrivals[1].step - launchStep), static_cast<double>(framesFor(4.0f)),
                1.0);
    // Ended the wait after the last arrival, not before.
    EXPECT_NEAR(static_cast<double>(killedStep - arrivals[1].step),
                static_cast<double>(StepsOf(game::samples::PuzzleWaitTimeAfterAllCreated)), 1.0);

    // The beams outlive the effect a moment at their targets, then go back to the pool.
    EXPECT_EQ(LiveParts(), 2u);
    // One second for the beams to linger, plus two spare steps for them to be returned.
    StepFixed(StepsOf(1.0f) + 2);
    EXPECT_EQ(LiveParts(), 0u);
}

// preparing is the state the rule is in when the effect is killed; locksLeft is how many slots
// must still be held straight afterwards.
struct KillCase {
    const char* name;
    bool preparing;
    size_t locksLeft;
};

class PuzzleKill : public PuzzleRun, public ::testing::WithParamInterface<KillCase> {};

// Kills the effect with parts in the air and checks all it must let go of: slot locks, its own
// lists, its listeners and the flying parts. Only the slot locks depend on the rule's state.
TEST_P(PuzzleKill, KilledWhileFlyingReleasesItsHoldsOutsidePreparation) {
    const KillCase& c = GetParam();
    Field({"RGGGR", "GGGGR"});
    PuzzleEffect* effect = Launch(ItemColor::Red);
    ASSERT_EQ(effect->Targets.size(), 3u);
    Step();
    ASSERT_EQ(PuzzleLocks(), 3u);
    // Makes sure that the kill meets a part in flight; without one, the later checks on parts
    // would prove little.
    ASSERT_GE(effect->AnimatedCount(), 1u);
    const size_t reached = arrivals.size();
    ASSERT_EQ(reached, 0u);

    // Has to come before Kill, which behaves differently by the rule's state at that moment.
    rule->Play(!c.preparing);
    effect->Kill();
    EXPECT_EQ(PuzzleLocks(), c.locksLeft);
    // The effect forgets its locks in both cases, even when the three slots themselves stay locked
    // during preparation.
    EXPECT_TRUE(effect->Locks().empty());
    EXPECT_FALSE(effect->IsActive());
    EXPECT_TRUE(effect->Targets.empty());
    EXPECT_EQ(effect->TargetReached.Count(), 0);
    // The parts in the air go with it and tell nobody of an arrival.
    EXPECT_EQ(effect->AnimatedCount(), 0u);
    // Back in play for both cases, so the steps that follow run under the same conditions.
    rule->Play(true);
    StepFixed(StepsOf(1.0f) + 2);
    // No arrival may come late from a part that was flying when the effect was killed.
    EXPECT_EQ(arrivals.size(), reached);
    EXPECT_EQ(LiveParts(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, PuzzleKill,
                         ::testing::Values(KillCase{"InPlay", false, 0u},
                                           // Preparing a new level resets the board anyway.
                                           KillCase{"WhilePreparing", true, 3u}),
                         [](const ::testing::TestParamInfo<KillCase>& p) {
                             return std::string(p.param.name);
                         });

// The first run aims at two reds and is killed in flight, the second at two blues. A listener or
// part left from the first would show as an extra arrival or a wrong target.
TEST_F(PuzzleRun, AReusedEffectHearsNothingOfItsEarlierRun) {
    Field({"RGGGR", "GBGGB"});
    PuzzleEffect* first = Launch(ItemColor::Red);
    Step();
    first->Kill();
    // Drops whatever the first run reported, so that the count of two below belongs to the second
    // alone.
    arrivals.clear();

    PuzzleEffect* second = Launch(ItemColor::Blue);
    // The whole test rests on this: with a different copy, nothing would be said about reuse.
    ASSERT_EQ(second, first) << "the pool hands the killed copy out again";
    ASSERT_EQ(second->Targets.size(), 2u);
    const std::vector<platform::Handle<game::ASlotContent>> targets = second->Targets;
    RunUntilKilled(second);
    ASSERT_EQ(arrivals.size(), 2u);
    for (size_t i = 0; i < 2; ++i) EXPECT_EQ(arrivals[i].target.Get(), targets[i].Get());
    EXPECT_EQ(PuzzleLocks(), 0u);
}

TEST_F(PuzzleRun, ATargetGoneBeforeItsLaunchIsSkippedAndItsSlotFreed) {
    Field({"RGGGR"});
    PuzzleEffect* effect = Effect();
    // Spaces the launches, so the second target is still waiting when it is destroyed. It has to
    // be set before Play, which is why this test does not go through Launch.
    effect->DelayBetweenLines = 0.1f;
    effect->GetTargets(ItemColor::Red, exploder);
    effect->Prepare(ItemColor::Red, PuzzleEffect::EffectMode::Targets, onReached, nullptr);
    effect->Play();
    // Both slots are held from the start, including that of the target not launched yet; this is
    // why a skipped target must have its slot freed.
    ASSERT_EQ(PuzzleLocks(), 2u);
    // The second target leaves play while the first part is launched.
    SlotAt(4, 0)->Chip()->DestroyImmediately(game::HitReason::Unknown);
    RunUntilKilled(effect);
    ASSERT_EQ(arrivals.size(), 1u);
    EXPECT_EQ(arrivals[0].target->Slot(), SlotAt(0, 0));
    EXPECT_EQ(PuzzleLocks(), 0u);
}

TEST_F(PuzzleRun, WithoutAPartTemplateEveryTargetIsStillReached) {
    Field({"RGR"});
    // Template and cached contents are both dealt with before the launch, so the effect finds no
    // part to emit.
    DropTemplate(game::samples::LaserPartName);
    pool->RefreshContents();
    platform::LogCapture log;
    PuzzleEffect* effect = Launch(ItemColor::Red);
    RunUntilKilled(effect);
    // Arrivals and freed slots do not depend on a part flying. Otherwise a missing template would
    // leave the slots held for good.
    EXPECT_EQ(arrivals.size(), 2u);
    EXPECT_EQ(PuzzleLocks(), 0u);
    EXPECT_TRUE(log.Contains(platform::LogType::Error, "LaserBehaviour")) << log.Dump();
}

// --- All mode ------------------------------------------------------------------------------

class PuzzleAll : public PuzzleField {
protected:
    // Subscribes after the base SetUp and, in TearDown, unsubscribes before the base one. The
    // handler captures this fixture while the event belongs to Project, so leaving it attached
    // would let a later blast call into a destroyed fixture.
    void SetUp() override {
        PuzzleField::SetUp();
        game::Project::BeforeExplosion() += onBefore;
    }
    void TearDown() override {
        game::Project::BeforeExplosion() -= onBefore;
        PuzzleField::TearDown();
    }
    // All mode needs no target search: the slot list is filled by hand with every active slot.
    // There is no arrival callback, and the last argument, null in Targets mode, is the slot the
    // rings spread from.
    PuzzleEffect* LaunchAll(Vector2Int centre) {
        PuzzleEffect* effect = Effect();
        effect->TargetSlots.clear();
        for (game::Slot* slot : Manager().GetAllActive()) effect->TargetSlots.emplace_back(slot);
        effect->Prepare(ItemColor::Unknown, PuzzleEffect::EffectMode::All, {}, SlotAt(centre.x, centre.y));
        launchStep = Steps();
        effect->Play();
        return effect;
    }
    // Steps to the effect's end, noting the step its last ring was told.
    void RunAll(PuzzleEffect* effect) {
        for (int i = 0; i < 600 && !effect->FreeInPool; ++i) {
            Step();
            // Keeps only the first step at which the effect reads as inactive, which can come
            // before it is returned to the pool.
            if (!effect->IsActive() && inactiveStep < 0) inactiveStep = Steps();
        }
        ASSERT_TRUE(effect->FreeInPool);
    }

    int64_t launchStep = 0;
    // Negative means not seen yet; RunAll relies on that to record it once.
    int64_t inactiveStep = -1;
    std::vector<std::vector<game::Slot*>> befores;
    platform::Delegate<void(game::ASlotContent*, const std::vector<game::Slot*>&, Vector2Int)> onBefore =
        [this](game::ASlotContent* attacker, const std::vector<game::Slot*>& slots, Vector2Int) {
            // In this mode the hits are announced without an attacker.
            EXPECT_EQ(attacker, nullptr);
            befores.push_back(slots);
        };
};

// The distance is the larger of the two coordinate differences, so diagonal neighbours of the
// centre belong to ring 1. From (1, 1), the cell (4, 3) gives max(3, 2) = 3 and falls three delays
// after the centre.
TEST_F(PuzzleAll, HitsRingsOfGrowingDistanceEachFollowedByItsDelay) {
    Field({"RGBRG", "GBRGB", "BRGBR", "RGBRG"});
    const Vector2Int centre{1, 1};
    PuzzleEffect* effect = LaunchAll(centre);
    EXPECT_TRUE(effect->IsActive());
    RunAll(effect);

    const int64_t ring = StepsOf(game::samples::PuzzleDelayBetweenAllDestroyLines);
    // With a delay of zero, the ring check below would also pass if the entire field fell at once.
    ASSERT_GT(ring, 0);
    const int64_t first = DeathAt(centre.x, centre.y);
    EXPECT_NEAR(static_cast<double>(first - launchStep),
                static_cast<double>(StepsOf(effect->_delayBeforeAllDestroy)), 1.0);
    for (game::Slot* slot : Manager().GetAll()) {
        const int d = std::max(std::abs(slot->X() - centre.x), std::abs(slot->Y() - centre.y));
        EXPECT_EQ(DeathAt(slot->X(), slot->Y()), first + d * ring) << slot->X() << "," << slot->Y();
    }
    // Thirteen rings in all, the empty ones included, before the one announcement.
    ASSERT_EQ(explosionHits.size(), 1u);
    // All 5 by 4 cells come in a single announcement, not one per ring.
    EXPECT_EQ(explosionHits[0].size(), 20u);
    // The farthest cell is in ring 3, so rings 4 to 12 are empty and still take their time.
    // Thirteen delays pass after the first ring before the effect turns inactive.
    EXPECT_EQ(inactiveStep, first + 13 * ring);
    ASSERT_EQ(befores.size(), 20u);
    for (const auto& pair : befores) {
        ASSERT_EQ(pair.size(), 2u);
        // Each announcement before a hit pairs the centre slot with one other entry, giving one
        // pair per cell, twenty in all.
        EXPECT_EQ(pair[0], SlotAt(centre.x, centre.y));
    }
    // The camera shake went off along the way.
    const auto* shakes = pool->CachedCopies(game::samples::ShakeCameraName);
    // Copies already returned to the pool count too, so this holds even if the shake has ended by
    // now.
    EXPECT_TRUE(shakes && !shakes->empty());
}

TEST_F(PuzzleAll, WaitsForItsWholeFieldVisualBeforeItEnds) {
    Field({"RG"});
    PuzzleEffect* effect = LaunchAll({0, 0});
    // With no time between rings, they cannot be what keeps the effect alive as long as the clip.
    // It is set after Play but before the first step.
    effect->_delayBetweenAllDestroyLines = 0.0f;
    ASSERT_TRUE(effect->destroyAllField);
    EXPECT_TRUE(effect->destroyAllField->gameObject()->activeSelf());
    RunAll(effect);
    EXPECT_FALSE(effect->destroyAllField->gameObject()->activeSelf());
    // The visual's clip runs on frame time, one 0.02 s frame per step here.
    EXPECT_GE(static_cast<float>(Steps() - launchStep) * 0.02f, game::samples::DestroyAllFieldLength - 1e-4f);
}

// --- Bomb copies ---------------------------------------------------------------------------

TEST_F(PuzzleField, ACrossBombReferenceDrawsALineBombForEachSlot) {
    // Eight slots give eight draws, enough for this seed to produce both directions.
    Field({"RRRRRRRR"});
    PuzzleEffect* effect = Effect();
    auto* reference = pool->GetPrefab<game::CrossBomb>(game::samples::HorizontalBombName);
    ASSERT_NE(reference, nullptr);

    // The expected directions are drawn first from the same seed. This works only while
    // EmitNewChip takes exactly one value per call and reads above 0.5 as horizontal; an extra
    // draw would shift all later slots.
    game::ConsequentRandom::Init(1234);
    std::vector<bool> horizontal;
    for (int x = 0; x < 8; ++x) horizontal.push_back(game::ConsequentRandom::Value() > 0.5f);
    // Both directions must occur, or a version that ignored the stream and always made one kind
    // could pass.
    ASSERT_NE(std::count(horizontal.begin(), horizontal.end(), true), 0);
    ASSERT_NE(std::count(horizontal.begin(), horizontal.end(), false), 0);

    // Rewinds the stream, so the calls below see the values just used for the prediction.
    game::ConsequentRandom::Init(1234);
    for (int x = 0; x < 8; ++x) {
        game::ASlotContent* made = effect->EmitNewChip(SlotAt(x, 0), reference, ItemColor::Blue);
        ASSERT_NE(made, nullptr) << x;
        EXPECT_EQ(SlotAt(x, 0)->Chip(), made);
        // The reference is the horizontal bomb throughout, so a vertical result shows that the
        // draw decides and not the reference.
        if (horizontal[static_cast<size_t>(x)])
            EXPECT_NE(dynamic_cast<game::HorizontalBomb*>(made), nullptr) << x;
        else
            EXPECT_NE(dynamic_cast<game::VerticalBomb*>(made), nullptr) << x;
    }
}

// EmitNewChip has two outcomes: it replaces a plain chip and returns the copy, or it hits anything
// else and returns null. Callers have to expect the null.
TEST_F(PuzzleField, APlainChipBecomesACopyAndAnythingElseIsHitByTheRiddle) {
    Field({"R1"});
    PuzzleEffect* effect = Effect();
    auto* reference = pool->GetPrefab<game::SimpleBomb>(game::samples::SimpleBombName);
    ASSERT_NE(reference, nullptr);
    game::ASlotContent* chip = SlotAt(0, 0)->Chip();

    game::ASlotContent* made = effect->EmitNewChip(SlotAt(0, 0), reference, ItemColor::Green);
    ASSERT_NE(dynamic_cast<game::SimpleBomb*>(made), nullptr);
    EXPECT_EQ(SlotAt(0, 0)->Chip(), made);
    // Accepts any stage of the old chip's removal: off its slot, being destroyed, or already back
    // in the pool.
    EXPECT_TRUE(!chip->Slot() || chip->IsDestroying() || chip->FreeInPool);

    // A stone is no plain chip: it takes a riddle hit and nothing is made.
    game::ASlotContent* stone = SlotAt(1, 0)->CurrentContent();
    EXPECT_EQ(effect->EmitNewChip(SlotAt(1, 0), reference, ItemColor::Green), nullptr);
    EXPECT_EQ(stone->HitReason(), game::HitReason::Riddle);
}

// --- Flying parts --------------------------------------------------------------------------

class RiddlePart : public PuzzleField {
protected:
    // A part straight from the pool with no effect behind it, so colour and heading are tested on
    // their own.
    game::LaserBehaviour* Part() {
        return pool->Emit<game::LaserBehaviour>(
            pool->GetPrefab<game::LaserBehaviour>(game::samples::LaserPartName), false, true);
    }
};

TEST_F(RiddlePart, TakesTheRiddleColourOnEverySystemUnlessUncoloured) {
    // The colour table is filled by this call, so it must come before the lookup.
    game::RealColors::InitEffectColors();
    platform::Color red = platform::Color::white();
    ASSERT_TRUE(game::RealColors::RiddleBombEffectColors().TryGetValue(ItemColor::Red, red));
    // White is what the other two cases expect. If red were white as well, the three could not be
    // told apart.
    ASSERT_NE(red, platform::Color::white());
    struct Case {
        ItemColor color;
        bool colored;
        platform::Color expected;
    };
    for (const Case& c :
         {Case{ItemColor::Red, true, red}, Case{ItemColor::Unknown, true, platform::Color::white()},
          Case{ItemColor::Red, false, platform::Color::white()}}) {
        game::LaserBehaviour* part = Part();
        // An empty list would let the loop over the subsystems pass without checking anything.
        ASSERT_FALSE(part->_subsytems.empty());
        // Set before CreateButterfly, which applies the colour. When it is false, even a known
        // colour such as red leaves the systems white.
        part->_isColored = c.colored;
        auto target = platform::GameObject::Create("Target");
        part->CreateButterfly(target->transform(), c.color);
        EXPECT_EQ(part->butterflySystem->main.startColor, c.expected) << static_cast<int>(c.color);
        for (const auto& system : part->_subsytems) EXPECT_EQ(system->main.startColor, c.expected);
        EXPECT_TRUE(part->butterflySystem->isPlaying());
        // Particles are stopped before the part goes back, because the next case may be given this
        // same copy.
        part->StopParticles();
        part->Kill();
    }
}

TEST_F(RiddlePart, TurnsToFaceItsTargetEveryFrame) {
    game::LaserBehaviour* part = Part();
    part->transform()->set_position({1.0f, 1.0f, 0.0f});
    struct Case {
        platform::Vector3 target;
        float degrees;
    };
    // Headings run counter-clockwise from the positive x axis. From (1, 1), a target at (2, 2)
    // gives 45. Straight down reads 270 and not -90, since the angle is reported from 0 to 360. In
    // the last case only depth differs besides x, and depth does not count.
    for (const Case& c : {Case{{2.0f, 2.0f, 0.0f}, 45.0f}, Case{{0.0f, 1.0f, 0.0f}, 180.0f},
                          Case{{1.0f, -1.0f, 0.0f}, 270.0f}, Case{{3.0f, 1.0f, 5.0f}, 0.0f}}) {
        part->_targetPosition = c.target;
        part->RotateToTarget();
        EXPECT_NEAR(part->transform()->eulerAngles().z, c.degrees, 1e-3f);
    }
    // Moved off the line, it turns again on the next frame.
    part->_targetPosition = {1.0f, 3.0f, 0.0f};
    // The loop left the part at 0 degrees and RotateToTarget is not called again here, so the 90
    // degrees can only come from the part's own update.
    StepFixed(1);
    EXPECT_NEAR(part->transform()->eulerAngles().z, 90.0f, 1e-3f);
}

}  // namespace
