// Chests on a 5 x 5 merge board: a tap starts the opening, one timed chest opens at a time,
// the timer against the local clock, speed-up prices, freezing while stored, the saved
// "drops", and handing out the set in order until the chest goes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/slots/Slot.h"
#include "content/merge/SampleStorage.h"
#include "merge/contents/Storage.h"
#include "merge/contents/StorageData.h"
#include "merge/contents/SpawnerStatus.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/render/Renderer.h"
#include "tests/merge/chests/ChestFixture.h"

namespace merge_test {
namespace {

using game::AChestSpawner;
using game::AMergeContent;
using game::SlotContent;
namespace samples = game::samples;

class Chests : public ChestBoard {};

// Walks one chest through its states: waiting, opening, open and gone. The first tap only starts
// the timer, taps while opening give nothing, and each tap on the open chest hands out one item.
TEST_F(Chests, ATapStartsTheOpeningAndTheOpenChestHandsOutItsSetInOrderUntilItGoes) {
    AChestSpawner* chest = ChestAt(0, 0, 1);
    ASSERT_TRUE(chest->IsWaiting());
    EXPECT_TRUE(chest->IsMergable());
    EXPECT_FALSE(chest->HasDrops());
    EXPECT_EQ(chest->GetLeftDropCount(), samples::SilverChestDrops);
    EXPECT_FALSE(chest->Parse()->HasParameter(AChestSpawner::DropDataKey));

    ChestRecorder recorder;
    EXPECT_EQ(Tap(chest), nullptr);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"press"}));
    ASSERT_FALSE(chest->IsWaiting());
    EXPECT_FALSE(chest->IsMergable());
    EXPECT_EQ(chest->SecondsToOpen(), samples::SilverChestSeconds);
    EXPECT_EQ(chest->DropRuntimeData()->StartTime, Now());
    // A copy, because handing out items changes the chest's own list while the test still needs
    // the full set in its first order.
    const std::vector<game::ItemData> set = chest->DropRuntimeData()->Drops;
    ASSERT_EQ(static_cast<int>(set.size()), samples::SilverChestDrops);

    // Opening: taps give nothing, and a chest saves no "spawn".
    Wait(samples::SilverChestSeconds - 1);
    // Wait only moves the clock; the chest works out its remaining seconds when UpdateState runs.
    chest->UpdateState();
    EXPECT_NEAR(chest->SecondsToOpen(), 1.0f, 0.01f);
    EXPECT_EQ(Tap(chest), nullptr);
    EXPECT_EQ(chest->GetLeftDropCount(), samples::SilverChestDrops);
    platform::Ref<SlotContent> saved = chest->Parse();
    EXPECT_TRUE(saved->HasParameter(AChestSpawner::DropDataKey));
    EXPECT_FALSE(saved->HasParameter(game::ASpawner::DataKey));

    Wait(2);
    chest->UpdateState();
    EXPECT_EQ(chest->SecondsToOpen(), 0.0f);
    ASSERT_TRUE(chest->HasDrops());
    std::vector<game::ItemData> dropped;
    for (size_t i = 0; i < set.size(); ++i) {
        AMergeContent* item = Tap(chest);
        ASSERT_NE(item, nullptr);
        dropped.emplace_back(item->name(), item->Layer());
        EXPECT_NE(item->Slot(), SlotAt(0, 0));
        // The chest starts to go with the tap that takes its last item, not on a further one.
        EXPECT_EQ(chest->IsDestroying(), i + 1 == set.size());
    }
    EXPECT_EQ(Names(dropped), Names(set));
    // Only the first tap counts as a press. Taps while opening or handing out add no event, and
    // the last item adds "collected".
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"press", "collected"}));
    StepFixed(20);
    EXPECT_EQ(SlotAt(0, 0)->Block(), nullptr);
}

// A chest that is opening blocks the others whether it stands on the board or lies in the
// inventory as saved data.
TEST_F(Chests, OnlyOneTimedChestOpensAtATimeOnTheBoardOrInTheInventory) {
    AChestSpawner* first = ChestAt(0, 0, 1);
    AChestSpawner* second = ChestAt(4, 4, 1);
    Tap(first);
    EXPECT_TRUE(second->IsAnyChestOpening());
    ChestRecorder recorder;
    EXPECT_EQ(Tap(second), nullptr);
    EXPECT_TRUE(second->IsWaiting());
    // A refused tap raises no press event; the player only gets the floating message.
    EXPECT_TRUE(recorder.events.empty());
    EXPECT_EQ(FloatedKeys(), (std::vector<std::string>{"popup_otherchestopening"}));

    // An open chest no longer blocks.
    first->SpeedUp(false);
    EXPECT_FALSE(second->IsAnyChestOpening());

    // A chest stored in the inventory while opening does, until it is taken out again.
    AChestSpawner* third = ChestAt(2, 2, 1);
    Tap(third);
    // Freezing comes before Parse so that the saved data carries the time left. The chest is then
    // removed from the board, so only the inventory copy can do the blocking.
    third->Freeze();
    platform::Ref<game::SlotContent> stored = third->Parse();
    ASSERT_TRUE(stored && AChestSpawner::IsOpening(stored.get()));
    third->DestroyImmediately(game::HitReason::Storing);
    platform::Handle<game::Storage> storage = game::samples::BuildSampleStorage(5, 2, 0, -3);
    game::StorageData inventory;
    inventory.Contents.push_back(stored);
    storage->UpdateData(std::move(inventory));
    EXPECT_TRUE(second->IsAnyChestOpening());
    EXPECT_EQ(Tap(second), nullptr);
    EXPECT_TRUE(second->IsWaiting());
    storage->UpdateData(game::StorageData{});
    Tap(second);
    EXPECT_FALSE(second->IsWaiting());
}

TEST_F(Chests, AGradeWithoutOpeningTimeOpensAsSoonAsItIsReachedAndNeverBlocks) {
    AChestSpawner* chest = ChestAt(0, 0, 1);
    // Another chest is opening at this moment, which shows that a grade without opening time does
    // not wait for its turn.
    Tap(ChestAt(4, 4, 1));
    chest->set_Layer(2);
    // set_Layer and OnChangeLayer belong together, as in the placing helpers. After both, the
    // chest is already open without a tap.
    chest->OnChangeLayer(2);
    ASSERT_FALSE(chest->IsWaiting());
    EXPECT_EQ(chest->SecondsToOpen(), 0.0f);
    EXPECT_FALSE(chest->IsMergable());
    EXPECT_EQ(chest->GetLeftDropCount(), samples::SilverChestOpenDrops);
    EXPECT_NE(Tap(chest), nullptr);
    // Layer objects are indexed from 0, so grade 2 shows entry 1 and hides entry 0.
    EXPECT_TRUE(chest->_layers[1]->activeSelf());
    EXPECT_FALSE(chest->_layers[0]->activeSelf());
}

TEST_F(Chests, TheSpeedUpPriceRoundsTheSecondsLeftUpToWholeGems) {
    struct Case {
        int priceForTime;
        double waited;
        int price;
    };
    // 90 s left at 60 s a gem is 2 gems, 60 s is 1; a container without a price per time
    // cannot be bought off.
    const std::vector<Case> cases = {{60, 0, 2}, {60, 30, 1}, {60, 89.5, 1}, {60, 91, 0}, {0, 0, 0}, {0, 30, 0}};
    // Prices are rounded up: 90 / 60 = 1.5 gives 2 gems, 60 / 60 gives 1, and the last half second
    // still costs 1. After 91 s nothing is left to pay for.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.priceForTime) + " s a gem after " + std::to_string(c.waited) + " s");
        AChestSpawner* chest = ChestAt(0, 0, 1);
        chest->ChestConfig()->_containerData[0].PriceForTime = c.priceForTime;
        // A chest that still waits has no running timer and so no price.
        EXPECT_EQ(chest->SpeedUpPrice(), 0);
        Tap(chest);
        Wait(c.waited);
        chest->UpdateState();
        EXPECT_EQ(chest->SpeedUpPrice(), c.price);
        // Freezing asks for the time left, not the price.
        chest->Freeze();
        // Time is frozen only while some is left: after 91 of 90 s FreezeTime stays 0. The cases
        // with a price of 0 per time still freeze, which shows that the price is not consulted.
        EXPECT_EQ(chest->DropRuntimeData()->FreezeTime > 0, c.waited < samples::SilverChestSeconds);
        // Frees the slot, as the next case places its chest at (0, 0) again.
        chest->Kill();
    }
}

TEST_F(Chests, TheStatusShowsTheTimerWhileOpeningAndActivityOnceOpen) {
    AChestSpawner* chest = ChestAt(0, 0, 1);
    game::SpawnerStatus* status = chest->Status();
    ASSERT_NE(status, nullptr);
    chest->UpdateState();
    EXPECT_TRUE(status->IsActive());
    Tap(chest);
    struct Case {
        double wait;
        bool active;
    };
    // Exactly at its opening time a chest still shows its timer; it opens on the next frame.
    for (const Case& c : {Case{45, false}, Case{45, false}, Case{0.001, true}}) {
        // The waits add up to 45, 90 and 90.001 s.
        Wait(c.wait);
        chest->UpdateState();
        EXPECT_EQ(status->IsActive(), c.active) << c.wait;
    }
    EXPECT_EQ(chest->SecondsToOpen(), 0.0f);
}

TEST_F(Chests, ASpeedUpOpensAtOnce) {
    AChestSpawner* chest = ChestAt(0, 0, 1);
    Tap(chest);
    Wait(10);
    ChestRecorder recorder;
    chest->SpeedUp(true);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"speedUp"}));
    EXPECT_EQ(chest->SecondsToOpen(), 0.0f);
    // A speed-up moves the start back by the full opening time, here 90 s, so the timer reads as
    // finished. That is why the UpdateState below does not bring the remaining seconds back.
    EXPECT_EQ(chest->DropRuntimeData()->StartTime, Now() - samples::SilverChestSeconds * TicksPerSecond);
    chest->UpdateState();
    EXPECT_EQ(chest->SecondsToOpen(), 0.0f);
    EXPECT_NE(Tap(chest), nullptr);
}

// Freezing turns a running timer into a stored remainder. After 30 of 90 s it holds 60 s, which
// the 1000 s spent in storage do not touch, and the timer runs on from there once the chest is
// placed.
TEST_F(Chests, AChestStoredWhileOpeningKeepsItsTimeUntilPlacedBack) {
    AChestSpawner* chest = ChestAt(0, 0, 1);
    Tap(chest);
    const std::string set = Names(chest->DropRuntimeData()->Drops);
    Wait(30);
    chest->UpdateState();
    chest->Freeze();
    platform::Ref<SlotContent> stored = chest->Parse();
    chest->Kill();
    EXPECT_TRUE(AChestSpawner::IsOpening(stored.get()));

    Wait(1000);
    // The time left is read through a chest object, and the original is gone, so another one is
    // placed just to ask.
    AChestSpawner* probe = ChestAt(4, 4, 1);
    EXPECT_EQ(probe->GetTimeLeftFromData(stored.get()), samples::SilverChestSeconds - 30);
    probe->Kill();

    auto* restored = dynamic_cast<AChestSpawner*>(SpawnerFrom(2, 2, *stored));
    ASSERT_NE(restored, nullptr);
    EXPECT_NEAR(restored->SecondsToOpen(), samples::SilverChestSeconds - 30, 0.01f);
    // The frozen time is cleared on restoring, otherwise the chest would not be counting down
    // again.
    EXPECT_EQ(restored->DropRuntimeData()->FreezeTime, 0);
    EXPECT_EQ(Names(restored->DropRuntimeData()->Drops), set);
    EXPECT_TRUE(restored->IsAnyChestOpening());
    // Waits 61 s, one more than the 60 s that were left.
    Wait(samples::SilverChestSeconds - 29);
    restored->UpdateState();
    EXPECT_TRUE(restored->HasDrops());
    EXPECT_NE(Tap(restored), nullptr);
}

TEST_F(Chests, AChestStoredAfterOpeningIsNotOpeningAndRestoresOpen) {
    // In the second pass the time runs out with no UpdateState in between, so Freeze itself has to
    // compare with the clock and must not store the chest as still opening.
    for (bool spedUp : {true, false}) {
        SCOPED_TRACE(spedUp ? "sped up" : "opened since the last frame");
        AChestSpawner* chest = ChestAt(0, 0, 1);
        Tap(chest);
        if (spedUp)
            chest->SpeedUp(false);
        else
            Wait(samples::SilverChestSeconds + 1);
        chest->Freeze();
        platform::Ref<SlotContent> stored = chest->Parse();
        chest->Kill();
        EXPECT_FALSE(AChestSpawner::IsOpening(stored.get()));
        auto* restored = dynamic_cast<AChestSpawner*>(SpawnerFrom(2, 2, *stored));
        EXPECT_EQ(restored->SecondsToOpen(), 0.0f);
        EXPECT_FALSE(restored->IsAnyChestOpening());
        EXPECT_NE(Tap(restored), nullptr);
        // Clears (2, 2) for the second pass.
        restored->Kill();
    }
}

TEST_F(Chests, TheTimeLeftOfASavedChestIsShownFromTenSeconds) {
    AChestSpawner* chest = ChestAt(0, 0, 1);
    SlotContent waiting = *chest->Parse();
    EXPECT_EQ(chest->GetTimeLeftFromData(&waiting), -1);
    Tap(chest);
    platform::Ref<SlotContent> saved = chest->Parse();
    struct Case {
        double waited;
        int left;
    };
    // The waits add up to 0, 80 and 81 s, leaving 90, 10 and 9. Ten seconds are still reported;
    // nine give -1, the same answer as for a chest that is not opening.
    for (const Case& c : {Case{0, 90}, Case{80, 10}, Case{1, -1}}) {
        Wait(c.waited);
        EXPECT_EQ(chest->GetTimeLeftFromData(saved.get()), c.left) << c.waited;
    }
    saved->Item(AChestSpawner::DropDataKey)->Text = "{\"StartTime\":";
    platform::LogCapture log;
    EXPECT_EQ(chest->GetTimeLeftFromData(saved.get()), -1);
    EXPECT_TRUE(log.Contains(platform::LogType::Error, "saved opening cannot be read")) << log.Dump();
}

TEST_F(Chests, MissingContainersAreReportedAndTheLastStandsInForHigherGrades) {
    // Leaves the container of grade 1 only. It has to go before the chest is created, because the
    // gap is reported during creation.
    ChestConfig()._containerData.pop_back();
    platform::LogCapture log;
    AChestSpawner* chest = ChestAt(0, 0, 1);
    EXPECT_TRUE(log.Contains(platform::LogType::Error, "Empty Container Data in SilverChestSpawner2!")) << log.Dump();
    // Grade 3 has no container, so the last one, that of grade 1, is used along with its 90 s of
    // opening time.
    chest->SetDropsRuntimeData(3);
    EXPECT_TRUE(log.Contains(platform::LogType::Error, "No container data for layer 3 found! Last layer 1 taken"))
        << log.Dump();
    ASSERT_FALSE(chest->IsWaiting());
    EXPECT_EQ(chest->DropRuntimeData()->SecondsBeforeDrop, samples::SilverChestSeconds);
    EXPECT_TRUE(log.Contains(platform::LogType::Log, "Generated drop data for SilverChestSpawner, layer 3")) << log.Dump();
}

// A damaged "drops" text does not stop the chest from loading: it comes back waiting, with one
// charge, and can be opened as usual.
TEST_F(Chests, AnUnreadableSavedOpeningIsLoggedAndTheChestWaits) {
    SlotContent data(std::string(samples::SilverChestName), SlotContent::Type::Block);
    data.Item(SlotContent::LayerKey)->set_Int(1);
    data.Item(AChestSpawner::DropDataKey)->Text = "[1,";
    platform::LogCapture log;
    auto* chest = dynamic_cast<AChestSpawner*>(SpawnerFrom(2, 2, data));
    EXPECT_TRUE(log.Contains(platform::LogType::Error, "saved \"drops\" is not readable")) << log.Dump();
    EXPECT_TRUE(chest->IsWaiting());
    ASSERT_TRUE(chest->RunData);
    EXPECT_EQ(chest->RunData->ChargesLeft, 1);
}

TEST_F(Chests, IconsOutsideTheListGiveTheFirst) {
    AChestSpawner* chest = ChestAt(0, 0, 1);
    const auto first = chest->_icons[0]->sprite;
    EXPECT_EQ(chest->GetIcon(-1), first);
    EXPECT_EQ(chest->GetIcon(5), first);
    EXPECT_EQ(chest->GetIcon(1), chest->_icons[1]->sprite);
    EXPECT_EQ(chest->GetMainRenderer(), chest->_icons[0]);
}

// A chest merge raises the grade but leaves the spawner counters alone. If they were added up, the
// lower chest would end with 5 amplified and 4 free drops instead of 2 and 0.
TEST_F(Chests, MergingTwoChestsHandsOnNoToolCounters) {
    game::AChestSpawner* under = ChestAt(0, 0, 1);
    game::AChestSpawner* dragging = ChestAt(1, 0, 1);
    // Chests keep no spawner run-time data of their own; give them some to see it untouched.
    under->RunData = game::SpawnerRuntimeData{};
    dragging->RunData = game::SpawnerRuntimeData{};
    under->RunData->AmplifiedDrops = 2;
    dragging->RunData->AmplifiedDrops = 3;
    dragging->RunData->FreeDrops = 4;
    ASSERT_TRUE(mergeRule->TryMerge(under, dragging));
    EXPECT_EQ(under->Layer(), 2);
    EXPECT_EQ(under->RunData->AmplifiedDrops, 2);
    EXPECT_EQ(under->RunData->FreeDrops, 0);
}

}  // namespace
}  // namespace merge_test
