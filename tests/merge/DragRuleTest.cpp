// The merge rule's touch handling and merging on a 5 x 5 board whose slot (x, y) sits at world
// (x, y): press, drag past the threshold, the magnet, drops, merges and move durations.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "merge/rule/MergeContentMover.h"
#include "platform/ui/EventSystem.h"
#include "tests/merge/MergeFixture.h"

namespace merge_test {
namespace {

using game::AMergeContent;
using game::MergeContentMover;
using game::Project;
using game::Slot;
using platform::Vector2;

// The hub events of a drag, in order.
class DragRecorder {
public:
    // The delegates capture this, so the destructor must take off each one added here, or the hub
    // would call into a dead recorder. They are members because -= needs the same delegates again.
    DragRecorder() {
        Project::OnDragStart() += dragStart;
        Project::OnDragEnd() += dragEnd;
        Project::ContentMerged() += merged;
        Project::ActionSucceed() += succeeded;
        Project::ContentMoved() += moved;
        Project::OnContentDragged() += dragged;
    }
    ~DragRecorder() {
        Project::OnDragStart() -= dragStart;
        Project::OnDragEnd() -= dragEnd;
        Project::ContentMerged() -= merged;
        Project::ActionSucceed() -= succeeded;
        Project::ContentMoved() -= moved;
        Project::OnContentDragged() -= dragged;
    }
    std::vector<std::string> events;
    game::ASlotContent* lastMerged = nullptr;

private:
    platform::Delegate<void(game::ABlock*)> dragStart = [this](game::ABlock*) { events.push_back("dragStart"); };
    // The item is null when the drag ended in a merge or was broken off, and set when the item was
    // dropped into a slot.
    platform::Delegate<void(game::ABlock*)> dragEnd = [this](game::ABlock* item) {
        events.push_back(item ? "dragEnd:item" : "dragEnd:none");
    };
    platform::Delegate<void(game::ASlotContent*)> merged = [this](game::ASlotContent* item) {
        lastMerged = item;
        events.push_back("merged");
    };
    platform::Delegate<void(game::UserAction)> succeeded = [this](game::UserAction action) {
        events.push_back("action:" + platform::EnumInfo<game::UserAction>::ToString(action));
    };
    platform::Delegate<void(game::ABlock*)> moved = [this](game::ABlock*) { events.push_back("moved"); };
    platform::Delegate<void(game::ASlotContent*, Slot*, Slot*)> dragged = [this](game::ASlotContent*, Slot*, Slot*) {
        events.push_back("dragged");
    };
};

class DragRule : public MergeBoard {
protected:
    void SetUp() override {
        MergeBoard::SetUp();
        // With these positions a touch point reads as slot coordinates: (2.45, 2.3) lies over slot
        // (2, 2).
        for (Slot* slot : Manager().GetAll())
            slot->transform()->set_position({static_cast<float>(slot->X()), static_cast<float>(slot->Y()), 0});
        rule = StartMergeSession();
        rule->Initialize();
    }

    // The flags alone tell the frames apart: Press sets the first two, Move just the second,
    // Release just the one after the point. Release passes (0, 0), so a drop has to go by where
    // the last Move led, not by the release point.
    void Press(Vector2 p) { rule->Control(true, true, {}, p, false, 0); }
    void Move(Vector2 p) { rule->Control(false, true, {}, p, false, 0); }
    void Release() { rule->Control(false, false, {}, {0, 0}, true, 0); }
    // The path must hold at least one point, as front() is read unchecked. The first point is the
    // press and each later one a move.
    void Drag(std::vector<Vector2> path) {
        Press(path.front());
        for (size_t i = 1; i < path.size(); ++i) Move(path[i]);
        Release();
    }
    void Settle() { StepFixed(120); }
    // An empty result name leaves Result unset, which makes an entry without a result. The entry
    // refers to prefabs, so nothing is placed on the board.
    void AddMerge(std::string_view a, std::string_view b, std::string_view result) {
        game::MergeData entry;
        entry.First = pool->GetPrefab<AMergeContent>(a);
        entry.Second = pool->GetPrefab<AMergeContent>(b);
        if (!result.empty()) entry.Result = pool->GetPrefab<AMergeContent>(result);
        rule->Merges.push_back(entry);
    }
    // Null for an empty slot as well as for a block of another type.
    AMergeContent* BlockAtSlot(int x, int y) { return dynamic_cast<AMergeContent*>(SlotAt(x, y)->Block()); }

    game::MergeDragRule* rule = nullptr;
};

TEST_F(DragRule, ScriptedDragMergesTwoEqualItemsIntoTheNextGrade) {
    ItemAt(game::samples::BerryName, 1, 1, 1);
    AMergeContent* target = ItemAt(game::samples::BerryName, 3, 1, 1);
    DragRecorder hub;

    // The first move is 0.6 from the press, past the threshold of 0.4, and starts the drag. The
    // last point lies over slot (3, 1), near its middle.
    Drag({{1, 1}, {1.6f, 1}, {2.5f, 1}, {3.1f, 1.1f}});
    Settle();

    // The drag ends without an item because the dragged Berry was used up by the merge. The target
    // survives, raised to grade 2, and is the one announced as merged.
    EXPECT_EQ(hub.events, (std::vector<std::string>{"dragStart", "action:Merge", "merged", "dragEnd:none"}));
    EXPECT_EQ(hub.lastMerged, target);
    EXPECT_EQ(BlockAtSlot(3, 1), target);
    EXPECT_EQ(target->Layer(), 2);
    EXPECT_EQ(SlotAt(1, 1)->Block(), nullptr);
    EXPECT_EQ(rule->SuccessActionsCount, 1);
    EXPECT_EQ(rule->Tap().SelectedSlot(), SlotAt(3, 1));
    EXPECT_TRUE(rule->Tap().IsFrameShown());
    EXPECT_EQ(rule->DraggingItem(), nullptr);
}

// Exactly 0.4 is still a tap, and 0.41 is a drag.
TEST_F(DragRule, DragThresholdIsStrict) {
    struct Case {
        float distance;
        bool drags;
    };
    for (Case c : {Case{0.0f, false}, Case{0.3f, false}, Case{0.4f, false}, Case{0.41f, true}}) {
        SCOPED_TRACE(c.distance);
        // From the origin, so that the distance is exact in single precision.
        AMergeContent* item = ItemAt(game::samples::ShellName, 0, 0, 1);
        // A new recorder for each case, so that the first event belongs to this touch.
        DragRecorder hub;
        Press({0, 0});
        Move({0, c.distance});
        EXPECT_EQ(rule->DraggingItem() == item, c.drags);
        Release();
        Settle();
        // Either way the item ends in its own slot: a tap selects it, a short drag drops it back.
        EXPECT_EQ(BlockAtSlot(0, 0), item);
        // Reading front() relies on a tap reporting some event too, just not "dragStart" first.
        EXPECT_EQ(hub.events.front() == "dragStart", c.drags);
        if (!c.drags) {
            EXPECT_EQ(rule->Tap().SelectedSlot(), SlotAt(0, 0));
        }
        // Empties (0, 0), where the next case places its own item.
        item->DestroyImmediately(game::HitReason::Merge);
    }
}

// The point (2.45, 2.3) is about 0.63 from the partner at (3, 2) and 0.83 from the one at (2, 3),
// so the right one wins. The second point is the mirror image, and the upper one wins.
TEST_F(DragRule, MagnetPicksThePartnerNearerToTheFinger) {
    struct Case {
        Vector2 point;
        int targetX, targetY;
    };
    // Both partners lie within 0.9 of the finger over the empty slot (2, 2).
    for (Case c : {Case{{2.45f, 2.3f}, 3, 2}, Case{{2.3f, 2.45f}, 2, 3}}) {
        AMergeContent* dragged = ItemAt(game::samples::BerryName, 0, 0, 1);
        AMergeContent* right = ItemAt(game::samples::BerryName, 3, 2, 1);
        AMergeContent* up = ItemAt(game::samples::BerryName, 2, 3, 1);
        Press({0, 0});
        // Starts the drag, being about 1.41 from the press, before the finger goes to the point
        // under test.
        Move({1, 1});
        Move(c.point);
        // The slot under the finger and the slot chosen for the merge are kept apart: here the
        // first is the empty (2, 2) and the second a partner's slot. The release follows the
        // second, so (2, 2) stays empty.
        ASSERT_EQ(rule->SlotUnder.Get(), SlotAt(2, 2));
        EXPECT_EQ(rule->Animator().MergeSlot.Get(), SlotAt(c.targetX, c.targetY));
        Release();
        Settle();
        EXPECT_EQ(BlockAtSlot(c.targetX, c.targetY)->Layer(), 2);
        EXPECT_EQ(SlotAt(2, 2)->Block(), nullptr);
        // Both partners are still on the board, one of them now of grade 2, and the next case
        // needs their slots. The dragged item is left out because the merge has used it up.
        for (AMergeContent* item : {right, up})
            if (item->Slot()) item->DestroyImmediately(game::HitReason::Merge);
        (void)dragged;
    }
}

TEST_F(DragRule, BeyondTheMagnetTheDropLandsInTheEmptySlot) {
    AMergeContent* dragged = ItemAt(game::samples::BerryName, 0, 0, 1);
    AMergeContent* partner = ItemAt(game::samples::BerryName, 3, 2, 1);
    DragRecorder hub;
    Press({0, 0});
    Move({1, 1});
    Move({2, 2});  // 1 unit from the partner
    // The partner is 1 unit away, outside the magnet's 0.9, so no merge is on offer and the
    // release falls back to the slot under the finger.
    EXPECT_EQ(rule->Animator().MergeSlot.Get(), nullptr);
    Release();
    Settle();
    EXPECT_EQ(BlockAtSlot(2, 2), dragged);
    EXPECT_EQ(partner->Layer(), 1);
    // The drag ends after the flight has begun, and then the flight: ContentMoved for each.
    EXPECT_EQ(hub.events, (std::vector<std::string>{"dragStart", "dragged", "dragEnd:item", "moved", "moved"}));
    // A local position: the slot itself is at world x 2, so 0 means that the item has come to rest
    // at the middle of its slot.
    EXPECT_FLOAT_EQ(dragged->transform()->localPosition().x, 0.0f);
}

// The entry names Berry first and Shell second, and the two passes swap which of them lies under
// the other. The grades are 3 and 1, so a merge by such an entry needs no equal grades, and the
// Jam starts at 1 whatever they were.
TEST_F(DragRule, CrossMergeMatchesInEitherOrderAndStartsTheResultAtGradeOne) {
    AddMerge(game::samples::BerryName, game::samples::ShellName, game::samples::JamName);
    for (bool berryUnder : {true, false}) {
        SCOPED_TRACE(berryUnder);
        AMergeContent* berry = ItemAt(game::samples::BerryName, 1, 1, 3);
        AMergeContent* shell = ItemAt(game::samples::ShellName, 2, 1, 1);
        AMergeContent* under = berryUnder ? berry : shell;
        AMergeContent* dropped = berryUnder ? shell : berry;
        // Read before the merge, because the item under the drop is replaced by the result. The
        // items lie at x 1 and 2, so 3 - x is the other slot.
        const int x = under->Slot()->X();
        ASSERT_TRUE(rule->TryMerge(under, dropped));
        AMergeContent* result = BlockAtSlot(x, 1);
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->name(), game::samples::JamName);
        EXPECT_EQ(result->Layer(), 1);
        EXPECT_EQ(SlotAt(3 - x, 1)->Block(), nullptr);
        result->DestroyImmediately(game::HitReason::Merge);
    }
}

TEST_F(DragRule, WhichPairsMerge) {
    // The self entry pairs Berry with Berry; selfEntryHasResult counts only when addSelfEntry is
    // set.
    struct Case {
        const char* what;
        int firstGrade, secondGrade;
        bool addSelfEntry, selfEntryHasResult;
        bool merges;
    };
    const Case cases[] = {
        {"equal grades below the top", 2, 2, false, false, true},
        {"different grades of one template", 1, 2, true, true, false},
        {"top grade without an entry", 3, 3, false, false, false},
        {"top grade with an entry naming a result", 3, 3, true, true, true},
        // An entry without a result is an ordinary merge, which would raise past the top grade.
        {"top grade with an entry without result", 3, 3, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An entry left from the second row would let the third row merge, which expects no entry
        // at all.
        rule->Merges.clear();
        if (c.addSelfEntry)
            AddMerge(game::samples::BerryName, game::samples::BerryName, c.selfEntryHasResult ? game::samples::JamName : "");
        AMergeContent* a = ItemAt(game::samples::BerryName, 0, 4, c.firstGrade);
        AMergeContent* b = ItemAt(game::samples::BerryName, 1, 4, c.secondGrade);
        // Asked before TryMerge, which changes the board when it succeeds. Both must give the same
        // answer.
        EXPECT_EQ(rule->IsMerge(a, b), c.merges);
        EXPECT_EQ(rule->TryMerge(a, b), c.merges);
        if (c.merges) {
            // No merge may leave an item above its last grade: two Berries of grade 2 may reach 3,
            // the top, and no further.
            EXPECT_LE(BlockAtSlot(0, 4)->Layer(), BlockAtSlot(0, 4)->GetLayerCount());
        }
        // After a merge one of the two slots is empty, hence the check for null.
        for (int x : {0, 1})
            if (auto* item = BlockAtSlot(x, 4)) item->DestroyImmediately(game::HitReason::Merge);
    }
}

TEST_F(DragRule, TwoLockedItemsDoNotMergeButAFreeOneMergesOntoALockedOne) {
    AMergeContent* lockedA = ItemAt(game::samples::BerryName, 1, 3, 1);
    AMergeContent* lockedB = ItemAt(game::samples::BerryName, 2, 3, 1);
    AMergeContent* free = ItemAt(game::samples::BerryName, 3, 3, 1);
    CoverOver(1, 3, 1);
    CoverOver(2, 3, 1);
    ASSERT_TRUE(lockedA->IsLocked());
    ASSERT_TRUE(lockedB->IsLocked());
    EXPECT_FALSE(rule->IsMerge(lockedA, lockedB));
    // The locked item comes first, as the one lying in the slot, and the free one second, as the
    // one dropped, the same order as in TryMerge.
    EXPECT_TRUE(rule->IsMerge(lockedB, free));
}

TEST_F(DragRule, AShadowUnderTheTouchIgnoresTheWholeFrameEvenItsEnd) {
    AMergeContent* item = ItemAt(game::samples::ShellName, 0, 0, 1);
    platform::RaycastResult shadow;
    // Nothing but the object's name marks this hit as a shadow.
    shadow.gameObject = platform::GameObject::Create("Shadow");
    DragRecorder hub;
    Press({0, 0});
    Move({1, 1});
    ASSERT_EQ(rule->DraggingItem(), item);
    // The release is ignored together with its frame, so the item is still being dragged
    // afterwards.
    rule->Control(false, false, {shadow}, {0, 0}, true, 0);
    EXPECT_EQ(rule->DraggingItem(), item);
    // The next touch breaks the dangling drag: the item flies home.
    Press({3, 3});
    Release();
    Settle();
    EXPECT_EQ(BlockAtSlot(0, 0), item);
    EXPECT_EQ(hub.events.front(), "dragStart");
    // The new press ends the old drag, once and without an item, and the tap on the empty slot
    // adds no second such event.
    EXPECT_EQ(std::count(hub.events.begin(), hub.events.end(), "dragEnd:none"), 1);
}

// Up to a distance of 10 the expected times fit d * (10 - d) / 40: 1 * 9 / 40, then 5 * 5 / 40 = 5
// / 8, and 0 at 10. A flight of exactly 10 therefore takes no time, and a longer one may take less
// than a shorter one. At 12 the product would be negative, and the expected time is 12 / 20
// instead.
TEST(MoveIntoDuration, FromDistanceAtSpeedTwo) {
    struct Case {
        float distance, seconds;
    };
    for (Case c : {Case{0, 0}, Case{1, 9.0f / 40}, Case{5, 5.0f / 8}, Case{10, 0}, Case{12, 12.0f / 20}}) {
        SCOPED_TRACE(c.distance);
        EXPECT_FLOAT_EQ(MergeContentMover::DurationFor(c.distance, 2), c.seconds);
    }
}

TEST_F(DragRule, MoveReasonsAreHeldOnceAndAKilledFlightReportsNothing) {
    AMergeContent* item = ItemAt(game::samples::ShellName, 0, 0, 1);
    MergeContentMover& mover = *item->Mover();
    // The same reason is started twice and ended once, and the mover must be at rest: reasons are
    // held as a set, not counted.
    mover.StartMove(game::MoveReason::Drag);
    mover.StartMove(game::MoveReason::Drag);
    mover.EndMove(game::MoveReason::Drag);
    EXPECT_FALSE(mover.IsMoving());

    // Made after the calls above, so that it records the flight alone.
    DragRecorder hub;
    SlotAt(0, 0)->DetachContent(static_cast<game::ABlock*>(item));
    item->transform()->set_position({3, 3, 0});
    mover.MoveInto(SlotAt(4, 4), 2, nullptr, nullptr, -1, nullptr);
    // The target slot holds the item from the start of the flight, not from the landing.
    EXPECT_EQ(SlotAt(4, 4)->Block(), item);
    EXPECT_TRUE(mover.IsMoving());
    // Stops the flight halfway. Settle then gives a forgotten completion the time to show up as a
    // "moved" event.
    mover.OnKill();
    Settle();
    EXPECT_FALSE(mover.IsMoving());
    EXPECT_TRUE(hub.events.empty());
}

}  // namespace
}  // namespace merge_test
