// The button family: the base click with its sound and event, the window button's requests to
// the window manager (by type or name, show or hide, source Button) and its loading guard, the
// window it opened reporting back when it hides, and the small specialisations.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ui/shop/ShopWindowController.h"
#include "ui/buttons/VoriruredMergeHUDButton.h"
#include "content/shop/SampleShop.h"
#include "content/ui/SampleHud.h"
#include "content/ui/SampleWindows.h"
#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "core/localization/LocalizationHelper.h"
#include "core/shared/SharedTypes.h"
#include "platform/device/Application.h"
#include "platform/harness/TestRuntime.h"
#include "platform/l10n/Localization.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "platform/services/Services.h"
#include "platform/services/SocialLogin.h"
#include "services/social/FacebookManager.h"
#include "testkit/audio/AudioRecorder.h"
#include "ui/buttons/BaseButton.h"
#include "ui/buttons/ChangeQualityDropdown.h"
#include "ui/buttons/CloseButton.h"
#include "ui/buttons/ConnectToFacebookButton.h"
#include "ui/buttons/NotebookHUDButton.h"
#include "ui/buttons/OpenStoreButton.h"
#include "ui/buttons/OpenUrlButton.h"
#include "ui/buttons/TasksData.h"
#include "ui/buttons/WindowButton.h"
#include "ui/elements/BasePanel.h"
#include "ui/windows/BaseWindow.h"
#include "ui/windows/WindowsController.h"

namespace {

using game::WindowSource;
using game::WindowType;
using Sounds = std::vector<std::string>;

// Every request the buttons make of the window manager, in order.
struct RecordingWindows : platform::Behaviour, game::IWindowsController {
    // The request's default values mark what a call did not carry. A request by name keeps type
    // Custom, a request by type keeps an empty name, and a hide has source Default because Hide
    // takes none.
    struct Request {
        std::string what;  // "show" or "hide"
        WindowType type = WindowType::Custom;
        std::string name;
        WindowSource source = WindowSource::Default;
    };
    // Records the request and keeps the callback without running it, so no window opens by itself.
    // A test plays the manager's part by calling the stored callback with a window of its
    // choosing.
    void Show(WindowType windowType, std::function<void(game::IWindow*)> callback, WindowSource source) override {
        requests.push_back({"show", windowType, "", source});
        callbacks.push_back(std::move(callback));
    }
    void Show(const std::string& windowName, std::function<void(game::IWindow*)> callback,
              WindowSource source) override {
        requests.push_back({"show", WindowType::Custom, windowName, source});
        callbacks.push_back(std::move(callback));
    }
    // Hides leave no entry in callbacks, so an index into requests matches one in callbacks only
    // while a test makes nothing but show requests and clears neither list.
    void Hide(WindowType windowType) override { requests.push_back({"hide", windowType, "", WindowSource::Default}); }
    void Hide(const std::string& windowName) override {
        requests.push_back({"hide", WindowType::Custom, windowName, WindowSource::Default});
    }
    void HideAllWindows() override {}
    std::vector<Request> requests;
    std::vector<std::function<void(game::IWindow*)>> callbacks;
};

// A shown panel that is also a window, as the windows the manager hands to its callbacks are.
struct FakeWindow : game::BasePanel, game::IWindow {
    // Counts the call, then hides through the panel, which is how a button listening to the window
    // hears that it went away.
    void Close() override {
        ++closes;
        Hide(nullptr);
    }
    int closes = 0;
};

// Counts what the window it opened told it.
struct ListeningWindowButton : game::WindowButton {
    // Keeps the pointer itself, so a test can check that the very window passed to the callback
    // reached the button, and how many times.
    void OnShownWindowAction(game::IWindow* window) override { shown.push_back(window); }
    void OnHiddenWindowAction() override { ++hidden; }
    std::vector<game::IWindow*> shown;
    int hidden = 0;
};

// Runs the buttons against a recording window manager. GoogleTest builds a new fixture for each
// test, so requests, sounds and the loading state do not carry over from one to the next.
class Buttons : public ::testing::Test {
protected:
    void SetUp() override {
        // The recorder is a component on a scene object, and it has to be registered before a
        // press because window buttons look for the manager in the game UI context.
        windows = platform::GameObject::Create("Windows")->AddComponent<RecordingWindows>();
        root.gameUI()->RegisterWindowsController(platform::Handle<game::IWindowsController>(windows.Get()));
        // The returned entity is kept so that a test can switch the loading on and off. Left as it
        // is here, it does not hold back a window button's click.
        loading = root.shared()->SetLoading(nullptr);
        // Clears last, so a sound made during the setup cannot count towards a test's
        // expectations.
        audio.Clear();
    }

    // A button of kind T on its own object with an engine button, awake.
    template <class T>
    platform::Handle<T> Make(const std::string& name) {
        auto go = platform::GameObject::Create(name);
        // The object is inactive while the components are added, so the button wakes only at
        // SetActive(true), when the engine button is already beside it to be found. Fields that
        // are read on waking cannot be set through Make, since it returns an awake button; such
        // tests build their object by hand.
        go->SetActive(false);
        go->template AddComponent<platform::Button>();
        auto button = go->template AddComponent<T>();
        go->SetActive(true);
        return button;
    }
    // Presses the engine button rather than calling Click, so the link from the engine button to
    // the component is tested as well.
    static void Press(game::BaseButton& button) { button.ButtonInstance()->Press(); }

    // Members are built in the order they are declared and destroyed in reverse. The runtime
    // therefore exists before sharedInstance() is called for root, and it outlives the handles
    // below.
    platform::harness::TestRuntime runtime;
    testkit::AudioRecorder audio;
    game::Contexts& root = *game::Contexts::sharedInstance();
    platform::Handle<RecordingWindows> windows;
    game::SharedEntity* loading = nullptr;
};

// Each case presses a new button once. With clickType "window_open" the press must play exactly
// that sound and raise Clicked once; with the engine button not interactable it must do neither.
TEST_F(Buttons, APressPlaysTheButtonsSoundAndRaisesClicked) {
    struct Case {
        const char* label;
        std::string clickType;
        bool interactable;
        Sounds sounds;
        int clicks;
    };
    const std::vector<Case> cases = {
        {"the default click", "click", true, {"click"}, 1},
        {"a sound of its own", "window_open", true, {"window_open"}, 1},
        {"a disabled engine button", "click", false, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        audio.Clear();
        auto button = Make<game::BaseButton>("Play");
        ASSERT_TRUE(button->ButtonInstance()) << "the engine button on the object is taken when none is set";
        button->clickType = c.clickType;
        // Set on the engine button, not on the component: a press that the engine button refuses
        // never reaches the game code, so there is neither sound nor event.
        button->ButtonInstance()->set_interactable(c.interactable);
        int clicks = 0;
        button->Clicked += [&clicks] { ++clicks; };
        Press(*button);
        EXPECT_EQ(audio.Played(), c.sounds);
        EXPECT_EQ(clicks, c.clicks);
    }
}

// Covers two ways into the same press: Click called directly, and the engine button of a copied
// object. The copy must be wired to its own engine button, not to the template's.
TEST_F(Buttons, ClickRunsThePressAndAnInstantiatedCopyListensToItsOwnEngineButton) {
    auto button = Make<game::BaseButton>("Template");
    int templateClicks = 0;
    button->Clicked += [&templateClicks] { ++templateClicks; };
    button->Click();
    EXPECT_EQ(templateClicks, 1);

    auto copy = platform::Object::Instantiate(platform::Handle<platform::GameObject>(button->gameObject()));
    auto copied = copy->GetComponent<game::BaseButton>();
    ASSERT_TRUE(copied);
    // If the copy kept the template's engine button, pressing the copy's own would do nothing, and
    // pressing the template's would click both.
    EXPECT_EQ(copied->ButtonInstance(), copy->GetComponent<platform::Button>().Get());
    int copyClicks = 0;
    copied->Clicked += [&copyClicks] { ++copyClicks; };
    // After this press the counts are 1 and 1: the template's 1 comes from the earlier Click, and
    // the copy's press adds nothing to it.
    Press(*copied);
    EXPECT_EQ(copyClicks, 1);
    EXPECT_EQ(templateClicks, 1) << "the template's listeners stay with the template";
}

TEST_F(Buttons, AnEngineButtonThatOutlivesItsButtonComponentClicksNothing) {
    auto button = Make<game::BaseButton>("Play");
    // The engine button is fetched first because the component that hands it out is destroyed on
    // the next line, while the engine button stays on the object.
    platform::Button* engine = button->ButtonInstance();
    platform::Object::DestroyImmediate(button);
    // The press must find no listener left from the destroyed component; a listener still attached
    // would run on an object that no longer exists.
    engine->Press();
    EXPECT_TRUE(audio.Played().empty());
}

TEST_F(Buttons, ShowAndHideSwitchTheObject) {
    auto button = Make<game::BaseButton>("Tab");
    button->Hide(nullptr);
    EXPECT_FALSE(button->gameObject()->activeSelf());
    button->Show(nullptr);
    EXPECT_TRUE(button->gameObject()->activeSelf());
}

// The type decides which request is made: Custom sends the name, while another type sends itself
// and leaves the name out. So Shop with the name "QuestWindow" is recorded as type Shop with an
// empty name.
TEST_F(Buttons, AWindowButtonAsksTheWindowManagerByTypeOrNameWithSourceButton) {
    struct Case {
        const char* label;
        WindowType type;
        std::string name;
        bool show;
        std::string what;
    };
    const std::vector<Case> cases = {
        {"show by type", WindowType::SettingsWindow, "", true, "show"},
        {"hide by type", WindowType::SettingsWindow, "", false, "hide"},
        {"show by name", WindowType::Custom, "QuestWindow", true, "show"},
        {"hide by name", WindowType::Custom, "QuestWindow", false, "hide"},
        {"a name beside a type is not used", WindowType::Shop, "QuestWindow", true, "show"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The recorder is shared by all cases of the loop, so it is emptied for the size check and
        // requests[0] to speak of this case alone.
        windows->requests.clear();
        audio.Clear();
        auto button = Make<game::WindowButton>("Open");
        button->windowType = c.type;
        button->set_WindowName(c.name);
        button->show = c.show;
        int clicks = 0;
        button->Clicked += [&clicks] { ++clicks; };
        Press(*button);
        ASSERT_EQ(windows->requests.size(), 1u);
        const RecordingWindows::Request& r = windows->requests[0];
        EXPECT_EQ(r.what, c.what);
        EXPECT_EQ(r.type, c.type);
        EXPECT_EQ(r.name, c.type == WindowType::Custom ? c.name : "");
        // The source is checked for shows only, as a hide request has no source to pass on.
        if (c.show) {
            EXPECT_EQ(r.source, WindowSource::Button);
        }
        EXPECT_EQ(audio.Played(), Sounds{"click"});
        EXPECT_EQ(clicks, 1);
    }
}

// The guard comes before everything else in the click: while a loading is active there is no
// request, no sound and no Clicked, just a log line with the object's name.
TEST_F(Buttons, AWindowButtonClickDuringALoadingOnlyLogs) {
    auto button = Make<game::WindowButton>("ShopButton");
    button->windowType = WindowType::Shop;
    int clicks = 0;
    button->Clicked += [&clicks] { ++clicks; };
    loading->set_isActive(true);
    Press(*button);
    EXPECT_TRUE(windows->requests.empty());
    EXPECT_TRUE(audio.Played().empty());
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(runtime.log().Contains(platform::LogType::Log, "Click on ShopButton prevented due to loading"));

    // The same button works again once the loading ends, so the guard is asked at each press and a
    // refused click leaves nothing behind that blocks the next one.
    loading->set_isActive(false);
    Press(*button);
    EXPECT_EQ(windows->requests.size(), 1u);
}

// Follows one window through two openings. Running the callback gives shown = {window} and hidden
// = 0, the first hide makes hidden 1, and a later show and hide without the button leave it at 1.
TEST_F(Buttons, TheOpenedWindowTellsTheButtonWhenItShowsAndEachTimeItHides) {
    auto button = Make<ListeningWindowButton>("Task");
    button->windowType = WindowType::TaskWindow;
    Press(*button);
    ASSERT_EQ(windows->callbacks.size(), 1u);
    auto window = platform::GameObject::Create("TaskWindow")->AddComponent<FakeWindow>();
    // The window is shown before the callback runs, so the button receives a window that is
    // already open and can begin waiting for its hide.
    window->Show(nullptr);
    windows->callbacks[0](window.Get());
    EXPECT_EQ(button->shown, std::vector<game::IWindow*>{window.Get()});
    EXPECT_EQ(button->hidden, 0);
    window->Close();
    EXPECT_EQ(button->hidden, 1);
    // The hidden event serves one hide: a second opening must come through the button again.
    window->Show(nullptr);
    window->Hide(nullptr);
    EXPECT_EQ(button->hidden, 1);
}

// The button may go at two moments: after it began listening to the window, or before the callback
// has run at all. Neither the hide nor the late callback may touch the destroyed button, so
// getting to the end is most of the test.
TEST_F(Buttons, AWindowThatShowsAfterItsButtonWentIsNoFault) {
    auto button = Make<ListeningWindowButton>("Task");
    button->windowType = WindowType::TaskWindow;
    Press(*button);
    auto window = platform::GameObject::Create("TaskWindow")->AddComponent<FakeWindow>();
    window->Show(nullptr);
    windows->callbacks[0](window.Get());  // shown: the button listens for the hide
    platform::Object::DestroyImmediate(button->gameObject());
    window->Hide(nullptr);
    ASSERT_EQ(windows->callbacks.size(), 1u);

    auto second = Make<ListeningWindowButton>("Task2");
    second->windowType = WindowType::TaskWindow;
    Press(*second);
    // This time the button goes while its request is still open, so callbacks[1] runs for a button
    // that no longer exists.
    platform::Object::DestroyImmediate(second->gameObject());
    window->Show(nullptr);
    windows->callbacks[1](window.Get());
    window->Hide(nullptr);
}

TEST_F(Buttons, AWindowButtonWithoutAWindowManagerLogsAnError) {
    // Undoes the registration made in SetUp, so the press finds no manager in the context and has
    // to log an error instead of calling through an empty handle.
    root.gameUI()->RemoveWindowsController();
    auto button = Make<game::WindowButton>("Open");
    button->windowType = WindowType::Shop;
    Press(*button);
    EXPECT_TRUE(runtime.log().Contains(platform::LogType::Error, "Click on Open found no window manager"));
}

TEST_F(Buttons, TheStoreButtonOpensTheBlockSellingItsResourceEvenDuringALoading) {
    struct Case {
        game::ResourceType resource;
        game::ShopBlockType block;
        WindowType window;
    };
    // Gem and Coin both open the ShopBlock window and differ only in the block asked for, Gem or
    // Sale, which is why the test checks the requested block as well as the window type.
    const std::vector<Case> cases = {{game::ResourceType::Energy, game::ShopBlockType::Energy, WindowType::EnergyShopBlock},
                                     {game::ResourceType::Gem, game::ShopBlockType::Gem, WindowType::ShopBlock},
                                     {game::ResourceType::Coin, game::ShopBlockType::Sale, WindowType::ShopBlock}};
    game::samples::InstallSampleShop(root);
    // Stays active for all three cases: unlike the plain window button, the store button has to
    // get its request through during a loading.
    loading->set_isActive(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.resource));
        windows->requests.clear();
        audio.Clear();
        auto button = Make<game::OpenStoreButton>("Store");
        button->_resourceType = c.resource;
        int clicks = 0;
        button->Clicked += [&clicks] { ++clicks; };
        Press(*button);
        ASSERT_EQ(windows->requests.size(), 1u);
        EXPECT_EQ(windows->requests[0].type, c.window);
        EXPECT_EQ(windows->requests[0].source, WindowSource::Default) << "the shop windows open as the shop's own";
        EXPECT_EQ(game::ShopWindowController::LastRequestedBlock(), c.block);
        EXPECT_EQ(audio.Played(), Sounds{"click"});
        // The press plays the click sound but does not raise Clicked, so code that listens for
        // Clicked hears nothing from a store button.
        EXPECT_EQ(clicks, 0);
    }
}

TEST_F(Buttons, TheLinkButtonOpensItsLinkAndRefusesAnEmptyOne) {
    auto button = Make<game::OpenUrlButton>("Support");
    button->URL = "https://example.org/help";
    Press(*button);
    EXPECT_EQ(platform::Application::OpenedURLs(), std::vector<std::string>{"https://example.org/help"});
    EXPECT_EQ(audio.Played(), Sounds{"click"});

    // With an empty link the count of opened addresses must stay at 1, the one from the first
    // press, and a warning is logged in its place.
    button->URL.clear();
    Press(*button);
    EXPECT_EQ(platform::Application::OpenedURLs().size(), 1u);
    EXPECT_TRUE(runtime.log().Contains(platform::LogType::Warning, "has no URL"));
}

TEST_F(Buttons, TheSocialLoginButtonLogsInOnlineAndShowsTheNetworkProblemOffline) {
    auto& sdk = platform::services::InstallFake<platform::services::FakeSocialLogin>();
    // The fake is installed and marked initialised before the manager is created, so the manager
    // finds a ready service from the start.
    sdk.set_Initialized(true);
    auto facebook = platform::MakeRef<game::FacebookManager>(game::Contexts::sharedInstance());
    root.plugins()->ReplaceFacebook(facebook);
    auto button = Make<game::ConnectToFacebookButton>("Connect");

    platform::Application::set_internetReachability(platform::NetworkReachability::ReachableViaLocalAreaNetwork);
    Press(*button);
    // Two sounds in this order: the base click first, then the button's own.
    EXPECT_EQ(audio.Played(), (Sounds{"click", "click_big_button"}));
    EXPECT_EQ(sdk.LoginStatusRequests(), 1);
    EXPECT_TRUE(windows->requests.empty());

    platform::Application::set_internetReachability(platform::NetworkReachability::NotReachable);
    Press(*button);
    // The count still stands at 1 from the online press, so the offline press stopped before it
    // reached the login service and asked for a message box instead.
    EXPECT_EQ(sdk.LoginStatusRequests(), 1);
    ASSERT_EQ(windows->requests.size(), 1u);
    EXPECT_EQ(windows->requests[0].type, WindowType::MessageBoxWindow);
    EXPECT_EQ(windows->requests[0].source, WindowSource::Default);
}

// The network is reachable here, so the press gets past the offline message and comes to the
// missing manager.
TEST_F(Buttons, TheSocialLoginButtonWithoutAManagerLogsAnError) {
    platform::Application::set_internetReachability(platform::NetworkReachability::ReachableViaLocalAreaNetwork);
    auto button = Make<game::ConnectToFacebookButton>("Connect");
    Press(*button);
    EXPECT_TRUE(runtime.log().Contains(platform::LogType::Error, "no social-login manager"));
}

TEST_F(Buttons, TheNotebookButtonMovesThePhotoFeedButtonWheneverItIsEnabled) {
    auto feed = platform::GameObject::Create("Feed")->AddComponent<game::VoriruredMergeHUDButton>();
    auto go = platform::GameObject::Create("Notebook");
    // Built by hand instead of with Make, because the feed button has to be assigned before the
    // notebook button is enabled for the first time.
    go->SetActive(false);
    go->AddComponent<platform::Button>();
    go->AddComponent<game::NotebookHUDButton>()->voriruredHUDButton = feed;
    go->SetActive(true);
    EXPECT_TRUE(feed->IsSecondPosition());
    // Puts the feed button back, so that the second check can pass only if enabling the notebook
    // button moves it again.
    feed->ReplacePosition(false);
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_TRUE(feed->IsSecondPosition());
}

// Adds a quality dropdown with three options to the button fixture. The level starts at Medium,
// which is index 1 of Low, Medium, High.
class QualityDropdown : public Buttons {
protected:
    void SetUp() override {
        Buttons::SetUp();
        // The terms, the shared level and the component's fields are all set before the object is
        // activated, because enabling the component reads them to fill the options and the label.
        auto& terms = game::LocalizationHelper::DefaultTermTable();
        terms.Set("gui/quality_low", "Low");
        terms.Set("gui/quality_medium", "Medium");
        terms.Set("gui/quality_high", "High");
        root.shared()->ReplaceDevicePerfomanceType(game::DevicePerfomanceType::Medium);
        auto go = platform::GameObject::Create("Quality");
        go->SetActive(false);
        // The label sits on an object of its own, so switching the dropdown's object off does not
        // switch the label off with it.
        label = platform::GameObject::Create("Label")->AddComponent<platform::TextLabel>();
        dropdown = go->AddComponent<platform::Dropdown>();
        quality = go->AddComponent<game::ChangeQualityDropdown>();
        quality->_label = label;
        quality->_dropdown = dropdown;
        quality->_options = {"gui/quality_low", "gui/quality_medium", "gui/quality_high"};
        go->SetActive(true);
    }
    std::vector<std::string> OptionTexts() const {
        std::vector<std::string> texts;
        for (const auto& o : dropdown->options) texts.push_back(o.text);
        return texts;
    }
    platform::Handle<platform::TextLabel> label;
    platform::Handle<platform::Dropdown> dropdown;
    platform::Handle<game::ChangeQualityDropdown> quality;
};

TEST_F(QualityDropdown, EnablingFillsTheOptionsAndShowsTheCurrentLevel) {
    EXPECT_EQ(OptionTexts(), (std::vector<std::string>{"Low", "Medium", "High"}));
    EXPECT_EQ(dropdown->value(), 1);
    EXPECT_EQ(label->text(), "Medium");
    EXPECT_EQ(root.shared()->devicePerfomanceType()->value, game::DevicePerfomanceType::Medium)
        << "showing the level is no choice";
    // Enabling fills the options again; if it added to the old ones, there would be 6 instead of
    // 3.
    quality->gameObject()->SetActive(false);
    quality->gameObject()->SetActive(true);
    EXPECT_EQ(OptionTexts().size(), 3u) << "the options are replaced, not added to";
}

TEST_F(QualityDropdown, ChoosingALevelReplacesTheSharedLevelAndRelabels) {
    // Index 2 is the third option, High. The change must reach both the shared level and the
    // label.
    dropdown->set_value(2);
    EXPECT_EQ(root.shared()->devicePerfomanceType()->value, game::DevicePerfomanceType::High);
    EXPECT_EQ(label->text(), "High");
}

// The first event turns "Medium" into "Mittel". The second comes while the object is inactive, so
// the label keeps "Mittel" although the table already says "Moyen".
TEST_F(QualityDropdown, ALanguageChangeRelabelsOnlyWhileEnabled) {
    game::LocalizationHelper::DefaultTermTable().Set("gui/quality_medium", "Mittel");
    platform::LocalizationManager::OnLocalizeEvent().Invoke();
    EXPECT_EQ(label->text(), "Mittel");
    quality->gameObject()->SetActive(false);
    game::LocalizationHelper::DefaultTermTable().Set("gui/quality_medium", "Moyen");
    platform::LocalizationManager::OnLocalizeEvent().Invoke();
    EXPECT_EQ(label->text(), "Mittel");
}

TEST_F(QualityDropdown, MissingOptionTokensAreLoggedNotACrash) {
    // The fixture has already enabled the component with full options, so it is switched off,
    // emptied and switched on again to go through the filling without any tokens.
    quality->gameObject()->SetActive(false);
    quality->_options.clear();
    quality->gameObject()->SetActive(true);
    EXPECT_EQ(label->text(), "");
    EXPECT_TRUE(runtime.log().Contains(platform::LogType::Warning, "no option token for level"));
}

// The settings are searched in order, and one matches when its type holds all the bits asked for.
// A broad type placed early therefore hides a narrower one behind it: here the request for
// SimpleAction gets Plot's colour, not its own.
TEST(TasksDataTest, TheFirstSettingHoldingEveryBitOfTheQuestTypeWins) {
    platform::harness::TestRuntime runtime;
    game::TasksData data;
    const platform::Color plot{1, 0, 0, 1};
    const platform::Color simple{0, 1, 0, 1};
    data._settings = {{game::QuestType::Plot, plot}, {game::QuestType::SimpleAction, simple}};
    game::TaskSetting setting;
    ASSERT_TRUE(data.TryToGetSetting(game::QuestType::SimpleAction, setting));
    EXPECT_EQ(setting.Color, plot) << "Plot holds SimpleAction's bit and comes first";
    ASSERT_TRUE(data.TryToGetSetting(game::QuestType::MagicAction, setting));
    EXPECT_EQ(setting.Type, game::QuestType::Plot);
    // Neither setting holds all of Building's bits, so the search returns false and logs an error
    // that names the quest type.
    EXPECT_FALSE(data.TryToGetSetting(game::QuestType::Building, setting));
    EXPECT_TRUE(runtime.log().Contains(platform::LogType::Error, "TasksData not found settings for Building"));
}

// With the real window manager and the sample windows.
class ButtonsWithWindows : public ::testing::Test {
protected:
    ButtonsWithWindows() : runtime(Config()) {}
    // Static because it is called in the constructor's initialiser list, before the runtime member
    // exists. The hook passes the registration of the sample windows to the runtime, which is
    // built from this config.
    static platform::harness::HarnessConfig Config() {
        platform::harness::HarnessConfig config;
        config.onStart = [] { game::samples::RegisterSampleWindows(); };
        return config;
    }
    void SetUp() override {
        // This flag is static and would outlast the fixture, so TearDown sets it back to false for
        // the tests that follow.
        game::Contexts::set_IsAddressablesInitialized(true);
        game::Contexts::sharedInstance()->shared()->SetLoading(nullptr);
        game::samples::BuildSampleHud(game::Contexts::sharedInstance());
        // Created after the contexts and the sample HUD have been set up; the tests below read the
        // open windows from this controller.
        controller = game::WindowsController::Create(game::samples::SampleWindowsConfig());
        audio.Clear();
    }
    void TearDown() override {
        game::Contexts::set_IsAddressablesInitialized(false);
    }
    platform::harness::TestRuntime runtime;
    testkit::AudioRecorder audio;
    platform::Handle<game::WindowsController> controller;
};

// Takes one window through its whole life: two quick presses open it once, the close button inside
// closes it, and a further press on that close button does nothing.
TEST_F(ButtonsWithWindows, ASecondQuickClickIsDroppedAndTheCloseButtonClosesOnlyAShownWindow) {
    auto go = platform::GameObject::Create("SettingsButton");
    go->SetActive(false);
    go->AddComponent<platform::Button>();
    auto button = go->AddComponent<ListeningWindowButton>();
    button->set_WindowName(std::string(game::samples::SettingsWindowName));
    go->SetActive(true);

    button->ButtonInstance()->Press();
    button->ButtonInstance()->Press();  // the first window is still being made
    // The window is not there right after the press; stepping the frames lets it be made and the
    // callback run. One entry in shown proves that the second press asked for nothing.
    runtime.StepFrames(2);
    ASSERT_EQ(button->shown.size(), 1u);
    // The button is handed the IWindow interface; the cast reaches the concrete window behind it,
    // whose ID, transform and status are needed below.
    auto* window = dynamic_cast<game::BaseWindow*>(button->shown[0]);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->ID, game::samples::SettingsWindowName);
    ASSERT_EQ(controller->ActiveWindows().size(), 1u);

    auto closeObject = platform::GameObject::Create("Close");
    // Set before the close button wakes, since it looks upwards through its parents for the window
    // it is to close.
    closeObject->transform()->SetParent(window->transform());
    closeObject->SetActive(false);
    closeObject->AddComponent<platform::Button>();
    auto close = closeObject->AddComponent<game::CloseButton>();
    closeObject->SetActive(true);
    ASSERT_EQ(close->window.Get(), window) << "the nearest window above the button";

    audio.Clear();
    close->ButtonInstance()->Press();
    EXPECT_EQ(audio.Played().front(), "click");
    // The status changes within the press itself, while leaving the list of active windows and
    // telling the opening button are checked after two more frames.
    EXPECT_NE(window->Status(), game::ElementStatus::Shown);
    runtime.StepFrames(2);
    EXPECT_TRUE(controller->ActiveWindows().empty());
    EXPECT_EQ(button->hidden, 1);

    audio.Clear();
    close->ButtonInstance()->Press();
    EXPECT_TRUE(audio.Played().empty()) << "a window that is not shown gets no click at all";
}

}  // namespace
