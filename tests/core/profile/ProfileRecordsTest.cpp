// The plain records of the profile: resource amounts and their text forms, the saved profile,
// the statistic actions with their collectors and the resource totals, and their JSON forms.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/data/Resource.h"
#include "core/data/ResourceData.h"
#include "core/data/ResourceStatistics.h"
#include "core/data/StatisticAction.h"
#include "core/data/StatisticData.h"
#include "platform/base/StaticState.h"
#include "platform/json/Json.h"
#include "platform/rx/Subject.h"
#include "platform/time/WallClock.h"

using namespace game;

namespace {

using platform::JsonUtility::FromJson;
using platform::JsonUtility::ToJson;

// Pins down the value semantics, text forms and JSON of the profile's records, from a single
// resource up to the whole saved profile. Most tests build a record, change it through its own
// methods, then compare fields or exact JSON text. Several read that JSON back and write it again,
// so a field lost or reordered on the way shows up. Resource changes feed the statistics, which
// are stored inside the resource save; deeds and collectors have a separate record with the play
// time.
TEST(ResourceRecord, EqualityAndHashFollowTypeValueAndId) {
    const Resource coin0;
    EXPECT_EQ(coin0.type, ResourceType::Coin);
    EXPECT_EQ(coin0.value, 0);
    EXPECT_TRUE(coin0.id.empty());
    // type 1, then (1 * 397) ^ hash(0.0), then (397 * 397) ^ 0 for no id.
    EXPECT_EQ(coin0.GetHashCode(), 397 * 397);

    struct Case {
        const char* name;
        Resource a, b;
        bool equal;
    };
    const std::vector<Case> cases = {
        {"same fields", {ResourceType::MergeElement, "apple_3", 2}, {ResourceType::MergeElement, "apple_3", 2}, true},
        {"other type", {ResourceType::Coin, 5}, {ResourceType::Gem, 5}, false},
        {"other value", {ResourceType::Coin, 5}, {ResourceType::Coin, 5.5}, false},
        {"other id", {ResourceType::LootBox, "gold", 1}, {ResourceType::LootBox, "Gold", 1}, false},
        {"id against none", {ResourceType::LootBox, "gold", 1}, {ResourceType::LootBox, 1}, false},
        // Saves write no id as "", so the two must stay one resource across a save.
        {"no id and an empty id", {ResourceType::Coin, 5}, {ResourceType::Coin, "", 5}, true},
        {"minus zero is zero", {ResourceType::Coin, 0.0}, {ResourceType::Coin, -0.0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.a.Equals(c.b), c.equal);
        // Checked in both directions, as equality has to be symmetric.
        EXPECT_EQ(c.b.Equals(c.a), c.equal);
        // Equal resources must share a hash code. Unequal ones may collide, so nothing is asked of
        // them.
        if (c.equal) {
            EXPECT_EQ(c.a.GetHashCode(), c.b.GetHashCode());
        }
    }

    const Resource element(ResourceType::MergeElement, "apple_3", 1);
    const std::optional<Resource> read = FromJson<Resource>(ToJson(element));
    // Asserts, because reading an empty optional below would be undefined behaviour.
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, element);
    const std::optional<Resource> noId = FromJson<Resource>(ToJson(Resource(ResourceType::Gem, 3)));
    ASSERT_TRUE(noId);
    EXPECT_EQ(*noId, Resource(ResourceType::Gem, 3)) << "a resource without id equals itself read back";
}

TEST(ResourceRecord, TextForms) {
    struct Case {
        Resource resource;
        const char* text;
    };
    // The parts are type, id and value joined by underscores. An empty id drops out together with
    // its underscore, so Gem with "" and 5 is "Gem_5" and not "Gem__5". Whole values print without
    // a decimal point.
    const std::vector<Case> cases = {
        {{ResourceType::Coin, 100}, "Coin_100"},
        {{ResourceType::MergeElement, "apple_3", 1}, "MergeElement_apple_3_1"},
        {{ResourceType::Gem, "", 5}, "Gem_5"},
        {{ResourceType::Energy, 2.5}, "Energy_2.5"},
        {{ResourceType::Coin, -30}, "Coin_-30"},
        {{ResourceType::DecorationObjectState, "Sofa", 0}, "DecorationObjectState_Sofa_0"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.resource.ToString(), c.text);
    EXPECT_EQ(Resource::GetResourceCountText(Resource(ResourceType::Coin, 5)), "x5");
    EXPECT_EQ(Resource::GetResourceCountText(Resource(ResourceType::Gem, 0.25)), "x0.25");
}

TEST(ResourceListRecord, AnalyticTextCloneAndAppend) {
    ResourceList list;
    EXPECT_EQ(list.ToAnalyticString(), "");
    // Two entries of the same type stay separate; the list does not add them up to 12.
    list.elements = {{ResourceType::Coin, 5}, {ResourceType::Coin, 7}};
    EXPECT_EQ(list.ToAnalyticString(), "Coin_5/Coin_7");

    list.Info = {ResourceInfoCategory::Offer, "starter"};
    ResourceList copy = list.Clone();
    // Changing the copy and then reading the source shows that the elements are not shared.
    copy.elements[0].value = 9;
    EXPECT_EQ(list.elements[0].value, 5) << "a clone's elements are copies";
    EXPECT_EQ(copy.Info.ToString(), "offer/starter");

    ResourceList more;
    more.elements = {{ResourceType::MergeTool, "Glue", 1}};
    list.Append(more);
    // Appending an empty list adds neither an element nor a stray slash to the text.
    list.Append(ResourceList{});
    EXPECT_EQ(list.ToAnalyticString(), "Coin_5/Coin_7/MergeTool_Glue_1");
    // The type is written as its number, so renumbering ResourceType would change what existing
    // saves mean.
    EXPECT_EQ(ToJson(more), R"({"elements":[{"type":24,"value":1,"id":"Glue"}]})") << "the reason is not stored";
}

TEST(ResourceInfoChangeRecord, TextIsCategoryAndPlaceLowerCasedWithoutAnyWhiteSpace) {
    enum class Spot { KitchenTable };
    struct Case {
        ResourceInfoChange info;
        const char* text;
    };
    // The text is lower-cased and stripped of white space in the middle as well as at the ends:
    // "Gem Pack  2" becomes "gempack2". The slash stays even when the place is empty. In the Sell
    // case the literal is split because the B of "Box" is a hex digit and would otherwise be read
    // as part of the \xA0 escape.
    const std::vector<Case> cases = {
        {{ResourceInfoCategory::ShopItem, "Gem Pack  2"}, "shopitem/gempack2"},
        {{ResourceInfoCategory::QuestReward, "Kitchen Table"}, "questreward/kitchentable"},
        {{ResourceInfoCategory::Sell, "Big\xC2\xA0" "Box\n"}, "sell/bigbox"},  // a no-break space too
        {ResourceInfoChange::Create(ResourceInfoCategory::Merge, ResourceInfoCategory::BuyItem), "merge/buyitem"},
        {ResourceInfoChange::Create(ResourceInfoCategory::LevelUpReward, std::string("5")), "levelupreward/5"},
        {ResourceInfoChange::Default(), "empty/"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.info.ToString(), c.text);
}

TEST(ActionDataRecord, AddMergesEqualParametersAndValueSumsTheSelection) {
    EXPECT_TRUE(ActionParams(1, "a", "x").Equals(ActionParams(7, "a", "x"))) << "the count is not compared";
    EXPECT_EQ(ActionParams(1, "a", "x").GetHashCode(), ActionParams(7, "a", "x").GetHashCode());
    // The same word in the other position is a different deed, so the parameters are compared by
    // place.
    EXPECT_FALSE(ActionParams(1, "a", "").Equals(ActionParams(1, "", "a")));
    // A lone text becomes the first parameter with a count of 1, while a lone number becomes the
    // count with empty parameters.
    EXPECT_EQ(ActionParams("quest").Count, 1);
    EXPECT_EQ(ActionParams(4).Parameter1, "");

    // The first and last deeds are both "a" and "x", so they merge to 3 + 4 = 7. The entries end
    // up as 7 for a|x, 2 for a|Injury and 5 for b|Injury.
    ActionData data;
    data.Add(ActionParams(3, "a", "x"));
    data.Add(ActionParams(2, "a", "Injury"));
    data.Add(ActionParams(5, "b", "Injury"));
    data.Add(ActionParams(4, "a", "x"));
    ASSERT_EQ(data.Params.size(), 3u) << "a deed equal to an entry only raises its count";
    EXPECT_EQ(data.Params[0].Count, 7);

    struct Case {
        std::string parameter1, parameter2;
        int32_t value;
    };
    // An empty argument matches any parameter, and given ones must both match. So no filter gives
    // 7 + 2 + 5 = 14, "a" gives 7 + 2 = 9 and "Injury" gives 2 + 5 = 7. The pair b|x is 0 although
    // each half occurs in some entry.
    const std::vector<Case> cases = {
        {"", "", 14}, {"a", "", 9}, {"", "Injury", 7}, {"a", "Injury", 2}, {"c", "", 0}, {"b", "x", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parameter1 + "|" + c.parameter2);
        EXPECT_EQ(data.Value(c.parameter1, c.parameter2), c.value);
    }

    // ReplaceFirst adds an entry to an empty list and otherwise overwrites entry 0, parameters and
    // count alike, without summing. The counts there go 2, 6, 9, and the entry added behind it is
    // untouched.
    ActionData first;
    first.ReplaceFirst(ActionParams(2));
    first.ReplaceFirst(ActionParams(6, "last"));
    first.Add(ActionParams(1, "other"));
    first.ReplaceFirst(ActionParams(9));
    ASSERT_EQ(first.Params.size(), 2u);
    EXPECT_EQ(first.Params[0], ActionParams(9));
    EXPECT_EQ(first.Params[1], ActionParams(1, "other"));
}

TEST(CollectorRecord, ParametersProgressAndCompletion) {
    // The number is the target to reach and not a count already made; the count starts at 0.
    const CollectorActionParams any("task_1", 3);
    const CollectorActionParams timed("task_2", 2, "Timed", "Kitchen");
    EXPECT_EQ(timed.Count, 0);
    EXPECT_FALSE(any.HasParameters());
    EXPECT_TRUE(timed.HasParameters());
    // One filled parameter is enough, even if it is the second.
    EXPECT_TRUE(CollectorActionParams("task_3", 1, "", "Kitchen").HasParameters());

    // The statistic systems count a deed for a collector without parameters, or one whose two
    // parameters both equal the deed's.
    struct Case {
        ActionParams deed;
        bool countsForTimed;
    };
    // Only the first deed matches both parameters in their places. An empty parameter in the deed
    // is no wildcard here, and swapped parameters do not match.
    const std::vector<Case> cases = {
        {ActionParams(1, "Timed", "Kitchen"), true},
        {ActionParams(1, "Timed", ""), false},
        {ActionParams(1, "Timed", "Garden"), false},
        {ActionParams(1, "Kitchen", "Timed"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deed.Parameter1 + "|" + c.deed.Parameter2);
        // Without parameters the left side is already true, so this collector counts any deed.
        EXPECT_TRUE(!any.HasParameters() || any.Equals(c.deed));
        EXPECT_EQ(!timed.HasParameters() || timed.Equals(c.deed), c.countsForTimed);
    }

    // Works on a copy, which leaves timed as it was built.
    CollectorActionParams counter = timed;
    EXPECT_EQ(counter.GetProgress(), "0/2");
    counter.Count = 1;
    EXPECT_FALSE(counter.IsCompleted());
    counter.Count = 2;
    EXPECT_TRUE(counter.IsCompleted());
    // Going past the target keeps the collector complete, and the progress text shows the real
    // count instead of stopping at "2/2".
    counter.Count = 5;
    EXPECT_TRUE(counter.IsCompleted());
    EXPECT_EQ(counter.GetProgress(), "5/2");
}

TEST(ResourceStatisticsRecord, ChangesSplitIntoSpentAndAddedAndEachSignals) {
    ResourceStatisticsData data;
    int updates = 0;
    // The counter goes up once per signal, which makes it possible to check that each change is
    // announced, even one of 0.
    const auto subscription = data.OnResourceUpdate().Subscribe([&](platform::Unit) { ++updates; });

    data.Add(Resource(ResourceType::Gem, 0));
    const ResourceStatistics* gem = data.Common.Find(ResourceType::Gem);
    ASSERT_NE(gem, nullptr) << "a change of 0 still makes the record";
    EXPECT_EQ(gem->SpentCount, 0);
    EXPECT_EQ(gem->AddedCount, 0);
    EXPECT_TRUE(gem->IsChanged);
    EXPECT_EQ(updates, 1);

    // Negative values collect in SpentCount with their sign kept, and positive ones in AddedCount.
    // The two are not netted: -30 and 50 stay as they are instead of becoming 20.
    data.Add(Resource(ResourceType::Coin, -30));
    data.Add(Resource(ResourceType::Coin, 50));
    data.Add(Resource(ResourceType::MergeElement, "Berry2", 1));
    data.Add(Resource(ResourceType::MergeElement, "Berry2", -1));
    data.AddMergeElement("Jam1", 1);
    // One signal from the Gem change plus five from the lines above; AddMergeElement signals just
    // like Add.
    EXPECT_EQ(updates, 6);
    const ResourceStatistics& coin = data.Common[ResourceType::Coin];
    EXPECT_EQ(coin.SpentCount, -30);
    EXPECT_EQ(coin.AddedCount, 50);
    EXPECT_FALSE(data.Common.ContainsKey(ResourceType::MergeElement)) << "merge elements are kept by id";
    EXPECT_EQ(data.Merge["Berry2"].AddedCount, 1);
    EXPECT_EQ(data.Merge["Berry2"].SpentCount, -1);
    // Common holds Gem and Coin, Merge holds Berry2 and Jam1.
    EXPECT_EQ(data.Common.Count(), 2);
    EXPECT_EQ(data.Merge.Count(), 2);
    // The shared empty record must still be blank after all the changes above, since other code
    // may hand it out for types without a record.
    EXPECT_FALSE(ResourceStatistics::Empty.IsChanged);
    EXPECT_EQ(ResourceStatistics::Empty.AddedCount + ResourceStatistics::Empty.SpentCount, 0);

    // The totals and their marks survive a save, so an unreported change is reported after a restart.
    const std::string json = ToJson(data);
    // Only the part before Merge is compared. Key 17 stands ahead of 1 because entries are written
    // in the order they were added, Gem first, and not sorted by number.
    EXPECT_EQ(json.substr(0, json.find("\"Merge\"")),
              R"({"Common":{"keys":[17,1],"values":[{"SpentCount":0,"AddedCount":0,"IsChanged":true},)"
              R"({"SpentCount":-30,"AddedCount":50,"IsChanged":true}]},)");
    std::optional<ResourceStatisticsData> read = FromJson<ResourceStatisticsData>(json);
    ASSERT_TRUE(read);
    // Writing the read record again must give the same text, which covers totals, marks and order
    // in one check.
    EXPECT_EQ(ToJson(*read), json);
    ASSERT_NE(read->Merge.Find("Jam1"), nullptr);
    EXPECT_TRUE(read->Merge.Find("Jam1")->IsChanged);
}

class StatisticDataRecord : public ::testing::Test {
protected:
    // These tests move the wall clock, which is shared state, so registered static state is reset
    // after each one.
    void TearDown() override { platform::StaticRegistry::ResetAll(); }
};

TEST_F(StatisticDataRecord, PlayTimeAddsTheSessionsWholeSeconds) {
    std::optional<StatisticData> data = FromJson<StatisticData>(R"({"Playtime":100})");
    ASSERT_TRUE(data);
    EXPECT_EQ(data->GetPlayTime(), 100) << "a session never started adds nothing";
    data->StartSession();
    // Advancing the clock by hand gives an exact session length without waiting.
    platform::WallClock::Advance(59.9);
    // Of the 59.9 seconds only 59 whole ones count, so 100 + 59 = 159. SessionTime itself keeps
    // the fraction.
    EXPECT_EQ(data->GetPlayTime(), 159);
    EXPECT_NEAR(data->SessionTime().TotalSeconds(), 59.9, 1e-6);
    // Finishing moves the whole seconds into the stored Playtime, and the remaining 0.9 is
    // dropped.
    data->FinishSession();
    EXPECT_EQ(ToJson(*data), R"({"Data":{"keys":[],"values":[]},"Collectors":{"keys":[],"values":[]},"Playtime":159})");

    data->StartSession();
    platform::WallClock::Advance(0.5);
    // The new session adds 0 whole seconds. Had the earlier 0.9 been carried over, 0.9 + 0.5 would
    // have made it 160.
    EXPECT_EQ(data->GetPlayTime(), 159);
    EXPECT_EQ(StatisticData::Default().GetPlayTime(), 0);
}

TEST_F(StatisticDataRecord, ActionsAndCollectorsKeepTheirJsonFormAcrossARoundTrip) {
    StatisticData data;
    // Indexing a missing key creates its entry, so an action needs no setup before its first deed.
    data.Data[ActionType::CompleteOrder].Add(ActionParams(2, "Timed"));
    data.Data[ActionType::CompleteQuest].Add(ActionParams(1, "q1", "Injury"));
    data.Collectors[ActionType::LevelUp].Params.push_back(CollectorActionParams("task_1", 3));
    const std::string json = ToJson(data);
    // Fixes the exact stored form: action types as numbers in the order they were added, 10 before
    // 1, and a collector's ID and TargetValue after the three fields it shares with a deed. A
    // renamed or reordered field fails here.
    EXPECT_EQ(json,
              R"({"Data":{"keys":[10,1],"values":[)"
              R"({"Params":[{"Count":2,"Parameter1":"Timed","Parameter2":""}]},)"
              R"({"Params":[{"Count":1,"Parameter1":"q1","Parameter2":"Injury"}]}]},)"
              R"("Collectors":{"keys":[2],"values":[)"
              R"({"Params":[{"Count":0,"Parameter1":"","Parameter2":"","ID":"task_1","TargetValue":3}]}]},)"
              R"("Playtime":0})");

    std::optional<StatisticData> read = FromJson<StatisticData>(json);
    ASSERT_TRUE(read);
    // The second argument may be left out and then matches anything, as an empty one does.
    EXPECT_EQ(read->Data[ActionType::CompleteOrder].Value("Timed"), 2);
    EXPECT_EQ(read->Data[ActionType::CompleteQuest].Value("", "Injury"), 1);
    const CollectorActionParams& collector = read->Collectors[ActionType::LevelUp].Params.at(0);
    EXPECT_EQ(collector.ID, "task_1");
    EXPECT_EQ(collector.TargetValue, 3);
    // A deed counted before the save merges with its entry read back.
    read->Data[ActionType::CompleteOrder].Add(ActionParams(1, "Timed"));
    // Entry and new deed have equal parameters, so the count becomes 2 + 1 = 3 in a single entry.
    // Parameters that changed on the way through JSON would leave two entries here.
    EXPECT_EQ(read->Data[ActionType::CompleteOrder].Params.size(), 1u);
    EXPECT_EQ(read->Data[ActionType::CompleteOrder].Value(), 3);
}

TEST(ResourceDataRecord, TheNewPlayersRecordIsWrittenInDeclarationOrderAndReadBack) {
    // A plainly constructed record is not a new player's: it has 0 gems, while Default() starts
    // with 50.
    const ResourceData constructed;
    EXPECT_EQ(constructed.Gems, 0);
    EXPECT_TRUE(constructed.KeyValue.empty());
    EXPECT_TRUE(constructed.Timers.empty());
    EXPECT_STREQ(ResourceData::ShopBlockKey, "ShopBlock");

    ResourceData data = ResourceData::Default();
    const std::string json = ToJson(data);
    // The whole text is compared, so adding, removing or moving a field of the record means
    // updating this literal too.
    EXPECT_EQ(json,
              R"({"Version":1,"SyncVersion":1,"Coins":0,"Gems":50,"Energy":100,"EventCup":0,"Experience":0,)"
              R"("Level":1,"LastRewardLevel":1,"IsShopTutorComplete":false,"CurrentDailyIndex":0,)"
              R"("EnergyPriceProgressionIndex":0,"PurchaseCounter":0,"IsHavePurchases":false,"KeyValue":[],)"
              R"("Timers":[],"ResourceStatisticsData":{"Common":{"keys":[],"values":[]},)"
              R"("Merge":{"keys":[],"values":[]}},"Location":"Mansion","CollectionComponents":"",)"
              R"("PlayerName":"","UserID":"","IsTester":false,"CurrentChapter":"","Souls":0})");
    std::optional<ResourceData> read = FromJson<ResourceData>(json);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Gems, 50);
    EXPECT_EQ(read->Energy, 100);
    EXPECT_EQ(read->Level, 1);
    EXPECT_EQ(read->LastRewardLevel, 1);
    EXPECT_EQ(read->Version, 1);
    EXPECT_EQ(read->SyncVersion, 1u);
    EXPECT_EQ(read->Location, "Mansion");
    // Checks that reading creates the statistics object, which is held by pointer and could
    // otherwise be null.
    ASSERT_NE(read->ResourceStatisticsData, nullptr);

    // A record without statistics is written with an empty one and read back with one.
    data.ResourceStatisticsData = nullptr;
    EXPECT_EQ(ToJson(data), json);
}

TEST(ResourceDataRecord, ASmallProfileSurvivesARoundTrip) {
    ResourceData data = ResourceData::Default();
    // This is 2^64 - 1, the largest unsigned 64-bit value. It does not fit a signed 64-bit number,
    // and a double would round it, so it only survives if it is handled as unsigned throughout.
    data.SyncVersion = 18446744073709551615ull;
    data.Coins = 7;
    // The second value is itself JSON text, so its quotes have to be escaped on writing and
    // restored on reading.
    data.KeyValue = {{"quest_count", "3"}, {"ShopBlock", R"({"a":1})"}};
    TimerData timer;
    timer.id = "RestoreEnergy";
    // Close to the lower end of the signed 64-bit range and far beyond the 2^53 up to which a
    // double holds every whole number.
    timer.value = -8585000000000000000;
    timer.isFreeze = true;
    // 1500.5 and 0.25 are exact in binary, so their text form can be compared without a tolerance.
    timer.freezeTimestamp = 1500.5;
    timer.duration = 0.25;
    data.Timers = {timer};
    // The two changes land in different dictionaries: the coins under their type in Common, the
    // merge element under its id in Merge.
    data.ResourceStatisticsData->Add(Resource(ResourceType::Coin, -30));
    data.ResourceStatisticsData->Add(Resource(ResourceType::MergeElement, "Berry2", 1));
    data.CurrentChapter = "ch2";
    data.Souls = 4;

    const std::string json = ToJson(data);
    EXPECT_NE(json.find(R"("SyncVersion":18446744073709551615,)"), std::string::npos) << json;
    // One search for a run of neighbouring fields checks their contents and their order together.
    // The nested quotes appear as \" inside the stored value.
    EXPECT_NE(json.find(R"("KeyValue":[{"key":"quest_count","value":"3"},{"key":"ShopBlock","value":"{\"a\":1}"}],)"
                        R"("Timers":[{"id":"RestoreEnergy","value":-8585000000000000000,"isFreeze":true,)"
                        R"("freezeTimestamp":1500.5,"duration":0.25}],)"
                        R"("ResourceStatisticsData":{"Common":{"keys":[1],"values":[)"
                        R"({"SpentCount":-30,"AddedCount":0,"IsChanged":true}]},)"
                        R"("Merge":{"keys":["Berry2"],"values":[{"SpentCount":0,"AddedCount":1,"IsChanged":true}]}},)"),
              std::string::npos)
        << json;

    std::optional<ResourceData> read = FromJson<ResourceData>(json);
    ASSERT_TRUE(read);
    // Equal text covers all written fields at once; the checks below then look at values in the
    // record itself, in case reading and writing shared the same mistake.
    EXPECT_EQ(ToJson(*read), json);
    EXPECT_EQ(read->SyncVersion, data.SyncVersion);
    ASSERT_EQ(read->Timers.size(), 1u);
    EXPECT_EQ(read->Timers[0].value, timer.value);
    EXPECT_EQ(read->ResourceStatisticsData->Merge["Berry2"].AddedCount, 1);
    EXPECT_EQ(read->CurrentChapter, "ch2");
}

}  // namespace
