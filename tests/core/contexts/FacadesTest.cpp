// The hand-written operations of the metaData, input, gameUI, network and plugins contexts:
// important actions and the automatic-test status, input blockers and clicks, the network
// problem message, world indicators, the registration of the global UI and the window manager,
// the server clock and the Apple sign-in query.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Contexts.h"
#include "core/localization/LocalizationHelper.h"
#include "platform/base/Exception.h"
#include "platform/device/Application.h"
#include "platform/harness/TestRuntime.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"
#include "platform/tasks/Async.h"

using namespace game;

namespace {

// Exercises hand-written context operations on the shared root, with a test runtime supplying
// scene, log and time. Fakes stand in for windows, indicators, the global UI, the network client
// and the sign-in manager; they record calls or hold preset answers, and reach the code under test
// through Register or Replace calls on a context. A test therefore registers its fakes first,
// calls the operation, then compares the records or the components left on the root. Several
// expectations count entities, so they depend on the root starting out empty.
struct FacadesTest : ::testing::Test {
    // Declared before root because members are made in this order, so the runtime is up when the
    // fixture asks for sharedInstance().
    platform::harness::TestRuntime runtime;
    Contexts& root = *Contexts::sharedInstance();
};

TEST_F(FacadesTest, ImportantActionsAreASetOfExactNamesAndEveryChangeReplacesTheComponent) {
    MetaDataContext& meta = *root.metaData();
    // Created before any change, as it gathers only what happens from now on.
    auto collector = meta.CreateCollector(MetaDataMatcher::ImportantActionSources());
    EXPECT_FALSE(meta.IsImportantAction());

    // Removing a name while the component is missing creates one with an empty set. Presence of
    // the component therefore says nothing; IsImportantAction goes by the contents.
    meta.RemoveImportantAction("cs");
    ASSERT_TRUE(meta.hasImportantActionSources()) << "created with an empty set";
    EXPECT_FALSE(meta.IsImportantAction());
    EXPECT_EQ(collector->count(), 1) << "the watching systems run again";

    meta.AddImportantAction("Building");
    meta.AddImportantAction("Building");
    meta.RemoveImportantAction("Building");
    EXPECT_FALSE(meta.IsImportantAction()) << "a set, not a counter";

    meta.AddImportantAction("cs");
    meta.RemoveImportantAction("CS");
    EXPECT_TRUE(meta.IsImportantAction()) << "names compare exactly";
    meta.RemoveAllImportantActions();
    EXPECT_FALSE(meta.IsImportantAction());
    EXPECT_EQ(meta.count(), 1);
}

TEST_F(FacadesTest, AutoTestStatusIsReadFromTheSharedRoot) {
    // Has no automatic-test component of its own, so a true answer below can only come from the
    // shared root.
    MetaDataContext local;
    AutoTestStatus status = AutoTestStatus::Playing;
    EXPECT_FALSE(local.TryGetAutoTestStatus(status));
    EXPECT_EQ(status, AutoTestStatus::None);

    // A status of None that was set is still found, so TryGet returns true for it; IsAutoTest is
    // true for Playing alone.
    const std::vector<std::pair<AutoTestStatus, bool>> cases = {
        {AutoTestStatus::None, false}, {AutoTestStatus::Playing, true}, {AutoTestStatus::Paused, false}};
    for (const auto& [set, playing] : cases) {
        root.metaData()->ReplaceAutoTest(set);
        EXPECT_TRUE(local.TryGetAutoTestStatus(status)) << "asked on another context";
        EXPECT_EQ(status, set);
        EXPECT_EQ(local.IsAutoTest(), playing);
    }
}

TEST_F(FacadesTest, InputStaysBlockedUntilTheLastBlockerGoesAndEachBlockerIsLogged) {
    InputContext& input = *root.input();
    EXPECT_FALSE(input.IsInputFobbiden());
    // Each call makes its own entity, and input is blocked while one is left, so the holder of a
    // blocker lifts it by destroying that entity.
    InputEntity* a = input.CreateInputBlocker();
    InputEntity* b = input.CreateInputBlocker();
    EXPECT_TRUE(input.IsInputFobbiden());
    a->Destroy();
    EXPECT_TRUE(input.IsInputFobbiden());
    b->Destroy();
    EXPECT_FALSE(input.IsInputFobbiden());
    // Two blockers were created and two destroyed, yet two lines are logged: creation writes a
    // line and destruction none.
    EXPECT_EQ(runtime.log().Count(platform::LogType::Log), 2);
    EXPECT_TRUE(runtime.log().Contains(platform::LogType::Log, "Create inpute blocker: Entity_"));
}

TEST_F(FacadesTest, ClickReplacesTheOneObjectClickEntity) {
    InputContext& input = *root.input();
    input.Click("a");
    InputEntity* entity = input.objectClickEntity();
    EXPECT_EQ(input.objectClick()->ObjectId, "a");
    input.Click("b");
    EXPECT_EQ(input.objectClickEntity(), entity);
    EXPECT_EQ(input.objectClick()->ObjectId, "b");
    EXPECT_EQ(input.count(), 1);
}

// ---- gameUI ----

struct FakeMessageBox : IWindow, IMessageBoxWindow {
    void SetMessage(const std::string& t, const std::string& b, const std::string& btn, std::function<void()> onClose,
                    bool closeOnClick) override {
        title = t;
        body = b;
        button = btn;
        // Notes only whether a callback was given. The flag starts true, so a false value shows
        // that SetMessage ran with an empty one.
        hasOnClose = static_cast<bool>(onClose);
        isCloseOnClick = closeOnClick;
    }
    void SetMessageTwoBtns(const std::string& t, const std::string& b, const std::string& btn, const std::string&,
                           std::function<void()> onClose, std::function<void()>) override {
        SetMessage(t, b, btn, std::move(onClose), true);
        twoButtons = true;
    }
    void SetCloseAllWindows(bool) override {}
    std::string title, body, button;
    bool hasOnClose = true, isCloseOnClick = false, twoButtons = false;
};

struct FakeWindows : platform::Behaviour, IWindowsController {
    void Show(WindowType type, std::function<void(IWindow*)> callback, WindowSource source) override {
        shown.push_back(type);
        sources.push_back(source);
        // The callback runs inside Show, so the box is already filled when FailConnectDialog
        // returns; with no window set it does not run at all.
        if (window) callback(window);
    }
    void HideAllWindows() override { ++hides; }
    std::vector<WindowType> shown;
    std::vector<WindowSource> sources;
    IWindow* window = nullptr;
    int hides = 0;
};

TEST_F(FacadesTest, FailConnectDialogFetchesItsTextsWhenCalledAndShowsAOneButtonMessage) {
    InMemoryTermTable& terms = LocalizationHelper::DefaultTermTable();
    terms.Set("gui/network_problem_title", "Oops");
    terms.Set("gui/network_problem_body", "No network");
    terms.Set("gui/NetworkProblemButton", "OK");
    auto go = platform::GameObject::Create("windows");
    auto windows = go->AddComponent<FakeWindows>();
    FakeMessageBox box;
    windows->window = &box;
    root.gameUI()->RegisterWindowsController(platform::Handle<IWindowsController>(windows.Get()));

    root.gameUI()->FailConnectDialog();
    EXPECT_EQ(windows->shown, std::vector<WindowType>{WindowType::MessageBoxWindow});
    EXPECT_EQ(windows->sources, std::vector<WindowSource>{WindowSource::Default});
    EXPECT_EQ(box.title, "Oops");
    EXPECT_EQ(box.body, "No network");
    EXPECT_EQ(box.button, "OK");
    EXPECT_FALSE(box.hasOnClose);
    EXPECT_TRUE(box.isCloseOnClick);
}

// Logs the order of calls and computes a position from the anchor: 100 is added to x, so the
// anchor 1, 2, 3 gives 101, 2, 3.
struct FakeIndicator : platform::Behaviour, IIndicatorView {
    IndicatorType type() const override { return kind; }
    void SetAnchor(platform::Vector3 a) override { calls.push_back("anchor"), anchor = a; }
    void SetParent(platform::Transform* p) override { calls.push_back("parent"), parent = p; }
    bool GetPositionForIndicator(platform::Vector3& position) override {
        calls.push_back("position");
        position = anchor + platform::Vector3{100, 0, 0};
        return false;
    }
    void SetPosition(platform::Vector3 p) override { calls.push_back("set"), placed = p; }
    IndicatorType kind = IndicatorType::Building;
    platform::Vector3 anchor{}, placed{};
    platform::Transform* parent = nullptr;
    std::vector<std::string> calls;
};

// Acts as its own indicator data, so one component covers both interfaces. A type missing from
// settings yields false and a blank setting.
struct FakeGlobalUI : platform::Behaviour, IGlobalUI, IIndicatorsData {
    IIndicatorsData& IndicatorsData() override { return *this; }
    void HidePanels() override { ++hides; }
    bool TryToGetSetting(IndicatorType type, IndicatorSetting& setting) override {
        for (const IndicatorSetting& s : settings) {
            if (s.Type == type) {
                setting = s;
                return true;
            }
        }
        setting = {};
        return false;
    }
    std::vector<IndicatorSetting> settings;
    int hides = 0;
};

struct FakeLinks : platform::Behaviour, IMetaLinks {
    platform::Transform* interactiveCanvas() override { return canvas; }
    platform::Transform* canvas = nullptr;
};

TEST_F(FacadesTest, CreateIndicatorPlacesAnInstanceOnTheInteractiveCanvasOrGivesNone) {
    auto uiObject = platform::GameObject::Create("global ui");
    auto globalUI = uiObject->AddComponent<FakeGlobalUI>();
    auto prefab = platform::GameObject::Create("building indicator");
    prefab->AddComponent<FakeIndicator>();
    globalUI->settings.push_back({IndicatorType::Building, prefab});
    // CreateIndicator finds the prefab through the global UI and the parent through the meta
    // links, so both have to be registered before it is called.
    root.gameUI()->RegisterGlobalUI(platform::Handle<IGlobalUI>(globalUI.Get()), nullptr, nullptr);
    auto canvas = platform::GameObject::Create("interactive canvas");
    auto links = canvas->AddComponent<FakeLinks>();
    links->canvas = canvas->transform();
    root.metaData()->ReplaceMetaLinks(platform::Handle<IMetaLinks>(links.Get()));

    EXPECT_FALSE(root.gameUI()->CreateIndicator(IndicatorType::FindBox, {1, 2, 3}));
    EXPECT_EQ(canvas->transform()->childCount(), 0) << "nothing created for a type without a setting";

    platform::Handle<platform::GameObject> made = root.gameUI()->CreateIndicator(IndicatorType::Building, {1, 2, 3});
    ASSERT_TRUE(made);
    EXPECT_NE(made, prefab);
    EXPECT_EQ(made->transform()->parent(), canvas->transform());
    auto view = made->GetComponent<FakeIndicator>();
    // The order matters: had the position been asked for before the anchor was set, the fake would
    // answer 100, 0, 0.
    EXPECT_EQ(view->calls, (std::vector<std::string>{"anchor", "parent", "position", "set"}));
    EXPECT_EQ(view->anchor, (platform::Vector3{1, 2, 3}));
    EXPECT_EQ(view->parent, canvas->transform());
    EXPECT_EQ(view->placed, (platform::Vector3{101, 2, 3})) << "placed whatever the edge answer";
}

TEST_F(FacadesTest, EnablingTheRegisteredGlobalUIOrWindowManagerAgainKeepsItsRegistration) {
    GameUIContext& ui = *root.gameUI();
    auto first = platform::GameObject::Create("first");
    auto second = platform::GameObject::Create("second");
    auto a = first->AddComponent<FakeGlobalUI>();
    auto b = second->AddComponent<FakeGlobalUI>();
    auto wa = first->AddComponent<FakeWindows>();
    auto wb = second->AddComponent<FakeWindows>();

    ui.RegisterGlobalUI(platform::Handle<IGlobalUI>(a.Get()), nullptr, nullptr);
    GameUIEntity* entity = ui.globalUIEntity();
    // Registering the same object again is accepted and leaves the entity alone; a different
    // object raises the misuse error.
    EXPECT_NO_THROW(ui.RegisterGlobalUI(platform::Handle<IGlobalUI>(a.Get()), nullptr, nullptr));
    EXPECT_EQ(ui.globalUIEntity(), entity);
    EXPECT_TRUE(ui.hasHUD());
    EXPECT_TRUE(ui.hasCommonCanvas());
    // Caught by hand since the text is checked too. A call that does not throw has to fail
    // explicitly, or the test would pass silently.
    try {
        ui.RegisterGlobalUI(platform::Handle<IGlobalUI>(b.Get()), nullptr, nullptr);
        ADD_FAILURE() << "a second global UI registered";
    } catch (const platform::MisuseError& e) {
        EXPECT_TRUE(e.Message().starts_with("Could not set GlobalUI!")) << e.Message();
    }

    ui.RegisterWindowsController(platform::Handle<IWindowsController>(wa.Get()));
    EXPECT_NO_THROW(ui.RegisterWindowsController(platform::Handle<IWindowsController>(wa.Get())));
    EXPECT_THROW(ui.RegisterWindowsController(platform::Handle<IWindowsController>(wb.Get())), platform::MisuseError);
}

TEST_F(FacadesTest, CreateRewardWindowNeedsTheRewardCodesFactory) {
    // No factory is set yet, so the call throws and does not return an empty builder.
    EXPECT_THROW(root.gameUI()->CreateRewardWindow(ResourceList{}), platform::InvalidOperationError);
    int calls = 0;
    root.gameUI()->rewardWindowBuilderFactory = [&](const ResourceList&) {
        ++calls;
        return platform::Ref<IRewardWindowBuilder>();
    };
    root.gameUI()->CreateRewardWindow(ResourceList{});
    EXPECT_EQ(calls, 1);
}

// ---- network and plugins ----

struct FakeClient : INetworkClient {
    // Counts at the call and completes half a second later, leaving the server time untouched.
    // Thus the changes read in the test come from the clock's ticks and the test's own set_Value.
    platform::Task<void> InitServerTime() override {
        ++fetches;
        co_await platform::Async::Delay(500);
    }
    int fetches = 0;
};

TEST_F(FacadesTest, ServerTimeTicksOnItsOwnAndRefetchesWhenFocusComesBack) {
    NetworkContext& network = *root.network();
    auto client = platform::MakeRef<FakeClient>();
    network.ReplaceNetworkClient(client);
    const platform::DateTime start = platform::DateTime(2026, 1, 1, 12, 0, 0, platform::DateTimeKind::Utc);
    network.ReplaceServerTime(start);
    // The extra 0.01 s puts the reading just past the third tick and well short of the fourth.
    runtime.StepSeconds(3.01);
    EXPECT_EQ(network.serverTime()->Value(), start.AddSeconds(3));

    // Storing a value must not start another clock; with two running, the next second would add 2.
    network.serverTime()->set_Value(start);  // a later answer stores in place
    runtime.StepSeconds(1.01);
    EXPECT_EQ(network.serverTime()->Value(), start.AddSeconds(1)) << "one clock, not two";

    platform::Application::SimulateFocus(false);
    runtime.StepSeconds(5);
    EXPECT_EQ(network.serverTime()->Value(), start.AddSeconds(1)) << "no ticks without focus";
    platform::Application::SimulateFocus(true);
    EXPECT_EQ(client->fetches, 1);
    runtime.StepSeconds(0.4);
    EXPECT_EQ(network.serverTime()->Value(), start.AddSeconds(1)) << "restarted once the fetch completes";
    // Now 1.6 s after focus returned: the fetch ended at 0.5 s, the first tick came at 1.5 s and
    // the next is due at 2.5 s, hence exactly one second more.
    runtime.StepSeconds(1.2);
    EXPECT_EQ(network.serverTime()->Value(), start.AddSeconds(2));
}

struct FakeApple : IAppleSignInManager {
    bool IsLogged() override { return logged; }
    std::string AuthCode() override { return {}; }
    void ConnectApple(std::function<void()>) override {}
    bool logged = false;
};

TEST_F(FacadesTest, AppleSignInIsLoggedOnlyWithAManagerThatSaysSo) {
    // No manager is registered at this point, which counts as not logged in.
    EXPECT_FALSE(IAppleSignInManager::IsInitializedAndLogged());
    auto apple = platform::MakeRef<FakeApple>();
    root.plugins()->ReplaceAppleSingIn(apple);
    EXPECT_FALSE(IAppleSignInManager::IsInitializedAndLogged());
    // Changed on the registered object without a Replace, so the answer has to be asked of the
    // manager on each call and not stored.
    apple->logged = true;
    EXPECT_TRUE(IAppleSignInManager::IsInitializedAndLogged());
}

}  // namespace
