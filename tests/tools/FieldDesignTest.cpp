// The field design over the editor's match-3 board: slot actions that add, replace and remove
// slots with the extension data they touch, and the placement rules of contents on one slot,
// each as a table of strokes over one small design.

#include <gtest/gtest.h>

#include <memory>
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
#include "platform/json/Json.h"
#include "tests/tools/EditorScenes.h"
#include "tools/editor/FieldController.h"
#include "tools/editor/FieldDesign.h"
#include "tools/editor/MechanicsPanel.h"

namespace editor_test {
namespace {

using game::ItemColor;
using game::SlotContent;
using game::editor::FieldDesign;
using game::editor::MechanicEntry;
using game::editor::MechanicsPanel;
using platform::Vector2Int;
using Type = SlotContent::Type;

// A 4 by 3 field, columns 1 to 4 and rows 2 to 4, with what each case adds before it loads.
class FieldDesignTest : public EditorScenes {
protected:
    void SetUp() override {
        EditorScenes::SetUp();
        RegisterBoardScenes(true, false);
        MakeEditor();
        ASSERT_TRUE(WaitForBoard());
        design = Design("Paint", "Match3SwapRule", 4, 3);
    }
    void TearDown() override {
        model.reset();
        EditorScenes::TearDown();
    }

    platform::Ref<game::SlotSettings> At(Vector2Int at) {
        for (const auto& s : design->slots)
            if (s->Position == at) return s;
        return nullptr;
    }
    platform::Ref<SlotContent> Put(Vector2Int at, const std::string& name, Type type) {
        auto content = platform::MakeRef<SlotContent>();
        content->name = name;
        content->type = type;
        At(at)->AddContent(content);
        return content;
    }
    platform::Ref<game::LevelExtensionInfo> Extension(const std::string& name) {
        if (!design->extensions) design->extensions.emplace();
        design->extensions->push_back(platform::MakeRef<game::LevelExtensionInfo>(name));
        return design->extensions->back();
    }

    // Loads the design and makes the model over the loaded board.
    void Open() {
        ASSERT_TRUE(editor->TryChangeLevel(design));
        ASSERT_TRUE(WaitForChange());
        controllerObject = GameObject::Create("FieldController");
        auto fieldController = controllerObject->AddComponent<game::editor::FieldController>();
        model = std::make_unique<FieldDesign>(fieldController);
        model->UpdateSceneData(Handle<game::FieldAssistant>(Field()));
        model->UpdateSlotsData(editor->CurrentLevel());
    }

    // The palette's active entry: a catalogue template, the slot template or none.
    void Pick(const std::string& name, ItemColor color = ItemColor::Unknown, const std::string& extension = "") {
        Handle<game::ALiveContent> content;
        if (name == "Slot") {
            content = Handle<game::ALiveContent>(editor->Content()->GetPrefab<game::Slot>("Slot"));
        } else if (auto found = LevelEditor::ContentInfo().find(name); found != LevelEditor::ContentInfo().end()) {
            content = Handle<game::ALiveContent>(found->second.Get());
        }
        if (!name.empty()) {
            ASSERT_TRUE(content) << name;
        }
        auto entryObject = GameObject::Create("Entry " + name);
        auto entry = entryObject->AddComponent<MechanicEntry>();
        entry->Init({}, content);
        entry->SetColor(color);
        Handle<game::ALevelExtension> selected;
        if (!extension.empty()) {
            auto found = LevelEditor::LevelExtensionInfo().find(extension);
            ASSERT_NE(found, LevelEditor::LevelExtensionInfo().end()) << extension;
            selected = found->second;
        }
        MechanicsPanel::SetActiveForTest(entry, selected);
    }
    void Press(Vector2Int at, bool removing = false) {
        model->ApplySlotAction(removing, at);
        runtime->RunUntil([&] { return !Field()->UpdateInProgress(); }, 60);
        runtime->Step();
    }

    // "name/layer/color" of each entry of the design's slot, in order; "-" without a slot.
    std::vector<std::string> Contents(Vector2Int at) {
        auto settings = At(at);
        if (!settings) return {"-"};
        std::vector<std::string> out;
        for (const auto& c : settings->Content) {
            std::string line = c->name;
            if (c->HasParameter("layer")) line += "/" + std::to_string(c->Item("layer")->Int());
            if (c->HasParameter("color")) line += "/c" + std::to_string(static_cast<int>(c->Item("color")->Color()));
            out.push_back(line);
        }
        return out;
    }
    game::Slot* Live(Vector2Int at) { return Field()->SlotManager()->GetSlot(at); }

    platform::Ref<game::LevelDesign> design;
    Handle<GameObject> controllerObject;
    std::unique_ptr<FieldDesign> model;
};

using Lines = std::vector<std::string>;

TEST_F(FieldDesignTest, AnEmptyCellBecomesASlotFirstAndTakesTheContentOnTheNextPress) {
    Open();
    const size_t slots = design->slots.size();
    Pick("SampleChip", ItemColor::Red);
    Press({6, 6}, true);
    EXPECT_EQ(design->slots.size(), slots) << "a right press on an empty cell changes nothing";
    EXPECT_FALSE(FieldDesign::GetSlotSettings({6, 6}));

    Press({6, 6});
    ASSERT_EQ(design->slots.size(), slots + 1);
    EXPECT_EQ(design->slots.back()->Position, (Vector2Int{6, 6}));
    EXPECT_EQ(FieldDesign::GetSlotSettings({6, 6}), design->slots.back()) << "the map holds the design's object";
    EXPECT_EQ(Contents({6, 6}), Lines{});
    EXPECT_TRUE(Live({6, 6})->IsActiveSlot);

    Press({6, 6});
    EXPECT_EQ(Contents({6, 6}), Lines{"SampleChip/c0"});
    ASSERT_TRUE(Live({6, 6})->Chip());
    EXPECT_EQ(Live({6, 6})->Chip()->name(), "SampleChip");
}

TEST_F(FieldDesignTest, TheSlotMechanicResetsASlotInPlaceAndRemovesIt) {
    Put({2, 3}, "SampleChip", Type::Chip);
    Put({2, 3}, "Marker", Type::Modifier);
    Open();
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
    EXPECT_FALSE(Live({2, 3})->IsActiveSlot);
}

TEST_F(FieldDesignTest, ACellUnderAPlatformIsNotMadeASlotAndLogsOnce) {
    auto field = Extension("MovingField");
    game::MovingFieldData data;
    auto platformData = platform::MakeRef<game::MovingPlatformData>();
    platformData->Head = {7, 7};
    platformData->Path = {{7, 7}};
    platformData->MoveDistance = {1};
    data.PlatformData.push_back(platformData);
    field->Item(game::MovingFieldExtension::DataKey, true)->Text = platform::JsonUtility::ToJson(data);
    Open();
    const size_t slots = design->slots.size();
    Pick("SampleChip");
    Press({7, 7});
    EXPECT_EQ(design->slots.size(), slots);
    EXPECT_EQ(log->CountContaining(platform::LogType::Error, "can't add slot on platform!"), 1);
}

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
    auto wall = [&](Vector2Int at, const char* key) { walls->Item(at, true)->Item(key)->set_Int(1); };
    wall({3, 3}, "v");  // right of (2, 3)
    wall({3, 3}, "h");  // top of (3, 3)
    wall({2, 2}, "h");  // bottom of (2, 3)
    wall({2, 2}, "v");  // left of (2, 2)
    wall({4, 4}, "v");  // elsewhere
    Open();
    Pick("Slot");
    Press({2, 3}, true);
    EXPECT_FALSE(walls->GetSlot({3, 3}));
    EXPECT_FALSE(walls->GetSlot({2, 2}));
    EXPECT_TRUE(walls->GetSlot({4, 4}));
}

TEST_F(FieldDesignTest, TheSelectedExtensionRegistersSlotsAndLosesItsRecordWithTheLast) {
    Open();
    Pick("SampleChip", ItemColor::Unknown, "AntiGravitation");
    Press({2, 3});
    ASSERT_TRUE(design->extensions);
    ASSERT_EQ(design->extensions->size(), 1u);
    const auto record = design->extensions->front();
    EXPECT_EQ(record->PrefabName, "AntiGravitation");
    EXPECT_TRUE(record->GetSlot({2, 3}));
    auto live = model->GetExtension("AntiGravitation");
    ASSERT_TRUE(live);
    EXPECT_EQ(live->Data(), record);

    Press({2, 3}, true);
    EXPECT_TRUE(design->extensions->empty()) << "the emptied record leaves the design";
    EXPECT_TRUE(model->GetExtension("AntiGravitation")) << "the live extension stays on the board";
}

TEST_F(FieldDesignTest, NoActiveMechanicOrARebuildTakesNoStroke) {
    Open();
    MechanicsPanel::SetActiveForTest({}, {});
    const size_t slots = design->slots.size();
    Press({6, 6});
    EXPECT_EQ(design->slots.size(), slots);
}

}  // namespace
}  // namespace editor_test
