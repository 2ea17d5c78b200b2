/*
 * Tests one cell of the board and the contents stacked in it: who takes a hit, a press or a new
 * colour, whether things may fall, and how cell and content keep track of each other. The stack
 * runs cover, block, chip, modifiers from the top, but the rules differ in whether they look past
 * a layer, so colour, repaint and gravity have tests of their own. Gravity locks and waiting cells
 * feed the session's list of cells to fill, which is emptied before counts that must cover one
 * action. Tests that hit contents or read that list start a session, as the preparing state
 * changes the outcome.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SlotsFixture.h"
#include "board/contents/Presentation.h"
#include "board/contents/SlotContents.h"
#include "merge_ui/Dialogue.h"
#include "platform/log/Log.h"

namespace {

using game::HitReason;
using game::ItemColor;
using game::LockReason;
using game::Slot;
using slots_test::GameObject;
using slots_test::SampleBlock;
using slots_test::SampleChip;
using slots_test::SampleCover;
using slots_test::SampleModifier;
using slots_test::Vector2Int;

class Slots : public slots_test::BoardScene {
protected:
    void SetUp() override {
        BoardScene::SetUp();
        // The size leaves room for an inner cell with eight neighbours at (2, 2) and for a block
        // of two by two cells at (3, 4).
        MakeGrid(6, 6);
    }
};

// A modifier that takes damage and scores for it.
class ScoringModifier : public SampleModifier {
public:
    int score = 0;
    int hits = 0;
    // Taking damage is what makes a modifier count as the cell's current content; the plain marker
    // in the next test does not.
    bool CanReceiveDamage(game::HitReason) override { return true; }
    // The hit is counted and the score returned, but no death begins, so one modifier can be hit
    // several times within a test.
    int32_t Hit(game::HitReason, bool, bool) override {
        ++hits;
        return score;
    }
};

TEST_F(Slots, LayersStackCoverOverBlockOverChipOverModifiers) {
    Slot* slot = SlotAt(1, 1);
    auto* marker = ModifierAt(1, 1);
    EXPECT_EQ(slot->CurrentContent(), nullptr);  // a plain marker takes no damage
    auto* chip = ChipAt(1, 1);
    auto* box = BlockAt(1, 1);
    auto* cover = CoverAt(1, 1);
    EXPECT_EQ(slot->GetContentInLayersOrder(), (std::vector<game::ASlotContent*>{cover, box, chip, marker}));
    EXPECT_EQ(slot->CurrentContent(), cover);
    // The type is that of the object on top and not of a base class, so it can be compared with
    // the concrete cover.
    EXPECT_EQ(*slot->CurrentType(), typeid(SampleCover));
    EXPECT_TRUE(slot->IsBlockedByContent());
    EXPECT_FALSE(slot->IsEmpty());
}

TEST_F(Slots, ACellHoldsOneChip) {
    Slot* slot = SlotAt(2, 2);
    auto* first = ChipAt(2, 2, "first");
    auto* second = Make<SampleChip>(game::samples::ChipName, "second");
    // Setting a second chip pushes the first one out and clears its link to the cell, so the two
    // cannot both claim it. The new chip is also hung under the cell's transform.
    slot->set_Chip(second);
    EXPECT_EQ(slot->Chip(), second);
    EXPECT_EQ(first->Slot(), nullptr);
    EXPECT_EQ(second->Slot(), slot);
    EXPECT_EQ(second->transform()->parent(), slot->transform());
    // Moving a chip to another cell empties the one it came from.
    SlotAt(3, 3)->set_Chip(second);
    EXPECT_EQ(slot->Chip(), nullptr);
    EXPECT_EQ(second->Slot(), SlotAt(3, 3));
}

TEST_F(Slots, AttachingTheSameModifierTwiceKeepsOneEntry) {
    auto* marker = ModifierAt(0, 0);
    // ModifierAt has already attached the marker. A second entry would make one hit count twice,
    // since a cell without a chip adds up the scores of its modifiers.
    SlotAt(0, 0)->AttachContent(marker);
    EXPECT_EQ(SlotAt(0, 0)->Modifiers.size(), 1u);
}

TEST_F(Slots, HitsGoToTheTopmostLayerAndACoverShieldsWhatLiesBelow) {
    StartSession(true);
    Slot* slot = SlotAt(0, 0);
    auto* chip = ChipAt(0, 0);
    auto* cover = CoverAt(0, 0);
    // The first hit is used up by the cover; the chip is checked as well to show that nothing
    // leaks through to it within the same hit.
    slot->Hit(HitReason::Explosion, false);
    EXPECT_TRUE(cover->IsDestroying());
    EXPECT_FALSE(chip->IsDestroying());
    // The dying cover no longer shields: the next hit reaches the chip.
    slot->Hit(HitReason::Explosion, false);
    EXPECT_TRUE(chip->IsDestroying());
}

TEST_F(Slots, HitsOnInactiveDyingAndEmptyCells) {
    StartSession(true);
    Slot* inactive = SlotAt(0, 0);
    inactive->IsActiveSlot = false;
    // The press is set beforehand to show that a refused hit leaves the cell's other state alone.
    inactive->IsPressed = true;
    EXPECT_EQ(inactive->Hit(HitReason::Explosion, false), 0);
    EXPECT_TRUE(inactive->IsPressed);

    Slot* dying = SlotAt(1, 0);
    auto* chip = ChipAt(1, 0);
    chip->StartDestroyingExternally(HitReason::Matching);
    auto modifier = GameObject::Create("Scoring")->AddComponent<ScoringModifier>();
    dying->AttachContent(modifier.Get());
    // A dying chip still takes up the cell: the hit gives 0 and the modifier below is not reached.
    // This differs from a dying cover, which lets the next hit through to the chip.
    EXPECT_EQ(dying->Hit(HitReason::Explosion, false), 0);
    EXPECT_EQ(modifier->hits, 0);

    Slot* empty = SlotAt(2, 0);
    auto first = GameObject::Create("A")->AddComponent<ScoringModifier>();
    auto second = GameObject::Create("B")->AddComponent<ScoringModifier>();
    first->score = 20;
    second->score = 30;
    empty->AttachContent(first.Get());
    empty->AttachContent(second.Get());
    // With no cover, block or chip in the way, both modifiers are hit and their scores are added:
    // 20 + 30 = 50. The one attached first counts as the current content.
    EXPECT_EQ(empty->Hit(HitReason::Explosion, false), 50);
    EXPECT_EQ(empty->CurrentContent(), first.Get());
}

TEST_F(Slots, HitAndScoreShowsOnlyPositiveScoresAndNothingWhilePreparing) {
    registry->EffectManager->ShowPoints = true;
    auto scoreTemplate = GameObject::Create("Score")->AddComponent<game::ScoreEffect>();
    // The score effect is emitted from the pool, so its template is registered there before the
    // manager is told to use it.
    pool->Items.push_back({scoreTemplate, ""});
    pool->RefreshContents();
    registry->EffectManager->ScoreEffect = scoreTemplate;
    auto modifier = GameObject::Create("Scoring")->AddComponent<ScoringModifier>();
    modifier->score = 120;
    SlotAt(4, 4)->AttachContent(modifier.Get());

    SlotAt(4, 4)->HitAndScore(HitReason::Explosion, false);  // no session: preparing
    // Without a session the modifier is not hit at all, so this is more than a score left undrawn.
    EXPECT_EQ(modifier->hits, 0);
    StartSession(true);
    SlotAt(4, 4)->HitAndScore(HitReason::Explosion, false);
    auto* shown = Live().Find<game::ScoreEffect>();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->LabelText, "120");
    // Removed so that the search at the end can find nothing but an effect made by the zero hit.
    shown->Kill();
    modifier->score = 0;
    SlotAt(4, 4)->HitAndScore(HitReason::Explosion, false);
    EXPECT_EQ(Live().Find<game::ScoreEffect>(), nullptr);
}

TEST_F(Slots, GravityIsDecidedByCoverThenBlockThenLocks) {
    Slot* slot = SlotAt(0, 0);
    EXPECT_TRUE(slot->Gravity());
    // A lock needs a reason and a locker; here the cell serves as its own locker.
    slot->LockGravity(LockReason::Swapping, slot);
    EXPECT_FALSE(slot->Gravity());
    EXPECT_TRUE(slot->IsWaitingForUnlock());

    auto* box = BlockAt(0, 0);
    // With a block in the cell its canFall decides alone, although the lock taken above is still
    // held.
    box->canFall = true;
    EXPECT_TRUE(slot->Gravity());  // locks are ignored under a block
    box->canFall = false;
    EXPECT_FALSE(slot->Gravity());
    // The lock is still there, but the cell does not count as waiting: the block holds it, and an
    // unlock would change nothing.
    EXPECT_FALSE(slot->IsWaitingForUnlock());
    box->canFall = true;
    // A dying block stops gravity even with canFall set, so nothing starts to fall while the block
    // is on its way out.
    box->StartDestroyingExternally(HitReason::Matching);
    EXPECT_FALSE(slot->Gravity());

    Slot* covered = SlotAt(1, 0);
    CoverAt(1, 0);
    EXPECT_FALSE(covered->Gravity());
}

TEST_F(Slots, LocksCountEachLockerAndAnUnheldReasonIsLogged) {
    platform::LogCapture log;
    Slot* slot = SlotAt(0, 0);
    slot->LockGravity(LockReason::Matching, slot);
    // A second lock with the same reason and locker is logged as an error but still counted. It
    // takes two unlocks to free the cell: after the first it is still locked, after the second it
    // is free.
    slot->LockGravity(LockReason::Matching, slot);
    EXPECT_TRUE(log.Contains(platform::LogType::Error, "DUPLICATED LOCK Matching:Slot"));
    EXPECT_TRUE(slot->IsGravityLockedBy(LockReason::Matching));
    EXPECT_FALSE(slot->IsGravityLockedNotBy(LockReason::Matching));
    slot->UnlockGravity(LockReason::Matching, slot);
    EXPECT_TRUE(slot->IsGravityLocked());
    slot->UnlockGravity(LockReason::Matching, slot);
    EXPECT_FALSE(slot->IsGravityLocked());
    // Releasing a reason that is not held is logged and leaves the cell unlocked, so the count
    // does not go below zero.
    slot->UnlockGravity(LockReason::Explosion, slot);
    EXPECT_TRUE(log.Contains(platform::LogType::Error, "WTF NO REASON!!"));
}

// A pooled copy handed out again while its last use still holds a lock (a bomb whose last
// explosion runs on) locks anew without a duplicate; a second lock in one use still logs.
TEST_F(Slots, AReusedCopyLocksAnewBesideItsLastUsesLock) {
    platform::LogCapture log;
    Slot* slot = SlotAt(0, 0);
    SampleChip* chip = ChipAt(3, 3);
    slot->LockGravity(LockReason::Explosion, chip);
    // The chip goes back to the pool, but the lock it placed stays with the cell.
    chip->Kill();
    SampleChip* again = ChipAt(4, 4);
    ASSERT_EQ(again, chip) << "the pool hands the same copy out again";
    slot->LockGravity(LockReason::Explosion, again);
    EXPECT_FALSE(log.Contains(platform::LogType::Error, "DUPLICATED LOCK")) << log.Dump();
    slot->LockGravity(LockReason::Explosion, again);
    EXPECT_TRUE(log.Contains(platform::LogType::Error, "DUPLICATED LOCK Explosion"));
    // Three locks are held by now: one from the first use and two from the second. The reason is
    // checked before each release, so it has to last until the third; releases made by the new use
    // also work off the lock of the old one.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(slot->IsGravityLockedBy(LockReason::Explosion));
        slot->UnlockGravity(LockReason::Explosion, again);
    }
    EXPECT_FALSE(slot->IsGravityLocked());
}

TEST_F(Slots, CellsWaitingForAnUnlockAreQueuedOnceTheyNoLongerWait) {
    auto* session = StartSession(true);
    Slot* locked = SlotAt(0, 0);
    Slot* free = SlotAt(0, 1);
    Slot* stillLocked = SlotAt(0, 2);
    stillLocked->LockGravity(LockReason::Matching, stillLocked);
    locked->AddWAitingForUnlock(free);
    locked->AddWAitingForUnlock(stillLocked);
    // Of the two waiting cells, (0, 1) has no lock and is queued, while (0, 2) still holds its own
    // and stays behind.
    locked->TryFillWaitingForUnlock();
    ASSERT_EQ(session->Falling->SlotsToFill.size(), 1u);
    EXPECT_EQ(session->Falling->SlotsToFill[0].Get(), free);
    // Calling again adds nothing: the cell already queued has left the waiting list, and the other
    // is still locked.
    locked->TryFillWaitingForUnlock();
    EXPECT_EQ(session->Falling->SlotsToFill.size(), 1u);
}

TEST_F(Slots, ColourComesFromTheFirstColouredLayer) {
    Slot* slot = SlotAt(0, 0);
    EXPECT_EQ(slot->Color(), ItemColor::Unknown);
    auto* chip = ChipAt(0, 0);
    chip->color = ItemColor::Green;
    EXPECT_EQ(slot->Color(), ItemColor::Green);
    // The block lies above the chip but has no colour, so the search goes on down and finds Green.
    BlockAt(0, 0);  // a block without colour
    EXPECT_EQ(slot->Color(), ItemColor::Green);
    ModifierAt(1, 0);
    EXPECT_EQ(SlotAt(1, 0)->Color(), ItemColor::Unknown);
}

TEST_F(Slots, RepaintTakesOnlyRealColoursAndStopsAtAColourlessBlock) {
    Slot* slot = SlotAt(0, 0);
    auto* chip = ChipAt(0, 0);
    for (ItemColor ignored : {ItemColor::Universal, ItemColor::Uncolored, ItemColor::Unknown}) {
        slot->Repaint(ignored);
        EXPECT_EQ(chip->color, ItemColor::Red);
    }
    slot->Repaint(ItemColor::Blue);
    EXPECT_EQ(chip->color, ItemColor::Blue);
    BlockAt(0, 0);
    // Repaint does not look past the block as Color does: a colourless block ends it, and the chip
    // below keeps Blue.
    slot->Repaint(ItemColor::Yellow);
    EXPECT_EQ(chip->color, ItemColor::Blue);
}

TEST_F(Slots, ABlockHoldingTheChipHangsUnderTheChip) {
    auto* chip = ChipAt(0, 0);
    auto* holder = Make<SampleBlock>(game::samples::BlockName, "jar");
    // Set before Setup, because Setup is where the block picks its parent: the chip if the cell
    // holds one, otherwise the cell itself, as the second block shows.
    holder->containsChip = true;
    holder->Setup(SlotAt(0, 0), {1, 1});
    EXPECT_EQ(holder->transform()->parent(), chip->transform());
    EXPECT_FALSE(holder->HasOwnColor());
    auto* alone = Make<SampleBlock>(game::samples::BlockName, "jar");
    alone->containsChip = true;
    alone->Setup(SlotAt(1, 0), {1, 1});
    EXPECT_EQ(alone->transform()->parent(), SlotAt(1, 0)->transform());
}

TEST_F(Slots, AMultiCellBlockSpreadsAndItsDetachFreesEveryCell) {
    auto* session = StartSession(true);
    // The given cell is the upper left one, and the block reaches right and down from it: columns
    // 3 and 4, rows 4 and 3. All four cells name the block, while the block names (3, 4) as its
    // own.
    auto* box = BlockAt(3, 4, {2, 2});
    auto* chip = ChipAt(4, 3);
    box->canFall = true;
    for (Vector2Int c : {Vector2Int{3, 4}, Vector2Int{3, 3}, Vector2Int{4, 4}, Vector2Int{4, 3}})
        EXPECT_EQ(Manager().GetSlot(c)->Block(), box);
    EXPECT_EQ(box->Slot(), SlotAt(3, 4));
    EXPECT_TRUE(SlotAt(3, 3)->HasContentOfNonUnitSize());

    // Emptied so that the count at the end holds just the cells freed by the detach.
    session->Falling->SlotsToFill.clear();
    SlotAt(3, 4)->DetachContent(static_cast<game::ABlock*>(box));
    for (Vector2Int c : {Vector2Int{3, 4}, Vector2Int{3, 3}, Vector2Int{4, 4}, Vector2Int{4, 3}})
        EXPECT_EQ(Manager().GetSlot(c)->Block(), nullptr);
    EXPECT_EQ(box->Slot(), nullptr);
    // One of the four freed cells still has a chip, and that chip starts to fall. The other three
    // are empty and go to the fill list, which explains the count of 3.
    EXPECT_TRUE(chip->Mover().IsFalling());
    EXPECT_EQ(session->Falling->SlotsToFill.size(), 3u);
}

TEST_F(Slots, DetachingAUnitBlockFromAnotherCellClearsOnlyThatReference) {
    auto* box = BlockAt(0, 0);
    // This writes a second reference without moving the block, so two cells now name a block of
    // unit size.
    SlotAt(1, 0)->SetBlockPart(box);
    // Detaching from the second cell clears that cell's reference and the block's own link. The
    // cell at (0, 0) is not visited and goes on naming the block, unlike with a larger block,
    // where the whole area is freed.
    SlotAt(1, 0)->DetachContent(static_cast<game::ABlock*>(box));
    EXPECT_EQ(SlotAt(1, 0)->Block(), nullptr);
    EXPECT_EQ(SlotAt(0, 0)->Block(), box);
    EXPECT_EQ(box->Slot(), nullptr);
}

TEST_F(Slots, RectangularPositionsRunByColumnFromTheTopDown) {
    // A positive size reaches right and down from the start: from (2, 5) with {2, 3} come columns
    // 2 and 3, rows 5 to 3.
    EXPECT_EQ(Slot::GetRectangularPositions({2, 5}, {2, 3}),
              (std::vector<Vector2Int>{{2, 5}, {2, 4}, {2, 3}, {3, 5}, {3, 4}, {3, 3}}));
    // A negative size reaches left and up instead, here to columns 1 and 2 and rows 6 and 5. The
    // order is still left column first and top down, so the start cell (2, 5) comes last and must
    // not be looked for at the front.
    EXPECT_EQ(Slot::GetRectangularPositions({2, 5}, {-2, -2}),
              (std::vector<Vector2Int>{{1, 6}, {1, 5}, {2, 6}, {2, 5}}));
}

TEST_F(Slots, PressGoesToTheTopmostContentOnce) {
    Slot* slot = SlotAt(0, 0);
    auto* chip = ChipAt(0, 0);
    slot->OnPress();
    // Pressing twice leaves one press: the clip is still "Press", and a single release ends it.
    slot->OnPress();
    EXPECT_TRUE(slot->IsPressed);
    EXPECT_EQ(chip->Animator->CurrentClip(), "Press");
    slot->OnUnpress();
    EXPECT_EQ(chip->Animator->CurrentClip(), "Unpress");
    EXPECT_FALSE(slot->IsPressed);
}

TEST_F(Slots, InteractivityFollowsTheTutorialFlags) {
    Slot* slot = SlotAt(2, 2);
    EXPECT_TRUE(Slot::IsInteractive(slot));
    game::Dialogue::set_InteractiveGUI(true);
    EXPECT_FALSE(Slot::IsInteractive(slot));
    // While the interactive GUI flag holds the field back, a list of cells lets those on it
    // through: (2, 2) responds and (1, 1) does not.
    Slot::interactive() = std::vector<Vector2Int>{{2, 2}};
    EXPECT_TRUE(Slot::IsInteractive(slot));
    EXPECT_FALSE(Slot::IsInteractive(SlotAt(1, 1)));
    // With the flag still on, an empty list lets no cell through.
    Slot::interactive() = std::vector<Vector2Int>{};
    EXPECT_FALSE(Slot::IsInteractive(slot));
    // The list is static and the cells share it, so it is dropped and the GUI flag lowered before
    // the falling tutorial is tried. What holds the cell back in the last check is that flag
    // alone.
    Slot::interactive().reset();
    game::Dialogue::set_InteractiveGUI(false);
    game::Dialogue::set_IsFallingTutorial(true);
    EXPECT_FALSE(Slot::IsInteractive(slot));
}

TEST_F(Slots, SwitchingACellOffKeepsItsOwnLinksAndCutsTheNeighbours) {
    Slot* middle = SlotAt(2, 2);
    auto* chip = ChipAt(2, 2);
    // Switching off works on the neighbours' side: (1, 2) loses its link to the right and (3, 3)
    // its diagonal one, so paths no longer lead into this cell. Its own links stay, and its chip
    // is hidden but kept.
    middle->ChangeActive(false, false);
    EXPECT_FALSE(middle->IsActiveSlot);
    EXPECT_FALSE(Manager().HasActiveSlot({2, 2}));
    EXPECT_FALSE(chip->gameObject()->activeSelf());
    EXPECT_EQ((*middle)[game::Side::Left], SlotAt(1, 2));
    EXPECT_EQ((*SlotAt(1, 2))[game::Side::Right], nullptr);
    EXPECT_EQ((*SlotAt(3, 3))[game::Side::BottomLeft], nullptr);
    // Switching on again restores the neighbour's link and shows the same chip, so the change can
    // be undone without setting the cell up anew.
    middle->ChangeActive(true, false);
    EXPECT_EQ((*SlotAt(1, 2))[game::Side::Right], middle);
    EXPECT_TRUE(chip->gameObject()->activeSelf());
}

TEST_F(Slots, AKilledSlotForgetsItsContentsButKeepsItsPlace) {
    Slot* slot = SlotAt(0, 0);
    ChipAt(0, 0);
    slot->LockGravity(LockReason::Matching, slot);
    // Given a value other than Null so that the reset by Kill can be seen.
    slot->FallPath->LastOutSide = game::Side::Left;
    // Kill clears what belongs to the last use: chip, locks, active flag and the last way out of
    // the fall path. The coordinate stays, so the cell can still be placed on the field.
    slot->Kill();
    EXPECT_EQ(slot->Chip(), nullptr);
    EXPECT_FALSE(slot->IsGravityLocked());
    EXPECT_FALSE(slot->IsActiveSlot);
    EXPECT_EQ(slot->Coord(), (Vector2Int{0, 0}));
    EXPECT_EQ(slot->FallPath->LastOutSide, game::Side::Null);
}

}  // namespace
