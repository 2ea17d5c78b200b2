// The chain's walk that picks the event to offer, the names an ended event clears from the
// board, and the sample table.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "activities_common/TrackableConfig.h"
#include "activities/onetime/OneTimeSpawnerConfig.h"
#include "activities/onetime/OneTimeSpawnerSystem.h"
#include "content/activities/SampleOneTimeSpawner.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"

namespace {

using game::OneTimeSpawnerConfigData;
using game::OneTimeSpawnerItem;

// Builds a table whose items carry an ID and otherwise keep their defaults, so the walk is judged
// by order and ids alone. Repeated ids are kept as given; the duplicate test below relies on that.
OneTimeSpawnerConfigData Chain(const std::vector<std::string>& ids) {
    OneTimeSpawnerConfigData data;
    for (const std::string& id : ids) {
        OneTimeSpawnerItem item;
        item.ID = id;
        data.Items.push_back(item);
    }
    return data;
}

TEST(OneTimeSpawnerChain, NextElementWalksOnAndComesBackOnceFromTheStart) {
    struct Case {
        const char* name;
        std::vector<std::string> chain;
        std::vector<std::string> completed;
        std::string last;
        std::string expected;  // "" for none
    };
    // The rows describe a walk that begins just after last, runs to the end of the chain, then
    // goes round once more from the first item, skipping completed ids. With last C and A and C
    // completed, nothing follows C, so the second pass skips A and gives B. With last B and the
    // same completed list, C is skipped, then A, and B itself is offered again.
    const std::vector<Case> cases = {
        {"first start offers the first", {"A", "B", "C"}, {}, "", "A"},
        {"after A succeeded comes B", {"A", "B", "C"}, {"A"}, "A", "B"},
        {"after B failed comes C", {"A", "B", "C"}, {"A"}, "B", "C"},
        {"after C the second pass skips A and offers B", {"A", "B", "C"}, {"A", "C"}, "C", "B"},
        {"the second pass may come back to a failed last", {"A", "B", "C"}, {"A", "C"}, "B", "B"},
        {"completed later items are skipped", {"A", "B", "C"}, {"B"}, "A", "C"},
        {"everything completed gives nothing", {"A", "B", "C"}, {"A", "B", "C"}, "C", ""},
        {"a last no longer in the table gives nothing", {"A", "B", "C"}, {}, "Z", ""},
        {"an empty chain gives nothing", {}, {}, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const OneTimeSpawnerConfigData data = Chain(c.chain);
        const OneTimeSpawnerItem* next = data.GetNextElement(c.completed, c.last);
        // A null result must not be dereferenced, so it is turned into a default string and
        // compared like the other rows.
        EXPECT_EQ(next ? next->ID : std::string(), c.expected);
    }
}

TEST(OneTimeSpawnerChain, CurrentIsTheFirstItemWithTheId) {
    OneTimeSpawnerConfigData data = Chain({"A", "B", "A"});
    // Makes the second "A" differ from the first in something other than its place.
    data.Items[2].ElementID = 9;
    ASSERT_NE(data.GetCurrent("A"), nullptr);
    // Compares addresses, because both items have the ID "A" and a check of the id would pass for
    // either one. It also shows that the result points into the table and is not a copy.
    EXPECT_EQ(data.GetCurrent("A"), &data.Items[0]);
    EXPECT_EQ(data.GetCurrent("Q"), nullptr);
}

TEST(OneTimeSpawnerChain, AnEndedEventClearsItsItemsByNameOnce) {
    OneTimeSpawnerItem item;
    item.Target = game::Resource(game::ResourceType::MergeElement, "VanElement4", 1);
    // The gem is not a board item, so it must add no name to the list.
    item.StartResources.elements = {game::Resource(game::ResourceType::MergeElement, "VanSpawner1", 1),
                                    game::Resource(game::ResourceType::Gem, 5)};
    item.Orders.resize(3);
    item.Orders[0].Reward = game::Resource(game::ResourceType::MergeElement, "FuelElement2", 1);
    item.Orders[1].Reward = game::Resource(game::ResourceType::MergeElement, "FuelElement3", 1);
    item.Orders[2].Reward = game::Resource(game::ResourceType::MergeElement, "VanElement1", 1);
    // The grade is cut off the id, so VanElement4 gives VanElement. Names come in the order
    // target, start resources, order rewards, and a repeat is dropped: FuelElement2 and
    // FuelElement3 give one entry, and VanElement1 adds nothing because the target already gave
    // that name.
    EXPECT_EQ(game::OneTimeSpawnerSystem::ItemsToRemove(item),
              (std::vector<std::string>{"VanElement", "VanSpawner", "FuelElement"}));
}

TEST(OneTimeSpawnerTable, TheSampleReadsAndABrokenTextKeepsTheTable) {
    const platform::Ref<game::OneTimeSpawnerConfig> sample = game::samples::BuildSampleOneTimeSpawner();
    const OneTimeSpawnerConfigData& data = *sample->Data;
    // Asserted, not expected, since the checks below index into the list.
    ASSERT_EQ(data.Items.size(), 2u);
    EXPECT_EQ(data.TutorialStep, "OneTimeSpawner1");
    EXPECT_EQ(data.Items[0].Target.id, "JamElement2");
    EXPECT_EQ(data.Items[0].Objects.front().BuildingID, "GardenPath");
    EXPECT_EQ(data.Items[0].StartResources.elements.front().type, game::ResourceType::MergeElement);
    EXPECT_EQ(data.Items[0].StartResources.elements.front().id, "EventSpawner1");
    ASSERT_EQ(data.Items[0].Orders.size(), 1u);
    EXPECT_EQ(data.Items[1].StartResources.elements.front().id, "EventSpawner1");
    ASSERT_EQ(data.Items[1].Orders.size(), 2u);
    // The hyphen joins two alternatives in one id; the reader keeps the text whole, and it is
    // split later, when the order is made.
    EXPECT_EQ(data.Items[1].Orders[0].Conditions.front().id, "BerryElement2-JamElement1");
    EXPECT_EQ(data.Items[1].Duration, 1);
    EXPECT_EQ(data.Conditions.luaConditions.size(), 1u);

    platform::LogCapture log;
    // Holds on to the table itself, so the comparisons after each refused text show whether it was
    // swapped.
    const platform::Ref<OneTimeSpawnerConfigData> before = sample->Data;
    // The text breaks off inside the list. A refused text must leave the running table in place,
    // or an event under way would lose its item.
    EXPECT_FALSE(sample->OverrideData("{\"Items\": [oops"));
    EXPECT_EQ(sample->Data, before);
    EXPECT_FALSE(sample->OverrideData(""));
    EXPECT_EQ(sample->Data, before);
}

// A saved record without a completed list reads with none; the system makes it on start.
TEST(OneTimeSpawnerRecord, ANewRecordHasNoHelperOrderYet) {
    game::OneTimeSpawnerTrackable record;
    // 0 is already the index of the first helper order, so "none yet" needs a value below it.
    EXPECT_EQ(record.CurrentOrder, -1);
    // The text names one field, so the two checks after it show what the absent fields become.
    const auto read = platform::JsonUtility::FromJson<game::OneTimeSpawnerTrackable>("{\"IsStarted\": true}");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->CurrentOrder, -1);
    // An absent list is not the same as an empty one: reading through it without a check is
    // invalid until the system has made it.
    EXPECT_FALSE(read->CompletedList.has_value());
}

}  // namespace
