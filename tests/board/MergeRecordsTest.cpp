/*
 * Checks the small value types of the merge data: when two records count as equal, how they pass
 * through JSON, and how ad restores are counted per day. Further tests cover color matching, the
 * static color tables, number ranges with their text form, and folder paths. Several equalities
 * deliberately skip fields, so the tests change one field at a time to show which ones count. The
 * cases are independent, except that the color tables are static and are reset around the test
 * that fills them.
 */
#include <gtest/gtest.h>

#include "board/data/ItemColorUtils.h"
#include "board/data/MergeRecords.h"
#include "board/data/Ranges.h"
#include "board/data/RealColors.h"
#include "board/data/TreeFolder.h"
#include "platform/base/StaticState.h"
#include "platform/json/Json.h"

using game::ContainerData;
using game::ContentData;
using game::DropsRestoreData;
using game::ItemColor;
using game::ItemData;
using game::SpawnData;

namespace {

// One hour in ticks: 3600 seconds of 10,000,000 ticks each.
constexpr int64_t Hour = 36000000000;
// 2026-03-10 00:00 of the local clock, in ticks.
constexpr int64_t Midnight = 639086976000000000;

TEST(MergeRecords, ItemWithoutNameEqualsNoItem) {
    EXPECT_TRUE(ItemData().Equals(nullptr));
    EXPECT_FALSE(ItemData("SimpleChip", ItemColor::Red).Equals(nullptr));
    ItemData a("SimpleChip", ItemColor::Red), b("SimpleChip", ItemColor::Red);
    EXPECT_TRUE(a.Equals(b));
    b.Layer = 1;
    EXPECT_FALSE(a.Equals(b));
    // This constructor takes a layer as its number, not a color, and leaves the color at Red.
    EXPECT_EQ(ItemData("x", 3).Color, ItemColor::Red);
}

TEST(MergeRecords, ContentDataNameIsAWildcard) {
    // An empty name matches "Coin" from either side, but the numbers still have to agree: a count
    // of 4 against 3 fails.
    const ContentData any("", 3, 1), coin("Coin", 3, 1), more("Coin", 4, 1);
    EXPECT_TRUE(any.Equals(coin));
    EXPECT_TRUE(coin.Equals(any));
    EXPECT_FALSE(more.Equals(any));
    // A number in first place selects the constructor by index instead of by name.
    const ContentData bubble(2, 60, 5);
    EXPECT_EQ(bubble.Index, 2);
    EXPECT_EQ(bubble.Count, 60);
    EXPECT_EQ(bubble.Probability, 5);
}

TEST(MergeRecords, ConfigurationEqualityIgnoresTheValuesNotTakenOver) {
    SpawnData a, b;
    EXPECT_EQ(a.SpawnCost, 1);
    // The star values are left out of the comparison although they are stored; the JSON test reads
    // one of them back.
    b.RefreshTimeStars = 9;
    b.ChargesCountStars = 4;
    EXPECT_TRUE(a.Equals(b));
    b.AdsPerDayCount = 2;
    EXPECT_FALSE(a.Equals(b));

    // A mutation with an empty name stands for none, on either side.
    SpawnData m = a;
    m.Mutation = ItemData();
    EXPECT_TRUE(a.Equals(m));
    EXPECT_TRUE(m.Equals(a));
    m.Mutation = ItemData("Chest", 2);
    // Checked from both sides, since the mutation is present on only one of them and either side
    // may be the one asked.
    EXPECT_FALSE(a.Equals(m));
    EXPECT_FALSE(m.Equals(a));

    // Lists: both absent, or pairwise equal; the normalised values do not count.
    SpawnData p = a;
    p.Probability = std::vector<game::ElementProbabilityData>{{"Wood", 0, 1.0f}};
    EXPECT_FALSE(a.Equals(p));
    SpawnData q = p;
    (*q.Probability)[0].NormalizedValue = 0.5f;
    EXPECT_TRUE(p.Equals(q));
    (*q.Probability)[0].Count = 1;
    EXPECT_FALSE(p.Equals(q));

    ContainerData c1, c2;
    // DropsCount and CanMerge are ignored by the comparison, while SecondsToOpen counts.
    c2.DropsCount = 5;
    c2.CanMerge = true;
    EXPECT_TRUE(c1.Equals(c2));
    c2.SecondsToOpen = 60;
    EXPECT_FALSE(c1.Equals(c2));
}

TEST(MergeRecords, SpawnDataStoresEveryFieldAndReadsBack) {
    SpawnData s;
    s.Mutation = ItemData("Chest", 2);
    s.Chargers = std::vector<ItemData>{ItemData("Battery", 1)};
    s.Probability = std::vector<game::ElementProbabilityData>{};  // an absent list reads back empty
    s.RefreshTimeStars = 7;
    const std::string json = platform::JsonUtility::ToJson(s);
    // Searching backwards from position 0 can match only at the start, so this tests a prefix: the
    // first three fields and their order.
    EXPECT_EQ(json.rfind(R"({"SpawnCost":1,"StartDropsCount":0,"MaxDropsCount":0,)", 0), 0u) << json;
    auto back = platform::JsonUtility::FromJson<SpawnData>(json);
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->Equals(s));
    // Needs its own check, because Equals ignores the star values and would pass without it.
    EXPECT_EQ(back->RefreshTimeStars, 7);
    EXPECT_EQ(back->Mutation->Layer, 2);
}

TEST(MergeRecords, AdRestoresCountPerDayOfTheLocalClock) {
    SpawnData config;
    config.RestoreDropsCountForAds = 1;
    config.AdsPerDayCount = 3;
    struct Case {
        const char* name;
        int64_t restoreDate;
        int32_t counter;
        int64_t now;
        bool canRestore;
        int32_t counterAfter;
        int64_t dateAfter;
    };
    // A restore is allowed while the counter is below 3, or once more than 24 h have passed since
    // the stored date. After 25 h the count restarts at 1 and the date moves to now; after 23 h
    // the restore is refused and the date stays.
    const Case cases[] = {
        {"used up, 23 h ago", Midnight, 3, Midnight + 23 * Hour, false, 4, Midnight},
        {"used up, 25 h ago", Midnight, 3, Midnight + 25 * Hour, true, 1, Midnight + 25 * Hour},
        {"exactly a day is not more than a day", Midnight, 3, Midnight + 24 * Hour, false, 4, Midnight},
        {"left today", Midnight, 2, Midnight + Hour, true, 3, Midnight},
        // A new calendar day alone does not reset: the day runs from the first restore.
        {"across midnight", Midnight - Hour, 3, Midnight + Hour, false, 4, Midnight - Hour},
        // The clock is local: a time-zone shift moves "now" with it, here 22 h later plus 3 h.
        {"zone moved east by 3 h", Midnight, 3, Midnight + 22 * Hour + 3 * Hour, true, 1, Midnight + 25 * Hour},
        {"zone moved west by 3 h", Midnight, 3, Midnight + 26 * Hour - 3 * Hour, false, 4, Midnight},
        // A clock set back before the restore date counts as the same day.
        {"clock set back", Midnight, 3, Midnight - 48 * Hour, false, 4, Midnight},
    };
    for (const Case& c : cases) {
        DropsRestoreData data(c.counter, c.restoreDate);
        EXPECT_EQ(data.CanRestoreForAds(config, c.now), c.canRestore) << c.name;
        // Called even when the restore was refused: ProcessRestore does not check the limit
        // itself, so a used-up counter goes from 3 to 4.
        data.ProcessRestore(c.now);
        EXPECT_EQ(data.RestoresCounter, c.counterAfter) << c.name;
        EXPECT_EQ(data.RestoreDate, c.dateAfter) << c.name;
    }
    SpawnData noAds;
    noAds.AdsPerDayCount = 3;
    // The day's allowance is untouched, yet the answer is no, because this configuration has no
    // drops to restore for ads.
    EXPECT_FALSE(DropsRestoreData(0, 0).CanRestoreForAds(noAds, Midnight));
}

TEST(MergeRecords, ColourTests) {
    using namespace game::ItemColorUtils;
    EXPECT_TRUE(IsMatchWith(ItemColor::Red, ItemColor::Universal));
    EXPECT_TRUE(IsMatchWith(ItemColor::Universal, ItemColor::Universal));
    // Unknown does not match even itself, although it counts as colored below, so equal values
    // alone do not make a match.
    EXPECT_FALSE(IsMatchWith(ItemColor::Unknown, ItemColor::Unknown));
    EXPECT_FALSE(IsMatchWith(ItemColor::Red, ItemColor::Blue));
    EXPECT_TRUE(IsColored(ItemColor::Unknown));
    EXPECT_FALSE(IsColored(ItemColor::Uncolored));
    EXPECT_FALSE(IsColored(ItemColor::Universal));
    EXPECT_FALSE(IsPhysicalColor(static_cast<ItemColor>(-1)));
    // The list of physical colors and the table of real colors have to grow together.
    EXPECT_EQ(PhysicalColors.size(), static_cast<size_t>(game::RealColors::GetColorsCount()));
}

TEST(MergeRecords, RealColours) {
    // The tables are static, so an earlier test could have filled them; the empty count below
    // needs a clean start.
    platform::StaticRegistry::ResetAll();
    EXPECT_EQ(game::RealColors::Get(ItemColor::Universal), platform::Color::white());
    EXPECT_EQ(game::RealColors::Get(ItemColor::DarkBlue), platform::Color(0.07f, 0.19f, 0.74f, 1.0f));
    EXPECT_EQ(game::RealColors::RiddleBombEffectColors().Count(), 0);
    game::RealColors::InitEffectColors();
    // The second call must neither add entries nor fail: the count stays at 8.
    game::RealColors::InitEffectColors();
    const auto& effects = game::RealColors::RiddleBombEffectColors();
    ASSERT_EQ(effects.Count(), 8);
    EXPECT_EQ(effects.begin()->Key, ItemColor::Unknown);
    EXPECT_EQ(effects.At(ItemColor::Red), platform::Color(1.0f, 103.0f / 255.0f, 133.0f / 255.0f, 1.0f));
    EXPECT_EQ(std::next(effects.begin(), 2)->Key, ItemColor::Blue);
    // Leaves the static tables unfilled for whichever test runs next.
    platform::StaticRegistry::ResetAll();
}

TEST(MergeRecords, Ranges) {
    // The bounds may come in either order: Min and Max sort them, Count includes both ends (5 - 2
    // + 1 = 4), and ToString keeps the order given.
    const game::IntRange r(5, 2);
    EXPECT_EQ(r.Min(), 2);
    EXPECT_EQ(r.Max(), 5);
    EXPECT_EQ(r.Count(), 4);
    EXPECT_EQ(r.Values(), (std::vector<int32_t>{2, 3, 4, 5}));
    EXPECT_TRUE(r.IsInRange(2));
    EXPECT_FALSE(r.IsInRange(6));
    EXPECT_EQ(game::IntRange(0, 5).Lerp(0.5f), 2);  // 2.5 rounds to even
    EXPECT_EQ(game::IntRange(0, 7).Lerp(0.5f), 4);
    // A factor outside 0 to 1 is clamped, so 2.0 gives the upper bound and not 14; the float range
    // does the same at its lower end.
    EXPECT_EQ(game::IntRange(0, 7).Lerp(2.0f), 7);
    EXPECT_EQ(r.ToString(), "(5,2)");

    const game::FloatRange f = game::FloatRange::Parse("(0.5,2)");
    EXPECT_EQ(f.Min, 0.5f);
    EXPECT_EQ(f.Max, 2.0f);
    EXPECT_EQ(f.Interval(), 1.5f);
    EXPECT_EQ(f.Lerp(-1.0f), 0.5f);
    EXPECT_EQ(f.ToString(), "(0.5,2)");
    // The range may sit inside other text, and the digit before the decimal point may be left out.
    EXPECT_EQ(game::FloatRange::Parse("size (.25,3) in slots").Min, 0.25f);
    EXPECT_EQ(game::IntRange::Parse("(3,10)").Max(), 10);
    EXPECT_EQ(game::FloatRange::Parse("(1.5,2)x").Max, 2.0f);  // the pattern is searched, not anchored
    // A minus sign, absent brackets and a space after the comma are each refused.
    for (const char* bad : {"(-1,2)", "0.5,2", "(1, 2)"}) {
        // Caught by hand instead of with EXPECT_THROW because the message is compared too;
        // ADD_FAILURE reports an input that is accepted.
        try {
            game::FloatRange::Parse(bad);
            ADD_FAILURE() << bad;
        } catch (const platform::FormatError& e) {
            EXPECT_EQ(e.Message(), std::string("Can't to parse \"") + bad +
                                       "\" to FloatRange format. It must have next format: (float,float)");
        }
    }
    EXPECT_THROW(game::IntRange::Parse("(1.5,2)"), platform::FormatError);
    // A plain float converts into a range whose two bounds are that number.
    const game::FloatRange single = 3.0f;
    EXPECT_TRUE(single.IsInRange(3.0f));
    // Max is written before Min, and a whole number has no decimal point.
    EXPECT_EQ(platform::JsonUtility::ToJson(f), R"({"Max":2,"Min":0.5})");
}

TEST(MergeRecords, TreeFolderPaths) {
    game::TreeFolder folder;
    // The split is at the last slash: what follows is the name, and everything before it is the
    // path.
    folder.set_FullPath("Merge/Spawners/Commode");
    EXPECT_EQ(folder.Path, "Merge/Spawners");
    EXPECT_EQ(folder.Name, "Commode");
    EXPECT_EQ(folder.FullPath(), "Merge/Spawners/Commode");
    folder.set_FullPath("Top");
    // The earlier path must be cleared, and FullPath must not put a slash in front of a name
    // without one.
    EXPECT_EQ(folder.Path, "");
    EXPECT_EQ(folder.FullPath(), "Top");
    game::TreeFolder old;
    // The lower-case keys "name" and "path" are read into Name and Path as well.
    platform::JsonUtility::FromJsonOverwrite(R"({"name":"A","path":"B"})", old);
    EXPECT_EQ(old.FullPath(), "B/A");
}

}  // namespace
