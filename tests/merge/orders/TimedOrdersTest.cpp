// Timed orders on a merge board: the cycle of waiting, running, completion or expiry and the
// cooldown with its repeat order; which item a started order asks for; the state kept in the
// stored preferences across a restart; and designer data that would break the choice.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "board/engine/ConsequentRandom.h"
#include "content/merge/SampleMergeTemplates.h"
#include "content/merge/SampleSpawners.h"
#include "core/data/SessionData.h"
#include "merge/orders/OrdersGeneratorManager.h"
#include "merge/orders/TerminableOrderGenerator.h"
#include "merge/save/MergeDataProvider.h"
#include "merge/save/MergeGameData.h"
#include "board/engine/LevelEditorLink.h"
#include "merge_ui/TutorialManager.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "tests/merge/orders/OrdersFixture.h"
#include "testkit/FakeLevelEditor.h"

namespace merge_test {
namespace {

using game::MergeOrderGenerationData;
using game::MergeOrderItemData;
using game::TerminableOrderType;
using game::TerminableVariant;
using game::orders::OrdersGeneratorManager;
using game::orders::TerminableOrderGenerationData;
using game::orders::TerminableOrderGenerator;
using platform::MakeRef;
using platform::Ref;
namespace samples = game::samples;

// A tick is 100 nanoseconds, so a second has 10,000,000 of them and a minute 600,000,000.
constexpr int64_t TicksPerMinute = 60LL * 10'000'000;

// The upper duration is exclusive: 30 and 31 always give 30 minutes, which lets the tests expect
// exact times.
TerminableVariant Variant(int32_t minLabor, int32_t maxLabor, int32_t durationMin, int32_t durationMax) {
    TerminableVariant v;
    v.Chance = 1;
    v.MinLabor = minLabor;
    v.MaxLabor = maxLabor;
    v.DurationMin = durationMin;
    v.DurationMax = durationMax;
    return v;
}

// One labour value for each spawner grade, starting with grade 1, so {1, 5, 9} is worth 5 at grade
// 2.
MergeOrderItemData Item(std::string id, std::vector<float> labors) {
    MergeOrderItemData item;
    item.ID = std::move(id);
    item.Labors = std::move(labors);
    return item;
}

// Writes items as ID, x and count with spaces between, such as "ShellElement1x1". An empty list
// gives an empty string.
std::string Ids(const std::vector<ItemData>& items) {
    std::string text;
    for (const ItemData& item : items)
        text += (text.empty() ? "" : " ") + item.GetUniqueID() + "x" + std::to_string(item.Count);
    return text;
}

class TimedOrdersTest : public OrdersBoard {
protected:
    // Swaps the base fixture's empty table and its test generator for a filled table and the real
    // manager, with the tutorial done and one session today.
    void SetUp() override {
        OrdersBoard::SetUp();
        // Fresh orders run 30 minutes and take any labour; repeats run 15 and take labour 5.
        table = MakeRef<MergeOrderGenerationData>();
        table->TerminableData.TimeDeltaBetweenOrders = 20;
        table->TerminableData.MinEnergySpended = 20;
        table->TerminableData.MaxEnergySpended = 50;
        table->TerminableData.Variants = {Variant(1, 10, 30, 31)};
        table->TerminableData.RepeatVariant = Variant(5, 5, 15, 16);
        // The berry chain: BerryElement1..3, then JamElement1..2.
        table->Items = {Item("ShellElement1", {3}), Item("BerryElement3", {1, 5, 9}), Item("JamElement1", {2, 7, 5, 13})};
        // The table is registered by reference, so a test can edit it through the member later and
        // the manager sees the change.
        game::RemoteConfigs::SetConfig(game::ConfigType::MergeOrderGenerationData, table);
        tutorials = platform::GameObject::Create("Tutorials")->AddComponent<game::TutorialManager>();
        registry->TutorialManager = tutorials;
        // Without this the manager would start the fixed tutorial order instead of choosing an
        // item.
        tutorials->CompleteTutorial("terminable");
        SessionsToday(1);
        manager = MakeRef<OrdersGeneratorManager>(contexts);
        assistant->SetOrdersManager(manager);
    }

    // Replaces the whole record, and must come after a Restart, which sets the count back to 1.
    void SessionsToday(int32_t count) {
        auto session = MakeRef<game::SessionData>();
        session->SessionTodayNumber = count;
        data->ReplaceSessionData(session);
    }

    // The player's spawner as the merge save holds it: a berry spawner of that grade on the
    // saved board, read through the merge data provider.
    void SavedSpawner(int32_t grade) {
        // This builds a saved board, apart from the live one that ItemAt fills. The grade for a
        // decelerating order comes from here, so placing a spawner piece is not needed.
        auto design = MakeRef<game::LevelDesign>();
        auto slot = MakeRef<game::SlotSettings>(platform::Vector2Int{0, 0});
        auto block = MakeRef<game::SlotContent>(std::string(samples::BerrySpawnerName), game::SlotContent::Type::Block);
        block->Item(game::SlotContent::LayerKey)->set_Int(grade);
        slot->AddContent(block);
        design->slots.push_back(slot);
        // Kept in a member so that a test can go on to edit the saved design.
        provider = MakeRef<game::MergeDataProvider>();
        provider->SetContent(pool);
        provider->UpdateData(MakeRef<game::MergeGameData>(game::MergeGameData::NewGame(design)));
        data->ReplaceCoreDataProvider(provider);
    }

    // The state as a generator made now reads it from the stored preferences.
    static TerminableOrderGenerationData Stored() { return TerminableOrderGenerator().GenerationData(); }

    // An item choice of the generator alone, with the table's timed data.
    std::string Choose(TerminableOrderType type, const TerminableVariant& variant) {
        // A generator of its own leaves out the tutorial, the session count and the cooldown, so
        // the result depends on the type, the variant, the boards and the table.
        TerminableOrderGenerator chooser;
        chooser.SetConfig(table->TerminableData);
        std::string id;
        const bool found = chooser.TryGetItemForOrder(type, variant, id);
        // The returned flag and the ID have to agree, so an empty string is enough to tell the
        // caller that nothing was found.
        EXPECT_EQ(found, !id.empty());
        return id;
    }

    // Gives a table row a new board, manager and preferences folder within one test. It wipes the
    // stored state, so it does not stand for the application starting again.
    void Restart() {
        TearDown();
        SetUp();
    }

    Ref<MergeOrderGenerationData> table;
    platform::Handle<game::TutorialManager> tutorials;
    Ref<OrdersGeneratorManager> manager;
    Ref<game::MergeDataProvider> provider;
};

TEST_F(TimedOrdersTest, WaitsStartsRunsOutOrIsCompletedThenCoolsDownAndRepeats) {
    // Shell labour 3 lies within the fresh variant's 1 to 10, so the first order can ask for it.
    // The saved spawner serves the repeat.
    ItemAt(samples::ShellName, 1, 1, 1);
    SavedSpawner(2);
    // Ordinary orders are turned off, so what happens below comes from the timed order alone.
    assistant->ToggleGeneration(false);
    assistant->ToggleTerminableOrders(true);
    assistant->LoadOrders(OrdersSavedData());
    game::orders::OrdersEnergyTracker tracker;

    // Waiting: hidden, no items, an energy threshold from the table's range.
    assistant->UpdateTerminableOrder();
    Ref<OrderData> order = assistant->TerminableOrder();
    ASSERT_TRUE(order);
    EXPECT_EQ(order->OrderType, OrderType::MergeTerminable);
    EXPECT_EQ(order->AppearTime, OrderData::WaitingAppearTime);
    EXPECT_TRUE(order->Items.empty());
    EXPECT_GE(order->AppearEnergy, 20);
    EXPECT_LT(order->AppearEnergy, 50);
    EXPECT_FALSE(manager->TerminatedInCooldown());

    // Started when the energy spent reaches the threshold, not before.
    tracker.TrackSpendedEnergyForTerminableOrder(order->AppearEnergy - 1);
    EXPECT_EQ(order->AppearTime, OrderData::WaitingAppearTime);
    EXPECT_EQ(Stored().EnergySpended, order->AppearEnergy - 1);
    // Read before the spending that starts the order, as the times below count from here.
    const int64_t start = Now();
    tracker.TrackSpendedEnergyForTerminableOrder(1);
    // Zero marks a started order, as opposed to WaitingAppearTime.
    EXPECT_EQ(order->AppearTime, 0);
    EXPECT_EQ(Ids(order->Items), "ShellElement1x1") << "an item the player has, on the day's first session";
    EXPECT_EQ(Ids(order->Rewards), "SilverBoxSpawner1x1");
    EXPECT_FALSE(order->WasStartedForcely);
    // The variant's 30 to 31 minutes always give 30; the cooldown ends 20 minutes after that.
    EXPECT_EQ(order->LiveTimeSeconds, 1800);
    EXPECT_EQ(order->TerminationTime, start + 30 * TicksPerMinute);
    // Despite its name, the field holds the moment the cooldown ends. It is written at the start:
    // 30 minutes of running plus 20 of waiting.
    EXPECT_EQ(Stored().LastTerminableOrderCompleted, start + 50 * TicksPerMinute);
    EXPECT_TRUE(manager->TerminatedInCooldown());

    // Completed after 10 minutes: the cooldown runs 20 minutes from then, and a repeat waits at
    // once for the least energy.
    Wait(10 * 60);
    // Goes through the panel's event, as a player's completion does, so the assistant's handler is
    // tested along with the manager.
    panel->OrderCompleted.Invoke(order);
    // Completing early moves the end forward: 10 + 20 puts it at minute 30 after the start, not
    // 50.
    EXPECT_EQ(Stored().LastTerminableOrderCompleted, Now() + 20 * TicksPerMinute);
    Ref<OrderData> repeat = assistant->TerminableOrder();
    ASSERT_TRUE(repeat);
    // The assistant must replace the order object and not reuse the finished one.
    ASSERT_NE(repeat, order);
    EXPECT_EQ(repeat->AppearTime, OrderData::WaitingAppearTime);
    EXPECT_EQ(repeat->AppearEnergy, 20);
    EXPECT_TRUE(manager->TerminatedLastRepeat());

    // The repeat takes the repeat variant (15 minutes, labour 5) and an item the player lacks.
    tracker.TrackSpendedEnergyForTerminableOrder(19);
    EXPECT_TRUE(repeat->Items.empty());
    const int64_t repeatStart = Now();
    tracker.TrackSpendedEnergyForTerminableOrder(1);
    EXPECT_EQ(repeat->AppearTime, 0);
    EXPECT_EQ(Ids(repeat->Items), "BerryElement3x1");
    EXPECT_EQ(repeat->LiveTimeSeconds, 900);
    // Again set at the start: 15 minutes of running plus 20 of cooldown.
    EXPECT_EQ(Stored().LastTerminableOrderCompleted, repeatStart + 35 * TicksPerMinute);

    // It runs out: gone, and the cooldown set at its start holds; energy spent meanwhile makes
    // no order.
    Wait(15 * 60);
    // Unlike a completion, running out brings no repeat and leaves the cooldown as it was.
    panel->OrderTerminated.Invoke(repeat);
    EXPECT_FALSE(assistant->TerminableOrder());
    tracker.TrackSpendedEnergyForTerminableOrder(5);
    EXPECT_FALSE(assistant->TerminableOrder());
    EXPECT_TRUE(manager->TerminatedInCooldown());

    // After the cooldown a fresh order, no repeat, waits again.
    Wait(20 * 60);
    EXPECT_FALSE(manager->TerminatedInCooldown());
    assistant->UpdateTerminableOrder();
    ASSERT_TRUE(assistant->TerminableOrder());
    EXPECT_TRUE(assistant->TerminableOrder()->Items.empty());
    EXPECT_FALSE(manager->TerminatedLastRepeat());
}

TEST_F(TimedOrdersTest, InTheLevelEditorThereIsNoCooldownAndTheNextSpendingStarts) {
    ItemAt(samples::ShellName, 1, 1, 1);
    Ref<OrderData> first = manager->TryGetTerminableOrder();
    // Started directly on the manager, so there is a real cooldown for the editor to ignore.
    ASSERT_TRUE(manager->TryStartTerminableOrder(*first, false));
    ASSERT_TRUE(manager->TerminatedInCooldown());

    testkit::SetLevelEditor(true);
    EXPECT_FALSE(manager->TerminatedInCooldown());
    Ref<OrderData> next = manager->TryGetTerminableOrder();
    EXPECT_FALSE(manager->TerminatedLastRepeat()) << "no cooldown, so no repeat";
    // The threshold is still drawn from the table. The editor changes when the order starts, not
    // this value.
    EXPECT_GE(next->AppearEnergy, 20);

    assistant->ToggleGeneration(false);
    assistant->ToggleTerminableOrders(true);
    assistant->LoadOrders(OrdersSavedData());
    assistant->UpdateTerminableOrder();
    ASSERT_TRUE(assistant->TerminableOrder());
    // A single unit is enough here, although the threshold is at least 20.
    game::orders::OrdersEnergyTracker().TrackSpendedEnergyForTerminableOrder(1);
    EXPECT_EQ(assistant->TerminableOrder()->AppearTime, 0);
    EXPECT_EQ(assistant->TerminableOrder()->Items.size(), 1u);
    // The switch outlives the fixture's objects, so it is put back for the tests that follow.
    testkit::SetLevelEditor(false);
}

TEST_F(TimedOrdersTest, TheTutorialTheForceAndTheDaysSessionsDecideTheItem) {
    struct Case {
        const char* name;
        bool tutorialDone;
        bool forced;
        int32_t sessionsToday;
        const char* items;
        int32_t minutes;
    };
    // The force outranks the tutorial, and the tutorial outranks the sessions. Up to three
    // sessions a day ask for an item the player has; from the fourth, or when forced, for one the
    // player lacks.
    const std::vector<Case> cases = {
        {"before the tutorial", false, false, 1, "RepairToolsElement7x1", 10},
        {"before the tutorial, forced", false, true, 1, "BerryElement3x1", 30},
        {"second session", true, false, 2, "ShellElement1x1", 30},
        {"third session", true, false, 3, "ShellElement1x1", 30},
        {"fourth session", true, false, 4, "BerryElement3x1", 30},
        {"forced on the first session", true, true, 1, "BerryElement3x1", 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        // SetUp completed the tutorial, so the manager is taken away: none counts as not done
        // unless the saved design says otherwise.
        if (!c.tutorialDone) registry->TutorialManager = nullptr;
        SessionsToday(c.sessionsToday);
        // Both kinds of item are on offer in each row, so the one asked for shows which rule was
        // applied.
        ItemAt(samples::ShellName, 1, 1, 1);
        SavedSpawner(2);
        Ref<OrderData> order = manager->TryGetTerminableOrder();
        const int64_t start = Now();
        ASSERT_TRUE(manager->TryStartTerminableOrder(*order, c.forced));
        EXPECT_EQ(Ids(order->Items), c.items);
        EXPECT_EQ(order->AppearTime, 0);
        EXPECT_EQ(order->WasStartedForcely, c.forced);
        EXPECT_EQ(Ids(order->Rewards), "SilverBoxSpawner1x1");
        EXPECT_EQ(order->LiveTimeSeconds, c.minutes * 60);
        EXPECT_EQ(order->TerminationTime, start + c.minutes * TicksPerMinute);
        // The cooldown follows the order's own length: the 10 minute tutorial order ends it at
        // minute 30, the others at minute 50.
        EXPECT_EQ(Stored().LastTerminableOrderCompleted, start + (c.minutes + 20) * TicksPerMinute);
    }
}

TEST_F(TimedOrdersTest, TheTutorialCountsAsDoneWhenTheSavedDesignMarksIt) {
    ItemAt(samples::ShellName, 1, 1, 1);
    SavedSpawner(2);
    registry->TutorialManager = nullptr;
    // Needs the provider that SavedSpawner made. If the mark were ignored, the order would ask for
    // the tutorial's RepairToolsElement7.
    provider->CurrentData()->Design->Item("T:terminable")->set_Bool(true);
    Ref<OrderData> order = manager->TryGetTerminableOrder();
    ASSERT_TRUE(manager->TryStartTerminableOrder(*order, false));
    EXPECT_EQ(Ids(order->Items), "ShellElement1x1");
}

TEST_F(TimedOrdersTest, AcceleratingTakesTheNearestLabourAndTheFirstInRegistryOrderOnATie) {
    struct Case {
        const char* name;
        std::string_view first;  // placed first, so first in the registry
        std::string_view second;
        bool hideFirst;
        int32_t minLabor;
        int32_t maxLabor;
        const char* expected;
    };
    // Shell labour 6, berry labour 4: both 1 from a target of 5.
    const std::vector<Case> cases = {
        {"in range, shell first", samples::ShellName, samples::BerryName, false, 4, 7, "ShellElement1"},
        {"in range, berry first", samples::BerryName, samples::ShellName, false, 4, 7, "BerryElement1"},
        {"none in range, shell first", samples::ShellName, samples::BerryName, false, 5, 5, "ShellElement1"},
        {"none in range, berry first", samples::BerryName, samples::ShellName, false, 5, 5, "BerryElement1"},
        {"a hidden element is passed over", samples::BerryName, samples::ShellName, true, 4, 7, "ShellElement1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        // Cuts the table down to these two, so no other item can be nearer to the target.
        table->Items = {Item("ShellElement1", {6}), Item("BerryElement1", {4})};
        ItemAt(c.first, 0, 0, 1);
        ItemAt(c.second, 2, 2, 1);
        if (c.hideFirst) CoverOver(0, 0, 2);
        // A seed whose target draw in [min, max) is 5 (or the range's only value).
        const int32_t target = c.maxLabor - c.minLabor > 1 ? 5 : c.minLabor;
        int32_t seed = 1;
        for (; seed < 1000; ++seed) {
            game::ConsequentRandom::Init(seed);
            if (game::ConsequentRandom::Range(c.minLabor, c.maxLabor) == target) break;
        }
        // The search has already used up the draw, so the same seed is set again and the
        // generator's first draw repeats it.
        game::ConsequentRandom::Init(seed);
        EXPECT_EQ(Choose(TerminableOrderType::Accelerate, Variant(c.minLabor, c.maxLabor, 30, 31)), c.expected);
    }
}

TEST_F(TimedOrdersTest, DeceleratingTakesTheLabourOfTheSpawnersGradeForAnItemThePlayerLacks) {
    struct Case {
        const char* name;
        int32_t spawnerGrade;
        int32_t berryOnBoard;  // the grade of a berry on the board, 0 for none
        bool covered;
        const char* expected;
    };
    // Labour 5: BerryElement3 at grade 2 (of 3 values), JamElement1 at grade 3 (of 4).
    const std::vector<Case> cases = {
        {"grade 2 uses the second value", 2, 0, false, "BerryElement3"},
        {"grade 3 skips the entry of 3 values", 3, 0, false, "JamElement1"},
        {"the grade two below is on the board", 2, 1, false, ""},
        {"the grade one below is on the board", 2, 2, false, ""},
        {"the item itself is on the board", 2, 3, false, ""},
        {"a covered one does not count", 2, 1, true, "BerryElement3"},
        {"a grade three below does not count", 3, 1, false, "JamElement1"},
        {"two below across the chain's names", 3, 2, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        // At grade 2 JamElement1 is worth 7, outside the 5 to 5 range, and the rows expecting an
        // empty result show that it does not step in for a refused BerryElement3.
        SavedSpawner(c.spawnerGrade);
        if (c.berryOnBoard) ItemAt(samples::BerryName, 1, 1, c.berryOnBoard);
        // Covers the cell the berry was just put on, so the piece is there but does not count as
        // one the player has.
        if (c.covered) CoverOver(1, 1, 1);
        EXPECT_EQ(Choose(TerminableOrderType::Decelerate, Variant(5, 5, 15, 16)), c.expected);
    }
}

TEST_F(TimedOrdersTest, AnOrderWithNoItemToAskKeepsWaiting) {
    SavedSpawner(2);
    // At grade 2 the matching item is BerryElement3, which the player already has, so the forced
    // start finds nothing to ask for.
    ItemAt(samples::BerryName, 1, 1, 3);
    Ref<OrderData> order = manager->TryGetTerminableOrder();
    EXPECT_FALSE(manager->TryStartTerminableOrder(*order, true));
    // A refused start leaves the order as it was, still waiting, with no half-filled items or
    // rewards.
    EXPECT_EQ(order->AppearTime, OrderData::WaitingAppearTime);
    EXPECT_TRUE(order->Items.empty());
    EXPECT_TRUE(order->Rewards.empty());
    EXPECT_FALSE(manager->TerminatedInCooldown()) << "a refused start sets no cooldown";
}

TEST_F(TimedOrdersTest, WithoutTheTableNoOrderIsMadeOrStartedAndCompletionSetsNoCooldown) {
    ItemAt(samples::ShellName, 1, 1, 1);
    // Made while the table is still there, so the start below has an order to refuse.
    Ref<OrderData> order = manager->TryGetTerminableOrder();
    ASSERT_TRUE(order);
    game::RemoteConfigs::SetConfig(game::ConfigType::MergeOrderGenerationData, nullptr);
    EXPECT_FALSE(manager->TryGetTerminableOrder());
    EXPECT_FALSE(manager->TryStartTerminableOrder(*order, true));
    EXPECT_TRUE(order->Items.empty());
    // The length of the cooldown comes from the table, so without one there is none to set.
    manager->OnCompleteTerminable();
    EXPECT_FALSE(manager->TerminatedInCooldown());
    // Returns the running total and not the amount added, here 3 because nothing was spent before.
    EXPECT_EQ(manager->TrackSpendedEnergy(3), 3) << "energy still counts";
}

TEST_F(TimedOrdersTest, TheStateComesBackAfterARestartFromItsPreference) {
    ItemAt(samples::ShellName, 1, 1, 1);
    Ref<OrderData> order = manager->TryGetTerminableOrder();
    ASSERT_TRUE(manager->TryStartTerminableOrder(*order, false));
    // The repeat flag is set only if the next order is requested while this completion's cooldown
    // runs, so the sequence of calls matters.
    manager->OnCompleteTerminable();
    manager->TryGetTerminableOrder();  // a repeat, in the cooldown
    manager->TrackSpendedEnergy(7);
    const TerminableOrderGenerationData before = Stored();
    EXPECT_TRUE(before.IsRepeat);
    EXPECT_EQ(before.EnergySpended, 7);
    EXPECT_EQ(before.LastTerminableOrderCompleted, Now() + 20 * TicksPerMinute);

    // The application quits and starts again: the stored preferences are read from their file.
    platform::PlayerPrefs::Use(prefsFolder.string());
    EXPECT_TRUE(platform::PlayerPrefs::HasKey("tOrderGen"));
    auto restarted = MakeRef<OrdersGeneratorManager>(contexts);
    EXPECT_TRUE(restarted->TerminatedInCooldown());
    EXPECT_TRUE(restarted->TerminatedLastRepeat());
    // The 7 from before plus 1, so the count goes on and does not start over.
    EXPECT_EQ(restarted->TrackSpendedEnergy(1), 8);
    const TerminableOrderGenerationData after = Stored();
    EXPECT_EQ(after.LastTerminableOrderCompleted, before.LastTerminableOrderCompleted);
    EXPECT_TRUE(after.IsRepeat);
}

TEST_F(TimedOrdersTest, BadDataIsLoggedAndAnsweredWithTheNearestSoundChoice) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        bool forced;
        bool started;
        const char* items;     // when started
        int32_t minutes;       // when started
        int32_t appearEnergy;  // 0: any in the table's range
        const char* logged;
    };
    // Where a maximum is below its minimum, the minimum is used: 30 for the duration, 20 for the
    // energy. With no variants the repeat variant steps in, hence 15 minutes. The two forced rows
    // need the spawner's grade, cannot get it, and are refused.
    const std::vector<Case> cases = {
        {"unreadable stored state", [] { platform::PlayerPrefs::SetString("tOrderGen", "{\"Last"); }, false, true,
         "ShellElement1x1", 30, 0, "cannot be read"},
        {"stored state of the wrong kind",
         [] { platform::PlayerPrefs::SetString("tOrderGen", "{\"LastTerminableOrderCompleted\":\"soon\"}"); }, false,
         true, "ShellElement1x1", 30, 0, "wrong kind"},
        {"no session record", [this] { data->RemoveSessionData(); }, false, true, "ShellElement1x1", 30, 0,
         "no session record"},
        {"an item without labour values",
         [this] {
             table->Items.push_back(Item("JamElement2", {}));
             ItemAt(samples::JamName, 0, 0, 2);
         },
         false, true, "ShellElement1x1", 30, 0, "JamElement2 has no labour values"},
        {"a labour range upside down", [this] { table->TerminableData.Variants = {Variant(9, 2, 30, 31)}; }, false,
         true, "ShellElement1x1", 30, 0, "labour has its maximum 2 below its minimum 9"},
        {"a duration upside down", [this] { table->TerminableData.Variants = {Variant(1, 10, 30, 12)}; }, false, true,
         "ShellElement1x1", 30, 0, "duration has its maximum 12 below"},
        {"an energy range upside down", [this] { table->TerminableData.MaxEnergySpended = 5; }, false, true,
         "ShellElement1x1", 30, 20, "energy to spend has its maximum 5 below"},
        {"no variants", [this] { table->TerminableData.Variants.clear(); }, false, true, "ShellElement1x1", 15, 0,
         "no variants"},
        {"a spawner of grade 0", [this] { SavedSpawner(0); }, true, false, "", 0, 0, "BerrySpawner has the grade 0"},
        {"no merge data provider", [] {}, true, false, "", 0, 0, "no merge data provider"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        ItemAt(samples::ShellName, 1, 1, 1);
        platform::LogCapture log;
        // Runs after Restart has made the manager. A stored state planted here still takes effect,
        // because the manager reads it at first use.
        c.arrange();
        Ref<OrderData> order = manager->TryGetTerminableOrder();
        ASSERT_TRUE(order);
        if (c.appearEnergy) EXPECT_EQ(order->AppearEnergy, c.appearEnergy);
        else EXPECT_TRUE(order->AppearEnergy >= 20 && order->AppearEnergy < 50) << order->AppearEnergy;
        // A state that could not be read must not pass for a running cooldown, which would hold
        // back new orders.
        EXPECT_FALSE(manager->TerminatedInCooldown());
        EXPECT_EQ(manager->TryStartTerminableOrder(*order, c.forced), c.started);
        // Checked after the start, as bad labour and duration ranges come to light when the order
        // is filled.
        EXPECT_TRUE(log.Contains(platform::LogType::Error, c.logged)) << log.Dump();
        if (c.started) {
            EXPECT_EQ(Ids(order->Items), c.items);
            EXPECT_EQ(order->LiveTimeSeconds, c.minutes * 60);
        } else {
            EXPECT_EQ(order->AppearTime, OrderData::WaitingAppearTime);
            EXPECT_TRUE(order->Items.empty());
        }
        // Whatever was read, what is stored now reads back cleanly.
        platform::LogCapture reread;
        Stored();
        EXPECT_EQ(reread.Count(platform::LogType::Error), 0) << reread.Dump();
    }
}

}  // namespace
}  // namespace merge_test
