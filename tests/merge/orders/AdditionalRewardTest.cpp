// The extra order reward: the chance growing per generated order and starting again once one is
// given, the spawner-tied boxes sharing their weight by the spawners owned on the board and in
// the storage, and the cases where nothing may be given.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/merge/SampleMergeTemplates.h"
#include "content/merge/SampleStorage.h"
#include "merge/contents/Storage.h"
#include "merge/orders/AdditionalReward.h"
#include "merge/orders/OrderData.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "tests/merge/spawners/SpawnerFixture.h"
#include "tests/support/TestFolder.h"

namespace merge_test {
namespace {

using game::orders::AdditionalReward;
using game::orders::ItemData;
using game::orders::OrderData;

// Key of the stored chance, in whole percent. The tests both seed and read it here, so it has to
// be the key AdditionalReward writes under; with another one the checks would look at a value
// nobody changes.
constexpr const char* Key = "AOP";

// Adds a preferences folder and a sample storage to the spawner board, so that the chance one test
// saves is not the starting value of the next.
class AdditionalRewardTest : public SpawnerBoard {
protected:
    // The base board comes first. The preferences must point at the test's own folder before a
    // test builds an AdditionalReward, because the growing chance is kept in them.
    void SetUp() override {
        SpawnerBoard::SetUp();
        folder = test_support::FreshTestFolder("merge_additional_reward");
        platform::PlayerPrefs::Use(folder.string());
        storage = game::samples::BuildSampleStorage(5, 2, 0, -3);
    }
    void TearDown() override {
        SpawnerBoard::TearDown();
        std::filesystem::remove_all(folder);
    }

    // Makes one block per name and hands them to the storage in a single update. A name given
    // twice becomes two stored items, which is how a test owns two spawners of one kind in
    // storage.
    void Stock(std::vector<std::string> names) {
        game::StorageData data;
        for (const std::string& name : names) {
            auto item = platform::MakeRef<game::SlotContent>(name, game::SlotContent::Type::Block);
            item->Item(game::SlotContent::LayerKey)->set_Int(1);
            data.Contents.push_back(item);
        }
        storage->UpdateData(std::move(data));
    }
    // Sets the increment alone and leaves the reward maps empty, so a table from here gives
    // nothing until the test adds ids to it.
    static game::MergeAdditionalOrderRewardsData Data(int32_t increment) {
        game::MergeAdditionalOrderRewardsData data;
        data.RewardAppearPercentIncrement = increment;
        return data;
    }
    // The number of rewards matters, not their kind: an order that comes in with two of them takes
    // no extra one.
    static OrderData WithRewards(int count) {
        OrderData order;
        for (int i = 0; i < count; ++i)
            order.Rewards.push_back(game::orders::OrdersHelper::CoinsToItemData(5));
        return order;
    }

    std::filesystem::path folder;
    platform::Handle<game::Storage> storage;
};

// Follows the stored percent through one full cycle with an increment of 10: 0 to 10 on the first
// order, 10 to 100 over nine full orders, then back to 0 when the eleventh is given its reward.
TEST_F(AdditionalRewardTest, TheChanceGrowsEveryOrderAndStartsAgainOnceARewardIsGiven) {
    auto data = Data(10);
    data.RewardProbabilities.Add("ShellElement2", 1.f);
    AdditionalReward reward(data);
    platform::LogCapture log;

    // The first order after a reset is drawn against a chance of 0.
    OrderData first = WithRewards(1);
    reward.AddTo(first);
    EXPECT_EQ(first.Rewards.size(), 1u);
    EXPECT_TRUE(log.Contains(platform::LogType::Log, "Additional order reward adding chance 0 ("));
    // The order is drawn against the old value and the increment is added afterwards, so 0 is
    // logged while 10 is stored.
    EXPECT_EQ(platform::PlayerPrefs::GetInt(Key), 10);

    // Orders already giving two rewards take none, yet the chance still grows.
    for (int i = 0; i < 9; ++i) {
        OrderData full = WithRewards(2);
        reward.AddTo(full);
        EXPECT_EQ(full.Rewards.size(), 2u);
    }
    EXPECT_EQ(platform::PlayerPrefs::GetInt(Key), 100);

    // The eleventh is sure of one.
    OrderData eleventh = WithRewards(1);
    reward.AddTo(eleventh);
    ASSERT_EQ(eleventh.Rewards.size(), 2u);
    // The id ShellElement2 is taken apart into the name ShellElement and grade 2, with a count of
    // 1, and goes behind the coins already there.
    EXPECT_EQ(eleventh.Rewards[1], ItemData("ShellElement", 2, 1));
    EXPECT_TRUE(log.Contains(platform::LogType::Log, "Additional order reward adding chance 1 ("));
    EXPECT_TRUE(log.Contains(platform::LogType::Log, "Additional order reward added: ShellElement2"));
    EXPECT_EQ(platform::PlayerPrefs::GetInt(Key), 0);
    // Kept across a restart of the stored preferences.
    platform::PlayerPrefs::Use(folder.string());
    // The default of -1 tells a saved 0 from a key that was never written.
    EXPECT_EQ(platform::PlayerPrefs::GetInt(Key, -1), 0);
}

// A box tied to a spawner gets the shared box weight divided by the number of such spawners owned,
// so owning more of them makes the box rarer.
TEST_F(AdditionalRewardTest, SpawnerTiedBoxesShareTheirWeightByTheSpawnersOwned) {
    const std::string berry(game::samples::BerrySpawnerName);
    SpawnerAt(0, 0, 1);
    SpawnerAt(1, 0, 2);
    game::ASpawner* killed = SpawnerAt(2, 0, 1);
    killed->Kill();
    // The shell is stored as well to show that only items of the asked name are counted.
    Stock({berry, berry, std::string(game::samples::ShellName)});

    auto data = Data(10);
    data.RewardProbabilities.Add("ShellElement1", 0.75f);
    data.OldBoxesProbability = 1.f;
    data.OldBoxesMap.Add("BerryBox1", berry);
    // Its spawner is owned zero times, so this box must get no weight at all; were it ever drawn,
    // it would be counted in others.
    data.OldBoxesMap.Add("NoneBox1", "NoSuchSpawner");
    AdditionalReward reward(data);
    EXPECT_EQ(reward.GetSpawnersCount(berry), 4);  // two on the board, two stored, the killed one not
    EXPECT_EQ(reward.GetSpawnersCount("NoSuchSpawner"), 0);

    // Shell weighs 0.75 and the berry box 1 / 4, so a quarter of the draws give the box.
    int boxes = 0;
    int others = 0;
    constexpr int Draws = 4000;
    for (int i = 0; i < Draws; ++i) {
        const std::optional<std::string> id = reward.ChooseReward();
        ASSERT_TRUE(id);
        if (*id == "BerryBox1")
            ++boxes;
        else if (*id != "ShellElement1")
            ++others;
    }
    EXPECT_EQ(others, 0);
    // With 4000 draws at 0.25 the standard deviation of the share is about 0.007, so a tolerance
    // of 0.03 leaves more than four of them on either side.
    EXPECT_NEAR(static_cast<double>(boxes) / Draws, 0.25, 0.03);
}

// Each row starts at a sure chance of 100 with an increment of 5, so the stored value tells what
// happened: 105 means the order passed without a gift and the chance grew, 0 means a reward was
// given.
TEST_F(AdditionalRewardTest, NothingToGiveLeavesTheOrderAndKeepsTheChance) {
    struct Row {
        const char* name;
        game::MergeAdditionalOrderRewardsData data;
        int rewardsBefore;
        size_t rewardsAfter;
        int32_t chanceAfter;
    };
    auto emptyId = Data(5);
    // An id can win the draw and still be empty. It must count as no reward, without adding a
    // nameless item or starting the chance again.
    emptyId.RewardProbabilities.Add("", 1.f);
    auto unowned = Data(5);
    unowned.OldBoxesProbability = 1.f;
    unowned.OldBoxesMap.Add("NoneBox1", "NoSuchSpawner");
    auto plain = Data(5);
    plain.RewardProbabilities.Add("ShellElement3", 1.f);
    const std::vector<Row> rows = {
        {"empty maps", Data(5), 1, 1, 105},
        {"an empty reward id", emptyId, 1, 1, 105},
        {"only boxes of spawners not owned", unowned, 0, 0, 105},
        {"two rewards already", plain, 2, 2, 105},
        {"one reward already still takes one", plain, 1, 2, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Seeded again for each row, since the row before leaves 105 or 0 behind.
        platform::PlayerPrefs::SetInt(Key, 100);
        AdditionalReward reward(row.data);
        OrderData order = WithRewards(row.rewardsBefore);
        reward.AddTo(order);
        EXPECT_EQ(order.Rewards.size(), row.rewardsAfter);
        EXPECT_EQ(platform::PlayerPrefs::GetInt(Key), row.chanceAfter);
    }
}

}  // namespace
}  // namespace merge_test
