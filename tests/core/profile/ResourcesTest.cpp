// The resources facade on the root, against recording fakes of the merge board's data provider,
// the analytics records and the resource statistics.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Contexts.h"
#include "core/data/ResourceServices.h"
#include "core/data/ResourceStatistics.h"
#include "core/resources/CardSaveData.h"
#include "core/resources/ContextsResources.h"
#include "platform/base/StaticState.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/random/EngineRandom.h"
#include "tests/support/StubCoreDataProvider.h"

// The level record belongs to the remote configuration; the facade only passes it on.
class game::PlayerLevelData {
public:
    // FakeLevels fills this in, so a test can tell which level's record came back through the
    // facade.
    int32_t Level = 0;
};

using namespace game;
namespace R = game::ContextsResources;

namespace {

// Turns each changing call into one line of text, so a test can compare the whole list and thereby
// check the order, the arguments and that nothing else was called.
class RecordingProvider final : public testsupport::StubCoreDataProvider {
public:
    // Rose_2 is the one item in stock, with four pieces. A price of 4 can therefore be paid and a
    // price of 5 cannot, and any other name reads as zero.
    int32_t Count(const std::string& fullName) override { return fullName == "Rose_2" ? 4 : 0; }
    void AddReward(const std::string& fullName, int32_t count) override { calls.push_back("AddReward " + fullName + " " + std::to_string(count)); }
    void Remove(const std::string& fullName, int32_t count) override { calls.push_back("Remove " + fullName + " " + std::to_string(count)); }
    void AddInventoryCell(int32_t count) override { calls.push_back("AddInventoryCell " + std::to_string(count)); }
    void ChangeToolCount(const std::string& toolName, int32_t count) override { calls.push_back("ChangeToolCount " + toolName + " " + std::to_string(count)); }
    void OpenTool(const std::string& toolName) override { calls.push_back("OpenTool " + toolName); }
    std::vector<std::string> calls;
};

// The overrides share one list, so the expected records also fix the order between different
// currencies. Each override passes its own label to Add.
class RecordingAnalytics final : public IResourceAnalytics {
public:
    void SoftCurrency(int32_t d, const ResourceInfoChange& i) override { Add("soft", d, i); }
    void HardCurrency(int32_t d, const ResourceInfoChange& i) override { Add("hard", d, i); }
    void SoulsCurrency(int32_t d, const ResourceInfoChange& i) override { Add("souls", d, i); }
    void GetEnergy(int32_t d, const ResourceInfoChange& i) override { Add("energy", d, i); }
    void GetBoost(const std::string& type, int32_t count, const ResourceInfoChange& i) override { Add("boost " + type, count, i); }
    // Writes the label, the signed amount and the text of the info. Spending 30 coins in the shop
    // gives "soft -30 shopitem/bigbox".
    void Add(const std::string& kind, int32_t delta, const ResourceInfoChange& info) {
        records.push_back(kind + " " + std::to_string(delta) + " " + info.ToString());
    }
    std::vector<std::string> records;
};

// Counts the statistics' updates.
struct CountedStatistics {
    platform::Ref<ResourceStatisticsData> data = std::make_shared<ResourceStatisticsData>();
    int updates = 0;
    // Declared after data and updates because its initializer uses data and the callback counts in
    // updates. The callback captures this, so the object must stay at one address; the fixture
    // makes it with make_shared and passes only the pointer around.
    platform::Ref<platform::IDisposable> subscription = data->OnResourceUpdate().Subscribe([this](platform::Unit) { ++updates; });
};

class ResourcesTest : public ::testing::Test {
protected:
    // Gives each balance a known value that the expectations below build on. It can run again in
    // the middle of a test: the Replace calls overwrite what an earlier step left, which the table
    // test for AddResource uses between its rows.
    void SetUp() override {
        contexts = Contexts::sharedInstance().get();
        data = contexts->playerData();
        data->ReplaceCoins(100);
        data->ReplaceGems(10);
        data->ReplaceEnergy(95);
        data->ReplaceSouls(0);
        data->ReplaceEventCup(0);
        data->ReplaceExperience(0);
        data->ReplaceLevel(3);
        // A new object on each run, so the update count starts from zero and the totals hold
        // nothing from an earlier row.
        statistics = std::make_shared<CountedStatistics>();
        data->ReplaceResourceStatistics(statistics->data);
        // The recorder is made once per fixture and not here, so its records go on growing if
        // SetUp runs again within a test.
        ResourceServices::Get().analytics = analytics;
    }
    // The contexts and the services are shared by the whole process, so what a test put there has
    // to be dropped before the next one begins.
    void TearDown() override { platform::StaticRegistry::ResetAll(); }

    // Kept out of SetUp because the behaviour without a provider is tested too. A test that needs
    // merge items, tools or inventory cells calls this first.
    void WithProvider() { data->ReplaceCoreDataProvider(provider); }
    // Finds the statistic actions left by spending: entities that carry both the action and the
    // statistic component. The tests count them to see which changes left one.
    std::vector<PlayerDataEntity*> Actions() {
        return data->GetGroup(PlayerDataMatcher::AllOf({PlayerDataMatcher::Action(), PlayerDataMatcher::Statistic()}))
            ->GetEntities();
    }

    Contexts* contexts = nullptr;
    PlayerDataContext* data = nullptr;
    platform::Ref<RecordingProvider> provider = std::make_shared<RecordingProvider>();
    platform::Ref<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    platform::Ref<CountedStatistics> statistics;
    // Its text form is "shopitem/bigbox": lower case, with the space in the name dropped. The
    // expected analytics records below end with it.
    const ResourceInfoChange shop{ResourceInfoCategory::ShopItem, "Big Box"};
    // A member, so each test gets its own capture and the error counts start from zero.
    platform::LogCapture log;
};

// Coins, gems, energy and souls go through their own methods here. Negative amounts must leave a
// statistic action, while positive ones leave only the analytics record.
TEST_F(ResourcesTest, SpendingRecordsAStatisticActionAndEveryChangeItsAnalyticsRecord) {
    R::AddCoins(*contexts, -30, shop);
    EXPECT_EQ(data->coins()->value, 70);
    auto actions = Actions();
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(actions[0]->action()->type, ActionType::CoinsUsed);
    // The action holds the amount spent as a positive number, 30, while the analytics record keeps
    // the sign, -30.
    EXPECT_EQ(actions[0]->action()->data, ActionParams(30, "", ""));
    R::AddGems(*contexts, 5, shop);
    R::AddGems(*contexts, -5, shop);
    EXPECT_EQ(data->gems()->value, 10);
    // A zero change of energy writes no analytics record, whereas the zero change of souls below
    // does write one. The expected list depends on this difference.
    R::AddEnergy(*contexts, 0, shop);
    R::AddEnergy(*contexts, 20, shop);
    EXPECT_EQ(data->energy()->value, 115) << "no clamp at the energy cap";
    R::AddSouls(*contexts, 0, shop);
    EXPECT_EQ(analytics->records, (std::vector<std::string>{"soft -30 shopitem/bigbox", "hard 5 shopitem/bigbox",
                                                            "hard -5 shopitem/bigbox", "energy 20 shopitem/bigbox",
                                                            "souls 0 shopitem/bigbox"}));
    // One action for the 30 coins and one for the 5 gems. The gems and energy that were added have
    // left none, and the energy spent next makes the third.
    ASSERT_EQ(Actions().size(), 2u);
    R::AddEnergy(*contexts, -100, shop);
    EXPECT_EQ(data->energy()->value, 15);
    EXPECT_EQ(Actions().size(), 3u);
}

// Truncation goes toward zero on both sides: 12.9 adds 12 coins and gives 112, -12.9 takes 12 and
// gives 88, and -0.9 energy becomes 0 and leaves 95.
TEST_F(ResourcesTest, AddResourceTruncatesTheValueTo32BitsByType) {
    WithProvider();
    struct Case {
        // The numbers are the balances expected after the call, not the changes. A row that should
        // change nothing repeats the values from SetUp.
        Resource resource;
        int32_t coins, gems, energy, experience, cups, souls;
    };
    const std::vector<Case> cases = {
        {{ResourceType::Coin, "", 12.9}, 112, 10, 95, 0, 0, 0},
        {{ResourceType::Coin, "", -12.9}, 88, 10, 95, 0, 0, 0},
        {{ResourceType::Gem, "", 2.5}, 100, 12, 95, 0, 0, 0},
        {{ResourceType::Energy, "", -0.9}, 100, 10, 95, 0, 0, 0},
        {{ResourceType::Experience, "", 7.99}, 100, 10, 95, 7, 0, 0},
        {{ResourceType::EventCup, "", 3}, 100, 10, 95, 0, 3, 0},
        {{ResourceType::Souls, "", 4}, 100, 10, 95, 0, 0, 4},
        {{ResourceType::Level, "", 9}, 100, 10, 95, 0, 0, 0},
        {{ResourceType::LootBox, "box", 1}, 100, 10, 95, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // Restores the balances and the statistics for each row; otherwise the second coin row
        // would start from 112 instead of 100.
        SetUp();
        R::AddResource(*contexts, c.resource);
        SCOPED_TRACE(platform::EnumInfo<ResourceType>::ToString(c.resource.type));
        EXPECT_EQ(data->coins()->value, c.coins);
        EXPECT_EQ(data->gems()->value, c.gems);
        EXPECT_EQ(data->energy()->value, c.energy);
        EXPECT_EQ(data->experience()->Exp, c.experience);
        EXPECT_EQ(data->eventCup()->value, c.cups);
        EXPECT_EQ(data->souls()->value, c.souls);
        EXPECT_EQ(statistics->updates, 1) << "every resource is counted, also those that change nothing";
        const ResourceStatistics* counted = statistics->data->Common.Find(c.resource.type);
        ASSERT_NE(counted, nullptr);
        // The statistics take the value before truncation: for 12.9 coins the balance grows by 12,
        // but the two counts add up to 12.9.
        EXPECT_EQ(counted->AddedCount + counted->SpentCount, c.resource.value);
    }
}

// The sign of the count picks the provider call for a merge item. A negative count becomes Remove
// with the positive amount, and zero still goes to AddReward.
TEST_F(ResourcesTest, MergeItemsAndToolsGoThroughTheProvider) {
    WithProvider();
    R::AddResource(*contexts, Resource(ResourceType::MergeElement, "Rose_2", -2));
    R::AddResource(*contexts, Resource(ResourceType::MergeElement, "Rose_2", 0));
    R::AddResource(*contexts, Resource(ResourceType::MergeTool, "Scissors", 2), shop);
    // A tool given as a level-up reward is also opened, after its count has changed. The scissors
    // from the shop only change their count.
    R::AddResource(*contexts, Resource(ResourceType::MergeTool, "Glue", 1),
                   ResourceInfoChange(ResourceInfoCategory::LevelUpReward, "5"));
    R::AddResource(*contexts, Resource(ResourceType::InventoryCell, "", 3));
    EXPECT_EQ(provider->calls, (std::vector<std::string>{"Remove Rose_2 2", "AddReward Rose_2 0",
                                                         "ChangeToolCount Scissors 2", "ChangeToolCount Glue 1",
                                                         "OpenTool Glue", "AddInventoryCell 3"}));
    // Only the two tools leave analytics records; the merge item and the inventory cells leave
    // none.
    EXPECT_EQ(analytics->records,
              (std::vector<std::string>{"boost Scissors 2 shopitem/bigbox", "boost Glue 1 levelupreward/5"}));
}

TEST_F(ResourcesTest, WithoutAProviderMergeRowsDoNothingAndInventoryCellsAreLogged) {
    R::AddResource(*contexts, Resource(ResourceType::MergeElement, "Rose_2", 1));
    R::AddResource(*contexts, Resource(ResourceType::MergeTool, "Glue", 1));
    // Merge items and tools are dropped silently when there is no provider. Only the inventory
    // cell below is reported as an error.
    EXPECT_EQ(log.Count(platform::LogType::Error), 0);
    R::AddResource(*contexts, Resource(ResourceType::InventoryCell, "", 3));
    EXPECT_EQ(log.Count(platform::LogType::Error), 1);
    EXPECT_TRUE(analytics->records.empty());
    // The statistics count all three resources although none of them could be delivered, while the
    // analytics get no record for the tool.
    EXPECT_EQ(statistics->updates, 3);
    EXPECT_EQ(R::GetResource(*contexts, Resource(ResourceType::MergeElement, "Rose_2", 0)), 0);
}

TEST_F(ResourcesTest, ACardPartResourceSignalsTheCollection) {
    // The id joins the card and the part with an underscore, so "7_2" means part 2 of card 7.
    R::AddResource(*contexts, Resource(ResourceType::CollectionCardPart, "7_2", 1));
    ASSERT_TRUE(data->hasCollection());
    EXPECT_EQ(data->collection()->cardId, 7);
    EXPECT_EQ(data->collection()->partId, 2);
    EXPECT_TRUE(data->collection()->newElement);
    EXPECT_FALSE(data->collection()->isCollected);
    R::AddResource(*contexts, Resource(ResourceType::CollectionCardPart, "7", 1));
    EXPECT_EQ(data->collection()->cardId, 7) << "an id without a part changes nothing";
    EXPECT_EQ(log.Count(platform::LogType::Error), 1);
}

// A balance equal to the price is enough, and one price that cannot be met fails the whole list.
// An empty list can be paid, and so can a price of zero for a tool that the provider does not
// hold.
TEST_F(ResourcesTest, HasResourcesComparesEveryPriceWithItsOwnBalance) {
    WithProvider();
    using RT = ResourceType;
    struct Case {
        std::vector<Resource> prices;
        bool has;
    };
    const std::vector<Case> cases = {
        {{}, true},
        {{{RT::Coin, "", 100}}, true},
        {{{RT::Coin, "", 101}}, false},
        {{{RT::Coin, "", 50}, {RT::Gem, "", 10}, {RT::Energy, "", 95}}, true},
        {{{RT::Coin, "", 50}, {RT::Gem, "", 11}}, false},
        {{{RT::MergeElement, "Rose_2", 4}, {RT::Level, "", 3}}, true},
        {{{RT::MergeElement, "Rose_2", 5}}, false},
        {{{RT::InventoryCell, "", 1}}, false},
        {{{RT::MergeTool, "Glue", 0}}, true},
    };
    for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(R::HasResources(*contexts, cases[i].prices), cases[i].has) << i;
    // The id passed in comes back in the result, although the coin balance does not depend on it.
    EXPECT_EQ(R::GetResource(*contexts, RT::Coin, "x").value, 100);
    EXPECT_EQ(R::GetResource(*contexts, RT::Coin, "x").id, "x");
}

TEST_F(ResourcesTest, AvailableMinionsAreThoseIdleOrUnderControl) {
    using Meta::Characters::State;
    CharacterContext& characters = *contexts->character();
    // Four minions that differ only in their state. The first two are counted, and those in work
    // or injured are not.
    for (State s : {State::Idle, State::UnderPlayerControl, State::InWork, State::Injure}) {
        CharacterEntity* e = characters.CreateEntity();
        e->set_isMignon(true);
        e->AddState(s, State::None);
    }
    characters.CreateEntity()->set_isMignon(true);  // no state: not counted
    characters.CreateEntity()->AddState(State::Idle, State::None);  // not a minion
    EXPECT_EQ(R::GetResource(*contexts, Resource(ResourceType::Mignon, "", 0)), 2);
}

// A read can change the entity: asking for a missing balance adds the component with zero. These
// overloads take no contexts and still see the balance set through the shared instance.
TEST_F(ResourcesTest, BalanceReadsCreateAMissingComponentWithZero) {
    data->RemoveSouls();
    EXPECT_EQ(R::Souls(), 0);
    EXPECT_TRUE(data->hasSouls());
    EXPECT_EQ(R::Coins(), 100);
}

// Saves the cards as JSON text under their key, the form in which the card helper finds them. The
// whole key-value store is replaced, so cards from an earlier call are gone.
void StoreCards(PlayerDataContext& data, std::vector<CardSave> cards) {
    CardSaveData save;
    save.cards = std::move(cards);
    auto store = std::make_shared<platform::Dictionary<std::string, std::string>>();
    (*store)[CardsCollectionKey] = platform::JsonUtility::ToJson(save);
    data.ReplaceKeyValueData(store);
}

// The index in collected is the position of the part: {true, false} makes a card that has part 0
// and misses part 1. The complete flag is set separately and need not agree with the parts.
CardSave Card(int32_t id, bool complete, std::vector<bool> collected) {
    std::vector<CardPart> parts;
    for (size_t i = 0; i < collected.size(); ++i) parts.emplace_back(static_cast<CardPartPosition>(i), collected[i]);
    CardSave card(complete, false, std::move(parts));
    card.id = id;
    return card;
}

TEST_F(ResourcesTest, ACardPartIsPickedOnlyAmongCardsThatMissOne) {
    int32_t card = -1, part = -1;
    // No cards have been stored yet, so there is nothing to pick and the call returns false.
    EXPECT_FALSE(CollectionCardHelper::HaveCollectionCard(card, part));
    // Card 1 is marked complete and is skipped although its only part is missing. Card 3 is the
    // one candidate, with parts 1 and 3 open.
    StoreCards(*data, {Card(1, true, {false}), Card(2, false, {true, true, true, true}),
                        Card(3, false, {true, false, true, false})});
    for (int draw = 0; draw < 20; ++draw) {
        ASSERT_TRUE(CollectionCardHelper::HaveCollectionCard(card, part));
        EXPECT_EQ(card, 3) << "card 2 is not complete but has no missing part";
        EXPECT_TRUE(part == 1 || part == 3) << part;
    }
    // The first forced number picks the card and the second the missing part. Index 1 in the open
    // parts {1, 3} gives part 3, so swapping the two draws would break this expectation.
    platform::EngineRandom::ForceInt(0);
    platform::EngineRandom::ForceInt(1);
    ASSERT_TRUE(CollectionCardHelper::HaveCollectionCard(card, part));
    EXPECT_EQ(part, 3);
    StoreCards(*data, {Card(2, false, {true, true})});
    EXPECT_FALSE(CollectionCardHelper::HaveCollectionCard(card, part));
    // A failed pick sets both outputs to zero, so the 3 and 3 from the pick before do not survive.
    // Callers must go by the returned bool.
    EXPECT_EQ(card, 0);
    EXPECT_EQ(part, 0);
}

TEST_F(ResourcesTest, AnAnimatedCardPartNamesThePickedPartOrIsNotRequested) {
    const ResourceCollectTarget from{{1, 2, 0}, {3, 3, 0}};
    // No cards are stored, so there is no part to show and no animation entity is made.
    EXPECT_EQ(R::AddAnimatedResource(*contexts, Resource(ResourceType::CollectionCardPart, "", 1), shop, from, nullptr),
              nullptr);
    // Only part 3 is missing, so the pick is certain without forcing the random numbers. The
    // request has an empty id, which the facade fills in as "12_3".
    StoreCards(*data, {Card(12, false, {true, true, true, false})});
    PlayerDataEntity* e =
        R::AddAnimatedResource(*contexts, Resource(ResourceType::CollectionCardPart, "", 1), shop, from, nullptr);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->collectResourceAnimation()->resource.id, "12_3");
    EXPECT_TRUE(e->isCollectResourceAnimationChangeSize());
    EXPECT_EQ(e->collectResourceAnimation()->fromComponent.Position, (platform::Vector3{1, 2, 0}));
    EXPECT_EQ(data->coins()->value, 100) << "the resource is added when the fly-in lands";
}

TEST_F(ResourcesTest, SpritesOfMergeRowsWithoutAProviderAreLogged) {
    EXPECT_EQ(R::GetResoureSprite(*contexts, Resource(ResourceType::MergeElement, "Rose_2", 1)), nullptr);
    EXPECT_TRUE(log.Contains(platform::LogType::Error,
                             "GetResoureSprite: not found sprite for MergeElement with id: Rose_2"));
    EXPECT_EQ(R::GetResoureSprite(*contexts, Resource(ResourceType::MergeTool, "Glue", 1)), nullptr);
    EXPECT_TRUE(log.Contains(platform::LogType::Error, "GetResoureSprite: not found sprite for MergeTool: Glue"));
    // No level configuration service is set in this test, and the lookup must then return false.
    platform::Ref<PlayerLevelData> level;
    EXPECT_FALSE(R::TryGetCurrentLevelData(*contexts, level));
}

// Returns a different pointer from each method and notes the ids, so a test sees which of the two
// the facade chose.
class FakeIcons final : public IResourceIcons {
public:
    platform::Sprite* GetIcon(const Resource& resource) override {
        asked.push_back("icon " + resource.id);
        return Fake(1);
    }
    platform::Sprite* GetLootBoxIcon(const std::string& id) override {
        asked.push_back("lootbox " + id);
        return Fake(2);
    }
    // The pointers are made from small numbers and refer to no sprite. They may be compared but
    // must not be dereferenced.
    static platform::Sprite* Fake(intptr_t n) { return reinterpret_cast<platform::Sprite*>(n); }
    std::vector<std::string> asked;
};

// Knows level 3 alone, the level that SetUp gives the player.
class FakeLevels final : public IPlayerLevelConfigs {
public:
    bool TryGetLevel(int32_t level, platform::Ref<PlayerLevelData>& data) override {
        // Noted before the check, so a level that is not found is recorded as well.
        asked = level;
        // Leaves data as it was, so a null record after a failed lookup must come from the facade
        // and not from this fake.
        if (level != 3) return false;
        data = std::make_shared<PlayerLevelData>();
        data->Level = level;
        return true;
    }
    int32_t asked = -1;
};

TEST_F(ResourcesTest, IconsAndLevelDataComeFromTheConfigurationServices) {
    auto icons = std::make_shared<FakeIcons>();
    ResourceServices::Get().icons = icons;
    EXPECT_EQ(R::GetResoureSprite(*contexts, Resource(ResourceType::Coin, "c", 1)), FakeIcons::Fake(1));
    EXPECT_EQ(R::GetResoureSprite(*contexts, Resource(ResourceType::LootBox, "gold", 1)), FakeIcons::Fake(2));
    EXPECT_EQ(R::GetResoureSprite(*contexts, Resource(ResourceType::DecorationObjectState, "Sofa", 2)), nullptr)
        << "no decoration with that id";
    // Loot boxes have their own lookup by id. The decoration is missing from the list, so its
    // sprite was not asked from the icon service.
    EXPECT_EQ(icons->asked, (std::vector<std::string>{"icon c", "lootbox gold"}));

    auto levels = std::make_shared<FakeLevels>();
    ResourceServices::Get().levelConfigs = levels;
    platform::Ref<PlayerLevelData> level;
    EXPECT_TRUE(R::TryGetCurrentLevelData(*contexts, level));
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->Level, 3);
    data->ReplaceLevel(4);
    EXPECT_FALSE(R::TryGetCurrentLevelData(*contexts, level));
    // The variable still held the record of level 3 before this call, so the facade has to clear
    // it when the lookup fails.
    EXPECT_EQ(level, nullptr);
    EXPECT_EQ(levels->asked, 4);
}

// White space is removed inside the text as well as at its ends, tabs included. An empty text
// still leaves the slash after the category.
TEST(ResourceInfoChangeTest, TextIsLowerCaseWithoutWhiteSpace) {
    EXPECT_EQ(ResourceInfoChange::Default().ToString(), "empty/");
    EXPECT_EQ(ResourceInfoChange(ResourceInfoCategory::DailyTaskReward, " Day 3\t Task ").ToString(),
              "dailytaskreward/day3task");
}

}  // namespace
