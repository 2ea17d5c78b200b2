// The editor's whole-design operations: the board-free coordinate maps of the flips and the
// turn over every datum that holds a coordinate, new designs, save, clear, the turn on the live
// board, the format check of the whole levels tree, and the levels list's current entry and
// new-name check.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "board/contents/Capabilities.h"
#include "board/contents/ContentPool.h"
#include "board/contents/SlotContents.h"
#include "board/data/LevelDesign.h"
#include "board/data/LevelExtensionInfo.h"
#include "board/data/LevelObject.h"
#include "board/data/LevelParameter.h"
#include "board/data/SlotSettings.h"
#include "features/obstacles/BoxData.h"
#include "features/obstacles/Curtain.h"
#include "features/topology/MovingFieldData.h"
#include "platform/json/Json.h"
#include "tests/tools/EditorScenes.h"
#include "tools/editor/DesignTransform.h"
#include "tools/editor/FieldDesign.h"
#include "tools/editor/LevelChangesManager.h"
#include "tools/editor/LevelsDataManager.h"
#include "tools/editor/LevelsPanel.h"
#include "tools/editor/TreeViewLevelObject.h"

namespace editor_test {
namespace {

namespace fs = std::filesystem;
using game::LevelDesign;
using game::LevelExtensionInfo;
using game::SlotContent;
using game::editor::FlipDesignHorizontally;
using game::editor::FlipDesignVertically;
using game::editor::TurnDesign;
using platform::MakeRef;
using platform::Ref;
using V = platform::Vector2Int;

// ---- building designs ----

Ref<LevelDesign> Grid(V min, int size) {
    // Slots are laid column by column, y running fastest: `Grid({1, 2}, 3)` starts (1, 2), (1, 3),
    // (1, 4), (2, 2). The comparisons of whole designs and the gravity list of `EveryDatum` follow
    // this order.
    auto design = MakeRef<LevelDesign>();
    design->Name = "Grid";
    design->fieldSize = {size, size};
    for (int x = min.x; x < min.x + size; ++x)
        for (int y = min.y; y < min.y + size; ++y)
            design->slots.push_back(MakeRef<game::SlotSettings>(V{x, y}));
    // An empty list, not an absent one: `Ext` dereferences `extensions` without testing it.
    design->extensions.emplace();
    return design;
}
// Finds the slot by its present position, so after a flip or turn it must be asked for the new
// place. Gives null when no slot is there; `Put` uses the result at once, so its position must lie
// on the grid.
Ref<game::SlotSettings> At(LevelDesign& d, V at) {
    for (const auto& s : d.slots)
        if (s->Position == at) return s;
    return nullptr;
}
// Gets the named extension or appends a new one, so looking one up can change the design:
// `Gravity` or `Walls` on a design without that extension leaves an empty entry behind. Needs
// `extensions` to hold a list.
Ref<LevelExtensionInfo> Ext(LevelDesign& d, const std::string& name) {
    for (const auto& e : *d.extensions)
        if (e->PrefabName == name) return e;
    d.extensions->push_back(MakeRef<LevelExtensionInfo>(name));
    return d.extensions->back();
}
// Appends without looking for a content of the same name, so a slot can hold several. The new
// content is returned for the caller to add its parameters.
Ref<SlotContent> Put(LevelDesign& d, V at, const std::string& name,
                     SlotContent::Type type = SlotContent::Type::Block) {
    auto content = MakeRef<SlotContent>();
    content->name = name;
    content->type = type;
    At(d, at)->Content.push_back(content);
    return content;
}
void Text(const Ref<SlotContent>& c, const std::string& key, const std::string& text) {
    c->Item(key)->Text = text;
}
// Writes a value that belongs to the extension as a whole, such as a way, unlike the walls and
// gravity flags, which are kept in an entry per slot.
void Level(const Ref<LevelExtensionInfo>& e, const std::string& key, const std::string& text) {
    e->Item(key, true)->Text = text;
}
// Serialises one way with these positions, in the order given. The same function makes both the
// input and the expected text, so a mapped way can be compared as a string, as the conveyor check
// does.
std::string Ways(const std::vector<V>& positions) {
    game::MovingWayCollections ways;
    ways.Ways.emplace_back(0);
    ways.Ways.back().Positions = positions;
    return platform::JsonUtility::ToJson(ways);
}
// The gravity entries as "x,y:Flag" in list order.
std::vector<std::string> Gravity(LevelDesign& d) {
    // A flag that is present but false is shown with "=0", and several flags of one slot run
    // together, so an entry reads "0,2:Left" only if Left is its single flag and is set.
    std::vector<std::string> out;
    for (const auto& e : *Ext(d, "AntiGravitation")) {
        std::string flags;
        for (const auto& p : e->parameters) flags += p->name + (p->Bool() ? "" : "=0");
        out.push_back(std::to_string(e->coord.x) + "," + std::to_string(e->coord.y) + ":" + flags);
    }
    return out;
}
// One string per wall parameter, such as "h@3,2" for a top wall and "v@4,2" for a left wall. The
// order of entries and of parameters is kept, so the checks pin it too; the wall's value is left
// out.
std::vector<std::string> Walls(LevelDesign& d) {
    std::vector<std::string> out;
    for (const auto& e : *Ext(d, "Walls"))
        for (const auto& p : e->parameters)
            out.push_back(p->name + "@" + std::to_string(e->coord.x) + "," + std::to_string(e->coord.y));
    return out;
}

// A 3 x 3 design at columns 1..3 and rows 2..4 (not at 0) holding every datum with a
// coordinate or a side; every slot has one explicit gravity flag, in slot order, as a turn
// leaves them. `wide` adds a 2 x 2 content, which a turn drops.
Ref<LevelDesign> EveryDatum(bool wide) {
    auto d = Grid({1, 2}, 3);
    auto gravity = Ext(*d, "AntiGravitation");
    // A turn gives a flag to slots that had none. If a slot here lacked one, the first turn would
    // add an entry that three more turns could not remove, and the design would not come back.
    for (const auto& s : d->slots) {
        const char* flag = s->Position == V{1, 2} ? "Left" : (s->Position == V{3, 4} ? "Right" : "Bottom");
        gravity->Item(s->Position, true)->Item(flag)->set_Bool(true);
    }
    // Sorted by key, the top wall first, as a turn leaves them.
    auto walls = Ext(*d, "Walls");
    // Two walls in one entry: a horizontal flip must part them, because the top wall of (1, 2)
    // goes to column 3 while its left wall goes to column 4.
    auto both = walls->Item(V{1, 2}, true);
    both->Item("h")->set_Int(1);
    both->Item("v")->set_Int(1);
    walls->Item(V{2, 3}, true)->Item("v")->set_Int(1);
    walls->Item(V{3, 4}, true)->Item("h")->set_Int(2);
    Level(Ext(*d, "BeeExtension"), "BeeWay", Ways({{1, 2}, {1, 3}, {2, 3}}));
    Level(Ext(*d, "Conveyor"), "PlatformPath", Ways({{1, 4}, {2, 4}, {3, 4}, {3, 3}}));
    // The platform covers its head (1, 2) and, by the offset (1, 0), the cell (2, 2). Head and
    // path are board positions and must be mapped as points; the offset is relative to the head
    // and must only change direction.
    game::MovingFieldData platforms;
    auto platformData = MakeRef<game::MovingPlatformData>();
    platformData->Head = {1, 2};
    platformData->Size = {2, 1};
    platformData->CellsOffsets = {{1, 0}};
    platformData->Path = {{1, 2}, {1, 3}};
    platforms.PlatformData.push_back(platformData);
    Level(Ext(*d, "MovingFieldExtension"), "MovingFieldData", platform::JsonUtility::ToJson(platforms));
    Ext(*d, "CryptExtension")->Item(V{3, 2}, true);

    // A position inside a parameter: the content moves with its slot, but the target has to be
    // mapped by itself.
    Put(*d, {1, 3}, "Teleport", SlotContent::Type::Modifier)->Item("target")->set_Coord({3, 3});
    auto curtain = Put(*d, {2, 2}, "Curtain", SlotContent::Type::Cover);
    Text(curtain, "coords", platform::JsonUtility::ToJson(game::PositionsData{{{1, 2}, {2, 2}}}));
    // Side 0 is Right. The curtain at (3, 3) has -1, meaning no side, which must come through a
    // flip unchanged and not be computed as if it were a direction.
    curtain->Item("side")->set_Int(0);
    Put(*d, {3, 3}, "Curtain", SlotContent::Type::Cover)->Item("side")->set_Int(-1);
    game::BoxData box;
    box.Area = {{1, 4}, {2, 4}};
    Text(Put(*d, {2, 4}, "BoxBlock"), "boxdata", platform::JsonUtility::ToJson(box));
    Put(*d, {3, 2}, "SimpleChip", SlotContent::Type::Chip)->Item("color")->set_Int(2);
    // Left out for the turn's round trip, since the dropped basket could not return. The flips
    // keep it and must move its head, because the head is a corner of the block.
    if (wide) {
        auto basket = Put(*d, {1, 4}, "Basket");
        basket->Item("xsize")->set_Int(2);
        basket->Item("ysize")->set_Int(2);
    }
    return d;
}

// ---- the board-free maps ----

TEST(DesignTransform, TurnMovesSlotsClockwiseMakesGravityExplicitAndDropsWideContents) {
    auto d = Grid({0, 0}, 3);
    Put(*d, {0, 0}, "A");
    Put(*d, {2, 0}, "B");
    // One flag in the middle, which the turn maps onto itself, and one at the edge, which moves.
    // All the other slots stay without a setting to show that the turn writes one for them.
    Ext(*d, "AntiGravitation")->Item(V{1, 1}, true)->Item("Left")->set_Bool(true);
    Ext(*d, "AntiGravitation")->Item(V{0, 1}, true)->Item("Right")->set_Bool(true);
    auto wide = Put(*d, {1, 2}, "Basket");
    wide->Item("xsize")->set_Int(2);
    wide->Item("ysize")->set_Int(1);
    // A content with sizes of 1 x 1 must be kept: it is the size that makes the turn drop a
    // content, not the presence of the size parameters.
    auto sized = Put(*d, {2, 2}, "Sized");
    sized->Item("xsize")->set_Int(1);
    sized->Item("ysize")->set_Int(1);
    Put(*d, {2, 2}, "Unsized", SlotContent::Type::Cover);

    // On this grid the turn is (x, y) -> (y, 2 - x): the bottom left corner (0, 0) goes to the top
    // left (0, 2), and (2, 0) goes to (0, 0).
    ASSERT_TRUE(TurnDesign(*d));
    struct Case {
        std::string content;
        V at;
    };
    for (const Case& c :
         {Case{"A", {0, 2}}, Case{"B", {0, 0}}, Case{"Sized", {2, 0}}, Case{"Unsized", {2, 0}}})
        EXPECT_TRUE(At(*d, c.at)->HasContent(c.content)) << c.content;
    EXPECT_FALSE(At(*d, {2, 1})->HasContent("Basket"));  // (1, 2) turned: dropped, not moved
    // Looks through the whole board, as the check of (2, 1) alone would pass if the basket had
    // landed on some other slot.
    for (const auto& s : d->slots) EXPECT_FALSE(s->HasContent("Basket"));

    // No setting becomes Left, Left becomes Top, Right becomes Bottom; one entry per slot.
    const auto gravity = Gravity(*d);
    EXPECT_EQ(gravity.size(), 9u);
    // Answers "?" for a missing entry and also for one with several flags, so a turn that added
    // the new flag but left the old one would fail here.
    auto flagAt = [&](V at) {
        auto e = Ext(*d, "AntiGravitation")->GetSlot(at);
        return e && e->parameters.size() == 1 ? e->parameters[0]->name : std::string("?");
    };
    EXPECT_EQ(flagAt({2, 2}), "Left");    // (0, 0) had none
    EXPECT_EQ(flagAt({1, 1}), "Top");     // (1, 1) had Left
    EXPECT_EQ(flagAt({1, 2}), "Bottom");  // (0, 1) had Right
}

TEST(DesignTransform, MapsStayInsideTheSlotsBoxAndTurnEveryKindOfDatum) {
    // Columns 1..3, rows 2..4: a map relative to 0 would send slots off the field.
    auto d = EveryDatum(true);
    // The set of places the board may use. A flip only exchanges slots among them, so each new
    // position must be found here.
    std::vector<V> before;
    for (const auto& s : d->slots) before.push_back(s->Position);
    ASSERT_TRUE(FlipDesignHorizontally(*d));
    for (const auto& s : d->slots)
        EXPECT_NE(std::find(before.begin(), before.end(), s->Position), before.end());

    // What one horizontal flip (x -> 4 - x) does to each datum.
    EXPECT_EQ(At(*d, {3, 3})->GetContentByName("Teleport")->Item("target")->Coord(), (V{1, 3}));
    auto curtain = At(*d, {2, 2})->GetContentByName("Curtain");
    EXPECT_EQ(curtain->Item("side")->Int(), 4);  // Right -> Left
    EXPECT_EQ(curtain->Item("coords")->Text,
              platform::JsonUtility::ToJson(game::PositionsData{{{3, 2}, {2, 2}}}));
    EXPECT_EQ(At(*d, {1, 3})->GetContentByName("Curtain")->Item("side")->Int(), -1);  // no side stays none
    // Read back as data instead of compared as text. The cells keep their order in the list: (1,
    // 4), (2, 4) become (3, 4), (2, 4).
    auto box = platform::JsonUtility::FromJson<game::BoxData>(
        At(*d, {2, 4})->GetContentByName("BoxBlock")->Item("boxdata")->Text);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->Area, (std::vector<V>{{3, 4}, {2, 4}}));
    auto platforms = game::MovingFieldData::Read(
        Ext(*d, "MovingFieldExtension")->Item("MovingFieldData", false)->Text, "test");
    ASSERT_EQ(platforms.PlatformData.size(), 1u);
    // The head stays the same cell of the platform, now at the right end, and the offset turns to
    // (-1, 0): the platform covers (3, 2) and (2, 2). The basket below differs, as its head must
    // be its left column again.
    EXPECT_EQ(platforms.PlatformData[0]->Head, (V{3, 2}));
    EXPECT_EQ(platforms.PlatformData[0]->CellsOffsets, (std::vector<V>{{-1, 0}}));
    EXPECT_EQ(platforms.PlatformData[0]->Path, (std::vector<V>{{3, 2}, {3, 3}}));
    EXPECT_EQ(Ext(*d, "BeeExtension")->GetWayCollections()->Ways[0].Positions,
              (std::vector<V>{{3, 2}, {3, 3}, {2, 3}}));
    EXPECT_EQ(Ext(*d, "Conveyor")->Item("PlatformPath", false)->Text, Ways({{3, 4}, {2, 4}, {1, 4}, {1, 3}}));
    EXPECT_TRUE(Ext(*d, "CryptExtension")->GetSlot({1, 2}));
    // The 2 x 2 basket covered columns 1-2; mirrored it covers 2-3, so its head is at (2, 4).
    EXPECT_TRUE(At(*d, {2, 4})->HasContent("Basket"));
    // Left walls of column x become left walls of column 5 - x; top walls keep their column.
    EXPECT_EQ(Walls(*d), (std::vector<std::string>{"h@3,2", "v@4,2", "v@3,3", "h@1,4"}));
    EXPECT_EQ(Ext(*d, "AntiGravitation")->GetSlot({3, 2})->parameters[0]->name,
              "Right");  // was Left at (1, 2)
    EXPECT_EQ(Ext(*d, "AntiGravitation")->GetSlot({1, 4})->parameters[0]->name,
              "Left");  // was Right at (3, 4)

    // A quarter turn: a left wall becomes a top wall, a top wall the next column's left wall.
    auto t = EveryDatum(false);
    // Uses the design without the basket. Here (1, 2) goes to (1, 4): its left wall becomes
    // "h@1,4", and its top wall, now on the right, becomes "v@2,4". Unlike after a flip, the
    // entries come out sorted by column, then row.
    ASSERT_TRUE(TurnDesign(*t));
    // (x, y) -> (1 + y - 2, 2 + 3 - x)
    EXPECT_EQ(Walls(*t), (std::vector<std::string>{"h@1,4", "h@2,3", "v@2,4", "v@4,2"}));
    EXPECT_EQ(At(*t, {2, 4})->GetContentByName("Teleport")->Item("target")->Coord(), (V{2, 2}));
    // Sides are numbered in eighths of a circle, with Right 0, Left 4 and Bottom 6, so a clockwise
    // quarter turn takes 0 two steps back, around to 6.
    EXPECT_EQ(At(*t, {1, 3})->GetContentByName("Curtain")->Item("side")->Int(), 6);  // Right -> Bottom
}

// An octopus's fuzes are named by their place on the block, so a flip must rename them for the
// mirrored octopus to burn and show the same fuzes on the mirrored sides.
TEST(DesignTransform, FlipsRenameOctopusFuzesToTheirMirroredPlaces) {
    // The block covers columns 0-1 and rows 1-2 of a 3 x 3 board; burnt: the top of the top-right
    // cell (1), the right of the bottom-right cell (3) and the left of the bottom-left cell (6);
    // live: the right of the top-right cell (2).
    auto octopusDesign = [] {
        auto d = Grid({0, 0}, 3);
        // The head is the top left cell of the block, so the rows run down from 2 to 1.
        auto octopus = Put(*d, {0, 2}, "Octopus");
        octopus->Item("xsize")->set_Int(2);
        octopus->Item("ysize")->set_Int(2);
        for (int n : {1, 3, 6}) octopus->Item("fuze_" + std::to_string(n))->set_Bool(false);
        octopus->Item("fuze_2")->set_Bool(true);
        return d;
    };
    auto fuzes = [](const Ref<SlotContent>& octopus) {
        std::vector<std::string> out;
        // Sorted, because renaming need not leave the parameters in the order of their numbers.
        // The suffix tells a burnt fuze from a live one: "fuze_7" is live, "fuze_8=0" burnt.
        for (const auto& p : octopus->parameters)
            if (p->name.starts_with("fuze_")) out.push_back(p->name + (p->Bool() ? "" : "=0"));
        std::sort(out.begin(), out.end());
        return out;
    };
    struct Case {
        const char* name;
        bool (*op)(LevelDesign&);
        V head;
        std::vector<std::string> fuzes;
    };
    // The fuzes run clockwise from the top of the top right cell. A horizontal flip swaps n and 9
    // - n: burnt 1, 3, 6 become 8, 6, 3 and live 2 becomes 7. A vertical flip swaps 1 with 4, 2
    // with 3, 5 with 8 and 6 with 7, so burnt 1, 3, 6 become 4, 2, 7 and live 2 becomes 3. The
    // head moves to the new top left cell.
    for (const Case& c :
         {Case{"horizontal", FlipDesignHorizontally, {1, 2}, {"fuze_3=0", "fuze_6=0", "fuze_7", "fuze_8=0"}},
          Case{"vertical", FlipDesignVertically, {0, 1}, {"fuze_2=0", "fuze_3", "fuze_4=0", "fuze_7=0"}}}) {
        auto original = octopusDesign();
        auto d = MakeRef<LevelDesign>(original->Clone());
        ASSERT_TRUE(c.op(*d)) << c.name;
        auto octopus = At(*d, c.head)->GetContentByName("Octopus");
        ASSERT_TRUE(octopus) << c.name;
        EXPECT_EQ(fuzes(octopus), c.fuzes) << c.name;
        // The same flip again must undo both the renaming and the move of the head, so that
        // nothing differs from the untouched original.
        ASSERT_TRUE(c.op(*d)) << c.name;
        EXPECT_TRUE(d->Equals(*original)) << c.name << "\n" << d->ToJson(true);
    }
}

TEST(DesignTransform, FourTurnsAndTwoFlipsGiveTheDesignBack) {
    struct Case {
        const char* name;
        bool (*op)(LevelDesign&);
        int times;
        bool wide;
    };
    for (const Case& c :
         {Case{"turn", TurnDesign, 4, false}, Case{"horizontal", FlipDesignHorizontally, 2, true},
          Case{"vertical", FlipDesignVertically, 2, true}}) {
        auto original = EveryDatum(c.wide);
        // The operations change the design in place, so they run on a clone and the original stays
        // as the reference.
        auto d = MakeRef<LevelDesign>(original->Clone());
        ASSERT_TRUE(c.op(*d)) << c.name;
        // Without this an operation that did nothing would pass, since doing nothing also gives
        // the design back.
        EXPECT_FALSE(d->Equals(*original)) << c.name << ": one step must change the design";
        // Starts at 1 because the first step has already been made above.
        for (int i = 1; i < c.times; ++i) ASSERT_TRUE(c.op(*d)) << c.name;
        EXPECT_TRUE(d->Equals(*original)) << c.name << "\n"
                                          << d->ToJson(true) << "\n---\n"
                                          << original->ToJson(true);
    }
}

TEST(DesignTransform, UnreadableWayOrPlatformDataIsRefusedAndLeavesTheDesignAsItWas) {
    platform::LogCapture log;
    struct Case {
        const char* extension;
        const char* key;
    };
    for (const Case& c : {Case{"BeeExtension", "BeeWay"}, Case{"Conveyor", "PlatformPath"},
                          Case{"MovingFieldExtension", "MovingFieldData"}}) {
        // Each kind of data is tried with each operation. The rest of the design is readable, so
        // an operation that moved slots before it had parsed the ways would leave a half-mapped
        // design and fail the comparison.
        for (bool (*op)(LevelDesign&) : {TurnDesign, FlipDesignHorizontally, FlipDesignVertically}) {
            auto d = EveryDatum(false);
            // JSON cut off in the middle, so the parser has to reject it.
            Ext(*d, c.extension)->Item(c.key, true)->Text = "{\"Ways\":[{";
            const LevelDesign before = d->Clone();
            // Emptied for each case, so that an error logged by an earlier operation cannot
            // satisfy the check below.
            log.Clear();
            EXPECT_FALSE(op(*d)) << c.key;
            EXPECT_TRUE(d->Equals(before)) << c.key;
            EXPECT_TRUE(log.Contains(platform::LogType::Error, c.key)) << log.Dump();
        }
    }
    auto d = Grid({0, 0}, 3);
    // Only the declared size is changed and the nine slots still form a square, so the refusal has
    // to come from `fieldSize`.
    d->fieldSize = {3, 2};
    const LevelDesign before = d->Clone();
    EXPECT_FALSE(TurnDesign(*d));
    EXPECT_TRUE(d->Equals(before));
    EXPECT_TRUE(log.Contains(platform::LogType::Error, "Can't rotate! Level is not a square"));
}

// ---- the operations in the sample editor ----

class DesignOperations : public EditorScenes {
protected:
    // The sample levels folder in the test's folder, before the editor lists it.
    void CopyFixtureFolder() {
        // Falls back to the working directory when the variable is not set. The old folder is
        // removed first because a copy without an overwrite option fails on files that already
        // exist, and leftovers of an earlier run would change the counts.
        const char* source = std::getenv("MORV_SOURCE_DIR");
        fs::remove_all(folder);
        fs::copy(fs::path(source ? source : ".") / "content/editor/levels", folder,
                 fs::copy_options::recursive);
    }
    platform::Handle<game::editor::TreeViewLevelObject> List() { return editor->LevelsPanel()->LevelsList(); }
    void Open(const Ref<LevelDesign>& design) {
        // The board is built over later frames, so a test may use the live field only after the
        // wait.
        editor->ChangeLevel(design, nullptr);
        ASSERT_TRUE(WaitForChange());
    }
    static std::string ReadFile(const fs::path& path) {
        // Binary mode keeps line ends as they are, so two reads compare the bytes on disk. A file
        // that can't be opened gives an empty string.
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(DesignOperations, NewDesignsOfEachRule) {
    OpenSampleEditor();
    const auto [width, height] = editor->GetDefaultFieldSize();
    EXPECT_EQ(width, 12);
    EXPECT_EQ(height, 9);

    // The new design takes its rule from the editor's state, so the rule has to be chosen before
    // each call.
    editor->State().ChosenLevelRule = "MergeDragRule";
    auto merge = editor->NewLevelDesign("M");
    EXPECT_EQ(merge->Name, "M");
    EXPECT_EQ(merge->RulePrefabName, "MergeDragRule");
    EXPECT_EQ(merge->movesCount, 30);
    ASSERT_EQ(merge->slots.size(), static_cast<size_t>(width * height));
    for (size_t i = 0; i < merge->slots.size(); ++i) {
        // Columns first, as in `Grid`: with a height of 9, slot 10 is at (10 / 9, 10 % 9) = (1,
        // 1).
        EXPECT_EQ(merge->slots[i]->Position, (V{static_cast<int>(i) / height, static_cast<int>(i) % height}));
        EXPECT_TRUE(merge->slots[i]->Content.empty());
    }
    // A merge design must leave all four absent, while the match-3 design below has them present,
    // even where the lists are empty.
    EXPECT_FALSE(merge->extensions || merge->goals || merge->colorsToGenerate || merge->LevelProbabilityInfo);

    editor->State().ChosenLevelRule = "Match3SwapRule";
    auto m3 = editor->NewLevelDesign("T");
    ASSERT_TRUE(m3->extensions && m3->goals && m3->colorsToGenerate && m3->LevelProbabilityInfo);
    EXPECT_TRUE(m3->extensions->empty());  // no sample template carries the default marker
    EXPECT_TRUE(m3->goals->empty());
    using C = game::ItemColor;
    EXPECT_EQ(*m3->colorsToGenerate,
              (std::vector<C>{C::Red, C::Green, C::Blue, C::Yellow, C::Purple, C::Orange, C::DarkBlue}));
    ASSERT_EQ(m3->LevelProbabilityInfo->Probabilities.size(), 1u);
    const auto& chip = m3->LevelProbabilityInfo->Probabilities[0];
    EXPECT_EQ(chip->ChipName, "SimpleChip");
    // One weight for each of the seven colours listed above, all equal.
    for (int c = 0; c < 7; ++c) EXPECT_FLOAT_EQ(chip->Probabilities[static_cast<size_t>(c)], 0.1f);
}

// A level-extension template that every new match-3 design gets.
class DefaultMarked : public game::ALevelExtension, public game::IDefault {};

TEST_F(DesignOperations, ANewMatch3DesignGetsOneExtensionPerDefaultTemplate) {
    // Registered before the editor is made, so that the match-3 board it opens already has the
    // extra template in its pool.
    platform::SceneManager::RegisterScene(LevelEditor::M3SceneName, [this] {
        auto demo = vexa::BoardDemo::Build();
        auto marked = platform::GameObject::Create("DefaultMarked");
        // The pool is refreshed after the template is added, so that its contents are worked out
        // with the new item included.
        demo.pool->Items.push_back({marked->AddComponent<DefaultMarked>(), "Test"});
        demo.pool->RefreshContents();
        boards[LevelEditor::M3SceneName] = demo;
    });
    // The stored rule makes the editor start with the match-3 scene registered above.
    StoreState(R"({"LevelsFolder":")" + folder + R"(","ChosenLevelRule":"Match3SwapRule"})");
    MakeEditor();
    ASSERT_TRUE(WaitForBoard());
    // Confirms that the editor has picked up the template. Otherwise a missing extension in the
    // new design would not tell whether the design or the template list was at fault.
    ASSERT_TRUE(LevelEditor::LevelExtensionInfo().count("DefaultMarked"));
    auto design = editor->NewLevelDesign("D");
    ASSERT_TRUE(design->extensions);
    ASSERT_EQ(design->extensions->size(), 1u);
    EXPECT_EQ((*design->extensions)[0]->PrefabName, "DefaultMarked");
    EXPECT_FALSE((*design->extensions)[0]->HasAnySettings());
}

TEST_F(DesignOperations, TurnOnTheLiveBoardAddsGravityAndRefusesANonSquareBoard) {
    OpenSampleEditor();
    auto design = Design("Turn", "Match3SwapRule", 3, 3);
    Open(design);
    // Starts with no extensions, so the gravity found afterwards can only come from the turn.
    ASSERT_FALSE(design->extensions && !design->extensions->empty());
    editor->RotateLevel();
    ASSERT_TRUE(WaitForChange());
    // The turn works on the same design object and does not replace it, which is why `design` can
    // be inspected directly below.
    EXPECT_EQ(editor->CurrentLevel(), design);
    auto* field = game::editor::FieldDesign::Instance();
    ASSERT_TRUE(field);
    EXPECT_TRUE(field->GetExtension("AntiGravitation"));
    ASSERT_TRUE(design->extensions);
    // No slot had a setting, so all nine must now say Left, the old downward pull turned
    // clockwise. The list is asserted first because `Gravity` dereferences it.
    EXPECT_EQ(Gravity(*design).size(), 9u);
    for (const auto& g : Gravity(*design)) EXPECT_NE(g.find(":Left"), std::string::npos) << g;
    // The board occupies columns 1 to 3 and rows 2 to 4; a turn about the origin instead of the
    // slots' own box would leave this range.
    for (const auto& s : design->slots) {
        EXPECT_GE(s->Position.x, 1);
        EXPECT_LE(s->Position.x, 3);
        EXPECT_GE(s->Position.y, 2);
        EXPECT_LE(s->Position.y, 4);
    }

    // Unreadable way data: refused before the gravity extension is added.
    auto unreadable = Design("Unreadable", "Match3SwapRule", 3, 3);
    unreadable->extensions.emplace();
    unreadable->extensions->push_back(MakeRef<LevelExtensionInfo>("BeeExtension"));
    // Opened while the extension is still empty; the broken text is written straight into the
    // design afterwards, so it is the turn that meets it and not the opening.
    Open(unreadable);
    (*unreadable->extensions)[0]->Item("BeeWay", true)->Text = "{\"Ways\":[{";
    const LevelDesign unchanged = unreadable->Clone();
    editor->RotateLevel();
    ASSERT_TRUE(WaitForChange());
    // Compares the extension list as well, so an AntiGravitation entry added before the refusal
    // would show here.
    EXPECT_TRUE(unreadable->Equals(unchanged));
    EXPECT_TRUE(log->Contains(platform::LogType::Error, "BeeWay does not read"));

    auto wide = Design("Wide", "Match3SwapRule", 3, 2);
    Open(wide);
    const LevelDesign before = wide->Clone();
    log->Clear();
    editor->RotateLevel();
    // Checked with no frames run in between: the refusal must be logged by the time the call
    // returns.
    EXPECT_TRUE(log->Contains(platform::LogType::Error, "Can't rotate! Level is not a square"));
    EXPECT_TRUE(wide->Equals(before));
}

TEST_F(DesignOperations, ClearEmptiesADesignWithContentsButNoExtensionList) {
    OpenSampleEditor();
    auto design = Design("Clear", "Match3SwapRule", 3, 2);
    auto chip = MakeRef<SlotContent>();
    chip->name = "SimpleChip";
    chip->Item("color")->set_Int(1);
    design->slots[0]->Content.push_back(chip);
    Open(design);
    // Removed after the opening, so the clear itself meets a design that has contents and no list.
    design->extensions.reset();
    ASSERT_TRUE(design->HasContents());
    editor->ClearField();
    ASSERT_TRUE(WaitForChange());
    EXPECT_FALSE(design->HasContents());
    // Clearing takes the contents and keeps the board's shape: 3 x 2 slots remain.
    EXPECT_EQ(design->slots.size(), 6u);
    EXPECT_TRUE(!design->extensions || design->extensions->empty());
}

TEST_F(DesignOperations, SaveWritesACopyThroughTheCurrentEntryAndRaisesLevelSaved) {
    OpenSampleEditor();
    auto design = Design("Saved", "Match3SwapRule", 3, 2);
    Open(design);
    int saved = 0;
    editor->LevelSaved += [&] { ++saved; };

    // With no current entry there is nothing to save through: the save must log an error, write no
    // file and not raise the event.
    List()->set_CurrentLevel(nullptr);
    log->Clear();
    editor->SaveLevel();
    EXPECT_EQ(saved, 0);
    EXPECT_TRUE(log->Contains(platform::LogType::Error, "not saved"));
    EXPECT_FALSE(fs::exists(fs::path(folder) / "Saved.json"));

    // The entry starts with a name only; its `LevelInfo` is filled by the save.
    auto entry = MakeRef<game::LevelObject>();
    entry->Name = "Saved";
    List()->set_CurrentLevel(entry);
    editor->SaveLevel();
    EXPECT_EQ(saved, 1);
    ASSERT_TRUE(entry->LevelInfo);
    EXPECT_NE(entry->LevelInfo, design);  // later edits must not reach the entry unsaved
    EXPECT_TRUE(entry->LevelInfo->Equals(*design));
    auto onDisk = game::editor::LevelsDataManager::LoadLevel("Saved.json");
    ASSERT_TRUE(onDisk && onDisk->LevelInfo);
    EXPECT_EQ(onDisk->LevelInfo->ToJson(), design->ToJson());
    // Edits the open design after the save. The entry must keep the 30 moves it was saved with,
    // which would fail if it shared the object.
    design->movesCount = 7;
    EXPECT_EQ(entry->LevelInfo->movesCount, 30);
}

TEST_F(DesignOperations, TheFormatCheckTakesTheTopLevelEntriesOfTheListOnly) {
    CopyFixtureFolder();
    OpenSampleEditor();
    ASSERT_TRUE(List());
    const std::string before = ReadFile(fs::path(folder) / "OldFormat.json");
    log->Clear();
    const auto check = editor->UpdateLevelsFromList();
    // Mechanics and OldFormat at the top; Match3Sample inside "Match-3/Samples" is not taken.
    EXPECT_EQ(check.checked, 2);
    EXPECT_EQ(check.updated, 1);
    EXPECT_TRUE(log->Contains(platform::LogType::Log, "Checked format of 2 levels. 1 updated"))
        << log->Dump();
    // The one outdated level must really be rewritten on disk, not only counted.
    EXPECT_NE(ReadFile(fs::path(folder) / "OldFormat.json"), before);

    // The merge list holds only MergeLevel, inside "Merge": the top level has no level entry.
    editor->State().ChosenLevelRule = "MergeDragRule";
    // Rebuilds the tree for the rule just chosen, as the check takes its levels from the list.
    List()->Reload();
    log->Clear();
    EXPECT_EQ(editor->UpdateLevelsFromList().checked, 0);
    EXPECT_TRUE(log->Contains(platform::LogType::Log, "Checked format of 0 levels. 0 updated")) << log->Dump();
}

TEST_F(DesignOperations, TheCurrentEntryFollowsReloadAndDeleteAndNewNamesSpareOtherRulesFiles) {
    CopyFixtureFolder();
    OpenSampleEditor();
    auto list = List();
    ASSERT_TRUE(list);
    platform::TreeNodeRef node;
    // Used as a lookup: a name that is taken gives false and sets `node` to the tree node that has
    // it.
    ASSERT_FALSE(list->IsUniqueName("Mechanics", node));
    list->set_CurrentLevel(game::editor::TreeViewLevelObject::EntryOf(node));
    const auto old = list->CurrentLevel();
    list->Reload();
    ASSERT_TRUE(list->CurrentLevel());
    // Reload makes new entry objects, so the current entry must be found again among them. Keeping
    // the old pointer would leave it pointing at an entry the tree no longer holds.
    EXPECT_NE(list->CurrentLevel(), old);
    // Looks the node up again, because the one found before belongs to the tree from before the
    // reload. The deletion below needs the new one.
    EXPECT_FALSE(list->IsUniqueName("Mechanics", node));
    EXPECT_EQ(list->CurrentLevel(), game::editor::TreeViewLevelObject::EntryOf(node));

    // Empties the selection first, so that only Mechanics is deleted.
    list->ClearSelection();
    list->AddNodeToSelection(node);
    list->DeleteSelected();
    EXPECT_FALSE(list->CurrentLevel());
    EXPECT_FALSE(fs::exists(fs::path(folder) / "Mechanics.json"));

    // The match-3 list does not show MergeLevel, but its file is there.
    const std::string merge = ReadFile(fs::path(folder) / "MergeLevel.json");
    EXPECT_TRUE(list->IsUniqueName("MergeLevel", node));  // not in this list's tree
    struct Case {
        const char* name;
        bool accepted;
    };
    // The one-argument check of the interface is stricter than the lookup in the tree: it also
    // refuses names whose files exist but are not shown, whatever their case, and the names of the
    // folder's data files. Accepting "mergelevel" could overwrite MergeLevel.json where file names
    // ignore case.
    for (const Case& c : {Case{"MergeLevel", false}, Case{"mergelevel", false}, Case{"LevelsOrder", false},
                          Case{"DifficultyTweakData", false}, Case{"Fresh", true}})
        EXPECT_EQ(static_cast<game::editor::ILevelNameOwner&>(*list).IsUniqueName(c.name), c.accepted)
            << c.name;
    EXPECT_EQ(ReadFile(fs::path(folder) / "MergeLevel.json"), merge);
}

// Opening a level makes its entry current at once while its board is still being built. A
// command given in those frames would act on the old design and bring it back under the new
// entry (and a save would write it into the new level's file), so each waits out the opening.
TEST_F(DesignOperations, CommandsWhileAnotherLevelOpensLeaveBothLevelsAsTheyWere) {
    CopyFixtureFolder();
    OpenSampleEditor();
    auto list = List();
    ASSERT_TRUE(list);
    // Reports a missing name with EXPECT, as a fatal assertion can't be used in a lambda that
    // returns a value.
    auto entryOf = [&](const std::string& name) {
        platform::TreeNodeRef node;
        EXPECT_FALSE(list->IsUniqueName(name, node)) << name;
        return node;
    };
    list->OpenRow(list->IndexOf(entryOf("Mechanics").get()));
    ASSERT_TRUE(WaitForChange());
    // A recorded edit, so an undo would have a state of Mechanics to load.
    editor->CurrentLevel()->movesCount += 1;
    editor->OnDesignChanged();
    runtime->StepFrames(10);
    auto history = editor->ChangesManager();
    // State 0 is the level as opened and state 1 the edit, so the rollback below has somewhere to
    // go.
    ASSERT_TRUE(history && history->CurrentStateIndex() == 1);
    // Read after the edit, which is not saved: the file still has the old move count, so a stray
    // save of the edited level into it would show.
    const std::string mechanics = ReadFile(fs::path(folder) / "Mechanics.json");

    auto other = entryOf("OldFormat");
    // Noted before the level is opened, from the entry's own design, as the reference for what the
    // flips and the turn must not move.
    std::vector<platform::Vector2Int> positions;
    for (const auto& slot : game::editor::TreeViewLevelObject::EntryOf(other)->LevelInfo->slots)
        positions.push_back(slot->Position);
    list->OpenRow(list->IndexOf(other.get()));
    // The test depends on the change still being pending. Once the board were ready, the commands
    // below would rightly take effect.
    ASSERT_TRUE(editor->IsLevelChangePending());
    // All given without a frame in between, so every one of them falls within the opening.
    editor->FlipLevelHorizontally();
    editor->FlipLevelVertically();
    editor->RotateLevel();
    editor->ClearField();
    editor->SaveLevel();
    history->TryRollBack();
    ASSERT_TRUE(WaitForChange());
    // Extra frames let anything a command might have put off take effect before the checks.
    runtime->StepFrames(10);

    ASSERT_TRUE(editor->CurrentLevel() && list->CurrentLevel());
    EXPECT_EQ(editor->CurrentLevel()->Name, "OldFormat");
    EXPECT_EQ(list->CurrentLevel()->Name, "OldFormat");
    std::vector<platform::Vector2Int> now;
    for (const auto& slot : editor->CurrentLevel()->slots) now.push_back(slot->Position);
    EXPECT_EQ(now, positions);
    EXPECT_EQ(ReadFile(fs::path(folder) / "Mechanics.json"), mechanics);
    // The history object is the same, but opening the level started it afresh: one state, the
    // opened OldFormat, with neither the edit of Mechanics nor a command recorded.
    EXPECT_EQ(history->CurrentStateIndex(), 0);
    EXPECT_EQ(history->StatesCount(), 1);
}

}  // namespace
}  // namespace editor_test
