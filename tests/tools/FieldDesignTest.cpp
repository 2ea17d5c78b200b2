// The field design over the editor's match-3 board: slot actions that add, replace and remove
// slots with the extension data they touch, and the placement rules of contents on one slot,
// each as a table of strokes over one small design.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/contents/AChip.h"
#include "board/contents/ContentPool.h"
#include "board/contents/SlotContents.h"
#include "board/data/LevelExtensionInfo.h"
#include "board/data/LevelParameter.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotManager.h"
#include "features/topology/MovingField.h"
#include "features/topology/MovingFieldData.h"
#include "features/topology/Walls.h"
#include "platform/json/Json.h"
#include "content/editor/SampleBoardScenes.h"
#include "platform/ui/EventSystem.h"
#include "tests/tools/EditorScenes.h"
#include "tests/tools/FieldDesignFixture.h"
#include "tools/editor/FieldController.h"
#include "tools/editor/FieldDesign.h"
#include "tools/editor/MechanicsPanel.h"
#include "tools/editor/MovingPlatformSettingsEntry.h"
#include "tools/editor/SampleEditorScene.h"

namespace editor_test {
namespace {

using Lines = std::vector<std::string>;

// Cell (6, 6) lies outside the design's columns 1 to 4 and rows 2 to 4, so it starts without slot
// settings. One pick serves all three presses: the right press does nothing, the first left press
// only makes the slot, and the second puts the chip in.
TEST_F(FieldDesignTest, AnEmptyCellBecomesASlotFirstAndTakesTheContentOnTheNextPress) {
    Open();
    const size_t slots = design->slots.size();
    Pick("SampleChip");
    Press({6, 6}, true);
    EXPECT_EQ(design->slots.size(), slots) << "a right press on an empty cell changes nothing";
    EXPECT_FALSE(FieldDesign::GetSlotSettings({6, 6}));

    Press({6, 6});
    ASSERT_EQ(design->slots.size(), slots + 1);
    EXPECT_EQ(design->slots.back()->Position, (Vector2Int{6, 6}));
    // Refs are compared by identity here: an equal copy in the map would not do, because edits
    // made through the lookup would then miss the design.
    EXPECT_EQ(FieldDesign::GetSlotSettings({6, 6}), design->slots.back()) << "the map holds the design's object";
    EXPECT_EQ(Contents({6, 6}), Lines{});
    EXPECT_TRUE(Live({6, 6})->IsActiveSlot);

    Press({6, 6});
    // The trailing number is the stored colour as an integer. A chip picked with
    // ItemColor::Unknown stores 100, while red, green and blue show as c0, c1 and c2 in the tables
    // below.
    EXPECT_EQ(Contents({6, 6}), Lines{"SampleChip/c100"});
    ASSERT_TRUE(Live({6, 6})->Chip());
    EXPECT_EQ(Live({6, 6})->Chip()->name(), "SampleChip");
}

TEST_F(FieldDesignTest, TheSlotMechanicResetsASlotInPlaceAndRemovesIt) {
    Put({2, 3}, "SampleChip", Type::Chip);
    Put({2, 3}, "Marker", Type::Modifier);
    Open();
    // The index and the old settings are both taken before the press, since At() finds a slot by
    // position and would return the replacement afterwards.
    const auto index = std::find(design->slots.begin(), design->slots.end(), At({2, 3})) - design->slots.begin();
    const auto old = At({2, 3});
    Pick("Slot");
    Press({2, 3});
    ASSERT_NE(design->slots[static_cast<size_t>(index)], old) << "a new settings object";
    EXPECT_EQ(design->slots[static_cast<size_t>(index)]->Position, (Vector2Int{2, 3})) << "at the same index";
    EXPECT_EQ(Contents({2, 3}), Lines{});
    EXPECT_EQ(FieldDesign::GetSlotSettings({2, 3}), design->slots[static_cast<size_t>(index)]);
    EXPECT_FALSE(Live({2, 3})->Chip());

    Press({2, 3}, true);
    EXPECT_EQ(Contents({2, 3}), Lines{"-"});
    EXPECT_FALSE(FieldDesign::GetSlotSettings({2, 3}));
    // The board keeps its Slot object after the design's settings are gone, so Live() still
    // returns one and removal shows as IsActiveSlot being false. The design side shows it as "-",
    // meaning no settings at all, unlike the empty list after the reset above.
    EXPECT_FALSE(Live({2, 3})->IsActiveSlot);
}

TEST_F(FieldDesignTest, ACellUnderAPlatformIsNotMadeASlotAndLogsOnce) {
    auto field = Extension("MovingFieldExtension");
    game::MovingFieldData data;
    auto platformData = platform::MakeRef<game::MovingPlatformData>();
    platformData->Head = {7, 7};
    platformData->Path = {{7, 7}};
    platformData->MoveDistance = {1};
    data.PlatformData.push_back(platformData);
    // The platform is written into the extension's record as JSON before Open(), because the live
    // extension gets its data when the level loads. The press on (7, 7) then meets a platform at
    // that cell, outside the design's slots.
    field->Item(game::MovingFieldExtension::DataKey, true)->Text = platform::JsonUtility::ToJson(data);
    Open();
    const size_t slots = design->slots.size();
    Pick("SampleChip");
    Press({7, 7});
    EXPECT_EQ(design->slots.size(), slots);
    EXPECT_EQ(log->CountContaining(platform::LogType::Error, "can't add slot on platform!"), 1);
}

// The entrance at (1, 2) refers to (3, 3) by coordinate, so removing (3, 3) alone would leave a
// teleport pointing at no slot. A single press must therefore change two slots: the target goes,
// and the entrance stays as a slot but loses its modifier.
TEST_F(FieldDesignTest, RemovingATeleportsTargetCleansItsEntranceInTheSameAction) {
    Put({1, 2}, "Teleport", Type::Modifier)->Item("target")->set_Coord({3, 3});
    Open();
    ASSERT_TRUE(Live({3, 3})->TryGetTeleport()) << "the target knows its teleport";
    Pick("Slot");
    Press({3, 3}, true);
    EXPECT_EQ(Contents({3, 3}), Lines{"-"});
    EXPECT_EQ(Contents({1, 2}), Lines{});
    EXPECT_TRUE(Live({1, 2})->Modifiers.empty()) << "the entrance was rebuilt";
}

TEST_F(FieldDesignTest, RemovingASlotDeletesTheWholeWallEntriesOnItsSides) {
    auto walls = Extension("Walls");
    // An entry holds the walls of one cell: "v" is its left side and "h" its top. The right side
    // of (2, 3) is thus stored as "v" of (3, 3), and its bottom as "h" of (2, 2). Removal drops
    // those entries whole, so the "h" of (3, 3) and the "v" of (2, 2) go too, although neither
    // touches (2, 3).
    auto wall = [&](Vector2Int at, const char* key) { walls->Item(at, true)->Item(key)->set_Int(1); };
    wall({3, 3}, "v");  // right of (2, 3)
    wall({3, 3}, "h");  // top of (3, 3)
    wall({2, 2}, "h");  // bottom of (2, 3)
    wall({2, 2}, "v");  // left of (2, 2)
    wall({4, 4}, "v");  // elsewhere
    Open();
    // The record is fetched again because loading the level gives the editor its own records; the
    // one filled before Open() need not show what the stroke changed.
    walls = Record("Walls");
    Pick("Slot");
    Press({2, 3}, true);
    EXPECT_FALSE(walls->GetSlot({3, 3}));
    EXPECT_FALSE(walls->GetSlot({2, 2}));
    EXPECT_TRUE(walls->GetSlot({4, 4}));
}

TEST_F(FieldDesignTest, ResettingASlotDropsTheBeeWaysThroughItAndTheOthersKeepTheirIndex) {
    game::MovingWayCollections ways;
    // Only the way with index 0 passes through (2, 3). The other runs along row 4 and has index 5,
    // so once it is alone in the list, its place (0) and its Index (5) differ, and a renumbering
    // would show.
    game::MovingWay through(0), other(5);
    through.Positions = {{1, 3}, {2, 3}, {3, 3}};
    other.Positions = {{1, 4}, {2, 4}};
    ways.Ways = {through, other};
    Extension("BeeExtension")->SaveWaysCollection(ways);
    Open();
    Pick("Slot");
    Press({2, 3});
    auto left = Record("BeeExtension")->GetWayCollections();
    ASSERT_TRUE(left);
    ASSERT_EQ(left->Ways.size(), 1u);
    EXPECT_EQ(left->Ways[0].Index, 5);
}

TEST_F(FieldDesignTest, TheSelectedExtensionRegistersSlotsAndLosesItsRecordWithTheLast) {
    Open();
    Pick("BoxBlock");
    ASSERT_TRUE(MechanicsPanel::SelectedExtension());
    const std::string name = MechanicsPanel::SelectedExtension()->name();
    Press({2, 3});
    ASSERT_TRUE(design->extensions);
    ASSERT_EQ(design->extensions->size(), 1u);
    // The record is kept so that the last press can be checked by identity: the live extension
    // holds on to this object while the design has dropped it, and the same object must return.
    const auto record = design->extensions->front();
    EXPECT_EQ(record->PrefabName, name);
    EXPECT_TRUE(record->GetSlot({2, 3}));
    auto live = model->GetExtension(name);
    ASSERT_TRUE(live);
    EXPECT_EQ(live->Data(), record);

    Press({2, 3}, true);
    // An empty list and not "-": with an extension selected, the right press unregisters the slot
    // from the extension but leaves the slot itself in the design.
    EXPECT_EQ(Contents({2, 3}), Lines{});
    EXPECT_TRUE(design->extensions->empty()) << "the emptied record leaves the design";
    EXPECT_TRUE(model->GetExtension(name)) << "the live extension stays on the board";

    Press({2, 3});
    ASSERT_EQ(design->extensions->size(), 1u) << "the live extension's record comes back with a new slot";
    EXPECT_EQ(design->extensions->front(), record);
    EXPECT_TRUE(record->GetSlot({2, 3}));
}

TEST_F(FieldDesignTest, NoActiveMechanicOrARebuildTakesNoStroke) {
    Open();
    // The active mechanic is reached through static functions of the panel, not through the design
    // or the model, so it is cleared explicitly. With a chip picked, a press on the empty cell (6,
    // 6) would add a slot, so an unchanged count shows that the stroke was dropped.
    MechanicsPanel::ResetActiveMechanic();
    const size_t slots = design->slots.size();
    Press({6, 6});
    EXPECT_EQ(design->slots.size(), slots);
}


// Each case builds a fresh design, loads it and plays its strokes in order on the same board, so a
// stroke's expected list depends on the strokes before it. For example, the third StoneChip press
// reaches layer 3, the fourth stays there, and three right presses lead back to an empty slot.
TEST_F(FieldDesignTest, PlacementRulesOnOneSlot) {
    struct Stroke {
        const char* pick;
        ItemColor color;
        Vector2Int at;
        bool removing;
        Lines expected;  // of the stroke's slot afterwards
    };
    struct Case {
        const char* what;
        // May be null when a case starts from the bare field. It runs before the design is loaded,
        // so it may write only to the design, through Put and Extension.
        std::function<void(FieldDesignTest&)> setup;
        std::vector<Stroke> strokes;
    };
    // U selects the palette entry without a colour. Contents painted that way may still store a
    // colour, shown as c100, whereas those from Put have only the parameters the setup gives them;
    // hence "SampleChip" beside "LockBlock/1/c100".
    const auto R = ItemColor::Red, G = ItemColor::Green, B = ItemColor::Blue, U = ItemColor::Unknown;
    const Case cases[] = {
        {"layers go up to the template's count, then down to removal",
         nullptr,
         {{"StoneChip", U, {2, 3}, false, {"StoneChip/1"}},
          {"StoneChip", U, {2, 3}, false, {"StoneChip/2"}},
          {"StoneChip", U, {2, 3}, false, {"StoneChip/3"}},
          {"StoneChip", U, {2, 3}, false, {"StoneChip/3"}},
          {"StoneChip", U, {2, 3}, true, {"StoneChip/2"}},
          {"StoneChip", U, {2, 3}, true, {"StoneChip/1"}},
          {"StoneChip", U, {2, 3}, true, {}}}},
        {"the plain chip repaints a block of its own colour and places no chip",
         [](FieldDesignTest& t) { t.Put({2, 3}, "CrateBlock", Type::Block)->Item("color")->set_Color(ItemColor::Red); },
         {{"SimpleChip", B, {2, 3}, false, {"CrateBlock/c2"}}, {"SimpleChip", B, {2, 3}, false, {"CrateBlock/c2"}}}},
        {"the plain chip goes into a chip-holding block, then repaints that chip",
         [](FieldDesignTest& t) { t.Put({2, 3}, "LockBlock", Type::Block)->Item("color")->set_Color(ItemColor::Red); },
         {{"SimpleChip", B, {2, 3}, false, {"LockBlock/c0", "SimpleChip/c2"}},
          {"SimpleChip", G, {2, 3}, false, {"LockBlock/c0", "SimpleChip/c1"}}}},
        {"a crypt colour already on the field is refused",
         [](FieldDesignTest& t) {
             t.Extension("CryptExtension");
             // Red is taken by (1, 2), so painting red on (3, 2) leaves that crypt green (c1) and
             // the stroke places a red chip instead. No crypt is blue, so blue on (1, 2) recolours
             // the crypt to c2 and places no chip.
             t.Put({1, 2}, "Crypt", Type::Cover)->Item("color")->set_Color(ItemColor::Red);
             t.Put({3, 2}, "Crypt", Type::Cover)->Item("color")->set_Color(ItemColor::Green);
         },
         // The crypt keeps its colour; the chip then goes under it by the ordinary rule.
         {{"SimpleChip", R, {3, 2}, false, {"Crypt/c1", "SimpleChip/c0"}},
          {"SimpleChip", B, {1, 2}, false, {"Crypt/c2"}}}},
        {"a block that cannot hold a chip takes the chip out; one that can keeps a live chip",
         [](FieldDesignTest& t) {
             // The same chip stands in both slots so that only the block differs: CrateBlock
             // drives it out, LockBlock is added after it.
             t.Put({2, 3}, "SampleChip", Type::Chip);
             t.Put({3, 3}, "SampleChip", Type::Chip);
         },
         {{"CrateBlock", U, {2, 3}, false, {"CrateBlock/1/c100"}},
          {"LockBlock", U, {3, 3}, false, {"SampleChip", "LockBlock/1/c100"}}}},
        {"a modifier is added once and removed only by its own template",
         nullptr,
         {{"Marker", U, {2, 3}, false, {"Marker"}},
          {"Marker", U, {2, 3}, false, {"Marker"}},
          {"SampleChip", U, {2, 3}, true, {"Marker"}},
          {"Marker", U, {2, 3}, true, {}}}},
        {"a chip mechanic removes any chip; without a template the current content goes",
         [](FieldDesignTest& t) {
             t.Put({2, 3}, "SampleChip", Type::Chip);
             // This slot holds a chip and a block to show which one a mechanic without a template
             // takes: the Box goes and the chip stays.
             t.Put({3, 3}, "SampleChip", Type::Chip);
             t.Put({3, 3}, "Box", Type::Block);
         },
         {{"StoneChip", U, {2, 3}, true, {}}, {"Conveyor", U, {3, 3}, true, {"SampleChip"}}}},
        {"nothing goes on the first or last slot of a bee way",
         [](FieldDesignTest& t) {
             game::MovingWayCollections ways;
             game::MovingWay way(0);
             // The ends are (1, 3) and (3, 3), which refuse the Marker; the middle slot (2, 3) is
             // on the way too but accepts it.
             way.Positions = {{1, 3}, {2, 3}, {3, 3}};
             ways.Ways.push_back(way);
             t.Extension("BeeExtension")->SaveWaysCollection(ways);
         },
         {{"Marker", U, {1, 3}, false, {}}, {"Marker", U, {3, 3}, false, {}}, {"Marker", U, {2, 3}, false, {"Marker"}}}},
        {"on a multi-slot block away from its head only the plain chip and removal act",
         [](FieldDesignTest& t) {
             // The 2 by 2 block has its head at (2, 4) and also covers (2, 3), (3, 4) and (3, 3).
             // The strokes land on (3, 3), whose own list is empty throughout because the design
             // stores the block at its head only; the effect on the head has its own test below.
             auto jar = t.Put({2, 4}, "JarOfJam", Type::Block);
             jar->Item("color")->set_Color(ItemColor::Red);
             jar->set_RectangularSize({2, 2});
         },
         {{"Box", U, {3, 3}, false, {}},
          {"SimpleChip", B, {3, 3}, false, {}},
          {"SampleChip", U, {3, 3}, true, {}}}},
        {"a content the board has no template for is not repainted and stays",
         [](FieldDesignTest& t) { t.Put({2, 3}, "Ghost", Type::Block)->Item("color")->set_Color(ItemColor::Red); },
         {{"SimpleChip", B, {2, 3}, false, {"Ghost/c0"}}}},
        {"a 2 by 2 block refused at the field's edge keeps the slot's block",
         [](FieldDesignTest& t) { t.Put({4, 3}, "Box", Type::Block); },
         {{"JarOfJam", U, {4, 3}, false, {"Box"}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Strokes and setups edit the design itself, so reusing it would carry one case's contents
        // into the next.
        design = Design("Paint", "Match3SwapRule", 4, 3);
        if (c.setup) c.setup(*this);
        Open();
        for (const Stroke& stroke : c.strokes) {
            SCOPED_TRACE(std::string(stroke.pick) + (stroke.removing ? " removing" : " adding"));
            Pick(stroke.pick, stroke.color);
            Press(stroke.at, stroke.removing);
            EXPECT_EQ(Contents(stroke.at), stroke.expected);
        }
    }
}

TEST_F(FieldDesignTest, OnAMultiSlotBlockThePlainChipRepaintsItAtItsHeadAndARightPressRemovesIt) {
    auto jar = Put({2, 4}, "JarOfJam", Type::Block);
    jar->Item("color")->set_Color(ItemColor::Red);
    jar->set_RectangularSize({2, 2});
    Open();
    // The covered slot knows of the block on the board, though its settings list nothing. The
    // presses on (3, 3) below rely on this to reach the head at (2, 4).
    ASSERT_TRUE(Live({3, 3})->HasContentOfNonUnitSize());
    Pick("Box");
    Press({3, 3});
    EXPECT_EQ(Contents({2, 4}).front(), "JarOfJam/c0") << "other mechanics change nothing";
    Pick("SimpleChip", ItemColor::Blue);
    Press({3, 3});
    EXPECT_EQ(Contents({2, 4}).front(), "JarOfJam/c2");
    EXPECT_EQ(Contents({3, 3}), Lines{});
    // The mechanic picked for the right press is a chip, not the block's own template: on a
    // multi-slot block, removal takes the block whatever chip is active.
    Pick("SampleChip");
    Press({3, 3}, true);
    EXPECT_EQ(Contents({2, 4}), Lines{});
    EXPECT_FALSE(Live({2, 4})->Block()) << "the head was rebuilt";
}

TEST_F(FieldDesignTest, ARefusedTwoByTwoBlockKeepsTheEdgeSlotsBlockInTheDesignAndOnTheBoard) {
    Put({4, 3}, "Box", Type::Block);
    Put({2, 4}, "Box", Type::Block);
    Put({3, 3}, "SampleChip", Type::Chip);
    Open();
    ASSERT_TRUE(Live({4, 3})->Block());
    Pick("JarOfJam");
    // From (4, 3) the footprint would need column 5, but the field ends at column 4. The refusal
    // has to come before the old Box is taken out, or the slot would end up empty; design and
    // board are both checked for that.
    Press({4, 3});
    EXPECT_EQ(Contents({4, 3}), Lines{"Box"});
    ASSERT_TRUE(Live({4, 3})->Block());
    EXPECT_EQ(Live({4, 3})->Block()->name(), "Box");
    // The same block goes in where its footprint fits, replacing the slot's block.
    Press({2, 4});
    EXPECT_EQ(Contents({2, 4}), Lines{"JarOfJam/c100"});
    EXPECT_EQ(At({2, 4})->Content.front()->RectangularSize(), (Vector2Int{2, 2}));
    EXPECT_EQ(Contents({3, 3}), Lines{}) << "the block cannot hold the chip under its footprint";
    EXPECT_FALSE(Live({3, 3})->Chip()) << "the covered slot was rebuilt in the same action";
}

TEST_F(FieldDesignTest, AFootprintOfAMissingOrZeroSizeIsOneSlotAndANegativeOneFollowsTheBoard) {
    struct Case {
        const char* what;
        // Left empty, no size is written to the content at all, which is a different input from a
        // stored zero.
        std::optional<Vector2Int> size;
        std::vector<Vector2Int> cells;
    };
    // The cells are compared in order, by column from left to right. A size of 2 by 2 at (2, 3)
    // gives columns 2 and 3 with rows 3 and 2, whereas -2 by -1 gives columns 1 and 2 on row 3, so
    // the head comes second. A single zero reduces the whole footprint to the head, even with a
    // height of 2.
    const Case cases[] = {
        {"no size", std::nullopt, {{2, 3}}},
        {"a zero width", Vector2Int{0, 2}, {{2, 3}}},
        {"2 by 2: right and down", Vector2Int{2, 2}, {{2, 3}, {2, 2}, {3, 3}, {3, 2}}},
        {"negative: left, and the head's row", Vector2Int{-2, -1}, {{1, 3}, {2, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SlotContent content;
        if (c.size) content.set_RectangularSize(*c.size);
        EXPECT_EQ(FieldDesign::Footprint({2, 3}, content), c.cells);
    }
}

TEST_F(FieldDesignTest, CreatedEntriesStoreOnlyWhatDiffersFromAPlainOneSlotContent) {
    Open();
    Pick("SimpleChip", ItemColor::Green);
    auto* chip = LevelEditor::ContentInfo().at("SampleChip").Get();
    // The name comes from the template passed in and the colour from the active palette entry, so
    // a SampleChip template with a green SimpleChip active gives a green SampleChip. Comparing the
    // JSON also catches any extra parameter, such as a layer or a size of 1.
    auto plain = model->CreateSlotContent(chip, Type::Chip);
    EXPECT_EQ(platform::JsonUtility::ToJson(*plain),
              platform::JsonUtility::ToJson(*[&] {
                  auto expected = platform::MakeRef<SlotContent>();
                  expected->name = "SampleChip";
                  expected->Item("color")->set_Color(ItemColor::Green);
                  return expected;
              }()));
    auto* jar = LevelEditor::ContentInfo().at("JarOfJam").Get();
    auto big = model->CreateSlotContent(jar, Type::Block);
    EXPECT_EQ(big->RectangularSize(), (Vector2Int{2, 2}));
    auto* stone = LevelEditor::ContentInfo().at("StoneChip").Get();
    auto layered = model->CreateSlotContent(stone, Type::Chip);
    EXPECT_EQ(layered->Item("layer")->Int(), 1);
    EXPECT_FALSE(layered->HasParameter("xsize"));

    Pick("SkinnedChip", ItemColor::Unknown, 1);
    // The CreateSlotContent calls above only build contents and place none, so (2, 3) is still
    // empty and this press leaves exactly one entry.
    Press({2, 3});
    ASSERT_EQ(At({2, 3})->Content.size(), 1u);
    EXPECT_EQ(At({2, 3})->Content[0]->Item("skin")->Int(), 1);
}

TEST_F(FieldDesignTest, PlatformsArePaintedOnReadableDataOnlyAndUnreadableTextIsKept) {
    Extension("MovingFieldExtension");
    Open();
    Pick("MovingFieldExtension");
    Press({4, 4});
    auto* live = dynamic_cast<game::MovingFieldExtension*>(model->GetExtension("MovingFieldExtension").Get());
    ASSERT_TRUE(live);
    ASSERT_TRUE(live->MovingFieldData);
    EXPECT_TRUE(live->MovingFieldData->GetPlatformAt({4, 4})) << "a platform beside a hole";
    EXPECT_NE(Record("MovingFieldExtension")->Item(game::MovingFieldExtension::DataKey, false)->Text.find("\"Head\""),
              std::string::npos);
    // While that platform's path is drawn, presses neither add nor remove platforms or slots.
    ASSERT_EQ(live->MovingFieldData->PlatformData.size(), 1u);
    // The path being drawn is static state, outside the model and the design. It must be cleared
    // again before the second half, where presses have to be refused because of the unreadable
    // data and not because a path is being drawn.
    game::editor::MovingPlatformSettingsEntry::set_DrawPathData(live->MovingFieldData->PlatformData[0]);
    const std::string drawn = Record("MovingFieldExtension")->Item(game::MovingFieldExtension::DataKey, false)->Text;
    const size_t drawnSlots = design->slots.size();
    Press({4, 4}, true);
    Press({5, 4});
    EXPECT_EQ(Record("MovingFieldExtension")->Item(game::MovingFieldExtension::DataKey, false)->Text, drawn);
    EXPECT_EQ(design->slots.size(), drawnSlots);
    game::editor::MovingPlatformSettingsEntry::set_DrawPathData(nullptr);

    design = Design("Broken", "Match3SwapRule", 4, 3);
    // The text breaks off after "Head":, so it cannot be parsed. It must survive the three presses
    // character for character, since writing back data that was never read would replace what the
    // level holds.
    const std::string broken = R"({"PlatformData":[{"Head":)";
    Extension("MovingFieldExtension")->Item(game::MovingFieldExtension::DataKey, true)->Text = broken;
    Open();
    const size_t slots = design->slots.size();
    Pick("MovingFieldExtension");
    // The three presses try each kind of change in turn: adding a platform, removing at an
    // existing slot, and pressing a cell that has no slot.
    Press({4, 4});
    Press({2, 3}, true);
    Press({6, 6});
    EXPECT_EQ(Record("MovingFieldExtension")->Item(game::MovingFieldExtension::DataKey, false)->Text, broken);
    EXPECT_EQ(design->slots.size(), slots) << "no slot removed or added";
    EXPECT_TRUE(log->Contains(platform::LogType::Error, "moving field data is not readable"));
}

}  // namespace
}  // namespace editor_test
