// The game-loop window built from a template of two wrappers and shown through the window
// manager as a cached instance: the wrapper each type shows, the earn button's two routes (the
// notebook's quest page for souls, the board otherwise) over repeated showings of one instance,
// and a window without wrappers.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/ui/SampleHud.h"
#include "content/ui/SampleParts.h"
#include "core/Contexts.h"
#include "core/localization/LocalizationHelper.h"
#include "platform/content/Content.h"
#include "platform/harness/TestRuntime.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "testkit/WindowScene.h"
#include "ui/elements/GlobalUI.h"
#include "ui/windows/WindowsController.h"
#include "world_ui/notebook/GameLoopWindow.h"
#include "world_ui/notebook/NotebookBaseView.h"
#include "world_ui/notebook/NotebookWindow.h"

namespace {

using game::GameLoopWindow;
using game::GameLoopWindowType;
using game::NotebookWindow;
using game::WindowType;
using game::samples::parts::ButtonIn;
using game::samples::parts::Child;
using game::samples::parts::Label;
using platform::Handle;
using platform::LogType;

// Each name serves as template key, object name, window ID and entry in the windows config, so
// these uses have to stay the same.
constexpr const char* WindowName = "GameLoopWindow";
constexpr const char* BareWindowName = "BareGameLoopWindow";
constexpr const char* NotebookName = "NotebookWindow";

// Wrapper 0 explains decoration progress in one element, wrapper 1 souls in two.
Handle<platform::GameObject> BuildWindow() {
    auto root = platform::GameObject::Create(WindowName, platform::TransformKind::Rect);
    Handle<GameLoopWindow> window = root->AddComponent<GameLoopWindow>();
    window->ID = WindowName;
    window->earnButton = ButtonIn(root, "Earn");
    // The order matters: Decoration comes first, and the first wrapper is the one shown for a type
    // that has none. ShownTexts also lists labels in this order.
    const std::vector<std::pair<GameLoopWindowType, std::vector<std::string>>> wrappers = {
        {GameLoopWindowType::Decoration, {"gui/loop_decoration"}},
        {GameLoopWindowType::Souls, {"gui/loop_souls_1", "gui/loop_souls_2"}}};
    for (const auto& [type, tokens] : wrappers) {
        GameLoopWindow::GameLoopElementWrapper wrapper;
        wrapper.WindowType = type;
        for (const std::string& token : tokens) {
            GameLoopWindow::GameLoopElement element;
            // The token is used twice, as the key of the label's text and as the name of the child
            // object.
            element.localizationToken = token;
            element.root = Child(root, token);
            element.text = Label(element.root, "Text");
            // The list takes a copy, so the element has to be complete here; a field set later
            // would not reach the window.
            wrapper.roots.push_back(element);
        }
        window->elements.push_back(wrapper);
    }
    return root;
}

Handle<platform::GameObject> BuildNotebook() {
    auto root = platform::GameObject::Create(NotebookName, platform::TransformKind::Rect);
    Handle<NotebookWindow> window = root->AddComponent<NotebookWindow>();
    window->ID = NotebookName;
    // The position in views is the tab index. History gets index 1, which the reuse test selects
    // to leave the quest page.
    for (const char* name : {"Quests", "History"}) {
        Handle<platform::GameObject> object = Child(root, name);
        Handle<game::NotebookBaseView> view = object->AddComponent<game::NotebookBaseView>();
        view->tabButton = ButtonIn(object, "Tab");
        view->root = Child(object, "Content");
        window->views.push_back(view);
    }
    return root;
}

using testkit::RecordingLoading;

class GameLoopWindowTest : public ::testing::Test {
protected:
    GameLoopWindowTest() : runtime(Config()) {}

    // Static, because the constructor calls it while the fixture's own members are not yet
    // constructed.
    static platform::harness::HarnessConfig Config() {
        platform::harness::HarnessConfig config;
        // Registers factories rather than objects: a tree is built when a template is
        // instantiated. The lambdas capture nothing, so they do not depend on the fixture.
        config.onStart = [] {
            platform::Content::RegisterTemplate(WindowName, [] { return BuildWindow(); });
            platform::Content::RegisterTemplate(NotebookName, [] { return BuildNotebook(); });
            platform::Content::RegisterTemplate(BareWindowName, [] {
                auto root = platform::GameObject::Create(BareWindowName, platform::TransformKind::Rect);
                // Gets neither elements nor an earn button, so SetData has no wrapper to choose
                // from.
                root->AddComponent<GameLoopWindow>()->ID = BareWindowName;
                return root;
            });
        };
        return config;
    }

    void SetUp() override {
        contexts = game::Contexts::sharedInstance();
        game::Contexts::set_IsAddressablesInitialized(true);
        loading = platform::MakeRef<RecordingLoading>();
        // The recorder stands where the game's loading would be, so a board start shows up as an
        // entry in loads instead of loading anything.
        contexts->shared()->SetLoading(loading);
        game::samples::SampleHud sample = game::samples::BuildSampleHud(contexts);
        testkit::InstallGlobalUI(sample);

        // Gives the three tokens of the template readable texts, so ShownTexts returns these and
        // not the tokens.
        game::InMemoryTermTable& terms = game::LocalizationHelper::DefaultTermTable();
        terms.Set("gui/loop_decoration", "Decorate");
        terms.Set("gui/loop_souls_1", "Do chores");
        terms.Set("gui/loop_souls_2", "Get souls");

        game::WindowsConfig config;
        // The bare window is registered as Custom because the GameLoopWindow type is already
        // taken; its test opens it by name.
        const std::vector<std::pair<const char*, WindowType>> windows = {{WindowName, WindowType::GameLoopWindow},
                                                                         {NotebookName, WindowType::NotebookWindow},
                                                                         {BareWindowName, WindowType::Custom}};
        for (const auto& [name, type] : windows) config.windows.push_back(testkit::CachedWindow(name, type));
        controller = game::WindowsController::Create(std::move(config));
    }
    // The flag is static and would otherwise stay set for tests that run later in the same
    // process.
    void TearDown() override { game::Contexts::set_IsAddressablesInitialized(false); }

    // Shows the window as the decorations window does, SetData from the show callback.
    void Open(GameLoopWindowType type) {
        controller->Show(
            WindowType::GameLoopWindow,
            [type](game::BaseWindow* shown) { dynamic_cast<GameLoopWindow&>(*shown).SetData(type); },
            game::WindowSource::Default);
        // The handle is tested first because there may be no instance before the first showing.
        // The wait is bounded, so a window that never appears ends in the assertion below with the
        // log.
        runtime.RunUntil([&] { return Window() && Window()->IsShown(); }, 20);
        ASSERT_TRUE(Window() && Window()->IsShown()) << runtime.log().Dump();
    }
    Handle<GameLoopWindow> Window() {
        return testkit::WindowInstance<GameLoopWindow>(*controller, WindowType::GameLoopWindow);
    }
    Handle<NotebookWindow> Notebook() {
        return testkit::WindowInstance<NotebookWindow>(*controller, WindowType::NotebookWindow);
    }
    // The labels of the shown elements, in wrapper order; a hidden element's label is left out.
    std::vector<std::string> ShownTexts() {
        std::vector<std::string> texts;
        for (const GameLoopWindow::GameLoopElementWrapper& wrapper : Window()->elements)
            for (const GameLoopWindow::GameLoopElement& element : wrapper.roots)
                if (element.root->activeSelf()) texts.push_back(element.text->text());
        return texts;
    }

    platform::harness::TestRuntime runtime;
    platform::Ref<game::Contexts> contexts;
    platform::Ref<RecordingLoading> loading;
    Handle<game::WindowsController> controller;
};

TEST_F(GameLoopWindowTest, EachTypeShowsOnlyItsWrapperAndATypeWithoutOneShowsTheFirst) {
    struct Case {
        GameLoopWindowType type;
        std::vector<std::string> shown;
    };
    // In this order, so that each case also hides what the one before showed.
    const Case cases[] = {
        {GameLoopWindowType::Souls, {"Do chores", "Get souls"}},
        {GameLoopWindowType::Decoration, {"Decorate"}},
        {GameLoopWindowType::Souls, {"Do chores", "Get souls"}},
        {GameLoopWindowType::VoriruredCup, {"Decorate"}},
    };
    Open(GameLoopWindowType::Souls);
    for (const Case& c : cases) {
        // Called directly on the window that is already open, so the wrappers must switch without
        // a new showing.
        Window()->SetData(c.type);
        // The window keeps the requested type even when it falls back: for VoriruredCup the first
        // wrapper's "Decorate" is shown, but currentType stays VoriruredCup.
        EXPECT_EQ(Window()->currentType, c.type);
        EXPECT_EQ(ShownTexts(), c.shown) << platform::ToString(c.type);
    }
    EXPECT_FALSE(runtime.log().Contains(LogType::Error, "")) << runtime.log().Dump();
}

TEST_F(GameLoopWindowTest, TheEarnButtonOfAReusedWindowStillWorksAfterItsFirstHide) {
    // The souls route: every window hidden, then the notebook on its quest page.
    Open(GameLoopWindowType::Souls);
    // Kept to prove later that the second showing uses this same instance.
    const Handle<GameLoopWindow> first = Window();
    first->earnButton->Press();
    runtime.RunUntil([&] { return Notebook() && Notebook()->IsShown(); }, 40);
    ASSERT_TRUE(Notebook() && Notebook()->IsShown()) << runtime.log().Dump();
    EXPECT_TRUE(Window()->IsHidden());
    EXPECT_EQ(Notebook()->LastOpenedViewIndex(), NotebookWindow::QuestsTab);
    // The souls route must not start a board.
    EXPECT_TRUE(loading->loads.empty());

    // The same instance shown again for another type: one tap, one board start.
    Notebook()->SetActiveTab(1);
    controller->HideAllWindows();
    // Gives the hiding some frames to finish before the window is shown again.
    runtime.StepFrames(5);
    Open(GameLoopWindowType::Decoration);
    ASSERT_EQ(Window(), first) << "the window manager reuses the cached instance";
    Window()->earnButton->Press();
    runtime.StepFrames(5);
    // Exactly one load: a handler lost at the first hide would give none, and one added again at
    // each showing would give two.
    EXPECT_EQ(loading->loads.size(), 1u);
    EXPECT_TRUE(Window()->IsHidden());
    // The decoration route goes to the board and leaves the notebook closed.
    EXPECT_FALSE(Notebook()->IsShown());

    // A third showing, on souls again, once more reaches the quest page.
    Open(GameLoopWindowType::Souls);
    Window()->earnButton->Press();
    // The notebook's instance exists since the first part, so here its handle is used without a
    // check.
    runtime.RunUntil([&] { return Notebook()->IsShown(); }, 40);
    EXPECT_TRUE(Notebook()->IsShown());
    EXPECT_EQ(Notebook()->LastOpenedViewIndex(), NotebookWindow::QuestsTab);
    // Still the one load from the decoration route; the third tap added none.
    EXPECT_EQ(loading->loads.size(), 1u);
}

TEST_F(GameLoopWindowTest, AWindowWithoutWrappersLogsAndShowsNothing) {
    controller->Show(
        std::string(BareWindowName),
        [](game::BaseWindow* shown) { dynamic_cast<GameLoopWindow&>(*shown).SetData(GameLoopWindowType::Souls); },
        game::WindowSource::Default);
    runtime.StepFrames(10);
    // Counts one message, so the missing wrappers are reported by the single SetData call and not
    // again in the frames that follow.
    EXPECT_EQ(runtime.log().CountContaining(LogType::Error, "GameLoopWindow BareGameLoopWindow has no elements"), 1)
        << runtime.log().Dump();
}

}  // namespace
