// The editor's undo history over the sample editor: states recorded after a quiet interval,
// undo and redo through level changes, the saved mark that enables Save, and the cap.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/loop/Time.h"
#include "platform/scene/Object.h"
#include "tests/tools/FieldDesignFixture.h"
#include "tools/editor/FieldPanel.h"
#include "tools/editor/LevelChangesManager.h"

namespace editor_test {
namespace {

using game::editor::LevelChangesManager;

class UndoHistoryTest : public FieldDesignTest {
protected:
    LevelChangesManager& History() {
        platform::Handle<LevelChangesManager> history = LevelChangesManager::Instance();
        EXPECT_TRUE(history);
        return *history;
    }
    // A design edit, as the level settings make one.
    void Moves(int moves) {
        editor->CurrentLevel()->movesCount = moves;
        editor->OnDesignChanged();
    }
    // More than the 0.1 s quiet interval: frames are 0.02 s.
    void Quiet() { runtime->StepFrames(6); }
    void Loaded() { ASSERT_TRUE(WaitForChange()); }
};

struct Expect {
    int index;
    int count;
    bool changes;
    bool pending;
    int moves;  // of the editor's current design
};

TEST_F(UndoHistoryTest, EditsUndoRedoSaveAndTheCapFollowTheHistory) {
    // A chip under a cover: the order of a slot's contents must survive every copy, or a state
    // would differ from the design it was taken from.
    Put({4, 4}, "SimpleChip", Type::Chip)->Item("color")->set_Color(ItemColor::Red);
    Put({4, 4}, "Crypt", Type::Cover)->Item("color")->set_Color(ItemColor::Red);
    Open();
    ASSERT_FALSE(HasFatalFailure());
    runtime->Step();
    auto& h = History();
    int beforeCap = 0;
    struct Step {
        std::string what;
        std::function<void()> act;
        Expect expect;
        // Moves of each recorded state, when the row checks them.
        std::vector<int> states = {};
    };
    const std::vector<Step> steps{
        {"opening records one state", [] {}, {0, 1, false, false, 30}, {30}},
        {"an edit is pending at once", [&] { Moves(31); }, {0, 1, true, true, 31}},
        {"five frames are not more than the interval", [&] { runtime->StepFrames(5); }, {0, 1, true, true, 31}},
        {"the sixth records it", [&] { runtime->Step(); }, {1, 2, true, false, 31}, {30, 31}},
        {"undone by hand: no changes, still pending", [&] { Moves(30); }, {1, 2, false, true, 30}},
        {"recorded after the quiet", [&] { Quiet(); }, {2, 3, false, false, 30}, {30, 31, 30}},
        {"a painted slot is recorded too",
         [&] {
             Pick("SimpleChip", ItemColor::Red);
             Press({1, 2});
             Quiet();
         },
         {3, 4, true, false, 30}},
        {"undo drops a pending edit",
         [&] {
             Moves(33);
             h.TryRollBack();
             EXPECT_FALSE(h.HasPendingChange());
             Loaded();
             Quiet();
         },
         {2, 4, false, false, 30}},
        {"undo again loads the edit before", [&] {
             h.TryRollBack();
             Loaded();
         }, {1, 4, true, false, 31}},
        {"redo keeps a pending edit pending",
         [&] {
             Moves(34);
             h.TryMoveForward();
             Loaded();
         },
         {2, 4, false, true, 30}},
        {"and then records after it, replacing what followed", [&] { Quiet(); }, {3, 4, false, false, 30},
         {30, 31, 30, 30}},
        {"redo at the end does nothing", [&] {
             h.TryMoveForward();
             Loaded();
         }, {3, 4, false, false, 30}},
        {"two undos before the load completes move back one state",
         [&] {
             Moves(36);
             Quiet();  // state 4
             h.TryRollBack();
             EXPECT_TRUE(h.IsLoading());
             h.TryRollBack();
             Loaded();
         },
         {3, 5, false, false, 30}},
        {"back to the first state",
         [&] {
             for (int i = 0; i < 3; ++i) {
                 h.TryRollBack();
                 Loaded();
             }
         },
         {0, 5, false, false, 30}},
        {"undo at the first state does nothing", [&] {
             h.TryRollBack();
             Loaded();
         }, {0, 5, false, false, 30}},
        {"a new edit drops the redo tail", [&] {
             Moves(40);
             Quiet();
         }, {1, 2, true, false, 40}, {30, 40}},
        {"a save moves the saved mark", [&] { editor->LevelSaved.Invoke(); }, {1, 2, false, false, 40}},
        {"the opened design now differs from the saved one", [&] { Moves(30); }, {1, 2, true, true, 30}},
        {"the cap keeps the newest states, and the saved mark",
         [&] {
             for (int i = 0; i < LevelChangesManager::MaxStates + 10; ++i) {
                 editor->CurrentLevel()->movesCount = 100 + i;
                 h.SaveState();
             }
             beforeCap = 100 + LevelChangesManager::MaxStates + 9;
             EXPECT_EQ(h.StateAt(0)->movesCount, beforeCap - (LevelChangesManager::MaxStates - 1));
             EXPECT_EQ(h.StateAt(LevelChangesManager::MaxStates - 1)->movesCount, beforeCap);
             Moves(40);  // the saved design, which the history no longer holds
         },
         {LevelChangesManager::MaxStates - 1, LevelChangesManager::MaxStates, false, true, 40}},
        {"undo from the capped end loads the state before",
         [&] {
             h.TryRollBack();
             Loaded();
         },
         {LevelChangesManager::MaxStates - 2, LevelChangesManager::MaxStates, true, false, 308}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(h.CurrentStateIndex(), step.expect.index);
        EXPECT_EQ(h.StatesCount(), step.expect.count);
        EXPECT_EQ(h.HasChanges(), step.expect.changes);
        EXPECT_EQ(h.HasPendingChange(), step.expect.pending);
        EXPECT_EQ(editor->CurrentLevel()->movesCount, step.expect.moves);
        for (size_t i = 0; i < step.states.size(); ++i) EXPECT_EQ(h.StateAt(static_cast<int>(i))->movesCount, step.states[i]);
    }
}

// A history that comes up after the level was opened takes the first changed design as its
// start, where undo stops and what Save compares against.
TEST_F(UndoHistoryTest, AHistoryBuiltAfterTheLevelStartsFromTheFirstChange) {
    Open();
    ASSERT_FALSE(HasFatalFailure());
    platform::Object::Destroy(editor->_changesManager);
    runtime->Step();
    ASSERT_FALSE(LevelChangesManager::Instance());
    editor->_changesManager = editorObject->AddComponent<LevelChangesManager>();
    runtime->Step();
    auto& h = History();
    EXPECT_EQ(h.StatesCount(), 0);

    Moves(31);
    EXPECT_EQ(h.CurrentStateIndex(), 0);
    EXPECT_EQ(h.StateAt(0)->movesCount, 31);
    EXPECT_FALSE(h.HasChanges());
    EXPECT_FALSE(h.HasPendingChange());
    h.TryRollBack();
    EXPECT_FALSE(h.IsLoading());

    Moves(32);
    Quiet();
    EXPECT_EQ(h.StatesCount(), 2);
    EXPECT_TRUE(h.HasChanges());
    h.TryRollBack();
    ASSERT_TRUE(WaitForChange());
    EXPECT_EQ(editor->CurrentLevel()->movesCount, 31);
    EXPECT_FALSE(h.HasChanges());
}

// Recording waits for a drag stroke to end, and does not follow the game speed.
TEST_F(UndoHistoryTest, RecordingWaitsForTheDragAndIgnoresTheTimeScale) {
    Open();
    ASSERT_FALSE(HasFatalFailure());
    runtime->Step();
    auto& h = History();
    auto fieldController = editor->_fieldPanel->Controller();
    ASSERT_TRUE(fieldController);
    fieldController->set_StartDragSlot(platform::Handle<game::Slot>(Live({1, 2})));
    Moves(31);
    Quiet();
    Quiet();
    EXPECT_EQ(h.StatesCount(), 1);
    fieldController->set_StartDragSlot({});
    platform::Time::set_timeScale(0.01f);
    Quiet();
    platform::Time::set_timeScale(1.0f);
    EXPECT_EQ(h.StatesCount(), 2);
}

}  // namespace
}  // namespace editor_test
