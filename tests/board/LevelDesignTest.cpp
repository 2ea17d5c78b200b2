/*
 * Checks the level design model: its defaults, JSON form, reading of older keys, cloning,
 * equality, and the lookups and setters of its nested records. Most tests start from one sample
 * design that fills the different record kinds, then send it through ToJson and Load or through
 * Clone and compare the outcome. Two ideas recur: an absent list is not the same as an empty one,
 * and the order of items counts in comparisons. Lookups need care because several of them create
 * what they do not find and so change the design. The last test runs the level files on disk
 * through the same load and save path.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "board/data/LevelDesign.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"

using game::ItemColor;
using game::LevelDesign;
using game::LevelExtensionInfo;
using game::LevelGoalInfo;
using game::SlotContent;
using game::SlotExtension;
using game::SlotSettings;
using platform::MakeRef;
using platform::Ref;
using platform::Vector2Int;

namespace {

// Carries a design as a nested member, so it gets parsed by the generic record reader instead of
// by LevelDesign::Load.
struct DesignHolder {
    LevelDesign Design;
    PLAT_RECORD(DesignHolder, F(Design))
};

Ref<SlotContent> Content(const char* name, SlotContent::Type type) { return MakeRef<SlotContent>(name, type); }

// A small design touching every record kind.
LevelDesign SampleDesign() {
    LevelDesign d;
    d.Name = "Level_7";
    d.colorsToGenerate = std::vector<ItemColor>{ItemColor::Red, ItemColor::Blue};
    d.LevelProbabilityInfo = MakeRef<game::LevelProbabilityInfo>();
    // Stores 0.5 at index 2, the number of Blue; the clone test later edits that entry.
    d.LevelProbabilityInfo->ReplaceChipProbability("SimpleChip", ItemColor::Blue, 0.5f, 1, 4);
    d.movesCount = 25;
    d.Item("IsHard")->set_Bool(true);
    auto slot = MakeRef<SlotSettings>(Vector2Int{3, 5});
    auto chip = Content("SimpleChip", SlotContent::Type::Chip);
    chip->Item("color")->set_Color(ItemColor::Blue);
    // Chip last: a slot's copy lists its chip after the other contents.
    slot->set_Cover(Content("Ice", SlotContent::Type::Cover));
    slot->set_Chip(chip);
    d.slots.push_back(slot);
    auto ext = MakeRef<LevelExtensionInfo>("Walls");
    // The true flag creates the entry for this coordinate, which the new extension does not have
    // yet.
    ext->Item(Vector2Int{1, 1}, true)->Item("left")->set_Bool(true);
    d.extensions = std::vector<Ref<LevelExtensionInfo>>{ext};
    auto goal = MakeRef<LevelGoalInfo>("ColorGoal");
    goal->Item(LevelGoalInfo::ColorsCountParametr)->set_Int(20);
    d.goals = std::vector<Ref<LevelGoalInfo>>{goal};
    return d;
}

TEST(LevelDesign, NewDesignHasTheDefaultsAndWritesAbsentListsEmpty) {
    LevelDesign d;
    EXPECT_EQ(d.movesCount, 30);
    EXPECT_EQ(d.Width(), 12);
    EXPECT_EQ(d.Height(), 9);
    // Absence is held as an unset optional or a null reference, and each of the four is checked to
    // be unset.
    EXPECT_FALSE(d.colorsToGenerate || d.extensions || d.goals || d.LevelProbabilityInfo);
    const std::string json = d.ToJson();
    // Comparing the entire text fixes the key order as well as the values. Absent lists are
    // written as [], and an absent probability table as one with no rows.
    EXPECT_EQ(json,
              R"({"Name":"","colorsToGenerate":[],"LevelProbabilityInfo":{"Probabilities":[]},"movesCount":30,)"
              R"("extensions":[],"fieldSize":{"x":12,"y":9},"goals":[],"parameters":[],"slots":[],"RulePrefabName":""})");
    // The text cannot express absence, so what was unset comes back set and empty. This is why a
    // design with unset lists does not equal its own reloaded form.
    const Ref<LevelDesign> back = LevelDesign::Load(json);
    ASSERT_TRUE(back);
    ASSERT_TRUE(back->colorsToGenerate && back->extensions && back->goals && back->LevelProbabilityInfo);
    EXPECT_TRUE(back->colorsToGenerate->empty() && back->extensions->empty() && back->goals->empty());
    // Present-but-empty lists are not absent ones.
    EXPECT_FALSE(back->Equals(d));
}

TEST(LevelDesign, OneSlotIsStoredInTheFixedForm) {
    SlotSettings slot(Vector2Int{3, 5});
    auto chip = Content("SimpleChip", SlotContent::Type::Chip);
    chip->Item("color")->set_Color(ItemColor::Blue);
    slot.set_Chip(chip);
    // The content's constructor adds xsize and ysize, so they come before color. The tag in Text
    // names the kind of value: "$f:1" is a float, "$c:2" the color Blue. The matching typed field
    // repeats the value and the others stay at their defaults.
    EXPECT_EQ(platform::JsonUtility::ToJson(slot),
              R"({"Content":[{"name":"SimpleChip","type":0,"parameters":[)"
              R"({"name":"xsize","Text":"$f:1","Coordinate":{"x":0,"y":0},"ItemColor":0,"Float":1},)"
              R"({"name":"ysize","Text":"$f:1","Coordinate":{"x":0,"y":0},"ItemColor":0,"Float":1},)"
              R"({"name":"color","Text":"$c:2","Coordinate":{"x":0,"y":0},"ItemColor":2,"Float":0}]}],)"
              R"("Position":{"x":3,"y":5}})");
}

TEST(LevelDesign, RoundTripReadsOlderKeysAndKeepsEverything) {
    const LevelDesign d = SampleDesign();
    const Ref<LevelDesign> back = LevelDesign::Load(d.ToJson());
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->Equals(d));
    // Comparing the text as well catches differences that Equals leaves out, such as the rule
    // name.
    EXPECT_EQ(back->ToJson(), d.ToJson());

    // Files of the older form: "content", "position", "slotParameters", goal "parameters".
    std::string old = d.ToJson();
    // Renames the first occurrence of each key, so the text mixes old and new spellings and the
    // reader has to accept both. The quotes are part of the search, which keeps "parameters" and
    // "_parameters" apart.
    for (auto [from, to] : {std::pair{"\"Content\"", "\"content\""}, std::pair{"\"Position\"", "\"position\""},
                            std::pair{"\"_slotParameters\"", "\"slotParameters\""},
                            std::pair{"\"_parameters\"", "\"parameters\""}}) {
        const size_t at = old.find(from);
        // Stops here if a key is no longer written, since replacing at npos would throw.
        ASSERT_NE(at, std::string::npos) << from;
        old.replace(at, std::string(from).size(), to);
    }
    const Ref<LevelDesign> fromOld = LevelDesign::Load(old);
    ASSERT_TRUE(fromOld);
    EXPECT_TRUE(fromOld->Equals(d));
    // Old spellings are accepted on reading, but saving produces the current ones.
    EXPECT_EQ(fromOld->ToJson(), d.ToJson());
}

TEST(LevelDesign, UnreadableParameterIsLoggedAndReadAsEmpty) {
    LevelDesign d = SampleDesign();
    // Sets the raw text past the typed setters. "$f:abc" announces a float without a number, and
    // "$p:4" a coordinate with one part instead of two.
    d.Item("version")->Text = "$f:abc";
    d.slots[0]->Chip()->Item("coord")->Text = "$p:4";
    d.Item("good")->set_Int(3);
    platform::LogCapture log;
    const Ref<LevelDesign> back = LevelDesign::Load(d.ToJson());
    ASSERT_TRUE(back);
    // One error for each bad parameter; the load itself succeeds. The values read as zero, and
    // neighbours such as "good" and IsHard keep theirs.
    EXPECT_EQ(log.Count(platform::LogType::Error), 2) << log.Dump();
    EXPECT_TRUE(log.Contains(platform::LogType::Error, "\"version\""));
    EXPECT_TRUE(log.Contains(platform::LogType::Error, "\"$p:4\""));
    EXPECT_EQ(back->Item("version")->FloatVal(), 0.0f);
    EXPECT_EQ(back->slots[0]->Chip()->Item("coord")->Coord(), Vector2Int(0, 0));
    EXPECT_EQ(back->Item("good")->Int(), 3);
    EXPECT_TRUE(back->IsHard());

    // The same when the design is read as part of another record, as the merge save holds it.
    log.Clear();
    // Embeds the design's text as a member value. The log was cleared just before, so the two
    // errors counted next come from this read alone.
    auto holder = platform::JsonUtility::FromJson<DesignHolder>("{\"Design\":" + d.ToJson() + "}");
    ASSERT_TRUE(holder);
    EXPECT_EQ(log.Count(platform::LogType::Error), 2);
    EXPECT_EQ(holder->Design.Item("version")->FloatVal(), 0.0f);
}

TEST(LevelDesign, MalformedTextIsLoggedAndGivesNone) {
    platform::LogCapture log;
    // The slots array is opened and not closed, so the whole text is rejected and no partly filled
    // design is returned.
    EXPECT_FALSE(LevelDesign::Load("{\"Name\": \"x\", \"slots\": [}"));
    EXPECT_EQ(log.Count(platform::LogType::Error), 1);
    EXPECT_FALSE(LevelDesign::Load(""));
}

TEST(LevelDesign, CloneSharesNothingAndEqualsItsSource) {
    const LevelDesign d = SampleDesign();
    LevelDesign copy = d.Clone();
    EXPECT_TRUE(copy.Equals(d));
    // Comparing references compares identity here: the designs are equal by value, yet their slots
    // must be different objects.
    EXPECT_NE(copy.slots[0], d.slots[0]);
    EXPECT_NE(copy.LevelProbabilityInfo, d.LevelProbabilityInfo);

    // Each change to the copy leaves the source as it was and breaks equality.
    copy.slots[0]->Chip()->Item("color")->set_Color(ItemColor::Red);
    // Had the slot contents been shared, recolouring the copy would have turned the source Red as
    // well.
    EXPECT_EQ(d.slots[0]->Chip()->Item("color")->Color(), ItemColor::Blue);
    EXPECT_FALSE(copy.Equals(d));
    // A fresh clone before every edit makes sure that the inequality comes from that edit and not
    // from an earlier one.
    copy = d.Clone();
    (*copy.goals)[0]->Item("count")->set_Int(5);
    EXPECT_FALSE(copy.Equals(d));
    copy = d.Clone();
    (*copy.extensions)[0]->Item(Vector2Int{1, 1}, false)->Item("left")->set_Bool(false);
    EXPECT_FALSE(copy.Equals(d));
    copy = d.Clone();
    // Index 2 belongs to Blue and held 0.5 in the sample.
    copy.LevelProbabilityInfo->Probabilities[0]->Probabilities[2] = 0.25f;
    EXPECT_FALSE(copy.Equals(d));
    copy = d.Clone();
    copy.colorsToGenerate->push_back(ItemColor::Green);
    EXPECT_FALSE(copy.Equals(d));
}

TEST(LevelDesign, EqualityComparesInOrderButNotTheRule) {
    const LevelDesign d = SampleDesign();
    LevelDesign other = d.Clone();
    other.RulePrefabName = "Match3SwapRule";
    EXPECT_TRUE(other.Equals(d));
    // The source has one goal. Unset goals and an emptied list are tried separately, because a
    // comparison could treat the two differently.
    other.goals.reset();
    EXPECT_FALSE(other.Equals(d));
    other = d.Clone();
    other.goals->clear();
    EXPECT_FALSE(other.Equals(d));
    other = d.Clone();
    // Item adds a parameter when the name is unknown, so this lookup alone makes the designs
    // unequal.
    other.Item("extra");
    EXPECT_FALSE(other.Equals(d));
}

TEST(LevelDesign, LookupsFindOrCreateAndNamedReadsAddNothing) {
    LevelDesign d;
    // The named readers must not go through the creating lookup. Otherwise just asking would add
    // parameters, break equality and change the saved file.
    EXPECT_FALSE(d.IsHard());
    EXPECT_EQ(d.CumulitiveAmount(), 0);
    EXPECT_TRUE(d.CumulitiveBoosterTypeName().empty());
    EXPECT_TRUE(d.parameters.empty());
    auto isHard = d.Item("IsHard");
    ASSERT_EQ(d.parameters.size(), 1u);
    EXPECT_EQ(d.Item("IsHard"), isHard);

    // Two of one name: the design removes the first only, a content and a slot extension both.
    d.parameters.push_back(MakeRef<game::LevelParameter>("IsHard"));
    d.RemoveParameter("IsHard");
    EXPECT_EQ(d.parameters.size(), 1u);
    SlotContent c("Box", SlotContent::Type::Block);
    // The constructor already gave the content an xsize, so this makes two, and a single removal
    // has to clear both.
    c.parameters.push_back(MakeRef<game::LevelParameter>("xsize"));
    c.RemoveParameter("xsize");
    EXPECT_FALSE(c.HasParameter("xsize"));
    SlotExtension se(Vector2Int{0, 0});
    se.Item("a");
    se.parameters.push_back(MakeRef<game::LevelParameter>("a"));
    se.Remove("a");
    EXPECT_TRUE(se.parameters.empty());

    d.Item("count_3");
    // The prefix is matched without regard to case. The result is a view and not a copy, so it
    // must not outlive the design it walks.
    const auto view = d.FindAllStartWith("COUNT_");
    d.Item("Count_5");  // the view walks the list as it is when walked
    d.Item("other");
    std::vector<std::string> names;
    for (const auto& p : view) names.push_back(p->name);
    EXPECT_EQ(names, (std::vector<std::string>{"count_3", "Count_5"}));
}

TEST(LevelDesign, SlotSettersAndSearches) {
    SlotSettings slot(Vector2Int{0, 0});
    auto oldChip = Content("SimpleChip", SlotContent::Type::Chip);
    slot.set_Chip(oldChip);
    auto modifier = Content("Honey", SlotContent::Type::Modifier);
    slot.AddContent(modifier);
    auto retyped = Content("Stone", SlotContent::Type::Modifier);
    // Replaces the old chip and appends the new one: {SimpleChip, Honey} becomes {Honey, Stone}.
    // The content passed in is itself changed, from Modifier to Chip, so a caller's object does
    // not keep its type.
    slot.set_Chip(retyped);
    EXPECT_EQ(retyped->type, SlotContent::Type::Chip);
    ASSERT_EQ(slot.Content.size(), 2u);
    EXPECT_EQ(slot.Content.back(), retyped);

    retyped->Item("color")->set_Color(ItemColor::Red);
    modifier->Item("color")->set_Color(ItemColor::Green);
    // Honey and Stone both have a color now; Stone is found first because it is last in the list.
    EXPECT_EQ(slot.GetColoredContent(), retyped);  // searched from the end
    EXPECT_EQ(slot.GetCurrentContent(), retyped);
    auto cover = Content("Ice", SlotContent::Type::Cover);
    slot.set_Cover(cover);
    // A cover takes precedence over the chip in GetCurrentContent, while Current still reports the
    // chip beneath it.
    EXPECT_EQ(slot.GetCurrentContent(), cover);
    EXPECT_EQ(slot.Current(), retyped);
    // Null removes the chip and adds nothing, which leaves Honey and Ice.
    slot.set_Chip(nullptr);
    EXPECT_FALSE(slot.Chip());
    EXPECT_EQ(slot.Content.size(), 2u);
}

TEST(LevelDesign, SlotCloneMovesChipAndBlockToTheEnd) {
    SlotSettings slot(Vector2Int{2, 2});
    // The chip goes in first and Honey second, so the copy's order is the reverse of the source's.
    slot.set_Chip(Content("SimpleChip", SlotContent::Type::Chip));
    slot.AddContent(Content("Honey", SlotContent::Type::Modifier));
    const SlotSettings copy = slot.Clone();
    ASSERT_EQ(copy.Content.size(), 2u);
    EXPECT_EQ(copy.Content[0]->name, "Honey");
    EXPECT_EQ(copy.Content[1]->name, "SimpleChip");
    // Order counts, so this slot differs from its own copy.
    EXPECT_FALSE(copy.Equals(slot));
    // Once the chip is at the end, cloning again changes nothing. Code that compares a slot with
    // its clone needs this settled order first.
    EXPECT_TRUE(copy.Clone().Equals(copy));
}

TEST(LevelDesign, ExtensionIndexDropsDuplicatesAndKeepsWritesToTheirCoordinate) {
    LevelExtensionInfo ext("Walls");
    auto first = MakeRef<SlotExtension>(Vector2Int{2, 3});
    // Fills the list directly, as loading would, without going through the index. The third entry
    // repeats the coordinate of the first.
    ext._slotParameters = {first, MakeRef<SlotExtension>(Vector2Int{4, 4}), MakeRef<SlotExtension>(Vector2Int{2, 3})};
    // No index exists before the first lookup, and GetAllSlots does not build one. After the
    // lookups below it has two entries, and for (2, 3) the earlier one was kept.
    EXPECT_FALSE(ext.GetAllSlots());
    EXPECT_EQ(ext.GetSlot(Vector2Int{4, 4}), ext._slotParameters[1]);
    EXPECT_EQ(ext.Item(Vector2Int{2, 3}, false), first);
    EXPECT_EQ(ext.ConfiguredSlotsCount(), 2);
    ASSERT_TRUE(ext.GetAllSlots());
    EXPECT_EQ(ext.GetAllSlots()->size(), 2u);

    // The extension's own coordinate (1, 1) disagrees with the requested (2, 2), so the write is
    // ignored and the count stays at 2.
    ext.SetItem(Vector2Int{2, 2}, false, MakeRef<SlotExtension>(Vector2Int{1, 1}));
    EXPECT_EQ(ext.ConfiguredSlotsCount(), 2);
    auto replacement = MakeRef<SlotExtension>(Vector2Int{2, 3});
    // A matching coordinate replaces the entry in place, and null then removes it. Both the list
    // and the index have to follow, as the lookup and the count show.
    ext.SetItem(Vector2Int{2, 3}, false, replacement);
    EXPECT_EQ(ext.Item(Vector2Int{2, 3}, false), replacement);
    EXPECT_EQ(ext.ConfiguredSlotsCount(), 2);
    ext.SetItem(Vector2Int{2, 3}, false, nullptr);
    EXPECT_FALSE(ext.Item(Vector2Int{2, 3}, false));
    EXPECT_EQ(ext.ConfiguredSlotsCount(), 1);
    // With true, looking up an unknown coordinate creates it and raises the count; with false, as
    // above, it returns none.
    EXPECT_TRUE(ext.Item(Vector2Int{9, 9}, true));
    EXPECT_EQ(ext.ConfiguredSlotsCount(), 2);
}

TEST(LevelDesign, MovingWaysLiveInTheirParameterText) {
    LevelExtensionInfo ext("MovingWays");
    EXPECT_FALSE(ext.GetWayCollections());
    game::MovingWayCollections ways;
    game::MovingWay way(2);
    way.Positions = {{1, 1}, {1, 2}};
    ways.Ways.push_back(way);
    // The collection is turned into text inside a parameter of the extension, and
    // GetWayCollections parses it back from there.
    ext.SaveWaysCollection(ways);
    auto back = ext.GetWayCollections();
    ASSERT_TRUE(back);
    ASSERT_EQ(back->Ways.size(), 1u);
    EXPECT_EQ(back->Ways[0].Index, 2);
    EXPECT_EQ(back->Ways[0].Positions.size(), 2u);
    // Not set by this test, so 1 is the default surviving the trip through text.
    EXPECT_EQ(back->Ways[0].MoveDistance, 1);

    // Overwriting the text is enough to lose the ways: no parsed copy is kept to fall back on. The
    // failure is logged once and gives none.
    ext.Item(LevelExtensionInfo::MovingWayParameter, false)->Text = "{broken";
    platform::LogCapture log;
    EXPECT_FALSE(ext.GetWayCollections());
    EXPECT_EQ(log.Count(platform::LogType::Error), 1);
}

TEST(LevelDesign, RectangularSizeDefaultsToOneAndReadingCreates) {
    SlotContent c("Big", SlotContent::Type::Block);
    // A content built with a name starts with xsize and ysize at 1.
    EXPECT_EQ(c.RectangularSize(), Vector2Int(1, 1));
    c.set_RectangularSize({2, 3});
    EXPECT_EQ(c.RectangularSize(), Vector2Int(2, 3));
    // Built without a name, it has neither parameter. Reading the size creates both at 0, so this
    // getter changes the content it is called on.
    SlotContent bare;
    EXPECT_EQ(bare.RectangularSize(), Vector2Int(0, 0));
    EXPECT_EQ(bare.parameters.size(), 2u);
}

TEST(LevelDesign, ProbabilityTableEdits) {
    game::LevelProbabilityInfo table;
    // The first edit for a chip name creates its row, and Unknown lands at index 0.
    table.ReplaceChipProbability("SimpleChip", ItemColor::Unknown, 0.3f, 0, 0);
    ASSERT_EQ(table.Probabilities.size(), 1u);
    EXPECT_EQ(table.Probabilities[0]->Probabilities[0], 0.3f);
    // Color 9 lies past the end of the row, which grows to ten entries to make index 9 valid. The
    // last argument, 3, goes to MaxOnField at the same index.
    table.ReplaceChipProbability("SimpleChip", static_cast<ItemColor>(9), 0.1f, 2, 3);
    EXPECT_EQ(table.Probabilities[0]->Probabilities.size(), 10u);
    EXPECT_EQ(table.Probabilities[0]->MaxOnField[9], 3);
    // Setting a chance to 0 erases it. When the row has no chance left it is removed, so the table
    // ends empty instead of keeping a row of zeros.
    table.ReplaceChipProbability("SimpleChip", ItemColor::Red, 0.0f, 0, 0);
    table.ReplaceChipProbability("SimpleChip", static_cast<ItemColor>(9), 0.0f, 0, 0);
    EXPECT_TRUE(table.Probabilities.empty());
}

// Opened in binary so that line ends are not translated and the text can be compared byte for
// byte. A file that cannot be opened gives an empty string, which the caller asserts against.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(LevelDesign, EverySampleLevelFileLoadsCleanlyAndSavesBackIdentical) {
    // The environment variable takes precedence over the path built into the test, so the files
    // can be found when the sources are elsewhere.
    const char* root = std::getenv("MORV_SOURCE_DIR");
    if (!root) root = BOARD_TEST_SOURCE_DIR;
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(root) + "/content/levels")) {
        if (entry.path().extension() != ".json") continue;
        ++files;
        const std::string name = entry.path().filename().string();
        const std::string text = ReadFile(entry.path().string());
        ASSERT_FALSE(text.empty()) << name;
        platform::LogCapture log;
        const Ref<LevelDesign> d = LevelDesign::Load(text);
        ASSERT_TRUE(d) << name;
        // Not one log entry is allowed, whatever its type, so a level with a single unreadable
        // parameter fails here.
        EXPECT_EQ(log.Entries().size(), 0u) << name << "\n" << log.Dump();
        EXPECT_GT(d->slots.size(), 3u) << name;
        // The indented form ends without a line break and the files have one, hence the added
        // newline. Level files must match the writer's layout exactly; changing key order or
        // number formatting means saving them again.
        EXPECT_EQ(d->ToJson(true) + "\n", text) << name;
    }
    // Without this, a folder with no level files would let the loop pass having checked nothing.
    EXPECT_GE(files, 2);
}

}  // namespace
