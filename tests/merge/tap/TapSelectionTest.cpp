// The merge board's selection: taps, the frame and its events, removals, the tutorial finger,
// and the coin counter's bounce.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/session/CoinsCounter.h"
#include "merge_ui/DialogueFinger.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"
#include "tests/merge/tap/SpawnFixture.h"

namespace merge_test {
namespace {

using game::Project;
using game::Slot;

// The selection's hub events, in order: "select:x,y", "select:none", "tap:x,y<x,y", "press:x,y",
// "spawned".
class SelectionRecorder {
public:
    // Subscribes at once, so a test creates the recorder after the setup and taps whose events it
    // does not want in the list.
    SelectionRecorder() {
        Project::OnSlotSelection() += selection;
        Project::OnTap() += tap;
        Project::OnSlotPress() += press;
        Project::ContentSpawned() += spawned;
    }
    // The delegates capture this object, so they must leave the hub before it dies. They are
    // members so that the ones removed are the very ones added.
    ~SelectionRecorder() {
        Project::OnSlotSelection() -= selection;
        Project::OnTap() -= tap;
        Project::OnSlotPress() -= press;
        Project::ContentSpawned() -= spawned;
    }
    std::vector<std::string> events;

private:
    // A null slot is a normal argument: it stands for a cleared selection, no earlier selection,
    // or a tap off the board.
    static std::string Name(Slot* slot) {
        return slot ? std::to_string(slot->X()) + "," + std::to_string(slot->Y()) : std::string("none");
    }
    platform::Delegate<void(Slot*)> selection = [this](Slot* s) { events.push_back("select:" + Name(s)); };
    // The second slot is the one selected before the tap, so "tap:4,4<0,0" is a tap on (4, 4)
    // while (0, 0) was selected.
    platform::Delegate<void(Slot*, Slot*)> tap = [this](Slot* pressed, Slot* before) {
        events.push_back("tap:" + Name(pressed) + "<" + Name(before));
    };
    platform::Delegate<void(Slot*)> press = [this](Slot* s) { events.push_back("press:" + Name(s)); };
    platform::Delegate<void(game::ASlotContent*, game::ABlock*, game::SpawnSource, int32_t)> spawned =
        [this](game::ASlotContent*, game::ABlock*, game::SpawnSource, int32_t) { events.push_back("spawned"); };
};

using TapSelection = SpawnBoard;

TEST_F(TapSelection, FirstTapSelectsSecondSpawnsAnotherItemTakesTheSelectionAndAnEmptySlotClearsIt) {
    SpawnerAt(0, 0);
    ItemAt(game::samples::BerryName, 4, 4, 1);
    SelectionRecorder hub;

    Tap(0, 0);
    EXPECT_EQ(rule->Tap().SelectedSlot(), SlotAt(0, 0));
    EXPECT_TRUE(rule->Tap().IsFrameShown());
    // Any time later, while it stays selected.
    runtime->StepSeconds(5);
    // The spawner is already selected, so this tap drops a shell instead, and the selection stays
    // on the spawner.
    Tap(0, 0);
    EXPECT_EQ(CountOf(game::samples::ShellName), 1);
    EXPECT_EQ(rule->Tap().SelectedSlot(), SlotAt(0, 0));

    Tap(4, 4);
    EXPECT_EQ(rule->Tap().SelectedSlot(), SlotAt(4, 4));
    EXPECT_FALSE(SlotAt(0, 0)->View->_selection);

    Tap(3, 3);
    EXPECT_EQ(rule->Tap().SelectedSlot(), nullptr);
    EXPECT_FALSE(SlotAt(4, 4)->View->_selection);

    // The tap is reported before the selection changes. Tapping the selected spawner adds
    // "spawned" and then "press" but no "select". Going from (0, 0) to (4, 4) first reports
    // "select:none" and then the new slot.
    EXPECT_EQ(hub.events, (std::vector<std::string>{"tap:0,0<none", "select:0,0", "tap:0,0<0,0", "spawned",
                                                    "press:0,0", "tap:4,4<0,0", "select:none", "select:4,4",
                                                    "tap:3,3<4,4", "select:none"}));
}

// A null slot is not the same as an empty one: tapping an empty slot clears the selection, while
// null leaves it and its frame alone. The tap event is still raised, with no "select" after it.
TEST_F(TapSelection, ATapOffTheBoardKeepsTheSelection) {
    ItemAt(game::samples::BerryName, 1, 1, 1);
    Tap(1, 1);
    SelectionRecorder hub;
    rule->Tap().UpdateSelection(nullptr);
    EXPECT_EQ(rule->Tap().SelectedSlot(), SlotAt(1, 1));
    EXPECT_TRUE(rule->Tap().IsFrameShown());
    EXPECT_EQ(hub.events, (std::vector<std::string>{"tap:none<1,1"}));
}

// The limit lies between one layer and two: an item under a single layer can still be selected.
TEST_F(TapSelection, AnItemHiddenUnderACoverOfMoreThanOneLayerCannotBeSelected) {
    struct Case {
        int coverLayers;
        bool selectable;
    };
    for (Case c : {Case{0, true}, Case{1, true}, Case{2, false}}) {
        SCOPED_TRACE(c.coverLayers);
        auto* item = ItemAt(game::samples::BerryName, 2, 2, 1);
        game::CoverElement* cover = c.coverLayers ? CoverOver(2, 2, c.coverLayers) : nullptr;
        rule->Tap().Select(SlotAt(2, 2));
        EXPECT_EQ(rule->Tap().SelectedSlot() == SlotAt(2, 2), c.selectable);
        // The cases share slot (2, 2), so the selection, the cover and the item are removed before
        // the next case places its own.
        rule->ClearSelection();
        if (cover) cover->DestroyImmediately(game::HitReason::Merge);
        item->DestroyImmediately(game::HitReason::Merge);
    }
}

// The reason of the removal decides: the slot stays selected after a sale although its item is
// gone, but not after a merge or a collection.
TEST_F(TapSelection, SellingKeepsTheSelectedSlotAndAnyOtherRemovalWithdrawsIt) {
    struct Case {
        game::HitReason reason;
        bool keeps;
    };
    for (Case c : {Case{game::HitReason::Selling, true}, Case{game::HitReason::Merge, false},
                   Case{game::HitReason::Collect, false}}) {
        SCOPED_TRACE(static_cast<int>(c.reason));
        auto* item = ItemAt(game::samples::BerryName, 1, 2, 1);
        // Another item's removal never touches the selection.
        auto* other = ItemAt(game::samples::ShellName, 3, 2, 1);
        rule->ForceSelection(SlotAt(1, 2));
        // The bystander goes first and for the same reason, which shows that the selection checks
        // whose item was removed and not only why.
        other->DestroyImmediately(c.reason);
        EXPECT_EQ(rule->Tap().SelectedSlot(), SlotAt(1, 2));
        item->DestroyImmediately(c.reason);
        EXPECT_EQ(rule->Tap().SelectedSlot() == SlotAt(1, 2), c.keeps);
        // After the sale the slot is still selected, so it is cleared here to give the next case a
        // fresh start.
        rule->ClearSelection();
    }
}

TEST_F(TapSelection, WhileTheFingerEngagesTwoSlotsNoTapSelectsAndTheSelectionIsWithdrawn) {
    ItemAt(game::samples::BerryName, 0, 1, 1);
    ItemAt(game::samples::ShellName, 2, 1, 1);
    Tap(0, 1);
    // Two engaged slots withdraw the selection as soon as the event is raised, without waiting for
    // a tap.
    game::DialogueFinger::EngagedSlotsChanged().Invoke(2);
    EXPECT_EQ(rule->Tap().SelectedSlot(), nullptr);
    EXPECT_FALSE(SlotAt(0, 1)->View->_selection);
    // Created after the withdrawal, so an empty list means that the blocked tap raised none of the
    // recorded events, not even "tap".
    SelectionRecorder hub;
    Tap(2, 1);
    EXPECT_EQ(rule->Tap().SelectedSlot(), nullptr);
    EXPECT_TRUE(hub.events.empty());

    // With one engaged slot taps select again, so the block follows the latest count and is not
    // permanent.
    game::DialogueFinger::EngagedSlotsChanged().Invoke(1);
    Tap(2, 1);
    EXPECT_EQ(rule->Tap().SelectedSlot(), SlotAt(2, 1));
}

// No real drag is made: selecting without the frame effect gives the state of a selected slot
// whose frame is hidden, and the hub event for the same item then plays the end of the move.
TEST_F(TapSelection, ADragHidesTheFrameAndTheEndOfTheMoveShowsItAgain) {
    auto* item = ItemAt(game::samples::BerryName, 1, 1, 1);
    rule->Tap().SelectWithoutFrameEffect(SlotAt(1, 1));
    EXPECT_EQ(rule->Tap().SelectedSlot(), SlotAt(1, 1));
    EXPECT_FALSE(rule->Tap().IsFrameShown());
    Project::ContentMoved().Invoke(item);
    EXPECT_TRUE(rule->Tap().IsFrameShown());
}

TEST_F(TapSelection, KillingTheRuleDropsTheSelectionAndItsListeners) {
    ItemAt(game::samples::BerryName, 1, 1, 1);
    // Counted while the rule is running, so its own listeners are included and the drop after Kill
    // can be measured.
    const int removedListeners = Project::ContentRemoved().Count();
    Tap(1, 1);
    rule->Kill();
    EXPECT_FALSE(SlotAt(1, 1)->View->_selection);
    // The tap selection's listener and the hint's go with the rule.
    EXPECT_EQ(Project::ContentRemoved().Count(), removedListeners - 2);
    // Nothing else in this test listens to the finger, so a count of zero means the rule took its
    // listener away.
    EXPECT_EQ(game::DialogueFinger::EngagedSlotsChanged().Count(), 0);
}

TEST_F(TapSelection, TwoCoinsWithinTheBounceGiveOneBounce) {
    auto counter = platform::GameObject::Create("Coins")->AddComponent<game::CoinsCounter>();
    auto icon = platform::GameObject::Create("Icon")->AddComponent<platform::Image>();
    counter->CoinImage = icon;
    // Starts the first bounce at 0 s. It is under way at 0.1 s, where the icon is larger than
    // normal, and is over by 0.25 s with the scale back at 1.
    counter->PlayBounceEffect();
    runtime->StepSeconds(0.1);
    EXPECT_GT(icon->transform()->localScale().x, 1.0f);
    // Ignored: a second bounce started here would still run at 0.25 s.
    counter->PlayBounceEffect();
    runtime->StepSeconds(0.15);
    EXPECT_FALSE(counter->IsBouncing());
    EXPECT_FLOAT_EQ(icon->transform()->localScale().x, 1.0f);
    // The call is ignored only while a bounce runs; once it has ended, the next coin starts a new
    // one.
    counter->PlayBounceEffect();
    EXPECT_TRUE(counter->IsBouncing());
}

}  // namespace
}  // namespace merge_test
