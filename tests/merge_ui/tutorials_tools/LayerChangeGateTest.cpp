// A grade change on the board offers the item-tool lessons their start only while no window is
// open or opening; the level editor takes no heed of windows.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "content/merge_ui/SampleToolsPanel.h"
#include "content/ui/SampleHud.h"
#include "content/ui/SampleWindows.h"
#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "board/engine/LevelEditorLink.h"
#include "merge_ui/ToolTutorials.h"
#include "platform/scene/GameObject.h"
#include "testkit/WindowScene.h"
#include "tests/merge_ui/tutorials_tools/TutorialsFixture.h"
#include "ui/windows/WindowsController.h"
#include "testkit/FakeLevelEditor.h"

namespace {

using platform::GameObject;
using platform::Handle;

// Counts the starts the hub offers it, and never shows a step.
class CountedDuplicator : public game::DuplicatorToolTutorial {
public:
    int starts = 0;
    // Returning false keeps dialogues off the field, so a start counted in a row is never held
    // back by a step shown earlier.
    bool TryStartInternal() override {
        ++starts;
        return false;
    }
};

class LayerChangeGate : public tutorials_tools_test::TutorialBoard {
protected:
    void SetUp() override {
        TutorialBoard::SetUp();
        // The contexts come first because the HUD is built from them, and the tool windows are
        // added to the config before it is moved into the controller.
        contexts = testkit::StartContexts();
        game::samples::BuildSampleHud(contexts);
        game::samples::RegisterSampleWindows();
        game::samples::RegisterSampleToolsWindows();
        game::WindowsConfig config = game::samples::SampleWindowsConfig();
        game::samples::AddSampleToolsWindows(config);
        windows = game::WindowsController::Create(std::move(config));
        lesson = GameObject::Create("Duplicator")->AddComponent<CountedDuplicator>();
        // The lesson hears grade changes only from this call until ProjectUnsubscribe in TearDown.
        lesson->ProjectSubscribe();
    }
    void TearDown() override {
        // The listener is taken off while the lesson still lives, before the base fixture takes
        // the scene down.
        if (lesson) lesson->ProjectUnsubscribe();
        // The editor switch is set through a free function and would outlast the fixture, so the
        // last row would change the rows and tests after it.
        testkit::SetLevelEditor(false);
        game::Contexts::set_IsAddressablesInitialized(false);
        TutorialBoard::TearDown();
    }

public:
    using TutorialBoard::runtime;
    platform::Ref<game::Contexts> contexts;
    // Public, like runtime, because the rows' lambdas work through a LayerChangeGate reference,
    // and C++ does not let the derived test class reach protected members that way.
    Handle<game::WindowsController> windows;
    Handle<CountedDuplicator> lesson;
};

TEST_F(LayerChangeGate, AGradeChangeOffersTheStartOnlyWithoutAWindowOrInTheEditor) {
    const struct {
        const char* label;
        std::function<void(LayerChangeGate&)> arrange;
        bool windowUp;
        bool offered;
    } rows[] = {
        {"no window", [](LayerChangeGate&) {}, false, true},
        {"a window opening", [](LayerChangeGate& t) { t.windows->Show(game::WindowType::BuyToolWindow); },
         true, false},
        {"a window open",
         [](LayerChangeGate& t) {
             t.windows->Show(game::WindowType::BuyToolWindow);
             // Without these frames the window would still be opening, which is the case of the
             // row before.
             t.runtime->StepFrames(3);
             ASSERT_TRUE(t.windows->IsWindowActive(game::WindowType::BuyToolWindow));
         },
         true, false},
        {"in the editor, a window open",
         [](LayerChangeGate& t) {
             t.windows->Show(game::WindowType::BuyToolWindow);
             t.runtime->StepFrames(3);
             testkit::SetLevelEditor(true);
         },
         true, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        // Each row gets a fresh scene. The framework's own SetUp before the test and TearDown
        // after it pair up with these calls, so the two stay balanced.
        TearDown();
        SetUp();
        game::AMergeContent* item = ItemAt(game::samples::BerryName, 1, 1, 2);
        // Whatever placing the item may have set off is wiped, so only the grade change raised
        // below is counted.
        lesson->starts = 0;
        row.arrange(*this);
        // This proves the row's setup before the event: an opening window already counts as up,
        // and in the editor the window is still there when the start is offered.
        ASSERT_EQ(windows->HasActiveOrInProcessWindow(), row.windowUp);
        game::Project::ContentLayerChanged().Invoke(item);
        EXPECT_EQ(lesson->starts, row.offered ? 1 : 0);
    }
}

}  // namespace
