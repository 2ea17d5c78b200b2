// The head panel on the sample editor: which of its buttons are enabled for the editor's state,
// Save and Cancel following the undo history, New through the new-item dialog, and the panel
// letting go of the editor when it is destroyed.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "board/data/LevelExtensionInfo.h"
#include "board/data/LevelObject.h"
#include "board/data/SlotSettings.h"
#include "platform/ui/Widgets.h"
#include "tests/tools/EditorScenes.h"
#include "tools/editor/EditScript.h"
#include "tools/editor/HeadPanel.h"
#include "tools/editor/LevelsPanel.h"
#include "tools/editor/NewItemDialog.h"
#include "tools/editor/TreeViewLevelObject.h"

namespace editor_test {
namespace {

using game::editor::HeadPanel;

class HeadPanelTest : public EditorScenes {
protected:
    void SetUp() override {
        EditorScenes::SetUp();
        OpenSampleEditor();
        if (HasFatalFailure()) return;
        panel = editor->HeadPanel();
        ASSERT_TRUE(panel);
    }

    void Open(const platform::Ref<game::LevelDesign>& design) {
        ASSERT_TRUE(editor->TryChangeLevel(design));
        ASSERT_TRUE(WaitForChange());
        runtime->StepFrames(2);
    }

    static bool On(const Handle<platform::Button>& button) { return button && button->interactable(); }

    Handle<game::editor::TreeViewLevelObject> List() const {
        return editor->LevelsPanel() ? editor->LevelsPanel()->LevelsList() : Handle<game::editor::TreeViewLevelObject>{};
    }

    Handle<HeadPanel> panel;
};

// What the editor shows decides which commands apply.
TEST_F(HeadPanelTest, EnablesTheCommandsThatApply) {
    struct Case {
        const char* name;
        // The design to open (none for none), changed as the case needs once it is open.
        std::function<platform::Ref<game::LevelDesign>()> design;
        std::function<void(game::LevelDesign&)> afterOpen;
        bool folder;
        bool newOn, turnOn, flipsOn, clearOn;
    };
    const auto put = [](game::LevelDesign& d) {
        auto content = platform::MakeRef<game::SlotContent>();
        content->name = "SimpleChip";
        content->type = game::SlotContent::Type::Chip;
        d.slots.front()->AddContent(content);
    };
    const std::vector<Case> cases = {
        {"no design, no working folder", [] { return platform::Ref<game::LevelDesign>(); }, nullptr, false,
         false, false, false, false},
        {"no design", [] { return platform::Ref<game::LevelDesign>(); }, nullptr, true, true, false, false, false},
        {"3 x 2, empty", [] { return Design("Wide", "Match3SwapRule", 3, 2); }, nullptr, true, true, false, true,
         false},
        {"3 x 3, empty, no working folder", [] { return Design("Square", "Match3SwapRule", 3, 3); }, nullptr, false,
         false, true, true, false},
        {"3 x 3 with a content",
         [put] {
             auto d = Design("Square", "Match3SwapRule", 3, 3);
             put(*d);
             return d;
         },
         nullptr, true, true, true, true, true},
        {"empty slots and an extension with settings",
         [] {
             auto d = Design("Walled", "Match3SwapRule", 3, 3);
             d->extensions.emplace();
             d->extensions->push_back(platform::MakeRef<game::LevelExtensionInfo>("Walls"));
             d->extensions->back()->Item(platform::Vector2Int{1, 2}, true);
             return d;
         },
         nullptr, true, true, true, true, true},
        {"empty slots and an extension without settings",
         [] {
             auto d = Design("Bare", "Match3SwapRule", 3, 3);
             d->extensions.emplace();
             d->extensions->push_back(platform::MakeRef<game::LevelExtensionInfo>("Walls"));
             return d;
         },
         nullptr, true, true, true, true, false},
        // The grid holds no 9 x 12 board: the size is set on the open design.
        {"9 x 12", [] { return Design("Tall", "Match3SwapRule", 3, 3); },
         [](game::LevelDesign& d) { d.fieldSize = {9, 12}; }, true, true, false, true, false},
    };
    const std::string workingFolder = editor->State().LevelsFolder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (platform::Ref<game::LevelDesign> design = c.design()) Open(design);
        else if (editor->CurrentLevel()) {
            editor->ChangeLevel(nullptr, nullptr);
            ASSERT_TRUE(WaitForChange());
        }
        if (c.afterOpen) c.afterOpen(*editor->CurrentLevel());
        editor->State().LevelsFolder = c.folder ? workingFolder : std::string();
        panel->UpdateRestrictions();
        EXPECT_EQ(On(panel->_newButton), c.newOn);
        EXPECT_EQ(On(panel->_rotateButton), c.turnOn);
        EXPECT_EQ(On(panel->_flipHorizontalButton), c.flipsOn);
        EXPECT_EQ(On(panel->_flipVerticalButton), c.flipsOn);
        EXPECT_EQ(On(panel->_clearFieldButton), c.clearOn);
    }
    editor->State().LevelsFolder = workingFolder;
}

// An enabled state is written only when it changes: a recomputation over the same state, or a
// frame with the same history, writes nothing.
TEST_F(HeadPanelTest, WritesAnEnabledStateOnlyWhenItDiffers) {
    Open(Design("Square", "Match3SwapRule", 3, 3));
    panel->UpdateRestrictions();
    runtime->StepFrames(2);
    const int32_t settled = panel->RestrictionWrites();
    panel->UpdateRestrictions();
    runtime->StepFrames(3);
    EXPECT_EQ(panel->RestrictionWrites(), settled);

    // Only Turn changes when the design stops being square.
    editor->CurrentLevel()->fieldSize = {3, 2};
    panel->UpdateRestrictions();
    EXPECT_EQ(panel->RestrictionWrites(), settled + 1);
    EXPECT_FALSE(On(panel->_rotateButton));
}

// Save follows the history's "changed since saved", Cancel its index, both a frame late.
TEST_F(HeadPanelTest, SaveAndCancelFollowTheHistory) {
    auto entry = platform::MakeRef<game::LevelObject>();
    entry->Name = "Saved";
    entry->LevelInfo = Design("Saved", "Match3SwapRule", 3, 3);
    List()->AddNewItem(entry);
    ASSERT_TRUE(WaitForChange());
    game::editor::EditSettleAfterCommand();
    EXPECT_FALSE(On(panel->_saveButton)) << "a level just opened has nothing to save";
    EXPECT_FALSE(On(panel->_rollBackButton)) << "a level just opened has nothing to undo";

    const auto change = [&] {
        auto content = platform::MakeRef<game::SlotContent>();
        content->name = "SimpleChip";
        content->type = game::SlotContent::Type::Chip;
        editor->CurrentLevel()->slots.front()->AddContent(content);
        editor->OnDesignChanged();
        game::editor::EditSettleAfterCommand();
    };
    change();
    EXPECT_TRUE(On(panel->_saveButton));
    EXPECT_TRUE(On(panel->_rollBackButton));

    panel->_saveButton.Get()->Press();
    game::editor::EditSettleAfterCommand();
    EXPECT_FALSE(On(panel->_saveButton)) << "saved: off until the next change";
    EXPECT_NE(platform::File::ReadAllText((std::filesystem::path(folder) / "Saved.json").string()).find("SimpleChip"),
              std::string::npos)
        << "the file holds the change";
    change();
    EXPECT_TRUE(On(panel->_saveButton));

    // Back to the saved design: nothing to save again.
    panel->_rollBackButton.Get()->Press();
    game::editor::EditSettleAfterCommand();
    EXPECT_FALSE(On(panel->_saveButton));
    EXPECT_TRUE(On(panel->_rollBackButton));
}

// New asks for a name; a name the dialog accepts becomes a new level of the list, opened and
// written, and a refused one creates nothing.
TEST_F(HeadPanelTest, NewGoesThroughTheNewItemDialog) {
    struct Case {
        const char* name;
        bool created;
    };
    const Case cases[] = {{"Fresh", true}, {"Fresh", false}, {"fresh", false}, {"Two.Words", false}, {"", false}};
    Handle<game::editor::NewItemDialog> dialog = host->_newItemDialog;
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(On(panel->_newButton));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.name + "\"");
        panel->_newButton.Get()->Press();
        ASSERT_TRUE(dialog->IsShown());
        std::string error;
        EXPECT_EQ(game::editor::EditCreateThroughDialog(*dialog, c.name, error), c.created) << error;
        EXPECT_FALSE(dialog->IsShown());
        ASSERT_TRUE(WaitForChange());
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(folder) / "Fresh.json"));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(folder) / "TwoWords.json"));
    ASSERT_TRUE(List()->CurrentLevel());
    EXPECT_EQ(List()->CurrentLevel()->Name, "Fresh");
    EXPECT_EQ(List()->CurrentLevel()->Path, "");
    ASSERT_TRUE(editor->CurrentLevel());
    EXPECT_EQ(editor->CurrentLevel()->Name, "Fresh");
}

// A destroyed panel leaves the editor's change events as they were before it subscribed.
TEST_F(HeadPanelTest, DestroyedPanelUnsubscribes) {
    const int levelChanged = editor->LevelChanged.Count();
    const int fieldChanged = editor->FieldChanged.Count();
    const int designChanged = editor->DesignChanged.Count();
    platform::Object::Destroy(Handle<GameObject>(panel->gameObject()));
    runtime->Step();
    EXPECT_FALSE(panel);
    EXPECT_EQ(editor->LevelChanged.Count(), levelChanged - 1);
    EXPECT_EQ(editor->FieldChanged.Count(), fieldChanged - 1);
    EXPECT_EQ(editor->DesignChanged.Count(), designChanged - 1);
    // The editor's own calls find no panel to update.
    Open(Design("Square", "Match3SwapRule", 3, 3));
}

}  // namespace
}  // namespace editor_test
