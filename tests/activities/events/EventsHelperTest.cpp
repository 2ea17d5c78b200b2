// The event records refreshed from the server, the entry condition, the event entities, and the
// event-window request with its guards.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "activities/events/EventsHelper.h"
#include "protocol/DeprecatedFields.h"
#include "protocol/common.pb.h"
#include "tests/activities/events/EventsTestSupport.h"

namespace {

using game::EventTrackableData;

morv::common::ActiveEvent Message(const std::vector<std::pair<uint32_t, int>>& rewards, int32_t lastIndex = -1) {
    morv::common::ActiveEvent event;
    event.set_id(7);
    event.set_group_id(70);
    event.set_announcement_date_timestamp(1000);
    event.set_start_date_timestamp(2000);
    event.set_duration(48);
    event.set_last_personal_reward_index(lastIndex);
    // Each entry: its threshold and how many resources it lists (their value tells them apart).
    int tag = 0;
    for (const auto& [minScore, count] : rewards) {
        auto& entry = *game::protocol::MutablePersonalReward(event).Add();
        entry.set_min_score(minScore);
        ++tag;
        for (int i = 0; i < count; ++i) {
            auto& resource = *entry.add_resources();
            resource.set_type(17);
            resource.set_value(tag);
            resource.set_id("r");
        }
    }
    return event;
}

TEST(EventRecordsTest, UpdateDropsEmptyRewardsSortsStablyAndOnlyRaisesTheIndex) {
    struct Case {
        const char* name;
        std::vector<std::pair<uint32_t, int>> rewards;
        int32_t storedIndex;
        int32_t serverIndex;
        std::vector<double> tags;  // the entries kept, in order
        int32_t index;
    };
    const std::vector<Case> cases = {
        {"an entry without resources is dropped", {{10, 1}, {20, 0}, {30, 1}}, -1, 1, {1, 3}, 1},
        {"equal thresholds keep the server's order", {{30, 1}, {10, 1}, {10, 1}}, -1, -1, {2, 3, 1}, -1},
        {"a lower server index is ignored", {{10, 1}, {20, 1}}, 1, 0, {1, 2}, 1},
        {"a higher one is taken", {{10, 1}, {20, 1}}, 0, 1, {1, 2}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EventTrackableData record;
        record.PersonalRewardIndex = c.storedIndex;
        record.RewardRecieved = record.StartedCutsceneShowed = record.StartedWindowShowed = true;
        record.UpdateData(Message(c.rewards, c.serverIndex));
        std::vector<double> tags;
        for (const auto& reward : record.PersonalRewards) tags.push_back(reward.Resources.elements.at(0).value);
        EXPECT_EQ(tags, c.tags);
        EXPECT_EQ(record.PersonalRewardIndex, c.index);
        EXPECT_TRUE(record.RewardRecieved && record.StartedCutsceneShowed && record.StartedWindowShowed);
        EXPECT_EQ(record.ID, 7u);
        EXPECT_EQ(record.GroupID, 70u);
        EXPECT_EQ(record.Duration, 48);
    }
    const auto fresh = EventTrackableData::FromMessage(Message({{5, 2}}, -1));
    EXPECT_EQ(fresh->PersonalRewardIndex, -1);
    EXPECT_FALSE(fresh->RewardRecieved);
    ASSERT_EQ(fresh->PersonalRewards.size(), 1u);
    EXPECT_EQ(fresh->PersonalRewards[0].Resources.elements.size(), 2u);
    EXPECT_EQ(fresh->PersonalRewards[0].Resources.elements[0].type, game::ResourceType::Gem);
}

}  // namespace
