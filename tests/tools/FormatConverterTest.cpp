// The level format upgrade over small designs, one fault per row, each compared with a golden
// design under tests/data/editor/format/ (MORV_UPDATE_GOLDEN=1 rewrites them) and with the
// error lines it logs.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "board/data/LevelDesign.h"
#include "platform/harness/TestRuntime.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "tests/support/SourceFiles.h"
#include "tools/editor/FormatConverter.h"

namespace {

using game::editor::Change;
using game::editor::FormatChange;
using game::editor::FormatConverter;
using game::LevelDesign;
using game::LevelExtensionInfo;
using game::LevelGoalInfo;
using game::LevelParameter;
using game::SlotContent;
using game::SlotSettings;
using platform::MakeRef;
using platform::Ref;
using Strings = std::vector<std::string>;

using test_support::SourcePath;

// A level file as the editor's folder holds it; only the design matters here.
struct LevelFile {
    Ref<LevelDesign> LevelInfo;
    std::string Path;
    std::string Name;
    PLAT_RECORD(LevelFile, F(LevelInfo), F(Path), F(Name))
};

// A text as a broken file may hold it; the typed reads of it throw.
Ref<LevelParameter> RawParam(const char* name, const char* text) {
    // The older fields are left alone here: with a text such as "$f:abc" the reads in Param would
    // throw while the fixture is built, before the converter runs.
    auto p = MakeRef<LevelParameter>();
    p->name = name;
    p->Text = text;
    return p;
}

// With the older fields agreeing with the text, as the current editor writes them.
Ref<LevelParameter> Param(const char* name, const char* text) {
    auto p = MakeRef<LevelParameter>();
    p->name = name;
    p->Text = text;
    // The text has to be set first, since the three typed reads take their values from it: "$f:3"
    // gives Float 3. JSON and empty texts pass through here too, so reading them must not throw.
    p->Float = p->FloatVal();
    p->Coordinate = p->Coord();
    p->ItemColor = p->Color();
    return p;
}

Ref<SlotSettings> Slot(int x, int y, std::vector<Ref<SlotContent>> contents) {
    auto slot = MakeRef<SlotSettings>(platform::Vector2Int{x, y});
    slot->Content = std::move(contents);
    return slot;
}

Ref<SlotContent> Content(const char* name, SlotContent::Type type, game::ParameterList params) {
    auto c = MakeRef<SlotContent>();
    c->name = name;
    c->type = type;
    c->parameters = std::move(params);
    return c;
}

Ref<SlotContent> Curtain(int xsize, int ysize) {
    // Only the sizes are written, as in an older level; side and coords are left for the converter
    // to add, while a curtain in the current format has all four.
    const std::string x = "$f:" + std::to_string(xsize), y = "$f:" + std::to_string(ysize);
    return Content("Curtain", SlotContent::Type::Cover, {Param("xsize", x.c_str()), Param("ysize", y.c_str())});
}

Ref<LevelExtensionInfo> Extension(const char* name, game::ParameterList params) {
    auto e = MakeRef<LevelExtensionInfo>(name);
    e->levelParameters = std::move(params);
    return e;
}

LevelDesign Design(const char* name) {
    LevelDesign d;
    d.Name = name;
    d.RulePrefabName = "Match3SwapRule";
    return d;
}

FormatChange StoneChange() {
    FormatChange c;
    // Both pairs run from old to new: a content named OldStone becomes Stone, and its parameter hp
    // becomes layer.
    c.Name = {"OldStone", "Stone"};
    c.Parametrers = {{"hp", "layer"}};
    return c;
}

// One row of the upgrade table. The answer and the golden design are separate expectations,
// because the converter can add parameters to a design and still answer false. The log holds the
// error lines in full and in order, so an extra line fails the row too.
struct Case {
    const char* name;
    std::function<LevelDesign()> design;
    std::vector<FormatChange> changes;
    bool changed;
    Strings log;
    // Empty: the design must come out exactly as it went in.
    const char* golden;
};

std::vector<Case> Cases() {
    const std::string platforms =
        R"({"PlatformData":[{"Head":{"x":1,"y":1},"Size":{"x":2,"y":2},"CellsOffsets":[],"MovesBeforeStart":0,)"
        R"("MovesToIdle":0,"MoveDistance":[1],"Path":[{"x":1,"y":1}],"IsClosedPath":false}]})";
    // The current form: Size is zero and the cells are listed as offsets from the head, so (1, 0)
    // from (1, 1) is the cell (2, 1). The text above has the older form, a Size of (2, 2) and no
    // offsets.
    const std::string current =
        R"({"PlatformData":[{"Head":{"x":1,"y":1},"Size":{"x":0,"y":0},"CellsOffsets":[{"x":1,"y":0}],)"
        R"("MovesBeforeStart":0,"MovesToIdle":0,"MoveDistance":[1],"Path":[{"x":1,"y":1}],"IsClosedPath":false}]})";
    return {
        {"no changes configured: no curtain conversion, the clean-up still runs",
         [] {
             auto d = Design("Empty");
             d.extensions.emplace({Extension("CurtainExtension", {}), Extension("Walls", {Param("v", "$f:1")})});
             d.slots = {Slot(2, 5, {Curtain(3, 1), Content("OldStone", SlotContent::Type::Block, {})})};
             return d;
         },
         {}, true, {}, "empty_changes.json"},
        {"a design in the current format is left exactly as it was",
         [current] {
             auto d = Design("Current");
             d.extensions.emplace({Extension("MovingFieldExtension", {Param("MovingFieldData", current.c_str())})});
             d.goals.emplace({MakeRef<LevelGoalInfo>("ColorGoal")});
             d.goals->front()->AddParametr(Param("count", "$f:12"));
             d.slots = {Slot(2, 5,
                             {Content("Curtain", SlotContent::Type::Cover,
                                      {Param("xsize", "$f:3"), Param("ysize", "$f:1"), Param("side", "$f:0"),
                                       Param("coords", R"({"Positions":[{"x":3,"y":5}]})")})})};
             d.parameters = {Param("version", "$f:3")};
             return d;
         },
         {StoneChange()}, false, {}, nullptr},
        {"a moving field without its data gets the empty parameter and still answers false",
         [] {
             auto d = Design("NoPlatformData");
             // The extension lacks its parameter. Looking it up creates an empty one, which
             // changes the design but is not counted as an upgrade.
             d.extensions.emplace({Extension("MovingFieldExtension", {})});
             return d;
         },
         {}, false, {}, "moving_field_without_data.json"},
        {"a curtain of (3, 1) points right", [] {
             auto d = Design("CurtainRight");
             d.slots = {Slot(2, 5, {Curtain(3, 1)})};
             return d;
         },
         {StoneChange()}, true, {}, "curtain_3x1.json"},
        {"a curtain of (1, 3) points down", [] {
             auto d = Design("CurtainDown");
             d.slots = {Slot(2, 5, {Curtain(1, 3)})};
             return d;
         },
         {StoneChange()}, true, {}, "curtain_1x3.json"},
        {"a curtain of one slot is left alone but for the looked-up parameters", [] {
             auto d = Design("CurtainSingle");
             // One slot has no direction to point in. The answer is false, yet the golden design
             // differs from the input by the parameters the lookup added.
             d.slots = {Slot(2, 5, {Curtain(1, 1)})};
             return d;
         },
         {StoneChange()}, false, {}, "curtain_1x1.json"},
        {"the old rule after a curtain conversion keeps the written side and coords", [] {
             auto d = Design("OldRuleCurtain");
             // Two upgrades meet here: the rule's own step runs after the curtain conversion and
             // must not reset what that has written.
             d.RulePrefabName = "MatchThreeSwapRule";
             d.slots = {Slot(2, 5, {Curtain(1, 3)})};
             return d;
         },
         {StoneChange()}, true, {}, "old_rule_curtain.json"},
        {"duplicated extensions: the empty X goes, two of three Y go and the first Y stays",
         [] {
             auto d = Design("Duplicates");
             // Of the two X the one without parameters goes, although it comes first; of three Y
             // that all have parameters the first, with a = 1, stays. That gives a count line for
             // each name and then one line per removal.
             d.extensions.emplace({Extension("X", {}), Extension("Y", {Param("a", "$f:1")}),
                                   Extension("X", {Param("b", "$f:2")}), Extension("Y", {Param("a", "$f:2")}),
                                   Extension("Y", {Param("a", "$f:3")})});
             return d;
         },
         {}, true,
         {"2 DUPLICATED EXTENSION FOUND: X", "REMOVED EMPTY X!", "3 DUPLICATED EXTENSION FOUND: Y",
          "Y DUPLICATE REMOVED!", "Y DUPLICATE REMOVED!"},
         "duplicates.json"},
        {"a platform of (2, 2) becomes cell offsets",
         [platforms] {
             auto d = Design("Platform");
             d.extensions.emplace({Extension("MovingFieldExtension", {Param("MovingFieldData", platforms.c_str())})});
             return d;
         },
         {}, true, {"PLATFORMS CONVERTED TO NEW FORMAT!"}, "platform_2x2.json"},
        {"the old-format level file: old rule, legacy fields, renames, curtain, duplicate, platform",
         [] {
             auto file = platform::JsonUtility::FromJson<LevelFile>(test_support::ReadSourceText("content/editor/levels/OldFormat.json"));
             return file && file->LevelInfo ? *file->LevelInfo : LevelDesign{};
         },
         FormatConverter::ReadChanges(test_support::ReadSourceText("content/editor/FormatChanges.json")), true,
         {"2 DUPLICATED EXTENSION FOUND: AntiGravitation", "REMOVED EMPTY AntiGravitation!",
          "PLATFORMS CONVERTED TO NEW FORMAT!"},
         "old_format.json"},
        {"a parameter renamed to its own name keeps its value",
         [] {
             auto d = Design("SameName");
             d.slots = {Slot(4, 5, {Content("OldStone", SlotContent::Type::Block, {Param("color", "$c:3")})})};
             return d;
         },
         {[] {
             FormatChange c = StoneChange();
             // A rename that writes the new name and then drops the old one would lose the value
             // when both are the same, so "$c:3" must still be there.
             c.Parametrers = {{"color", "color"}};
             return c;
         }()},
         true, {}, "same_name.json"},
    };
}

// The converter is a component of the editor scene.
class FormatConverterTest : public testing::Test {
protected:
    FormatConverter& Converter(std::vector<FormatChange> changes) {
        // The component belongs to its game object, which stays in the runtime's scene, so the
        // reference returned is good after the local handle is gone. Each call adds another
        // converter.
        auto converter = platform::GameObject::Create("FormatConverter")->AddComponent<FormatConverter>();
        converter->Changes = std::move(changes);
        return *converter;
    }

    platform::harness::TestRuntime runtime;
};

TEST_F(FormatConverterTest, UpgradesEachFixtureToItsGoldenDesign) {
    // Only the presence of the variable counts: MORV_UPDATE_GOLDEN=0 rewrites the files as well.
    const bool update = std::getenv("MORV_UPDATE_GOLDEN") != nullptr;
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        LevelDesign design = c.design();
        const std::string before = design.ToJson(true);
        FormatConverter& converter = Converter(c.changes);
        platform::LogCapture log;
        EXPECT_EQ(converter.TryUpdateLevel(design), c.changed);
        EXPECT_EQ(log.Texts(platform::LogType::Error), c.log);
        const std::string after = design.ToJson(true) + "\n";
        if (!c.golden) {
            EXPECT_EQ(design.ToJson(true), before);
            continue;
        }
        const std::string path = "tests/data/editor/format/" + std::string(c.golden);
        // Binary mode keeps the line ends as they are on every platform. The comparison below then
        // reads the file just written, so in this mode it does not judge the design.
        if (update) std::ofstream(SourcePath(path), std::ios::binary) << after;
        EXPECT_EQ(after, test_support::ReadSourceText(path));
        // The upgraded design is in the current format: a second pass finds nothing to do.
        EXPECT_FALSE(converter.TryUpdateLevel(design));
        EXPECT_EQ(design.ToJson(true) + "\n", after);
    }
}

// A broken part stops the upgrade half-way, after the curtain, the renames and the clean-up have
// run on the copy; nothing of it may reach the design.
TEST_F(FormatConverterTest, FailedUpgradeKeepsTheDesignAsItWas) {
    struct Row {
        const char* name;
        std::string platforms;
        Ref<SlotContent> curtain;
        const char* error;
    };
    // Each row breaks either the platforms or the curtain. Some numbers go past 32 bits: 100000 by
    // 100000 is 10000000000 slots, and a head at x 2147483647 has no next column. They have to be
    // refused by a bounds check, with no sum, product or list of cells made first.
    const Row rows[] = {
        {"unreadable platforms", "{\"PlatformData\":[", Curtain(3, 1), "JsonException"},
        {"a platform larger than the board", R"({"PlatformData":[{"Head":{"x":1,"y":1},"Size":{"x":2000000,"y":-2147483648}}]})",
         Curtain(3, 1), "larger than the board"},
        {"a platform off the board", R"({"PlatformData":[{"Head":{"x":2147483647,"y":1},"Size":{"x":2,"y":2}}]})",
         Curtain(3, 1), "not on the board"},
        {"a curtain larger than the board", "", Curtain(100000, 100000), "larger than the board"},
        {"an unreadable size", "", Content("Curtain", SlotContent::Type::Cover, {RawParam("xsize", "$f:abc")}),
         "FormatException"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        LevelDesign design = Design("Broken");
        // The old rule, the duplicated empty X, the curtain and OldStone each give a step
        // something to change, so a leak from any of them shows in the comparison with the design
        // as it was.
        design.RulePrefabName = "MatchThreeSwapRule";
        design.extensions.emplace({Extension("CurtainExtension", {}), Extension("X", {}), Extension("X", {}),
                                   Extension("MovingFieldExtension", {Param("MovingFieldData", row.platforms.c_str())})});
        design.slots = {Slot(2, 5, {row.curtain, Content("OldStone", SlotContent::Type::Block, {})})};
        const std::string before = design.ToJson();
        FormatConverter& converter = Converter({StoneChange()});
        platform::LogCapture log;
        // False is also the answer when there is nothing to upgrade; the logged error is what
        // tells a failure apart.
        EXPECT_FALSE(converter.TryUpdateLevel(design));
        EXPECT_EQ(design.ToJson(), before);
        const Strings errors = log.Texts(platform::LogType::Error);
        // Calling back() on an empty list is undefined, so this stops the test first. The last
        // line is the one checked because duplicate messages may already have been logged before
        // the failure.
        ASSERT_FALSE(errors.empty());
        EXPECT_NE(errors.back().find("\"Broken\""), std::string::npos) << errors.back();
        EXPECT_NE(errors.back().find(row.error), std::string::npos) << errors.back();
    }
}

// Each legacy field moves into the text in turn; the float text reads back bit for bit, so a
// second pass leaves it.
TEST_F(FormatConverterTest, LegacyFieldsMoveIntoTheText) {
    struct Row {
        float value;
        platform::Vector2Int coord;
        game::ItemColor color;
        const char* text;
    };
    // The tags are $f for a float, $p for a coordinate and $c for a colour number. Unknown is the
    // colour that means nothing to move; zero cannot, since Red is 0. In the last row the text
    // goes from "$f:3" to "$p:1,1" and ends as "$c:0".
    const Row rows[] = {
        {0.0f, {}, game::ItemColor::Unknown, ""},
        {2.5f, {}, game::ItemColor::Unknown, "$f:2.5"},
        {0.1f, {}, game::ItemColor::Unknown, "$f:0.1"},
        {1e-5f, {}, game::ItemColor::Unknown, "$f:1E-05"},
        {16777216.0f, {}, game::ItemColor::Unknown, "$f:16777216"},
        {0.0f, {4, -2}, game::ItemColor::Unknown, "$p:4,-2"},
        {0.0f, {}, game::ItemColor::Yellow, "$c:3"},
        // Each check reads the text left by the one before: the colour wins.
        {3.0f, {1, 1}, game::ItemColor::Red, "$c:0"},
    };
    for (const Row& row : rows) {
        LevelParameter p;
        p.Float = row.value;
        p.Coordinate = row.coord;
        p.ItemColor = row.color;
        SCOPED_TRACE(row.text);
        EXPECT_EQ(FormatConverter::TryUpdateParamFormat(p), *row.text != '\0');
        EXPECT_EQ(p.Text, row.text);
        if (p.Text.starts_with("$f")) {
            EXPECT_EQ(p.FloatVal(), row.value);
        }
    }
    LevelParameter settled;
    settled.ItemColor = game::ItemColor::Unknown;
    // The list includes the largest float, 3.4028235e38, and the smallest normal one,
    // 1.17549435e-38. A text rounded to fewer digits would read back as another value, and each
    // pass would then rewrite it.
    for (float v : {0.1f, 1e-5f, 3.4028235e38f, 1.17549435e-38f, 123456.79f}) {
        settled.Float = v;
        // The parameter is reused, so this first call replaces the text of the previous value; the
        // second must find field and text in agreement.
        FormatConverter::TryUpdateParamFormat(settled);
        EXPECT_FALSE(FormatConverter::TryUpdateParamFormat(settled)) << settled.Text;
        EXPECT_EQ(settled.FloatVal(), v) << settled.Text;
    }
}

TEST_F(FormatConverterTest, UnreadableChangesGiveAnEmptyList) {
    platform::LogCapture log;
    EXPECT_TRUE(FormatConverter::ReadChanges("{\"Changes\":[").empty());
    EXPECT_EQ(log.Count(platform::LogType::Error), 1);
    // The count is tied to the shipped file and has to follow when a change is added to it.
    EXPECT_EQ(FormatConverter::ReadChanges(test_support::ReadSourceText("content/editor/FormatChanges.json")).size(), 2u);
}

}  // namespace
