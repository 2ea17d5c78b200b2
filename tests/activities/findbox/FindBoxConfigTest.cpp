// The find-box table and its pure logic: which points and kinds empty slots get, what a boost
// costs, how the table is taken from the server, and what the HUD counts.

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "activities_common/TrackableConfig.h"
#include "activities/findbox/FindBoxConfig.h"
#include "core/activities/ActivitiesTypes.h"
#include "platform/log/Log.h"
#include "platform/random/EngineRandom.h"

namespace {

using game::BoxPoint;
using game::BoxTrackableData;
using game::BoxTrackableStatus;
using game::FindBoxConfigData;
using Boxes = std::vector<platform::Ref<BoxTrackableData>>;

// Without explicit levels the point is open from 0 to 99999, so it fits the levels 1 and 5 used
// below. Giving only a minimum, as in Point("high", "Beach", 6), leaves the top open.
BoxPoint Point(const std::string& name, const std::string& chapter, int32_t minLevel = 0, int32_t maxLevel = 99999) {
    BoxPoint point;
    point.Name = name;
    point.GlobalChapter = chapter;
    point.Scene = "Mansion";
    point.MinPlayerLevel = minLevel;
    point.MaxPlayerLevel = maxLevel;
    return point;
}

// Each slot gets a record of its own from MakeRef. Copying one reference instead would make all
// slots change together.
Boxes EmptySlots(size_t count) {
    Boxes boxes;
    for (size_t i = 0; i < count; ++i) boxes.push_back(platform::MakeRef<BoxTrackableData>());
    return boxes;
}

class FindBoxConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fixed seed makes the draws repeatable. Tests that loop over seeds set their own state
        // again before each round.
        platform::EngineRandom::InitState(7);
        config.BoxCount = 3;
    }
    FindBoxConfigData config;
};

// Three points for three slots, so no slot can go without a point and thereby without a kind.
TEST_F(FindBoxConfigTest, EmptySlotsGetFreeThenHardThenEaseOrMiddle) {
    config._points = {Point("a", "Beach"), Point("b", "Garden"), Point("c", "Castle")};
    std::set<std::string> thirds;
    // Slots 0 and 1 have fixed kinds while slot 2 is drawn. One seed could show only one of its
    // two kinds, so twenty are tried and the results gathered in a set.
    for (int seed = 0; seed < 20; ++seed) {
        SCOPED_TRACE(seed);
        platform::EngineRandom::InitState(seed);
        Boxes boxes = EmptySlots(3);
        config.GenerateBoxes(1, boxes);
        EXPECT_EQ(boxes[0]->VariantID, "Free");
        EXPECT_EQ(boxes[1]->VariantID, "Hard");
        EXPECT_TRUE(boxes[2]->VariantID == "Ease" || boxes[2]->VariantID == "Middle") << boxes[2]->VariantID;
        thirds.insert(boxes[2]->VariantID);
        for (const auto& box : boxes) EXPECT_EQ(box->Status, BoxTrackableStatus::NotFound);
    }
    EXPECT_EQ(thirds.size(), 2u) << "both kinds are drawn";
    // A slot reset later next to a Free and a Hard box never makes a second of either.
    Boxes boxes = EmptySlots(3);
    config.GenerateBoxes(1, boxes);
    // Status, kind and point are cleared together so that slot 2 counts as empty again. Slots 0
    // and 1 keep Free and Hard, which leaves only Ease or Middle for the second pass.
    boxes[2]->Status = BoxTrackableStatus::None;
    boxes[2]->VariantID.clear();
    boxes[2]->PointID.clear();
    config.GenerateBoxes(1, boxes);
    EXPECT_TRUE(boxes[2]->VariantID == "Ease" || boxes[2]->VariantID == "Middle") << boxes[2]->VariantID;
}

TEST_F(FindBoxConfigTest, PointsSpreadOverChaptersStayInTheLevelRangeAndAreNeverShared) {
    config.BoxCount = 2;
    // Two points in each chapter: a draw that ignored chapters could pick b1 and b2 together, and
    // some of the twenty seeds would be likely to show it.
    config._points = {Point("b1", "Beach"), Point("b2", "Beach"), Point("g1", "Garden"), Point("g2", "Garden")};
    for (int seed = 0; seed < 20; ++seed) {
        platform::EngineRandom::InitState(seed);
        Boxes boxes = EmptySlots(2);
        config.GeneratePoints(1, boxes);
        EXPECT_NE(boxes[0]->GlobalChapter, boxes[1]->GlobalChapter) << "seed " << seed;
        EXPECT_NE(boxes[0]->PointID, boxes[1]->PointID);
    }
    // Out of range for level 5: too low, too high; and the point a standing box already uses.
    config._points = {Point("low", "Beach", 0, 4), Point("high", "Beach", 6), Point("used", "Garden"),
                      Point("free", "Castle", 5, 5)};
    // At level 5, "low" ends at 4 and "high" begins at 6, while "used" is taken by slot 0. Only
    // "free" with its range 5 to 5 is left, which also shows that both ends of the range are
    // inclusive.
    for (int seed = 0; seed < 20; ++seed) {
        platform::EngineRandom::InitState(seed);
        Boxes boxes = EmptySlots(2);
        // Slot 0 stands for a box already placed. Its chapter is left unset, so the point is
        // recognised as taken by its ID alone.
        boxes[0]->PointID = "used";
        boxes[0]->Status = BoxTrackableStatus::Found;
        config.GeneratePoints(5, boxes);
        EXPECT_EQ(boxes[1]->PointID, "free") << "seed " << seed;
    }
}

TEST_F(FindBoxConfigTest, ASlotWithoutAPointStaysEmptyAndGetsNoKind) {
    config.BoxCount = 3;
    config._points = {Point("only", "Beach"), Point("only", "Garden")};  // one place, listed twice
    Boxes boxes = EmptySlots(3);
    config.GenerateBoxes(1, boxes);
    EXPECT_EQ(boxes[0]->PointID, "only");
    EXPECT_EQ(boxes[0]->GlobalChapter, "Beach");  // the first entry of a repeated name counts
    EXPECT_EQ(boxes[0]->Status, BoxTrackableStatus::NotFound);
    // After slot 0 takes "only", the second entry of that name is no free place either. Slots 1
    // and 2 therefore keep status None, with no kind that would make them look like real boxes.
    for (size_t n : {1u, 2u}) {
        EXPECT_EQ(boxes[n]->Status, BoxTrackableStatus::None) << n;
        EXPECT_TRUE(boxes[n]->PointID.empty());
        EXPECT_TRUE(boxes[n]->VariantID.empty());
    }
}

// Slots past a lowered BoxCount are never reset; a point given to one there would be lost to the
// live slots for good.
TEST_F(FindBoxConfigTest, EmptySlotsPastALoweredCountHoldNoPoint) {
    // One live slot but three records, as after the server lowers the count: slot 0 is to be
    // filled, slots 1 and 2 lie past the end.
    config.BoxCount = 1;
    config._points = {Point("b", "Beach"), Point("g", "Garden")};
    // Both points are held at the start, "g" by the empty slot 1 and "b" by the standing box in
    // slot 2. Slot 0 can get "g" only if the stale slot is cleared before points are chosen.
    for (int seed = 0; seed < 10; ++seed) {
        SCOPED_TRACE(seed);
        platform::EngineRandom::InitState(seed);
        Boxes boxes = EmptySlots(3);
        boxes[1]->PointID = "g";  // left from when the table had more slots
        boxes[1]->GlobalChapter = "Garden";
        boxes[2]->PointID = "b";  // a box still being looked for keeps its place
        boxes[2]->GlobalChapter = "Beach";
        boxes[2]->Status = BoxTrackableStatus::NotFound;
        config.GenerateBoxes(1, boxes);
        EXPECT_EQ(boxes[0]->PointID, "g") << "the stale slot no longer holds it";
        EXPECT_EQ(boxes[0]->Status, BoxTrackableStatus::NotFound);
        EXPECT_TRUE(boxes[1]->PointID.empty());
        EXPECT_TRUE(boxes[1]->GlobalChapter.empty());
        EXPECT_EQ(boxes[1]->Status, BoxTrackableStatus::None);
        EXPECT_EQ(boxes[2]->PointID, "b");
    }
}

TEST_F(FindBoxConfigTest, PricesRoundUpPerResource) {
    game::BoxVariant variant;
    // For 7 minutes, 0.5 gems a minute make 3.5 and round up to 4, while 3 coins a minute make
    // exactly 21. Each resource is rounded by itself, and the order of the list is kept.
    variant._condifiontsPerMinute = {game::Resource(game::ResourceType::Gem, 0.5), game::Resource(game::ResourceType::Coin, 3)};
    const std::vector<game::Resource> price = variant.GetConditions(7);
    ASSERT_EQ(price.size(), 2u);
    EXPECT_EQ(price[0].type, game::ResourceType::Gem);
    EXPECT_EQ(price[0].value, 4);
    EXPECT_EQ(price[1].value, 21);
    // Zero minutes still give one entry per resource, with value 0, rather than an empty list.
    EXPECT_TRUE(variant.GetConditions(0)[0].value == 0);
    // Decimal prices whose binary product lands a hair above a whole number stay on it.
    struct Case {
        double perMinute;
        int32_t minutes;
        double expected;
    };
    // A plain ceiling would turn 0.07 x 100 into 8, as the product is slightly over 7 in binary.
    // The tolerance must stay small, though: 0.07 x 101 is 7.07 and has to cost 8, and 0.5 x 91 is
    // 45.5 and costs 46.
    for (const Case& c : {Case{0.07, 100, 7}, Case{0.14, 50, 7}, Case{0.07, 101, 8}, Case{0.5, 91, 46}}) {
        SCOPED_TRACE(std::to_string(c.perMinute) + " x " + std::to_string(c.minutes));
        variant._condifiontsPerMinute = {game::Resource(game::ResourceType::Gem, c.perMinute)};
        EXPECT_EQ(variant.GetConditions(c.minutes)[0].value, c.expected);
    }
}

TEST_F(FindBoxConfigTest, TheServerTableReplacesOnlyWhenNotOlder) {
    game::FindBoxConfig table;
    // The JSON names only two fields. The start hour and the spacing range checked below therefore
    // come from the defaults: 8, 100 and 140.
    ASSERT_TRUE(table.OverrideData(R"({"Version": 3, "BoxCount": 2})"));
    EXPECT_EQ(table.Data->BoxCount, 2);
    EXPECT_EQ(table.Data->StartHours, 8);
    EXPECT_EQ(table.Data->StartDeltaMinuteMin, 100);
    EXPECT_EQ(table.Data->StartDeltaMinuteMax, 140);
    // An older version is a successful call that changes nothing, so true does not mean the table
    // was replaced. An equal version, as in the next call, does replace it.
    EXPECT_TRUE(table.OverrideData(R"({"Version": 2, "BoxCount": 5})"));
    EXPECT_EQ(table.Data->BoxCount, 2);
    EXPECT_TRUE(table.OverrideData(R"({"Version": 3, "BoxCount": 4})"));
    EXPECT_EQ(table.Data->BoxCount, 4);
    platform::LogCapture log;
    // Unreadable text is the one failure here: it returns false, logs an error and leaves the last
    // good table in place.
    EXPECT_FALSE(table.OverrideData("{not json"));
    EXPECT_EQ(table.Data->BoxCount, 4);
    EXPECT_GT(log.Count(platform::LogType::Error), 0);
}

TEST_F(FindBoxConfigTest, DesignerMistakesAreMendedAndLogged) {
    struct Case {
        const char* name;
        const char* json;
        const char* logged;
        // A spacing of -1 marks a case in which the random spacing is not checked.
        int32_t boxCount, spacing;
    };
    // A count of -2 becomes 0. The ranges 50 to 50 and 90 to 30 hold nothing to draw from, so the
    // spacing falls back to the minimum, 50 or 90.
    const std::vector<Case> cases = {
        {"a negative BoxCount", R"({"BoxCount": -2})", "negative", 0, -1},
        {"an empty spacing range", R"({"BoxCount": 1, "StartDeltaMinuteMin": 50, "StartDeltaMinuteMax": 50})",
         "StartDeltaMinuteMin", 1, 50},
        {"a reversed spacing range", R"({"BoxCount": 1, "StartDeltaMinuteMin": 90, "StartDeltaMinuteMax": 30})",
         "StartDeltaMinuteMin", 1, 90},
        {"a repeated point", R"({"_points": [{"Name": "p", "GlobalChapter": "Beach"}, {"Name": "p"}]})",
         "more than once", 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game::FindBoxConfig table;
        // A new capture for each case, opened before the table is read, so an error from an
        // earlier case cannot satisfy this one.
        platform::LogCapture log;
        // A mended mistake does not reject the table: the call succeeds and the error shows up
        // only in the log.
        ASSERT_TRUE(table.OverrideData(c.json));
        EXPECT_TRUE(log.Contains(platform::LogType::Error, c.logged)) << log.Dump();
        EXPECT_EQ(table.Data->BoxCount, c.boxCount);
        if (c.spacing >= 0) {
            EXPECT_EQ(table.Data->RandomSpacingMinutes(), c.spacing);
        }
    }
    game::FindBoxConfig table;
    // The second "p" has no chapter, so reading Beach below proves that the lookup returned the
    // first entry.
    ASSERT_TRUE(table.OverrideData(R"({"_points": [{"Name": "p", "GlobalChapter": "Beach"}, {"Name": "p"}]})"));
    ASSERT_NE(table.Data->TryGetPoint("p"), nullptr);
    EXPECT_EQ(table.Data->TryGetPoint("p")->GlobalChapter, "Beach");
}

TEST_F(FindBoxConfigTest, VariantsAreFoundByTypeName) {
    game::FindBoxConfig table;
    // The dictionary is stored as two parallel lists: key 3 belongs to the first value and is
    // found again under the name "Hard".
    ASSERT_TRUE(table.OverrideData(
        R"({"_data": {"keys": [3], "values": [{"_mignons": 2, "_hours": 1.5, "_rewards": [{"type": 3, "value": 5}]}]}})"));
    const game::BoxVariant* hard = table.Data->TryGetVariant("Hard");
    ASSERT_NE(hard, nullptr);
    EXPECT_EQ(hard->Mignons(), 2);
    EXPECT_FLOAT_EQ(hard->Hours(), 1.5f);
    // A known kind missing from the table and a name that is no kind at all both give null, so
    // callers have to check the result.
    EXPECT_EQ(table.Data->TryGetVariant("Free"), nullptr);
    EXPECT_EQ(table.Data->TryGetVariant("NoSuchKind"), nullptr);
}

TEST(FindBoxTrackableTest, TheTutorialBoxAloneIsAdvertisedUntilItIsOpened) {
    game::FindBoxTrackableData data;
    EXPECT_EQ(data.BoxOnLocationCount(), 0);
    data.IsClaimed = true;
    data.Boxes = EmptySlots(3);
    for (const auto& box : data.Boxes) {
        box->NeedGenerate = true;
        box->Status = BoxTrackableStatus::NotFound;
    }
    // All three slots are due and unopened, yet only one counts until the first box has been
    // opened.
    EXPECT_EQ(data.BoxOnLocationCount(), 1);
    data.Boxes[0]->Status = BoxTrackableStatus::ReachedReward;
    // Opening slot 0 removes it from the count and lets slots 1 and 2 in, even though
    // IsFirstCompleted is still false.
    EXPECT_EQ(data.BoxOnLocationCount(), 2);
    data.IsFirstCompleted = true;
    data.Boxes[0]->Status = BoxTrackableStatus::Found;
    data.Boxes[1]->NeedGenerate = false;
    // A found box still counts, so slot 0 is in again with slot 2. Slot 1 drops out because it is
    // no longer due.
    EXPECT_EQ(data.BoxOnLocationCount(), 2);
    data.Boxes[0]->GlobalChapter = "Beach";
    data.Boxes[2]->GlobalChapter = "Beach";
    // The result holds the same records as the slots, in slot order. Slot 1 has no chapter and is
    // left out.
    const auto beach = data.GetBoxesByChapter("Beach");
    ASSERT_EQ(beach.size(), 2u);
    EXPECT_EQ(beach[0], data.Boxes[0]);
    EXPECT_EQ(beach[1], data.Boxes[2]);
}

}  // namespace
