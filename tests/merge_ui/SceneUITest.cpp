// The merge scene's UI root: the gold panel's fades, the answer to the back button, the single
// core controller and the editor's HUD switch.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "content/ui/SampleHud.h"
#include "board/engine/Project.h"
#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/ui/UIServices.h"
#include "core/localization/LocalizationHelper.h"
#include "merge_ui/CoreController.h"
#include "merge_ui/CoreLocalize.h"
#include "merge_ui/HUDEditor.h"
#include "core/contexts/GameUIContext.h"
#include "ui/elements/GlobalUI.h"
#include "board/engine/LevelEditorLink.h"
#include "merge_ui/UIController.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphics.h"
#include "tests/merge/MergeFixture.h"
#include "ui/hud/HUD.h"
#include "testkit/FakeLevelEditor.h"

namespace {

// Only records that it was asked to close, so a test can tell a real Close call from a back button
// that merely answered true.
struct ClosingWindow : game::IWindow {
    void Close() override { closed = true; }
    bool closed = false;
};

// A windows controller whose top window is set by the test. It derives from Behaviour so that it
// can be added to a game object, and it does not own the window: top points at a local of the test
// body.
struct StackWindows : platform::Behaviour, game::IWindowsController {
    void Show(game::WindowType, std::function<void(game::IWindow*)>, game::WindowSource) override {}
    void HideAllWindows() override {}
    game::IWindow* GetTopWindow() override { return top; }
    game::IWindow* top = nullptr;
};

// UIController gets its panel, label and gameplay object by hand here, since no scene is loaded to
// wire them. Tests change these objects through the controller's own fields.
class SceneUI : public merge_test::MergeBoard {
protected:
    void SetUp() override {
        MergeBoard::SetUp();
        ui = platform::GameObject::Create("UI")->AddComponent<game::UIController>();
        ui->_goldPanel = platform::GameObject::Create("Gold")->AddComponent<platform::CanvasGroup>();
        ui->_goldCount = platform::GameObject::Create("GoldCount")->AddComponent<platform::TextLabel>();
        ui->gameplayUI = platform::GameObject::Create("Gameplay");
    }
    void TearDown() override {
        // The editor switch is global, so it is turned off after every test here; otherwise the
        // HUD test would leave it on for whatever runs next.
        testkit::SetLevelEditor(false);
        MergeBoard::TearDown();
    }
    platform::GameObject& Gold() { return *ui->_goldPanel->gameObject(); }

    platform::Handle<game::UIController> ui;
};

TEST_F(SceneUI, TheGoldPanelFadesInWithTheCoinsAndOutOnAWin) {
    EXPECT_EQ(game::UIController::Instance(), ui.Get());
    game::Contexts::sharedInstance()->playerData()->ReplaceCoins(250);
    // Creating the field puts the panel in its starting state, alpha 0 and inactive, which gives
    // the fade below something to do.
    game::Project::FieldCreated().Invoke();
    EXPECT_FALSE(Gold().activeSelf());
    EXPECT_EQ(ui->_goldPanel->alpha, 0.0f);

    ui->ShowTopPanel();
    EXPECT_EQ(ui->_goldCount->text(), "250");
    // The object is switched on when the fade in begins, not when it ends, since an inactive panel
    // could not be seen fading. The alpha reaches 1 only after the steps that follow.
    EXPECT_TRUE(Gold().activeSelf());
    StepFixed(40);
    EXPECT_EQ(ui->_goldPanel->alpha, 1.0f);

    game::Project::OnLevelWin().Invoke(nullptr);
    EXPECT_FALSE(ui->gameplayUI->activeSelf());
    // On a win the gameplay UI disappears at once, but the gold panel must stay active until its
    // fade out is over. It is switched off only when alpha has reached 0, as the checks after the
    // steps show.
    EXPECT_TRUE(Gold().activeSelf());
    StepFixed(40);
    EXPECT_EQ(ui->_goldPanel->alpha, 0.0f);
    EXPECT_FALSE(Gold().activeSelf());
}

TEST_F(SceneUI, AFadeToWhereThePanelStandsLeavesItsObjectAlone) {
    struct Case {
        float alpha;
        bool active, fadeIn;
    };
    // Both cases pair an alpha that is already at the fade's goal with the opposite active state.
    // A fade out from alpha 0 that ran anyway would switch the active object off, and a fade in
    // from alpha 1 would switch the inactive one on, so an unchanged state shows that nothing was
    // done.
    for (const Case& c : std::vector<Case>{{0.0f, true, false}, {1.0f, false, true}}) {
        SCOPED_TRACE(c.fadeIn ? "in" : "out");
        ui->_goldPanel->alpha = c.alpha;
        Gold().SetActive(c.active);
        ui->GoldPanelFading(c.fadeIn, false);
        StepFixed(40);
        EXPECT_EQ(Gold().activeSelf(), c.active);
        EXPECT_EQ(ui->_goldPanel->alpha, c.alpha);
    }
}

// Goes through three situations in turn: no windows controller registered, a controller without a
// top window, and one with a window. The first two must answer false, so the caller can tell that
// the press was not used.
TEST_F(SceneUI, TheBackButtonClosesTheTopWindowOrAnswersFalse) {
    EXPECT_FALSE(ui->ProcessBackButtonPress());
    auto windows = platform::GameObject::Create("Windows")->AddComponent<StackWindows>();
    game::Contexts::sharedInstance()->gameUI()->RegisterWindowsController(
        platform::Handle<game::IWindowsController>(windows.Get()));
    EXPECT_FALSE(ui->ProcessBackButtonPress());
    ClosingWindow window;
    windows->top = &window;
    EXPECT_TRUE(ui->ProcessBackButtonPress());
    EXPECT_TRUE(window.closed);
}

TEST_F(SceneUI, ASecondCoreControllerDestroysItselfAndTheFirstPlacementIsForgotten) {
    auto prefab = platform::GameObject::Create("CoreTemplate");
    auto first = platform::GameObject::Create("Core1");
    // The object is kept inactive while the component is added, so that the prefab is assigned
    // before activation makes the controller place it. The second controller is prepared the same
    // way.
    first->SetActive(false);
    first->AddComponent<game::CoreController>()->_controllerPrefab = prefab;
    first->SetActive(true);
    platform::Handle<platform::GameObject> placed = game::CoreController::PlacedController();
    ASSERT_TRUE(placed);
    EXPECT_EQ(placed->transform()->parent(), first->transform());

    auto second = platform::GameObject::Create("Core2");
    second->SetActive(false);
    second->AddComponent<game::CoreController>()->_controllerPrefab = prefab;
    second->SetActive(true);
    // Destruction takes effect with the step, and only then does the handle to the second object
    // read as empty.
    StepFixed(1);
    EXPECT_FALSE(second);
    // The object placed by the first controller survives, but the static accessor no longer
    // returns it. Code that needs the placed object after a second controller has appeared must
    // have kept its own handle.
    EXPECT_TRUE(placed);
    EXPECT_FALSE(game::CoreController::PlacedController());
}

TEST_F(SceneUI, TheEditorsDesignModeHidesTheHud) {
    // The HUD under the global UI, as the game's first scene holds it.
    game::HUD& hud = *game::samples::BuildSampleHud(game::Contexts::sharedInstance()).hud;
    auto globalObject = platform::GameObject::Create("GlobalUI", platform::TransformKind::Rect);
    platform::Handle<game::GlobalUI> global = globalObject->AddComponent<game::GlobalUI>();
    global->hud = platform::Handle<game::HUD>(&hud);
    game::Contexts::sharedInstance()->gameUI()->ReplaceGlobalUI(platform::Handle<game::IGlobalUI>(global.Get()));
    const auto shown = [&] { return hud.gameObject()->activeSelf(); };
    // Created while there is no level editor and kept alive to the end. As it exists during every
    // toggle, the last check also shows that it never hides the HUD.
    auto withoutEditor = platform::GameObject::Create("NoEditor")->AddComponent<game::HUDEditor>();
    StepFixed(1);
    testkit::SetLevelEditor(true);
    auto editorHud = platform::GameObject::Create("EditorHud")->AddComponent<game::HUDEditor>();
    // Gives the new component a step to start before the first toggle is sent.
    StepFixed(1);
    game::LevelEditorLink::ToggleDesignMode();  // to test play
    EXPECT_TRUE(shown());
    game::LevelEditorLink::ToggleDesignMode();  // back to design
    EXPECT_FALSE(shown());
    game::LevelEditorLink::ToggleDesignMode();
    EXPECT_TRUE(shown());
    // Once gone it no longer answers.
    platform::Object::Destroy(platform::Handle<platform::Object>(editorHud->gameObject()));
    StepFixed(1);
    // The toggles alternate: play, design, play, and now design again. This one would hide the HUD
    // if the destroyed component still listened, so a HUD that stays shown is the proof.
    game::LevelEditorLink::ToggleDesignMode();
    EXPECT_TRUE(shown());
    (void)withoutEditor;
}

TEST_F(SceneUI, BoardTextsAreReadUnderTheirPrefixOrTheMergeTexts) {
    auto& terms = game::LocalizationHelper::DefaultTermTable();
    // The same key is stored under two prefixes with different texts, so the label's text reveals
    // which prefix was used for the lookup.
    terms.Set("merge/popup_notarget", "Nothing to use it on");
    terms.Set("tutorial_merge/popup_notarget", "Try it here");
    auto first = platform::GameObject::Create("Localize1")->AddComponent<game::CoreLocalize>();
    auto second = platform::GameObject::Create("Localize2")->AddComponent<game::CoreLocalize>();
    // The first instance keeps the shared role even though a second was created after it.
    EXPECT_EQ(game::CoreLocalize::SharedInstance(), first.Get());
    auto label = platform::GameObject::Create("Label")->AddComponent<platform::TextLabel>();
    game::Project::LocalizeCall().Invoke(label.Get(), "popup_notarget", "");
    EXPECT_EQ(label->text(), "Nothing to use it on");
    // The third argument replaces the default prefix: "tutorial_merge" and "popup_notarget"
    // together read the term "tutorial_merge/popup_notarget".
    game::Project::LocalizeCall().Invoke(label.Get(), "popup_notarget", "tutorial_merge");
    EXPECT_EQ(label->text(), "Try it here");
    // A later one going does not take the service from the first.
    platform::Object::Destroy(platform::Handle<platform::Object>(second->gameObject()));
    StepFixed(1);
    EXPECT_EQ(game::CoreLocalize::SharedInstance(), first.Get());
}

}  // namespace
