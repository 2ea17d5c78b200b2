// The editor's keyboard over the sample editor: undo and redo with either Control key, Delete
// and F2 on the focused levels list, Space in both modes, and the states in which keys are left
// alone (a focused text input, a question over a running test play, a level change under way).

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "board/data/LevelObject.h"
#include "board/engine/RunTime.h"
#include "platform/input/Input.h"
#include "platform/scene/Object.h"
#include "tests/tools/FieldDesignFixture.h"
#include "tools/editor/AskDialog.h"
#include "tools/editor/LevelChangesManager.h"
#include "tools/editor/LevelsDataManager.h"
#include "tools/editor/LevelsPanel.h"
#include "tools/editor/TreeViewLevelObject.h"

namespace editor_test {
namespace {

using game::editor::LevelChangesManager;
using platform::InputScript;
using platform::KeyCode;

class HotKeysTest : public FieldDesignTest {
protected:
    void SetUp() override {
        FieldDesignTest::SetUp();
        // The sample editor's own dialog host gives way to the one the fixture made first; the
        // editor shows and hides that one.
        editor->_UIController = game::editor::UIController::Instance();
    }
    // Taps each key (a Control key is held around the others) and lets the frame that sees
    // them run.
    void Keys(std::vector<KeyCode> keys) {
        std::vector<KeyCode> held;
        for (KeyCode k : keys)
            if (k == KeyCode::LeftControl || k == KeyCode::RightControl) held.push_back(k);
        for (KeyCode k : held) InputScript::PressKey(k);
        if (!held.empty()) runtime->Step();
        for (KeyCode k : keys)
            if (k != KeyCode::LeftControl && k != KeyCode::RightControl) InputScript::TapKey(k);
        runtime->Step();
        runtime->Step();
        for (KeyCode k : held) InputScript::ReleaseKey(k);
        runtime->Step();
    }
    bool Asking() { return game::editor::UIController::Instance()->_askDialog->IsShown(); }
    void AnswerNo() {
        if (Asking()) game::editor::UIController::Instance()->_askDialog->_cancelButton->Press();
    }
    bool TextFocused() {
        auto* events = platform::EventSystem::current();
        if (!events || !events->currentSelectedGameObject()) return false;
        auto field = events->currentSelectedGameObject()->GetComponent<platform::InputField>();
        return field && field->isFocused();
    }
    // Until a mode toggle (and any rebuild for design mode) has finished.
    void Settle() {
        ASSERT_TRUE(WaitForChange());
        runtime->StepFrames(8);
    }
};

TEST_F(HotKeysTest, KeysReachTheEditorOnlyWhereTheyApply) {
    Open();
    ASSERT_FALSE(HasFatalFailure());
    // The level has a file, so the levels list shows it; its row is selected, which focuses
    // the list.
    game::LevelObject entry;
    entry.Name = "Paint";
    entry.LevelInfo = editor->CurrentLevel();
    ASSERT_TRUE(game::editor::LevelsDataManager::SaveLevel(entry));
    auto list = editor->LevelsPanel()->LevelsList();
    list->Reload();
    list->Select(0);
    ASSERT_EQ(editor->LevelsPanel()->FocusedList().Get(), list.Get());
    runtime->Step();
    auto history = LevelChangesManager::Instance();
    editor->CurrentLevel()->movesCount = 31;
    editor->OnDesignChanged();
    runtime->StepFrames(6);
    ASSERT_EQ(history->CurrentStateIndex(), 1);

    struct Row {
        std::string what;
        std::function<void()> arrange;
        std::vector<KeyCode> keys;
        int index;
        bool designMode;
        bool asking;
        bool renaming;
    };
    const std::vector<Row> rows{
        {"Z without Control does nothing", [] {}, {KeyCode::Z}, 1, true, false, false},
        {"Left Control and Z undo", [] {}, {KeyCode::LeftControl, KeyCode::Z}, 0, true, false, false},
        {"Right Control and Y redo", [&] { Settle(); }, {KeyCode::RightControl, KeyCode::Y}, 1, true, false, false},
        {"Delete asks to delete the focused list's selection", [&] { Settle(); }, {KeyCode::Delete}, 1, true, true,
         false},
        {"F2 renames the focused list's selected row", [&] { AnswerNo(); }, {KeyCode::F2}, 1, true, false, true},
        {"a focused name field keeps Space, Delete and Ctrl+Z from the editor", [] {},
         {KeyCode::LeftControl, KeyCode::Z, KeyCode::Delete, KeyCode::Space}, 1, true, false, true},
        {"Space enters the test play",
         [&] {
             platform::EventSystem::current()->SetSelectedGameObject({});
         },
         {KeyCode::Space}, 1, false, false, false},
        {"in the test play Ctrl+Z, Ctrl+Y, Delete and F2 do nothing", [] {},
         {KeyCode::LeftControl, KeyCode::Z, KeyCode::Y, KeyCode::Delete, KeyCode::F2}, 1, false, false, false},
        {"Space returns to design mode", [] {}, {KeyCode::Space}, 1, true, false, false},
        {"Space during a level change waits for the change",
         [&] {
             Settle();
             std::vector<std::string> seen;
             platform::Delegate<void(bool)> onMode = [&](bool) {
                 seen.push_back(editor->CurrentLevel()->Name + (editor->IsLevelChangePending() ? " pending" : ""));
             };
             editor->EditorModeChanged += onMode;
             // The key is seen in the coming frame, while the change waits for that frame's end.
             InputScript::TapKey(KeyCode::Space);
             ASSERT_TRUE(editor->TryChangeLevel(Design("Other", "Match3SwapRule", 3, 3)));
             runtime->Step();
             ASSERT_TRUE(WaitForChange());
             runtime->StepFrames(2);
             editor->EditorModeChanged -= onMode;
             EXPECT_EQ(seen, std::vector<std::string>{"Other"});
         },
         {}, 0, false, false, false},
        {"a question over a merge test play keeps Space from the editor",
         [&] {
             Keys({KeyCode::Space});
             Settle();
             ASSERT_TRUE(editor->IsDesignMode());
             ASSERT_TRUE(editor->TryChangeLevel(Design("M", "MergeDragRule", 4, 3)));
             Settle();
             Keys({KeyCode::Space});
             ASSERT_FALSE(editor->IsDesignMode());
             ASSERT_TRUE(game::RunTime::IsRunning());
             ASSERT_FALSE(game::editor::UIController::Instance()->IsUIActive());
             game::editor::UIController::Instance()->ShowAskDialog("Sure?", [](bool) {});
             ASSERT_TRUE(game::editor::UIController::Instance()->IsUIActive());
         },
         {KeyCode::Space}, 0, false, true, false},
        {"once the question is answered Space works again",
         [&] {
             AnswerNo();
             EXPECT_FALSE(game::editor::UIController::Instance()->IsUIActive());
         },
         {KeyCode::Space}, 0, true, false, false},
        {"without a board registry no key works",
         [&] {
             Settle();
             platform::Object::Destroy(game::RunTime::SharedInstance()->gameObject());
             runtime->Step();
             ASSERT_FALSE(game::RunTime::SharedInstance());
         },
         {KeyCode::Space}, 0, true, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        row.arrange();
        ASSERT_FALSE(HasFatalFailure());
        Keys(row.keys);
        ASSERT_TRUE(WaitForChange());
        EXPECT_EQ(history->CurrentStateIndex(), row.index);
        EXPECT_EQ(editor->IsDesignMode(), row.designMode);
        EXPECT_EQ(Asking(), row.asking);
        EXPECT_EQ(TextFocused(), row.renaming);
    }
}

}  // namespace
}  // namespace editor_test
