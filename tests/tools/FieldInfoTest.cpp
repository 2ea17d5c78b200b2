// The slot information overlay and the field panel, in the editor made from its template over
// the editor's board scenes: teleport numbers and escape-chip tags for the active mechanic,
// gravity and platform-path arrows for the selected extension, the views of removed slots, the
// panel's buttons, and an overlay that goes with its editor.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/contents/ASlotContent.h"
#include "board/data/LevelExtensionInfo.h"
#include "board/data/LevelParameter.h"
#include "content/editor/SampleBoardScenes.h"
#include "features/topology/MovingField.h"
#include "features/topology/MovingFieldData.h"
#include "platform/content/Content.h"
#include "platform/json/Json.h"
#include "platform/render/Texture.h"
#include "platform/scene/Transform.h"
#include "tests/tools/EditorScenes.h"
#include "tools/editor/EditScript.h"
#include "tools/editor/FieldController.h"
#include "tools/editor/FieldDesign.h"
#include "tools/editor/FieldInfo.h"
#include "tools/editor/FieldPanel.h"
#include "tools/editor/MechanicsPanel.h"
#include "tools/editor/MovingPlatformSettingsEntry.h"
#include "tools/editor/SampleEditorScene.h"
#include "tools/editor/SlotInfoView.h"

namespace editor_test {
namespace {

using game::ItemColor;
using game::SlotContent;
using game::editor::EditCommand;
using game::editor::MechanicsPanel;
using game::editor::SlotInfoView;
using platform::LogType;
using platform::Vector2Int;
using Type = SlotContent::Type;

// A 5 by 3 field, columns 1 to 5 and rows 2 to 4, with what each case puts in it.
class FieldInfoTest : public EditorScenes {
protected:
    void SetUp() override {
        EditorScenes::SetUp();
        design = Design("Overlay", "Match3SwapRule", 5, 3);
    }

    void Open() {
        OpenSampleEditor();
        // A fatal assertion inside a helper returns from that helper alone, so without this check
        // the next line would go on with an editor that may not have been made.
        if (HasFatalFailure()) return;
        editor->ChangeLevel(design, nullptr);
        ASSERT_TRUE(WaitForChange());
        ASSERT_TRUE(Info());
    }

    game::editor::FieldController& Controller() { return *editor->_fieldPanel->Controller(); }
    // Null while the controller has no field design. Open asserts a non-null answer once the level
    // has changed, which is why Shown and the cases use the result without a check.
    game::editor::FieldInfo* Info() {
        auto* field = Controller().Field();
        return field ? field->Info() : nullptr;
    }

    // The content goes into the slot first and is handed back afterwards: callers write its items
    // through the returned reference, so that must be the same object the slot holds.
    platform::Ref<SlotContent> Put(Vector2Int at, const std::string& name, Type type) {
        auto content = platform::MakeRef<SlotContent>(name, type);
        // A coordinate that matches no slot adds nothing and fails nothing, so it has to lie
        // within columns 1 to 5 and rows 2 to 4.
        for (const auto& s : design->slots)
            if (s->Position == at) s->AddContent(content);
        return content;
    }
    platform::Ref<game::LevelExtensionInfo> Extension(const std::string& name) {
        if (!design->extensions) design->extensions.emplace();
        design->extensions->push_back(platform::MakeRef<game::LevelExtensionInfo>(name));
        return design->extensions->back();
    }
    // The palette's entry of the template, picked as the designer picks it (an extension's entry
    // selects the extension).
    void Pick(const std::string& name) {
        EditCommand pick;
        pick.templateName = name;
        ASSERT_TRUE(game::editor::EditRunner(*runtime).Pick(pick)) << name;
    }

    // "text" of the view, "[n tags]" when it has tags, "icon@angle" when its icon shows.
    std::string Shown(Vector2Int at) {
        // The parts are joined without separators: "1arrow@0" is the number 1 followed by an
        // unturned arrow. A view that exists but shows nothing gives an empty string, which
        // differs from "no view".
        Handle<SlotInfoView> view = Info()->ViewAt(at);
        if (!view) return "no view";
        std::string text = view->_number->text();
        // The index is that of the last tag in use, so -1 means none and 0 prints as "[1 tags]".
        if (view->_activeTagIndex >= 0) text += "[" + std::to_string(view->_activeTagIndex + 1) + " tags]";
        // An angle read back from a rotation can come as 359.99; rounding makes it 360 and the
        // remainder turns that into 0. Any sprite other than the path icon is reported as an
        // arrow.
        if (view->_icon->gameObject()->activeSelf())
            text += platform::Format("{0}@{1}", view->_icon->sprite == Controller().PathIcon() ? "path" : "arrow",
                                     static_cast<int>(std::lround(view->_icon->transform()->localEulerAngles().z)) % 360);
        return text;
    }

    platform::Ref<game::LevelDesign> design;
};

TEST_F(FieldInfoTest, TheTeleportMechanicNumbersBothEndsAndAnEscapeChipShowsTheChipItBuries) {
    // Each teleport holds its target as a coordinate, so the overlay has to mark two slots per
    // content: (1, 2) and (4, 3) share one number, (2, 2) and (5, 4) the other.
    Put({1, 2}, "Teleport", Type::Modifier)->Item("target")->set_Coord({4, 3});
    Put({2, 2}, "Teleport", Type::Modifier)->Item("target")->set_Coord({5, 4});
    SlotContent buried("SimpleChip", Type::Chip);
    buried.Item("color")->set_Color(ItemColor::Red);
    Put({3, 3}, "EscapeChip", Type::Chip)->Item("buried")->Text = platform::JsonUtility::ToJson(buried);
    // The text breaks off after the key, so parsing fails; the view stays blank and the error
    // names the slot as 1x4.
    Put({1, 4}, "EscapeChip", Type::Chip)->Item("buried")->Text = "{\"name\": ";
    Open();

    const Vector2Int teleports[] = {{1, 2}, {4, 3}, {2, 2}, {5, 4}};
    for (Vector2Int at : teleports) EXPECT_EQ(Shown(at), "") << "no numbers without the mechanic";
    Pick("Teleport");
    EXPECT_EQ(Shown({1, 2}), "1");
    EXPECT_EQ(Shown({4, 3}), "1") << "the first teleport's target";
    EXPECT_EQ(Shown({2, 2}), "2");
    EXPECT_EQ(Shown({5, 4}), "2");

    // The escape chip's tag is the buried chip's icon in its colour.
    EXPECT_EQ(Shown({3, 3}), "[1 tags]");
    Handle<SlotInfoView> view = Info()->ViewAt({3, 3});
    auto chip = LevelEditor::ContentInfo().at("SimpleChip");
    EXPECT_EQ(view->_tags[0]->sprite, chip->GetIcon(static_cast<int>(ItemColor::Red)));
    // A buried chip that does not read gives no tag, and says so.
    EXPECT_EQ(Shown({1, 4}), "");
    EXPECT_TRUE(log->Contains(LogType::Error, "The escape chip at 1x4 buries a chip that does not read"));

    game::editor::EditRunner(*runtime).Unpick();
    for (Vector2Int at : teleports) EXPECT_EQ(Shown(at), "") << at.x << "x" << at.y;
    // The handle was taken while Teleport was active, so equality here means refreshing reuses the
    // view object instead of building another.
    EXPECT_EQ(Info()->ViewAt({3, 3}), view) << "a coordinate keeps its view";
}

TEST_F(FieldInfoTest, GravityArrowsPointAlongEachSlotsSide) {
    auto gravity = Extension("AntiGravitation");
    gravity->Item({2, 3}, true)->Item("Top")->set_Bool(true);
    gravity->Item({3, 3}, true)->Item("Left")->set_Bool(true);
    Open();
    Pick("AntiGravitation");
    // Angles run counterclockwise from an arrow pointing right: Top is 90, Left 180 and Bottom
    // 270.
    EXPECT_EQ(Shown({2, 3}), "arrow@90");
    EXPECT_EQ(Shown({3, 3}), "arrow@180");
    EXPECT_EQ(Shown({4, 3}), "arrow@270") << "no entry: Bottom";
}

TEST_F(FieldInfoTest, ThePathBeingDrawnShowsItsStepsAndClosesBackToItsStart) {
    game::MovingFieldData data;
    auto platformData = platform::MakeRef<game::MovingPlatformData>();
    platformData->Head = {3, 3};
    // One step right and then one step up. The last point, (4, 4), has no next step until the path
    // is closed.
    platformData->Path = {{3, 3}, {4, 3}, {4, 4}};
    data.PlatformData.push_back(platformData);
    Extension("MovingFieldExtension")->Item(game::MovingFieldExtension::DataKey, true)->Text =
        platform::JsonUtility::ToJson(data);
    Open();
    Pick("MovingFieldExtension");
    EXPECT_EQ(Shown({3, 3}), "1") << "the platform's number at its head, no path drawn";
    EXPECT_EQ(Shown({4, 3}), "");

    // The platforms reached the board as JSON text, so the object made above is not the one the
    // board uses. The path to draw is therefore taken from the extension on the field.
    auto* live = [&]() -> game::MovingFieldExtension* {
        for (const auto& e : Field()->Extensions)
            if (auto* m = dynamic_cast<game::MovingFieldExtension*>(e.Get())) return m;
        return nullptr;
    }();
    ASSERT_TRUE(live && live->MovingFieldData && !live->MovingFieldData->PlatformData.empty());
    auto drawn = live->MovingFieldData->PlatformData.front();
    game::editor::MovingPlatformSettingsEntry::set_DrawPathData(drawn);
    Info()->UpdateSlotsInfo();
    EXPECT_EQ(Shown({3, 3}), "1arrow@0");
    EXPECT_EQ(Shown({4, 3}), "arrow@90");
    EXPECT_EQ(Shown({4, 4}), "path@0");
    drawn->IsClosedPath = true;
    Info()->UpdateSlotsInfo();
    // The closing step is (-1, -1), down and to the left, which is 180 + 45 = 225 degrees.
    EXPECT_EQ(Shown({4, 4}), "arrow@225") << "back to (3, 3)";
}

TEST_F(FieldInfoTest, ARemovedSlotShowsAnEmptyView) {
    SlotContent buried("SimpleChip", Type::Chip);
    Put({3, 3}, "EscapeChip", Type::Chip)->Item("buried")->Text = platform::JsonUtility::ToJson(buried);
    Open();
    // The tag shows with nothing picked, unlike the teleport numbers, which wait for their
    // mechanic.
    ASSERT_EQ(Shown({3, 3}), "[1 tags]");
    Handle<SlotInfoView> view = Info()->ViewAt({3, 3});
    Pick("Slot");
    game::editor::EditRunner(*runtime).Press({3, 3}, true);
    ASSERT_FALSE(Field()->SlotSettingsMap.ContainsKey({3, 3})) << "the slot went";
    // The view outlives its slot and is only emptied, so a handle to it stays valid.
    EXPECT_EQ(Info()->ViewAt({3, 3}), view);
    EXPECT_EQ(Shown({3, 3}), "");
}

TEST_F(FieldInfoTest, TheFieldPanelsButtonsTestTheLevelAndShowTheReplay) {
    Open();
    auto panel = editor->_fieldPanel;
    panel->UpdateReplayLevelName("");
    EXPECT_FALSE(panel->_replayButton->gameObject()->activeSelf());
    panel->UpdateReplayLevelName("Level_12");
    EXPECT_TRUE(panel->_replayButton->gameObject()->activeSelf());
    EXPECT_EQ(panel->_replayButtonText->text(), "Смотреть реплей (Level_12)");

    std::vector<std::string> replays;
    editor->ShowReplayCalled += [&](const std::string& which) { replays.push_back(which); };
    panel->_replayButton->Press();
    // The event carries the fixed word "last", not the level name shown on the button.
    EXPECT_EQ(replays, std::vector<std::string>{"last"});
    panel->_testButton->Press();
    EXPECT_FALSE(editor->IsDesignMode());
    EXPECT_FALSE(Controller().ViewRoot()->gameObject()->activeSelf());
}

TEST_F(FieldInfoTest, AnOverlayGoesWithItsEditorAndTheNextEditorsPicksDoNotReachIt) {
    // The overlay and the mechanic settings section listen to the palette.
    const int before = MechanicsPanel::ActiveMechanicChanged().Count();
    Open();
    EXPECT_EQ(MechanicsPanel::ActiveMechanicChanged().Count(), before + 2);
    DestroyEditor();
    EXPECT_EQ(MechanicsPanel::ActiveMechanicChanged().Count(), before) << "the overlay and the section stopped listening";

    // The editor scene loaded again in the same process: picks reach only the new listeners.
    Open();
    // Still two above the start: listeners left over from the first editor would make it four.
    EXPECT_EQ(MechanicsPanel::ActiveMechanicChanged().Count(), before + 2);
    Pick("Teleport");
    EXPECT_TRUE(MechanicsPanel::ActiveMechanic());
}

}  // namespace
}  // namespace editor_test
