// The task window with a small recording view: HUD sides locked while shown, the complete tap
// gated on the shown state, the view dropped on the right hide, the window manager's step after
// the hide, timers and buttons followed only while enabled, and the complete button's looks.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/ui/SampleHud.h"
#include "content/ui/SampleParts.h"
#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "core/data/Cooldown.h"
#include "core/localization/LocalizationHelper.h"
#include "platform/content/Content.h"
#include "platform/harness/TestRuntime.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "testkit/QuestsConfig.h"
#include "testkit/WindowScene.h"
#include "ui/animations/BaseAnimation.h"
#include "services/config/ConfigurableRoot.h"
#include "services/config/QuestsDataConfig.h"
#include "ui/elements/GlobalUI.h"
#include "ui/hud/HUD.h"
#include "ui/hud/HUDPanel.h"
#include "ui/hud/TopPanelCommon.h"
#include "ui/windows/WindowsController.h"
#include "world_ui/tasks/ATaskView.h"
#include "world_ui/tasks/TaskCompleteButton.h"
#include "world_ui/tasks/TaskWindow.h"

namespace {

using game::ATaskView;
using game::BaseWindow;
using game::TaskCompleteButton;
using game::TaskCompleteButtonVariant;
using game::TaskCompleteButtonVisual;
using game::TaskWindow;
using game::WindowType;
using game::samples::parts::Child;
using game::samples::parts::Label;
using platform::Handle;
using platform::Ref;
using Log = std::vector<std::string>;

// One string serves as the object name, the window's ID, the name in its properties, its asset key
// and the key of the registered template, so a request to the manager ends at the template made by
// BuildTaskWindow. Changing one use without the others breaks that path.
constexpr const char* WindowName = "TaskWindow";

// A show and hide animation whose ends the test reports by hand.
class HandAnimation : public game::BaseAnimation {
public:
    // The completions handed to Show and Hide wait here until the test calls EndShow or EndHide,
    // which keeps the window in its showing or hiding state for as long as a test needs.
    PostAnimationAction pendingShow, pendingHide;
    void OnStart() override {}
    // A second call before EndShow replaces the stored action, and the first one then never runs.
    Result Show(PostAnimationAction action) override {
        pendingShow = std::move(action);
        return std::nullopt;
    }
    Result Hide(PostAnimationAction action) override {
        pendingHide = std::move(action);
        return std::nullopt;
    }
    Result Play(const std::string&, PostAnimationAction) override { return std::nullopt; }
    // The slot is emptied before the action runs, so a second call does nothing and the action may
    // itself start a new show. No member is touched after the action, so it may also destroy this
    // component.
    void EndShow() {
        if (auto a = std::exchange(pendingShow, nullptr)) a();
    }
    void EndHide() {
        if (auto a = std::exchange(pendingHide, nullptr)) a();
    }
};

// Notes every hook it gets. The complete tap is gated like the quest views'; `onComplete` runs
// inside it.
class RecordingView : public ATaskView {
public:
    // Each view starts with the task name quest_1, which the expected logs spell out. The log is
    // shared by ownership, so a view that outlives the fixture's own pointer can still write its
    // last note.
    RecordingView(std::shared_ptr<Log> log) : ATaskView("quest_1"), log_(std::move(log)) {}
    // The note makes the moment of release visible, so tests can check when the last reference
    // went and not just that the window let go.
    ~RecordingView() override { Note("destroyed"); }

    // The callback receives the view as an argument, so it need not capture a counted reference to
    // it. Such a capture would make the view own itself and it would never be destroyed.
    std::function<void(RecordingView&)> onComplete;

    void OnWindowData() override { Note("OnWindowData"); }
    void OnHide() override { Note("OnHide"); }
    void UpdateEmotion() override { Note("UpdateEmotion"); }
    void UpdateHeader() override { Note("UpdateHeader"); }
    void UpdateBubble() override { Note("UpdateBubble"); }
    void UpdatePosition() override { Note("UpdatePosition"); }
    void UpdateConditions() override { Note("UpdateConditions"); }
    void UpdateRewards() override { Note("UpdateRewards"); }
    void UpdateButtonBuy() override { Note("UpdateButtonBuy"); }
    void OnComplete() override {
        if (!CanClick()) return Note("OnComplete ignored");
        Note("OnComplete");
        if (onComplete) onComplete(*this);
        // Reading taskName after the callback is deliberate: the callback may make the window drop
        // this view, and this line needs the view to be still alive.
        Note("OnComplete end of " + taskName);
    }
    void OnCancel() override { Note("OnCancel"); }
    void OnInfoButton() override { Note("OnInfoButton"); }
    void OnTimerCompleted() override { Note("OnTimerCompleted"); }
    // The timer's id goes into the note, so a test can tell which timer was passed on.
    void OnTimerUpdate(game::Cooldown& timer) override { Note("OnTimerUpdate " + timer.Id()); }

private:
    void Note(const std::string& s) { log_->push_back(s); }
    std::shared_ptr<Log> log_;
};

// Both SetView and enabling the window again must produce these seven notes. Logs are compared as
// whole vectors, so a swapped, missing or repeated step fails.
const Log RefreshOrder = {"UpdateEmotion",    "UpdateHeader",  "UpdateBubble",   "UpdatePosition",
                          "UpdateConditions", "UpdateRewards", "UpdateButtonBuy"};

// The first log is taken by value and extended, so constants such as RefreshOrder stay unchanged.
Log Concat(Log a, const Log& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Ref<platform::Sprite> NamedSprite(const std::string& name) {
    auto sprite = platform::MakeRef<platform::Sprite>();
    sprite->name = name;
    return sprite;
}

// One name yields the token, the sprite name and the material name: "heal" gives the token
// "gui/task_heal" and a sprite and material both called "heal". A test can therefore tell from any
// of the three which entry was used.
TaskCompleteButtonVisual Visual(TaskCompleteButtonVariant variant, const std::string& name) {
    TaskCompleteButtonVisual visual;
    visual.Variant = variant;
    visual.Token = "gui/task_" + name;
    visual.Sprite = NamedSprite(name);
    visual.Materil = platform::MakeRef<platform::Material>();
    visual.Materil->name = name;
    return visual;
}

// The window with its complete, cancel and info buttons; `animated` adds the hand animation.
Handle<TaskWindow> BuildTaskWindow(bool animated) {
    auto root = platform::GameObject::Create(WindowName, platform::TransformKind::Rect);
    auto window = root->AddComponent<TaskWindow>();
    window->ID = WindowName;
    // Without this component a hide completes inside the Hide call, which the tests on unmanaged
    // windows depend on.
    if (animated) root->AddComponent<HandAnimation>();
    auto completeObject = Child(root, "CompleteButton");
    completeObject->AddComponent<platform::Button>();
    auto complete = completeObject->AddComponent<TaskCompleteButton>();
    complete->_image = Child(completeObject, "Image")->AddComponent<platform::Image>();
    complete->_title = Label(completeObject, "Title");
    // The order matters: two entries share the Heal variant, and the first one has to win. SpeedUp
    // and Watch are left out on purpose, to serve as variants without a visual.
    complete->_visual = {Visual(TaskCompleteButtonVariant::Buy, "buy"), Visual(TaskCompleteButtonVariant::Heal, "heal"),
                         Visual(TaskCompleteButtonVariant::Heal, "second_heal")};
    window->_elements.CompleteButton = complete;
    window->_elements.CancelButton = Child(root, "CancelButton")->AddComponent<platform::Button>();
    window->_elements.InfoButton = Child(root, "InfoButton")->AddComponent<platform::Button>();
    return window;
}

using testkit::RecordingLoading;

class TaskWindowTest : public ::testing::Test {
protected:
    TaskWindowTest() : runtime(Config()) {}

    // This is static because the constructor calls it to build the runtime, before any member of
    // the fixture exists.
    static platform::harness::HarnessConfig Config() {
        platform::harness::HarnessConfig config;
        config.onStart = [] {
            platform::Content::RegisterTemplate(WindowName, [] {
                // The template is the animated build, so each window the manager creates from it
                // has the component that Animation() dereferences.
                return Handle<platform::GameObject>(BuildTaskWindow(true)->gameObject());
            });
        };
        return config;
    }

    // The sample HUD has to exist before it is installed as the global UI, and the controller
    // comes last because it takes over the finished window config.
    void SetUp() override {
        contexts = game::Contexts::sharedInstance();
        game::Contexts::set_IsAddressablesInitialized(true);
        contexts->shared()->SetLoading(loading);
        game::samples::SampleHud sample = game::samples::BuildSampleHud(contexts);
        hud = sample.hud;
        testkit::InstallGlobalUI(sample);
        game::WindowProperties properties;
        properties.name = WindowName;
        properties.type = WindowType::TaskWindow;
        properties.assetReference.key = WindowName;
        // The window's own locks are under test, not the manager's.
        properties.IsHideHUD = false;
        game::WindowsConfig config;
        config.windows.push_back(properties);
        controller = game::WindowsController::Create(std::move(config));
    }
    // The flag is static and would otherwise carry over into the next test.
    void TearDown() override { game::Contexts::set_IsAddressablesInitialized(false); }

    Ref<RecordingView> NewView() { return platform::MakeRef<RecordingView>(log); }

    // Asks the manager for the window and attaches the view once its show has begun, as openers do.
    // The request holds the view only until it is attached, so the window is its one owner.
    void Open(Ref<RecordingView> view) {
        // Copies of the callback share this one slot, so moving the view out empties it for all of
        // them. A view captured directly would stay referenced for as long as any copy of the
        // callback lived.
        auto pending = std::make_shared<Ref<RecordingView>>(std::move(view));
        controller->Show(
            WindowType::TaskWindow,
            [this, pending](BaseWindow* shown) {
                // Counts the callbacks that ran, not the requests made, so a request the manager
                // ignores leaves it unchanged.
                ++opened;
                // The cast to a reference throws if the window has another type, so a wrong window
                // fails here and not later on a null pointer.
                dynamic_cast<TaskWindow&>(*shown).SetView(std::move(*pending));
            },
            game::WindowSource::Default);
        // The frames let the request reach its callback before the test goes on. The show itself
        // stays unfinished until EndShow.
        runtime.StepFrames(2);
    }
    // The handle starts empty and stays so if the manager has no instance, which the release test
    // checks. Animation() and TapComplete() don't test for that, so call them only while the
    // window exists.
    Handle<TaskWindow> Window() {
        Handle<BaseWindow> window;
        controller->GetWindowInstance(WindowType::TaskWindow, window);
        return platform::HandleCast<TaskWindow>(window);
    }
    HandAnimation& Animation() { return *Window()->GetComponent<HandAnimation>(); }
    void TapComplete() { Window()->_elements.CompleteButton->Click(); }
    // Bottom, left, right, top.
    std::vector<bool> Locks() {
        // Each panel is asked for the lock under this one name, so a lock held under another name
        // doesn't count.
        return {hud->BottomPanel->HasLock("TaskWindow"), hud->LeftPanel->HasLock("TaskWindow"),
                hud->RightPanel->HasLock("TaskWindow"), hud->TopPanel->HasLock("TaskWindow")};
    }

    // Declared first, so it is built before the members below and destroyed after them.
    platform::harness::TestRuntime runtime;
    std::shared_ptr<Log> log = std::make_shared<Log>();
    Ref<game::Contexts> contexts;
    Ref<RecordingLoading> loading = platform::MakeRef<RecordingLoading>();
    Handle<game::HUD> hud;
    Handle<game::WindowsController> controller;
    int opened = 0;
};

TEST_F(TaskWindowTest, ShowingLocksTheBottomLeftAndRightHudSidesButNeverTheTop) {
    Open(NewView());
    EXPECT_EQ(Locks(), (std::vector<bool>{true, true, true, false})) << "locked from the start of the show";
    Animation().EndShow();
    EXPECT_EQ(Locks(), (std::vector<bool>{true, true, true, false}));
    // EndHide is not called here: the locks must already be gone when the hide starts, not when
    // its animation ends.
    Window()->Close();
    EXPECT_EQ(Locks(), (std::vector<bool>{false, false, false, false}));
}

TEST_F(TaskWindowTest, SetViewRefreshesInOrderAndACompleteTapActsOnlyOnceShown) {
    Open(NewView());
    EXPECT_EQ(*log, Concat({"OnWindowData"}, RefreshOrder));
    log->clear();
    TapComplete();
    EXPECT_EQ(*log, Log{"OnComplete ignored"}) << "the window is still showing";
    Animation().EndShow();
    TapComplete();
    // The log was not cleared after the first tap, so the ignored one still leads the list.
    EXPECT_EQ(*log, (Log{"OnComplete ignored", "OnComplete", "OnComplete end of quest_1"}));
    log->clear();
    // With the hide animation left pending, the button still reaches the view, and it is the
    // view's own gate that turns the tap away.
    Window()->Close();
    TapComplete();
    EXPECT_EQ(*log, (Log{"OnHide", "OnComplete ignored"})) << "hiding";
}

// The hide hands its completion on, so the manager gives the top back and releases the window.
TEST_F(TaskWindowTest, AFinishedHideLetsTheManagerReleaseTheWindowAndGiveTheTopBack) {
    Open(NewView());
    Animation().EndShow();
    EXPECT_EQ(contexts->gameUI()->topWindow()->WindowTypeID, static_cast<int32_t>(WindowType::TaskWindow));
    // The handle doesn't keep the window alive, so it can be used below to see the window go.
    Handle<TaskWindow> window = Window();
    window->Close();
    Animation().EndHide();
    EXPECT_EQ(contexts->gameUI()->topWindow()->WindowTypeID, -1);
    runtime.Step();
    EXPECT_FALSE(window) << "an uncached window is released";
    EXPECT_FALSE(Window());
    EXPECT_EQ(log->back(), "destroyed");

    // The next opener gets a fresh window.
    log->clear();
    Open(NewView());
    EXPECT_EQ(opened, 2);
    ASSERT_TRUE(Window());
    EXPECT_NE(Window(), window);
}

TEST_F(TaskWindowTest, AHideOnAShownWindowDropsTheViewWhenDisabledAndOnAHiddenOneAtOnce) {
    Open(NewView());
    Animation().EndShow();
    Handle<TaskWindow> window = Window();
    window->Hide(nullptr);
    ASSERT_TRUE(window->GetView()) << "kept while the hide animates";
    Animation().EndHide();
    EXPECT_FALSE(window->GetView()) << "dropped once disabled";
    EXPECT_EQ(log->back(), "destroyed");

    log->clear();
    Handle<TaskWindow> hidden = BuildTaskWindow(false);
    // An inactive window gets no later disable that could drop the view, so Hide has to drop it
    // itself.
    hidden->gameObject()->SetActive(false);
    hidden->SetView(NewView());
    hidden->Hide(nullptr);
    EXPECT_FALSE(hidden->GetView());
    EXPECT_EQ(log->back(), "destroyed");
}

TEST_F(TaskWindowTest, WhileDisabledTheViewFollowsNoTimerOrButtonAndEnablingTakesThemBackOnce) {
    auto timer = platform::MakeRef<game::Cooldown>("Box");
    auto view = NewView();
    view->AddTimer(timer);
    // Adding the same timer twice must not subscribe twice: one invocation below has to give a
    // single note.
    view->AddTimer(timer);
    Open(view);
    Animation().EndShow();
    Handle<TaskWindow> window = Window();
    log->clear();
    timer->OnTimerComplete.Invoke();
    timer->TimerUpdated();
    window->_elements.CancelButton->onClick.Invoke();
    window->_elements.InfoButton->onClick.Invoke();
    EXPECT_EQ(*log, (Log{"OnTimerCompleted", "OnTimerUpdate Box", "OnCancel", "OnInfoButton"}));

    window->gameObject()->SetActive(false);
    EXPECT_EQ(timer->OnTimerComplete.Count(), 0);
    EXPECT_EQ(timer->OnTimerUpdate.Count(), 0);
    EXPECT_EQ(window->_elements.CancelButton->onClick.GetListenerCount(), 0);
    EXPECT_EQ(window->_elements.CompleteButton->Clicked.Count(), 0);
    ASSERT_TRUE(window->GetView()) << "not closed: the view stays";

    log->clear();
    window->gameObject()->SetActive(true);
    // Enabling refreshes the view in the usual order but doesn't repeat OnWindowData, since the
    // view was attached before.
    EXPECT_EQ(*log, RefreshOrder);
    log->clear();
    timer->OnTimerComplete.Invoke();
    window->_elements.CancelButton->onClick.Invoke();
    window->_elements.InfoButton->onClick.Invoke();
    TapComplete();
    EXPECT_EQ(*log, (Log{"OnTimerCompleted", "OnCancel", "OnInfoButton", "OnComplete", "OnComplete end of quest_1"}))
        << "each handler once";
}

// A view whose tap closes a window without animation is dropped inside its own handler.
TEST_F(TaskWindowTest, AViewThatClosesTheWindowFromItsTapLivesUntilTheTapReturns) {
    Handle<TaskWindow> window = BuildTaskWindow(false);
    // With no animation the window counts as shown at once, so the tap below passes the view's
    // gate.
    window->Show(nullptr);
    auto view = NewView();
    view->onComplete = [](RecordingView& self) { self.window->Hide(nullptr); };
    window->SetView(view);
    // This gives up the test's own reference. While it was held, the view could not be destroyed
    // during the tap and "destroyed" would be missing from the log.
    view = nullptr;
    log->clear();
    window->_elements.CompleteButton->Click();
    EXPECT_FALSE(window->GetView());
    // "destroyed" has to come last: the window has let go of the view inside the callback, yet the
    // handler still runs to its end. There is no OnHide note, because the callback calls Hide and
    // not Close.
    EXPECT_EQ(*log, (Log{"OnComplete", "OnComplete end of quest_1", "destroyed"}));
    EXPECT_EQ(window->_elements.CompleteButton->Clicked.Count(), 0) << "the dropped view let its button go";
}

// A task that cannot be done yet sends the player to the board once the window has hidden.
TEST_F(TaskWindowTest, TheNoStarsHandlerStartsTheBoardAfterTheHideAndOnlyOnce) {
    Open(NewView());
    Animation().EndShow();
    Handle<TaskWindow> window = Window();
    window->OnHiddenAction += platform::Bind(window.Get(), &TaskWindow::NoStarsWindow);
    window->Close();
    EXPECT_TRUE(loading->loads.empty()) << "not before the hide completes";
    Animation().EndHide();
    ASSERT_EQ(loading->loads.size(), 1u);
    // Either board scene is accepted, so the test doesn't depend on which one is picked.
    EXPECT_TRUE(loading->loads[0] == "Merge" || loading->loads[0] == "Match3") << loading->loads[0];
    // The handler has removed itself after its run, so a later hide would not start the board
    // again. No frame is stepped after EndHide, so the window can still be read here.
    EXPECT_EQ(window->OnHiddenAction.Count(), 0);
}

// The second request comes during the show and the third after it. Neither may run its callback,
// replace the first view or send OnWindowData again.
TEST_F(TaskWindowTest, ASecondOpenerIsIgnoredWhileTheWindowIsUp) {
    auto first = NewView();
    Open(first);
    Open(NewView());
    Animation().EndShow();
    Open(NewView());
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(Window()->GetView(), first);
    EXPECT_EQ(std::count(log->begin(), log->end(), "OnWindowData"), 1);
}

TEST_F(TaskWindowTest, AVariantTakesTheFirstMatchingVisualAndOneWithoutAVisualKeepsTheLook) {
    game::LocalizationHelper::DefaultTermTable().Set("gui/task_buy", "Buy");
    game::LocalizationHelper::DefaultTermTable().Set("gui/task_heal", "Heal");
    Handle<TaskWindow> window = BuildTaskWindow(false);
    // One button goes through all the cases, so their order matters: SpeedUp has no visual and
    // must keep the look Heal left, and Watch the one Buy left.
    TaskCompleteButton& button = *window->_elements.CompleteButton;
    struct Case {
        TaskCompleteButtonVariant variant;
        std::string caption, sprite, material;
    };
    const std::vector<Case> cases = {
        {TaskCompleteButtonVariant::Heal, "Heal", "heal", "heal"},
        {TaskCompleteButtonVariant::SpeedUp, "Heal", "heal", "heal"},
        {TaskCompleteButtonVariant::Buy, "Buy", "buy", "buy"},
        {TaskCompleteButtonVariant::Watch, "Buy", "buy", "buy"},
    };
    for (const Case& c : cases) {
        button.SetVariant(c.variant);
        SCOPED_TRACE(static_cast<int>(c.variant));
        EXPECT_EQ(button._title->text(), c.caption);
        EXPECT_EQ(button._image->spriteName(), c.sprite);
        // This stops the test on a missing material, since the next line dereferences it.
        ASSERT_TRUE(button._title->fontSharedMaterial);
        EXPECT_EQ(button._title->fontSharedMaterial->name, c.material);
    }
}

// A quest's requirements and pay come from the quest data; a quest without a reward list pays
// nothing rather than keeping what an earlier setting left.
TEST_F(TaskWindowTest, QuestResourcesComeFromTheQuestDataAndAQuestWithoutRewardsPaysNothing) {
    using game::Resource;
    using game::ResourceType;
    auto config = platform::MakeRef<game::QuestsDataConfig>();
    game::QuestsData paid("ch1/paid");
    paid.Condition.resources = {Resource(ResourceType::Coin, 30), Resource(ResourceType::Mignon, 2)};
    paid.Rewards.elements = {Resource(ResourceType::Gem, 5)};
    config->QuestsData().Add("ch1/paid", paid);
    // The rewards are left unset here, while the conditions hold one coin, so the two lists are
    // checked apart from each other.
    game::QuestsData unpaid("ch1/unpaid");
    unpaid.Condition.resources = {Resource(ResourceType::Coin, 1)};
    config->QuestsData().Add("ch1/unpaid", unpaid);
    testkit::InstallQuestsConfig(config);

    struct Case {
        std::string quest;
        std::vector<Resource> conditions, rewards;
    };
    const std::vector<Case> cases = {
        {"ch1/paid", paid.Condition.resources, paid.Rewards.elements},
        {"ch1/unpaid", unpaid.Condition.resources, {}},
        {"ch1/unknown", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quest);
        auto view = NewView();
        view->taskName = c.quest;
        // Both lists start with 9 Energy, so anything left over would show. For "ch1/unpaid" the
        // conditions must become 1 Coin and the rewards empty; for "ch1/unknown", which has no
        // entry in the config, both must end up empty.
        view->SetResources({Resource(ResourceType::Energy, 9)}, {Resource(ResourceType::Energy, 9)});
        view->SetResourceFromDB();
        EXPECT_EQ(view->conditions, c.conditions);
        EXPECT_EQ(view->rewards, c.rewards);
    }
}

}  // namespace
