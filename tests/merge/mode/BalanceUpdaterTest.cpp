// The balance update of the board templates: each kind of remote row lands in its template (or
// in the inventory, the scripted orders, the merge rule), built-in tables stay out unless
// forced (scripted orders the other way round), bad rows are logged and skipped while the rest
// still apply, nothing happens without the merge table, a second run changes nothing, and the
// merge controller runs the update before it builds a session.

#include <functional>
#include <string>
#include <vector>

#include "board/contents/ContentPool.h"
#include "merge/config/MergeConfigTables.h"
#include "merge/contents/MergeContentConfiguration.h"
#include "merge/contents/MergeElements.h"
#include "merge/contents/Storage.h"
#include "merge/mode/BallanceUpdater.h"
#include "merge/orders/OrdersAssistant.h"
#include "platform/log/Log.h"
#include "services/config/RemoteConfigs.h"
#include "tests/merge/chests/ChestFixture.h"
#include "tests/merge/mode/ModeFixture.h"

namespace merge_test {
namespace {

using game::ConfigType;
using game::RemoteConfigs;
using platform::LogCapture;
using platform::LogType;

// Fixture that runs a BallanceUpdater over the chest board's templates. A test registers config
// tables in RemoteConfigs, calls ApplyActualBallance, then reads the templates, the inventory, the
// scripted orders or the log to see what landed.
class BalanceBoard : public ChestBoard {
protected:
    void SetUp() override {
        ChestBoard::SetUp();
        // The table store is static, so a table left by another test would be applied to this
        // board too.
        RemoteConfigs::Clear();
        updater = platform::GameObject::Create("Balance")->AddComponent<game::BallanceUpdater>();
        // The updater writes to the templates of the same pool that ElementConfig() and Rule()
        // read, so a test sees the result without building a session.
        updater->_content = pool;
        inventory = platform::GameObject::Create("Storage")->AddComponent<game::Storage>();
        orders = platform::GameObject::Create("Orders")->AddComponent<game::orders::OrdersAssistant>();
        updater->_inventory = inventory;
        updater->_ordersAssistant = orders;
        // An update without a merge table does nothing, so one is in place before each test body
        // runs. Its bubble list is empty, and a test that needs bubble rows registers a new table
        // over it.
        SetMerge(true);
    }
    // The store is emptied before the board goes down, so the tables do not reach the next test.
    void TearDown() override {
        RemoteConfigs::Clear();
        ChestBoard::TearDown();
    }

    // Registers an empty table and hands back the same object. Callers add the rows after
    // SetConfig, so this relies on the store keeping the reference and not a snapshot. The remote
    // flag decides whether an unforced update takes the table.
    template <class T>
    static platform::Ref<T> Put(ConfigType type, bool remote) {
        auto table = platform::MakeRef<T>();
        table->IsRemote = remote;
        RemoteConfigs::SetConfig(type, table);
        return table;
    }
    static platform::Ref<game::MergeConfigData> SetMerge(bool remote) {
        return Put<game::MergeConfigData>(ConfigType::Merge, remote);
    }
    // Replaces the whole spawner table, so rows from an earlier call do not add up.
    static void SetSpawners(std::vector<game::MergeElementData> rows, bool remote = true) {
        Put<game::MergeSpawnersConfigData>(ConfigType::MergeSpawners, remote)->SpawnersData = std::move(rows);
    }
    static void SetProbabilities(std::vector<game::MergeProbabilitiesData> rows) {
        Put<game::MergeProbabilitiesConfigData>(ConfigType::MergeProbabilities, true)->ProbabilitiesData =
            std::move(rows);
    }
    // The id carries both the template and the grade: "Berry2" means BerrySpawner, grade 2, stored
    // at index 1. The other values reappear in the first test's expectations, for example 30 as
    // RefreshSeconds and 99 as the price.
    static game::MergeElementData SpawnerRow(std::string id) {
        game::MergeElementData row;
        row.N = std::move(id);
        row.L = 3;
        row.SC = 2;
        row.S = 5;
        row.D = 6;
        row.R = 1;
        row.SD = 2;
        row.RA = 3;
        row.PT = 7;
        row.T = 30;
        row.A = true;
        row.G = true;
        row.AD = 4;
        row.P = 99;
        row.F = 1.5f;
        return row;
    }
    // The spawner is given by its short name without a grade, the item by its full name with one.
    // Pass no more weights than a row has places, which is seven, because the copy loop does not
    // check the bound.
    static game::MergeProbabilitiesData Weights(std::string spawner, std::string item, std::vector<int32_t> weights) {
        game::MergeProbabilitiesData row;
        row.S = std::move(spawner);
        row.E = std::move(item);
        // Place i holds the weight for spawner grade i + 1. Places past the given weights keep the
        // value the row started with.
        for (size_t i = 0; i < weights.size(); ++i) row.P[i] = weights[i];
        return row;
    }

    // Returns the template's live configuration, not a copy, so writes through it stay for the
    // rest of the test. The name must exist in the pool, as the result is dereferenced unchecked.
    game::MergeContentConfiguration& ElementConfig(std::string_view name) {
        return *pool->GetPrefab<game::AMergeContent>(name)->Configuration();
    }
    game::MergeDragRule& Rule() { return *pool->GetPrefab<game::MergeDragRule>(game::samples::MergeRuleName); }
    // Tells whether the latest update changed the named template. The list starts afresh with each
    // run, so ask before calling ApplyActualBallance again.
    bool Modified(std::string_view name) {
        for (const auto& prefab : updater->ModifiedPrefabs())
            if (prefab && prefab->name() == name) return true;
        return false;
    }
    // A template of the given kind under a name of the test's choosing.
    template <class T>
    void AddTemplate(const std::string& name) {
        // T has to be a live content, because the pool entry is looked up through ALiveContent.
        // The refresh comes after the push so that the pool takes the new entry into account.
        auto root = platform::GameObject::Create(name);
        root->AddComponent<T>();
        pool->Items.push_back({root->GetComponent<game::ALiveContent>(), "Tests"});
        pool->RefreshContents();
    }

    platform::Handle<game::BallanceUpdater> updater;
    platform::Handle<game::Storage> inventory;
    platform::Handle<game::orders::OrdersAssistant> orders;
};

TEST_F(BalanceBoard, SpawnerRowWritesItsGradeWithDropTablesMutationAndChargers) {
    game::MergeElementData row = SpawnerRow("Berry2");
    row.M = "ShellElement2";
    // The list is split at commas and the space after the first one is dropped. The unknown name
    // in the middle must not stop the third from being read.
    row.CR = "BerryElement1, NoSuchElement2,ShellElement1";
    SetSpawners({row});
    // The row for "Other" must be filtered out by spawner name; if it were not, the drop table
    // below would hold three entries instead of two.
    SetProbabilities({Weights("Berry", "BerryElement1", {5, 4, 7}), Weights("Berry", "JamElement2", {0, 2, 0}),
                      Weights("Other", "ShellElement1", {9, 9, 9})});
    LogCapture log;
    // The second argument is the force switch. It can stay false here because the tables were
    // registered as remote.
    updater->ApplyActualBallance(false, false);

    const game::SpawnData& data = Config()._data.at(1);
    EXPECT_EQ(data.SpawnCost, 2);
    EXPECT_EQ(data.StartDropsCount, 5);
    EXPECT_EQ(data.MaxDropsCount, 6);
    EXPECT_EQ(data.RestoreDropsCount, 1);
    EXPECT_EQ(data.RestoreDropsCountForSpeedup, 2);
    EXPECT_EQ(data.RestoreDropsCountForAds, 3);
    EXPECT_EQ(data.PriceForTime, 7);
    EXPECT_EQ(data.RefreshSeconds, 30);
    EXPECT_TRUE(data.AutoDrop);
    EXPECT_TRUE(data.IsDowngradable);
    EXPECT_EQ(data.AdsPerDayCount, 4);
    ASSERT_TRUE(data.Mutation.has_value());
    EXPECT_EQ(*data.Mutation, game::ItemData("ShellElement", 2));
    ASSERT_TRUE(data.Chargers.has_value());
    EXPECT_EQ(Names(*data.Chargers), "BerryElement1 ShellElement1");
    EXPECT_TRUE(log.Contains(LogType::Error, "Not found charger with name NoSuchElement for spawner Berry2"));
    // Grade 2 draws from the second weight of each of its own rows; a weight of 0 leaves the item out.
    ASSERT_TRUE(data.Probability.has_value());
    // Grade 2 takes the middle weight: 4 from {5, 4, 7} and 2 from {0, 2, 0}. For grade 1 the jam
    // row would give 0 and drop out.
    ASSERT_EQ(data.Probability->size(), 2u);
    EXPECT_EQ((*data.Probability)[0].Name, "BerryElement");
    // Count holds the item's grade counted from zero, so BerryElement1 gives 0 and JamElement2
    // gives 1.
    EXPECT_EQ((*data.Probability)[0].Count, 0);
    EXPECT_EQ((*data.Probability)[0].Probability, 4.0f);
    EXPECT_EQ((*data.Probability)[1].Name, "JamElement");
    EXPECT_EQ((*data.Probability)[1].Count, 1);
    EXPECT_EQ((*data.Probability)[1].Probability, 2.0f);
    // The level belongs to the configuration as a whole, while price and difficulty are kept per
    // grade and read at index 1.
    EXPECT_EQ(Config().Level, 3);
    EXPECT_EQ(Config()._prices.at(1), 99);
    EXPECT_EQ(Config().GetDifficulty(1), 1.5f);
    EXPECT_TRUE(Modified(game::samples::BerrySpawnerName));

    // The same tables again change nothing more.
    const std::vector<game::SpawnData> before = Config()._data;
    // A template counts as modified when a value really changes, not when a row is applied, so
    // repeating the same tables must leave the list empty.
    updater->ApplyActualBallance(false, false);
    EXPECT_TRUE(updater->ModifiedPrefabs().empty());
    ASSERT_EQ(Config()._data.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) EXPECT_TRUE(Config()._data[i].Equals(before[i])) << i;
}

// Walks through the four pairs of remote and force on one board. Spawner rows apply when the table
// is remote or the run is forced; scripted orders apply when the table is built in or the run is
// forced.
TEST_F(BalanceBoard, BuiltInTablesApplyOnlyWhenForcedAndScriptedOrdersTheOtherWayRound) {
    struct Case {
        bool remote;
        bool force;
        bool spawnerApplied;
        bool ordersApplied;
    };
    // The first two cases are mirror images: an unforced remote run writes the spawner and leaves
    // the orders, an unforced built-in run does the reverse. With force, both parts apply.
    const Case cases[] = {{true, false, true, false}, {false, false, false, true}, {false, true, true, true},
                          {true, true, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "remote " << c.remote << " force " << c.force);
        // The board outlives the loop pass, so both targets are reset first. The cost of 1 differs
        // from the row's 2, which makes an applied row visible.
        Config()._data.at(0).SpawnCost = 1;
        orders->_predefinedOrders.clear();
        SetSpawners({SpawnerRow("Berry1")}, c.remote);
        game::MergeOrderData order;
        order.E1 = "BerryElement2";
        Put<game::MergeOrderConfigData>(ConfigType::MergeOrder, c.remote)->OrdersData = {order};
        updater->ApplyActualBallance(false, c.force);
        EXPECT_EQ(Config()._data.at(0).SpawnCost, c.spawnerApplied ? 2 : 1);
        EXPECT_EQ(orders->_predefinedOrders.size(), c.ordersApplied ? 1u : 0u);
    }
}

// One order has a single item and nothing else, the other uses the optional parts and names an
// item that does not exist.
TEST_F(BalanceBoard, ScriptedOrdersTakeItemsCoinsRewardsAndSkipUnknownItems) {
    game::MergeOrderData plain;
    plain.E1 = "BerryElement2";
    game::MergeOrderData full;
    full.E1 = "JamElement1";
    full.E2 = "NopeElement3";
    full.P = 25;
    full.R = "ShellElement1";
    full.N = 3;
    full.L = 4;
    full.B = "blockers";
    // The table is registered as built in because an unforced run leaves remote scripted orders
    // alone.
    Put<game::MergeOrderConfigData>(ConfigType::MergeOrder, false)->OrdersData = {plain, full};
    LogCapture log;
    updater->ApplyActualBallance(false, false);

    // The unknown item costs the second order that one entry, not the order itself, so both orders
    // are present.
    ASSERT_EQ(orders->_predefinedOrders.size(), 2u);
    const auto& first = orders->_predefinedOrders[0];
    // The grade is split off the name and the amount is one: "BerryElement2" becomes BerryElement,
    // grade 2, count 1.
    EXPECT_EQ(first.Items, (std::vector<game::orders::ItemData>{{"BerryElement", 2, 1}}));
    EXPECT_TRUE(first.Rewards.empty());
    const auto& second = orders->_predefinedOrders[1];
    EXPECT_EQ(second.Items, (std::vector<game::orders::ItemData>{{"JamElement", 1, 1}}));
    // Coins become a single grade 1 CoinsElement entry whose count is the amount, here 25, and it
    // stands ahead of the named reward. The plain order has neither, so its reward list is empty.
    EXPECT_EQ(second.Rewards,
              (std::vector<game::orders::ItemData>{{"CoinsElement", 1, 25}, {"ShellElement", 1, 1}}));
    EXPECT_EQ(second.Customer, 3);
    EXPECT_EQ(second.Labor, 4.0f);
    EXPECT_EQ(second.BlockersData, "blockers");
    EXPECT_TRUE(log.Contains(LogType::Error, "Failed to add OrderItem! NopeElement3 prefab not found!"));
    EXPECT_TRUE(log.Contains(LogType::Log, "Predefined orders updated. OrdersAssistant Prefab affected!"));

    // The first run's message would still match, so the log is emptied before checking that an
    // unchanged order list is not reported again.
    log.Clear();
    updater->ApplyActualBallance(false, false);
    EXPECT_FALSE(log.Contains(LogType::Log, "Predefined orders updated"));
}

TEST_F(BalanceBoard, ChestElementResourceBubbleAndInventoryRowsLandInTheirTemplates) {
    // This takes the place of the fixture's merge table and is remote as well, so its two bubble
    // rows apply without force.
    SetMerge(true)->BubbleData = {{1, 30, 50}, {2, 60, 25}};
    game::MergeChestData chest;
    chest.N = "SilverChestSpawner2";
    // The entries cover a known item, an unknown one and one with probability zero. Just the
    // unknown one is dropped: unlike a spawner weight of 0, a chest probability of 0 keeps its
    // entry, so two remain.
    chest.PP = {{"BerryElement1", 0.5f, 1, 2}, {"NopeElement1", 0.5f, 1, 1}, {"ShellElement2", 0.0f, 1, 1}};
    chest.T = 11;
    chest.P = 12;
    chest.C = 3;
    chest.M = true;
    Put<game::MergeChestsConfigData>(ConfigType::MergeChests, true)->ChestsData = {chest};
    game::MergeElementData element;
    // An element row uses the short name too, but here "Berry3" leads to BerryElement, not
    // BerrySpawner, and writes index 2 of its lists.
    element.N = "Berry3";
    element.P = 77;
    element.F = 2.5f;
    element.B = 8;
    element.BP = 30;
    Put<game::MergeElementsConfigData>(ConfigType::MergeElements, true)->ElementsData = {element};
    Put<game::MergeResourcesConfigData>(ConfigType::MergeResources, true)->ResourcesData = {{"CoinsElement2", 15}};
    Put<game::MergeInventoryConfigData>(ConfigType::MergeInventory, true)->InventoryData = {{1, 10}, {2, 20}};
    LogCapture log;
    updater->ApplyActualBallance(false, false);

    // A chest row names its template in full, so "SilverChestSpawner2" lands at index 1 of the
    // chest's container data.
    const game::ContainerData& container = ChestConfig()._containerData.at(1);
    EXPECT_EQ(container.SecondsToOpen, 11);
    EXPECT_EQ(container.PriceForTime, 12);
    EXPECT_EQ(container.DropsCount, 3);
    EXPECT_TRUE(container.CanMerge);
    ASSERT_TRUE(container.DropsProbabilities.has_value());
    ASSERT_EQ(container.DropsProbabilities->size(), 2u);
    EXPECT_EQ((*container.DropsProbabilities)[0].Item, game::ItemData("BerryElement", 1));
    EXPECT_EQ((*container.DropsProbabilities)[0].Probability, 0.5f);
    EXPECT_EQ((*container.DropsProbabilities)[0].Max, 2);
    EXPECT_EQ((*container.DropsProbabilities)[1].Item, game::ItemData("ShellElement", 2));
    EXPECT_TRUE(log.Contains(LogType::Error, "Wrong item in SilverChestSpawner2 Probabilities! NopeElement prefab not found!"));

    game::MergeContentConfiguration& berry = ElementConfig(game::samples::BerryName);
    EXPECT_EQ(berry._prices.at(2), 77);
    EXPECT_EQ(berry.GetDifficulty(2), 2.5f);
    EXPECT_EQ(berry.GetBurstPrice(2), 8);
    EXPECT_EQ(berry._standartBubbleProbabilities.at(2), 30);

    // The resource row writes one grade in place, so the list may be longer than the row needs;
    // index 1 just has to exist for CoinsElement2.
    ASSERT_GE(Rule()._coinsCountsMap.size(), 2u);
    EXPECT_EQ(Rule()._coinsCountsMap[1], 15);
    // The bubble list is taken over from the table as a whole, so its size must match the two rows
    // exactly.
    ASSERT_EQ(Rule()._resourceBubbleProbabilityMap.size(), 2u);
    EXPECT_EQ(Rule()._resourceBubbleProbabilityMap[1].Index, 2);
    EXPECT_EQ(Rule()._resourceBubbleProbabilityMap[1].Count, 60);
    EXPECT_EQ(Rule()._resourceBubbleProbabilityMap[1].Probability, 25);

    EXPECT_EQ(inventory->_prices, (std::vector<int32_t>{10, 20}));
    EXPECT_TRUE(log.Contains(LogType::Log, "Inventory data updated. Inventory Prefab affected!"));

    for (std::string_view name : {game::samples::SilverChestName, game::samples::BerryName, game::samples::MergeRuleName})
        EXPECT_TRUE(Modified(name)) << name;
    // Five tables changed three templates: the resource and bubble rows both write the merge rule,
    // which is listed once, and the inventory is announced through the log instead of this list.
    EXPECT_EQ(updater->ModifiedPrefabs().size(), 3u);

    log.Clear();
    updater->ApplyActualBallance(false, false);
    EXPECT_TRUE(updater->ModifiedPrefabs().empty());
    EXPECT_FALSE(log.Contains(LogType::Log, "Inventory data updated"));
}

TEST_F(BalanceBoard, BadRowsAreLoggedAndSkippedWhileTheRestApply) {
    // The name is what a "Fake1" spawner row resolves to, but the content is a plain element, so
    // the lookup succeeds and the type check has to reject it.
    AddTemplate<game::SimpleElement>("FakeSpawner");
    struct Case {
        const char* what;
        std::function<void()> tables;
        const char* log;
    };
    // Each case names the bad table and the error it must log. An id without digits reads as grade
    // 0, which no template has, so "Berry" fails the same grade check as "Berry5".
    const Case cases[] = {
        {"unknown spawner", [] { SetSpawners({SpawnerRow("Nowhere1")}); }, "Not found prefab with name NowhereSpawner !"},
        {"grade beyond the spawner", [] { SetSpawners({SpawnerRow("Berry5")}); }, "BerrySpawner has no 5 layer!"},
        {"id without a grade", [] { SetSpawners({SpawnerRow("Berry")}); }, "BerrySpawner has no 0 layer!"},
        {"template not a spawner", [] { SetSpawners({SpawnerRow("Fake1")}); }, "FakeSpawner is not a spawner"},
        {"unknown chest",
         [] {
             game::MergeChestData row;
             row.N = "NoChest1";
             Put<game::MergeChestsConfigData>(ConfigType::MergeChests, true)->ChestsData = {row};
         },
         "Failed to add Chest. NoChest prefab not found!"},
        {"chest row on an element",
         [] {
             game::MergeChestData row;
             row.N = "BerryElement1";
             Put<game::MergeChestsConfigData>(ConfigType::MergeChests, true)->ChestsData = {row};
         },
         "Config for BerryElement1 not found!"},
        {"element grade beyond the chain",
         [] {
             game::MergeElementData row;
             row.N = "Berry9";
             row.P = 1000;
             Put<game::MergeElementsConfigData>(ConfigType::MergeElements, true)->ElementsData = {row};
         },
         "BerryElement has no 9 layer!"},
        {"resource row on an element",
         [] {
             Put<game::MergeResourcesConfigData>(ConfigType::MergeResources, true)->ResourcesData = {
                 {"BerryElement1", 5}};
         },
         "BerryElement is not ADrop!"},
        {"resource grade beyond the chain",
         [] {
             Put<game::MergeResourcesConfigData>(ConfigType::MergeResources, true)->ResourcesData = {
                 {"CoinsElement7", 5}};
         },
         "CoinsElement has no 7 layer!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RemoteConfigs::Clear();
        // Clearing removed the fixture's merge table, and without one the run would do nothing. A
        // built-in one lets the run go on while its own rows stay out, so the merge rule does not
        // show up as modified.
        SetMerge(false);
        c.tables();
        // A good row after the bad one still applies.
        platform::Ref<game::MergeElementsConfigData> good;
        // The case about a bad element grade has already registered an element table. The good row
        // is appended to that one, since a new table would throw the bad row away.
        if (!RemoteConfigs::TryGetConfigByType<game::MergeElementsConfigData>(ConfigType::MergeElements, good))
            good = Put<game::MergeElementsConfigData>(ConfigType::MergeElements, true);
        game::MergeElementData jam;
        jam.N = "Jam1";
        // The price follows the case index, from 40 in the first case to 48 in the last. With one
        // fixed price the second pass would find the template already up to date and report no
        // modification.
        jam.P = 40 + static_cast<int32_t>(&c - cases);
        good->ElementsData.push_back(jam);
        // These are copies, because the update writes into the same lists and a reference would
        // compare them with themselves.
        const std::vector<game::SpawnData> spawnerBefore = Config()._data;
        const std::vector<game::ContainerData> chestBefore = ChestConfig()._containerData;
        const std::vector<int32_t> coinsBefore = Rule()._coinsCountsMap;
        LogCapture log;
        updater->ApplyActualBallance(false, false);
        EXPECT_TRUE(log.Contains(LogType::Error, c.log)) << log.Dump();
        EXPECT_EQ(ElementConfig(game::samples::JamName)._prices.at(0), jam.P);
        // Jam must be the sole entry: a skipped row may not mark its target as modified.
        EXPECT_EQ(updater->ModifiedPrefabs().size(), 1u);
        EXPECT_TRUE(Modified(game::samples::JamName));
        // The sizes are asserted first so that the loops below do not index past a list that
        // changed length.
        ASSERT_EQ(Config()._data.size(), spawnerBefore.size());
        for (size_t i = 0; i < spawnerBefore.size(); ++i) EXPECT_TRUE(Config()._data[i].Equals(spawnerBefore[i]));
        ASSERT_EQ(ChestConfig()._containerData.size(), chestBefore.size());
        for (size_t i = 0; i < chestBefore.size(); ++i)
            EXPECT_TRUE(ChestConfig()._containerData[i].Equals(chestBefore[i]));
        EXPECT_EQ(Rule()._coinsCountsMap, coinsBefore);
    }
}

TEST_F(BalanceBoard, ADropTableThatStopsShortOfTheSpawnersGradesIsSkipped) {
    // Eight grades: one more than a weights row holds.
    auto* spawner = pool->GetPrefab<game::ASpawner>(game::samples::BerrySpawnerName);
    while (spawner->GetLayerCount() < 8) spawner->_layers.push_back(platform::GameObject::Create("Layer"));
    // Giving three weights makes no difference, as a row has seven places either way. Those seven
    // are measured against the spawner's eight grades.
    SetProbabilities({Weights("Berry", "BerryElement1", {5, 4, 7})});
    // The row is for grade 1, which does have a weight of 5, yet the table is refused because it
    // fails to cover the spawner as a whole.
    SetSpawners({SpawnerRow("Berry1")});
    LogCapture log;
    updater->ApplyActualBallance(false, false);
    EXPECT_TRUE(log.Contains(LogType::Error, "cover 7 of its 8 grades")) << log.Dump();
    // The rest of the row is still written; the grade drops from no table of made-up weights.
    const game::SpawnData& data = Config()._data.at(0);
    EXPECT_EQ(data.SpawnCost, 2);
    // The grade receives a drop table that is present but empty, which is not the same as having
    // none.
    ASSERT_TRUE(data.Probability.has_value());
    EXPECT_TRUE(data.Probability->empty());
}

TEST_F(BalanceBoard, NothingAppliesWithoutTheMergeTable) {
    // Puts null over the table that SetUp registered, so the update finds no merge table.
    RemoteConfigs::SetConfig(ConfigType::Merge, nullptr);
    SetSpawners({SpawnerRow("Berry1")});
    Put<game::MergeInventoryConfigData>(ConfigType::MergeInventory, true)->InventoryData = {{1, 10}};
    game::MergeOrderData order;
    order.E1 = "BerryElement2";
    // Registered as built in, these orders would apply even without force, so an empty order list
    // below is due to the missing merge table.
    Put<game::MergeOrderConfigData>(ConfigType::MergeOrder, false)->OrdersData = {order};
    const int32_t cost = Config()._data.at(0).SpawnCost;
    // The run is forced to show that force does not make up for a missing merge table.
    updater->ApplyActualBallance(false, true);
    EXPECT_EQ(Config()._data.at(0).SpawnCost, cost);
    EXPECT_TRUE(inventory->_prices.empty());
    EXPECT_TRUE(orders->_predefinedOrders.empty());
    EXPECT_TRUE(updater->ModifiedPrefabs().empty());
}

}  // namespace
}  // namespace merge_test

namespace mode_test {
namespace {

// The controller applies the balance before it builds the board of a new session.
TEST_F(MergeScene, CreatingTheSessionAppliesTheRemoteBalanceFirst) {
    auto merge = platform::MakeRef<game::MergeConfigData>();
    merge->IsRemote = true;
    merge->BubbleData = {{1, 45, 70}};
    game::RemoteConfigs::SetConfig(game::ConfigType::Merge, merge);
    // The updater is not handed to the controller and the test never calls ApplyActualBallance, so
    // the row can arrive only through the controller's own start of a session.
    auto updater = platform::GameObject::Create("Balance")->AddComponent<game::BallanceUpdater>();
    updater->_content = board.pool;
    EnterAsNewPlayer();
    // The empty predicate sets no condition, so the merge rule template is found by type alone.
    auto* rule = board.pool->GetPrefab<game::MergeDragRule>(std::function<bool(game::MergeDragRule*)>());
    ASSERT_NE(rule, nullptr);
    ASSERT_EQ(rule->_resourceBubbleProbabilityMap.size(), 1u);
    EXPECT_EQ(rule->_resourceBubbleProbabilityMap[0].Count, 45);
    ASSERT_NE(Session(), nullptr);
    ASSERT_NE(Session()->MergeRule, nullptr);
    // The rule held by the session must carry the bubble row as well as the template, which ties
    // the update to the time before the board was built.
    EXPECT_EQ(Session()->MergeRule->_resourceBubbleProbabilityMap.size(), 1u);
    // The store is static and would carry this merge table beyond the test.
    game::RemoteConfigs::Clear();
}

}  // namespace
}  // namespace mode_test
