// The glove: its use from the choice to the finish (hub events, when BoosterUsed comes, the
// confirmation UI's wait), cancels, the picking rules, the swap of far-apart and empty slots,
// the chips' bulge, the frame in Gravity, the cool-down and a template without a sound player.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "board/contents/AChip.h"
#include "board/slots/Slot.h"
#include "content/board/SampleBoosters.h"
#include "features/boosters/GloveBooster.h"
#include "board/session/LevelRule.h"
#include "platform/log/Log.h"
#include "tests/features/BoosterFixture.h"

namespace {

using game::GloveBooster;
using game::Slot;
using platform::Vector2Int;

// The "hint:" prefix sets hints apart from the other notes in the shared event list; PickingRules
// finds the last hint by it.
const std::string Hint = "hint:Pick two chips to swap";
const std::string HintSecond = "hint:Pick the chip to swap it with";

// Scene for the glove on a 5 by 5 field. The field starts without chips, so each test decides
// which slots are filled and which stay empty.
class GloveTest : public boosters_test::BoosterScene {
protected:
    void SetUp() override {
        BoosterScene::SetUp();
        MakeField(5, 5);
        glove = pool->GetPrefab<GloveBooster>(game::samples::GloveBoosterName);
        ASSERT_NE(glove, nullptr);
    }
    void FillField() {
        for (int x = 0; x < 5; ++x)
            for (int y = 0; y < 5; ++y) ChipAt(x, y);
    }
    // Starts the glove and picks the two slots on the following frames.
    void RunAndPick(Vector2Int a, Vector2Int b) {
        // Two frames pass before the first click because the booster has to reach its choosing
        // state first; the cancel test checks that input is in Click mode after the same two
        // frames.
        Run(glove);
        runtime->StepFrames(2);
        control->SimulateClick(a);
        runtime->StepFrames(1);
        control->SimulateClick(b);
    }
    // Looks for a gravity lock of whatever reason on the whole field, so a lock left behind on a
    // slot that was not picked is found too.
    bool AnyLock() {
        for (Slot* slot : Manager().GetAll())
            if (slot->IsGravityLocked()) return true;
        return false;
    }

    // The template held by the pool, not the booster in play. Tests that read the picks take them
    // from Running or from a copy emitted from this one.
    GloveBooster* glove = nullptr;
};

TEST_F(GloveTest, AUseConfirmsWaitsForTheConfirmationUIThenReportsAfterTheSwapAnimation) {
    struct Case {
        const char* name;
        bool tutorUsage;
        int uiFrames;
        // Seconds from the confirmation to BoosterUsed: the UI's wait plus 0.7 + 0.3 + 0.6.
        float minDelay, maxDelay;
    };
    // The animation adds up to 0.7 + 0.3 + 0.6 = 1.6 seconds. The bounds allow 0.02 below and 0.15
    // above it, and a wait of 30 frames moves both by half a second, to 2.08 and 2.25.
    const Case cases[] = {
        {"ui ready at the next frame", false, 1, 1.58f, 1.75f},
        {"ui ready half a second later", false, 30, 2.08f, 2.25f},
        {"a tutorial's use does not wait for the ui", true, 30, 1.58f, 1.75f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rebuilds the scene for each case, since the recorded events, the times and the handlers
        // added below would otherwise carry over. SetUp also fetches the glove again, so no
        // pointer from the previous scene is used.
        TearDown();
        SetUp();
        FillField();
        game::AChip* a = SlotAt(0, 0)->Chip();
        game::AChip* b = SlotAt(4, 4)->Chip();
        // The wait and the kind of use are set before the glove runs, as both decide when the swap
        // animation may begin.
        confirmUI->FramesBeforeReady = c.uiFrames;
        boosters->tutorUsage = c.tutorUsage;
        // Starts as true in every case, so the check at the end can tell a use that closes the
        // tutorial step from one that leaves it alone.
        tutorials->hasActiveStep = true;
        game::Project::OnTutorialShow() += [this](bool on) { Note(on ? "tutorial:on" : "tutorial:off"); };

        RunAndPick({0, 0}, {4, 4});
        ASSERT_TRUE(RunToEnd());

        std::vector<std::string> expected = {"activated", Hint,  HintSecond, "confirmed", "sound:Glove_begin",
                                             "used:Glove:GloveBooster"};
        // A tutorial's use closes the tutorial after the use is reported and before the booster
        // completes, so the note belongs between those two.
        if (c.tutorUsage) expected.push_back("tutorial:off");
        expected.push_back("completed");
        EXPECT_EQ(events, expected);
        EXPECT_GE(usedAt - confirmedAt, c.minDelay);
        EXPECT_LE(usedAt - confirmedAt, c.maxDelay);
        EXPECT_EQ(tutorials->hasActiveStep, !c.tutorUsage);
        EXPECT_EQ(SlotAt(0, 0)->Chip(), b);
        EXPECT_EQ(SlotAt(4, 4)->Chip(), a);
        EXPECT_FALSE(boosters->LastBoosterWasCanceled);
        EXPECT_FALSE(boosters->BoosterMode.has_value());
        EXPECT_EQ(control->GetMode(), game::ControlAssistant::ControlMode::Regular);
    }
}

TEST_F(GloveTest, ACancelWhileChoosingConfirmsRestoresInputAndDoesNothing) {
    struct Case {
        const char* name;
        std::vector<Vector2Int> picks;
    };
    const Case cases[] = {
        {"before any pick", {}},
        // The first pick's frame would otherwise stay on the board.
        {"after the first pick", {{0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        FillField();
        game::AChip* a = SlotAt(0, 0)->Chip();
        std::vector<bool> selections;
        // Notes true for a selected slot and false for a null one. The last note has to be false,
        // which means the frame was taken off; with no pick the list may stay empty.
        game::Project::OnSlotSelection() += [&selections](Slot* slot) { selections.push_back(slot != nullptr); };

        Run(glove);
        runtime->StepFrames(2);
        EXPECT_EQ(control->GetMode(), game::ControlAssistant::ControlMode::Click);
        for (Vector2Int pick : c.picks) control->SimulateClick(pick);
        // No frame passes between the pick and the cancel, so the cancel meets the glove while it
        // still waits for its next click.
        boosters->Cancel();
        ASSERT_TRUE(RunToEnd());

        // The confirmation is sent on a cancel too, so "confirmed" alone does not prove a use.
        // What tells them apart is that no "used:" or "sound:" note follows.
        EXPECT_NE(std::find(events.begin(), events.end(), "confirmed"), events.end());
        EXPECT_TRUE(std::none_of(events.begin(), events.end(),
                                 [](const std::string& e) { return e.rfind("used:", 0) == 0 || e.rfind("sound:", 0) == 0; }));
        EXPECT_EQ(control->GetMode(), game::ControlAssistant::ControlMode::Regular);
        EXPECT_TRUE(boosters->LastBoosterWasCanceled);
        EXPECT_FALSE(AnyLock());
        EXPECT_EQ(SlotAt(0, 0)->Chip(), a);
        EXPECT_TRUE(selections.empty() || !selections.back());
    }
}

// A cancel once the booster is confirmed cannot stop the work, so the use counts as made.
TEST_F(GloveTest, ACancelDuringTheSwapStillSwapsAndIsNotReportedAsCanceled) {
    FillField();
    game::AChip* a = SlotAt(0, 0)->Chip();
    RunAndPick({0, 0}, {4, 4});
    // Ten frames are enough to confirm but far fewer than the 1.6 seconds of animation, so the
    // cancel lands in the middle of the swap. The assert below guards this, as confirmedAt is
    // negative until the confirmation.
    runtime->StepFrames(10);
    ASSERT_GE(confirmedAt, 0.0f);
    boosters->Cancel();
    ASSERT_TRUE(RunToEnd());

    EXPECT_NE(std::find(events.begin(), events.end(), "used:Glove:GloveBooster"), events.end());
    EXPECT_EQ(SlotAt(4, 4)->Chip(), a);
    EXPECT_FALSE(boosters->LastBoosterWasCanceled);
    EXPECT_FALSE(AnyLock());
}

TEST_F(GloveTest, PickingRules) {
    using Coords = std::vector<Vector2Int>;
    // An unset interactive list puts no limit on the slots. The answers are what SetSlotToSwap
    // returns for each click: true only for the click that completes the pair, false for a first
    // pick, an un-pick or a refusal.
    struct Case {
        const char* name;
        std::optional<Coords> interactive;
        bool lock;
        Coords clicks;
        std::vector<bool> answers;
        std::optional<Vector2Int> first, second;
        std::string lastHint;
    };
    // Chips at (0,0) and (1,0); (2,0) and (3,0) are empty.
    const Case cases[] = {
        {"empty then empty: the second click is ignored", {}, false, {{2, 0}, {3, 0}}, {false, false}, Vector2Int{2, 0},
         {}, HintSecond},
        {"empty then a chip", {}, false, {{2, 0}, {0, 0}}, {false, true}, Vector2Int{2, 0}, Vector2Int{0, 0},
         HintSecond},
        {"a chip then a far chip", {}, false, {{0, 0}, {1, 0}}, {false, true}, Vector2Int{0, 0}, Vector2Int{1, 0},
         HintSecond},
        {"the first pick clicked again un-picks it", {}, false, {{0, 0}, {0, 0}}, {false, false}, {}, {}, Hint},
        {"the tutorial lock keeps the first pick", Coords{{0, 0}, {1, 0}}, true, {{0, 0}, {0, 0}}, {false, false},
         Vector2Int{0, 0}, {}, HintSecond},
        {"a slot outside the tutorial's slots", Coords{{1, 0}}, false, {{0, 0}}, {false}, {}, {}, ""},
        {"the tutorial's slots after a refused one", Coords{{0, 0}, {1, 0}}, false, {{3, 0}, {0, 0}, {1, 0}},
         {false, false, true}, Vector2Int{0, 0}, Vector2Int{1, 0}, HintSecond},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        ChipAt(0, 0);
        ChipAt(1, 0);
        // Both settings are static on Slot and outlive a single booster, so each case writes them,
        // even when it wants no limit and no lock.
        Slot::interactive() = c.interactive;
        Slot::LockSlotManipulations() = c.lock;
        // This copy is initialized but not run, so clicks go straight into SetSlotToSwap and its
        // answers can be read without the control or the animation taking part.
        auto* copy = pool->Emit<GloveBooster>(glove, true, true);
        copy->Initialize();

        std::vector<bool> answers;
        for (Vector2Int click : c.clicks) answers.push_back(copy->SetSlotToSwap(SlotAt(click.x, click.y)));

        EXPECT_EQ(answers, c.answers);
        EXPECT_EQ(copy->_firstSelectedSlot.Get(), c.first ? SlotAt(c.first->x, c.first->y) : nullptr);
        EXPECT_EQ(copy->_secondSelectedSlot.Get(), c.second ? SlotAt(c.second->x, c.second->y) : nullptr);
        // Ends as the last hint shown and stays empty when there was none. A refused first click
        // shows no hint, while un-picking brings the first hint back.
        std::string lastHint;
        for (const std::string& e : events)
            if (e.rfind("hint:", 0) == 0) lastHint = e;
        EXPECT_EQ(lastHint, c.lastHint);
        if (c.lock) {
            // The pointer moves beside the tutorial's second slot.
            ASSERT_TRUE(copy->TutorFinger);
            EXPECT_TRUE(copy->TutorFinger->gameObject()->activeSelf());
            // The second slot (1, 0) stands at its own coordinates, so the pointer is 0.45 to the
            // right of it and 0.45 below.
            EXPECT_EQ(copy->TutorFinger->position(), (platform::Vector3{1.45f, -0.45f, 0.0f}));
        }
    }
}

TEST_F(GloveTest, ClicksSkipIneligibleSlotsAndTheSecondPickStartsTheCoolDown) {
    FillField();
    // The block makes (2, 0) ineligible, and the click on it must leave the first pick unset so
    // that the next click can still become the first.
    BlockAt(2, 0);
    int gloveUses = 0;
    control->OnGloveUse += [&gloveUses] { ++gloveUses; };
    Run(glove);
    runtime->StepFrames(2);
    auto* running = Running<GloveBooster>();
    ASSERT_NE(running, nullptr);

    // The glove does not wait for the cool-down before it takes a pick.
    game::LevelRule::SetClickTime();
    control->SimulateClick({2, 0});
    EXPECT_FALSE(running->_firstSelectedSlot);
    control->SimulateClick({0, 0});
    EXPECT_EQ(running->_firstSelectedSlot.Get(), SlotAt(0, 0));
    // Lets the cool-down started above run out. Otherwise the refusal checked at the end could
    // come from that one and not from the second pick.
    runtime->StepFrames(30);
    ASSERT_TRUE(game::LevelRule::IsClickTimeAllow());
    EXPECT_EQ(gloveUses, 0);

    // The second pick completes the pair, and it both raises OnGloveUse once and starts a new
    // cool-down.
    control->SimulateClick({1, 0});
    EXPECT_EQ(gloveUses, 1);
    EXPECT_FALSE(game::LevelRule::IsClickTimeAllow());
}

TEST_F(GloveTest, TheSwapExchangesAnyTwoSlotsThenMatchesFallsAndSpendsOneFrameInGravity) {
    struct Case {
        const char* name;
        Vector2Int a, b;
        bool emptyA;
    };
    const Case cases[] = {
        {"far apart", {0, 0}, {4, 4}, false},
        // The chip moves into the empty slot; its own column then falls into the gap.
        {"an empty first pick", {4, 4}, {0, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        FillField();
        Slot* slotA = SlotAt(c.a.x, c.a.y);
        Slot* slotB = SlotAt(c.b.x, c.b.y);
        // The chip is killed before chipA is read, so chipA is null in this case and serves below
        // as the sign of an empty first slot.
        if (c.emptyA) slotA->Chip()->Kill();
        game::AChip* chipA = slotA->Chip();
        game::AChip* chipB = slotB->Chip();

        // The use is reported before the swap is written into the slots.
        int matchingAtUse = -1;
        bool swappedAtUse = true;
        game::Project::BoosterUsed() += [&](game::M3BoosterType, const std::string&) {
            matchingAtUse = rule->matchingCalls;
            swappedAtUse = slotA->Chip() != chipA;
        };
        RunAndPick(c.a, c.b);
        bool lockedWhileAnimating = false;
        int gravityFrames = 0;
        int gravityBeforeUse = 0;
        // Steps one frame at a time, since the Gravity mode lasts a single frame and a longer step
        // could pass over it. The limit of 600 keeps a glove that does not finish from hanging the
        // test.
        for (int i = 0; i < 600 && !Finished(); ++i) {
            runtime->StepFrames(1);
            if (slotA->IsGravityLockedBy(game::LockReason::Swapping) &&
                slotB->IsGravityLockedBy(game::LockReason::Swapping))
                lockedWhileAnimating = true;
            if (boosters->BoosterMode == game::PlayingMode::Gravity) {
                ++gravityFrames;
                // usedAt is negative until BoosterUsed comes, so this counts Gravity frames that
                // arrive too early.
                if (usedAt < 0) ++gravityBeforeUse;
            }
        }
        ASSERT_TRUE(Finished());
        EXPECT_TRUE(lockedWhileAnimating);
        EXPECT_EQ(gravityFrames, 1);
        EXPECT_EQ(gravityBeforeUse, 0);
        EXPECT_FALSE(AnyLock());
        EXPECT_FALSE(swappedAtUse);
        EXPECT_GT(rule->matchingCalls, matchingAtUse);
        // The rule keeps the swapped slots in the order of the picks, the first pick first, even
        // when that slot was empty.
        ASSERT_EQ(rule->LastSwaped().size(), 2u);
        EXPECT_EQ(rule->LastSwaped()[0].Get(), slotA);
        EXPECT_EQ(rule->LastSwaped()[1].Get(), slotB);

        EXPECT_EQ(slotA->Chip(), chipB);
        EXPECT_EQ(chipB->transform()->position(), slotA->transform()->position());
        if (chipA) {
            EXPECT_EQ(slotB->Chip(), chipA);
            EXPECT_EQ(chipA->transform()->position(), slotB->transform()->position());
        } else {
            ASSERT_TRUE(Settle());
            // The chip of (0, 0) went to (4, 4), so the four chips left in column 0 fall by one
            // and the gap ends at (0, 4). The text starts with the top row, hence the dot in
            // front.
            EXPECT_EQ(Filled(5, 5), ".cccc/ccccc/ccccc/ccccc/ccccc");
        }
    }
}

TEST_F(GloveTest, ChipsOfOneColumnBulgeSidewaysOthersUpAndDown) {
    struct Case {
        const char* name;
        Vector2Int a, b;
        // 0: the chips leave their line along x, 1: along y.
        int axis;
    };
    const Case cases[] = {
        {"one column", {2, 0}, {2, 4}, 0},
        {"one row", {0, 2}, {4, 2}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        FillField();
        game::AChip* chipA = SlotAt(c.a.x, c.a.y)->Chip();
        game::AChip* chipB = SlotAt(c.b.x, c.b.y)->Chip();
        RunAndPick(c.a, c.b);
        // Slots stand at their coordinates, so both chips start and end at 2 on the measured axis:
        // x for the column, y for the row.
        const float line = 2.0f;
        float maxA = -10.0f, minB = 10.0f;
        for (int i = 0; i < 600 && usedAt < 0; ++i) {
            runtime->StepFrames(1);
            const platform::Vector3 pa = chipA->transform()->position();
            const platform::Vector3 pb = chipB->transform()->position();
            // The first picked chip is followed by its largest offset from the line and the second
            // by its smallest. One has to swing to the positive side and the other to the
            // negative, so they pass without overlapping.
            maxA = std::max(maxA, (c.axis == 0 ? pa.x : pa.y) - line);
            minB = std::min(minB, (c.axis == 0 ? pb.x : pb.y) - line);
        }
        // Proves that the loop ended because the use was reported and not because it ran out of
        // frames.
        ASSERT_GE(usedAt, 0.0f);
        // The peak is about 0.1 from the line. The lower bound of 0.05 allows for frames that miss
        // the exact peak, and the small addition above covers float rounding.
        EXPECT_GT(maxA, 0.05f);
        EXPECT_LE(maxA, 0.1f + 1e-4f);
        EXPECT_LT(minB, -0.05f);
        EXPECT_GE(minB, -0.1f - 1e-4f);
    }
}

TEST_F(GloveTest, ATemplateWithoutItsSoundPlayerAndHandStillSwapsAndLogsOnce) {
    auto root = platform::GameObject::Create("SilentGlove");
    // The object carries the booster component alone, with neither a sound player nor a hand, so
    // the glove has to go through its whole use without them.
    auto silent = root->AddComponent<GloveBooster>();
    silent->Description = "silent";
    UseTemplate(root);
    pool->RefreshContents();
    ChipAt(0, 0);
    ChipAt(1, 0);
    game::AChip* a = SlotAt(0, 0)->Chip();

    platform::LogCapture logs;
    Run(silent.Get());
    runtime->StepFrames(2);
    control->SimulateClick({0, 0});
    control->SimulateClick({1, 0});
    ASSERT_TRUE(RunToEnd());

    EXPECT_NE(std::find(events.begin(), events.end(), "used:Glove:GloveBooster"), events.end());
    EXPECT_EQ(SlotAt(1, 0)->Chip(), a);
    // A missing part is a warning given once for the whole use, though the glove handles two
    // picks, and it must not be logged as an error.
    EXPECT_EQ(logs.CountContaining(platform::LogType::Warning, "has no sound player"), 1);
    EXPECT_EQ(logs.CountContaining(platform::LogType::Warning, "has no hand"), 1);
    EXPECT_EQ(logs.Count(platform::LogType::Error), 0) << logs.Dump();
}

}  // namespace
