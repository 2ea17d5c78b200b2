// The settings family of windows opened through the window manager on their sample templates.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "content/ui/SampleHud.h"
#include "content/ui/SampleSettingsWindows.h"
#include "content/ui/SampleWindows.h"
#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "core/data/Paths.h"
#include "platform/device/Application.h"
#include "platform/harness/TestRuntime.h"
#include "platform/l10n/Localization.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Material.h"
#include "platform/services/Services.h"
#include "platform/services/SocialLogin.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/text/Url.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "services/config/RemoteConfigs.h"
#include "services/social/FacebookManager.h"
#include "testkit/audio/AudioRecorder.h"
#include "ui/buttons/BaseButton.h"
#include "ui/config/GameConfigManager.h"
#include "ui/windows/DevInfoWindow.h"
#include "ui/windows/InputNameWindow.h"
#include "ui/windows/LanguageSwitchWindow.h"
#include "ui/windows/ProblemsWindow.h"
#include "ui/windows/SettingWindow.h"
#include "ui/windows/WindowsController.h"

namespace {

namespace samples = game::samples;
using game::BaseWindow;
using game::WindowsController;
using game::WindowSource;
using game::WindowType;
using platform::Handle;

// Base of all the fixtures below. It builds the HUD and a window controller from the samples, and
// its Open method shows a window by type and returns it as its concrete class, so the tests work
// on windows opened in the same way as in the game.
class SettingsWindows : public ::testing::Test {
protected:
    SettingsWindows() : runtime(Config()) {}

    // Static because the constructor calls it to build the runtime, before the other members
    // exist. Registering the sample windows is left to the runtime's start hook.
    static platform::harness::HarnessConfig Config() {
        platform::harness::HarnessConfig config;
        config.onStart = [] { samples::RegisterSampleWindows(); };
        return config;
    }

    void SetUp() override {
        contexts = game::Contexts::sharedInstance();
        // A static flag that outlives the fixture, which is why TearDown sets it back.
        game::Contexts::set_IsAddressablesInitialized(true);
        contexts->shared()->SetLoading(nullptr);
        hud = samples::BuildSampleHud(contexts).hud;
        controller = WindowsController::Create(samples::SampleWindowsConfig());
        platform::GameObject::Create("EventSystem")->AddComponent<platform::EventSystem>();
        // The network is reachable by default, so only a test that turns it off sees the offline
        // behaviour.
        platform::Application::set_internetReachability(
            platform::NetworkReachability::ReachableViaLocalAreaNetwork);
        // Building the HUD and the controller may play sounds, and these must not count in a test.
        audio.Clear();
    }
    // Without this the flag would stay set for the next test in the same process.
    void TearDown() override { game::Contexts::set_IsAddressablesInitialized(false); }

    // Gives an empty handle both when the controller has no instance of the type and when the
    // instance is of another class, so callers assert the result. The two frames give the window
    // time to come up before it is looked for.
    template <class TWindow>
    Handle<TWindow> Open(WindowType type) {
        controller->Show(type);
        runtime.StepFrames(2);
        Handle<BaseWindow> window;
        if (!controller->GetWindowInstance(type, window)) return {};
        return Handle<TWindow>(dynamic_cast<TWindow*>(window.Get()));
    }
    bool IsOpen(WindowType type) const { return controller->IsWindowActive(type); }

    // Comes before the other members, so it is constructed first and outlives the handles and the
    // recorder during destruction.
    platform::harness::TestRuntime runtime;
    testkit::AudioRecorder audio;
    platform::Ref<game::Contexts> contexts;
    Handle<game::HUD> hud;
    Handle<WindowsController> controller;
};

// ---- the nickname ----

class NicknameWindow : public SettingsWindows {
protected:
    // The base SetUp must run first, since Open needs the controller made there.
    void SetUp() override {
        SettingsWindows::SetUp();
        window = Open<game::InputNameWindow>(WindowType::InputNameWindow);
        // A fatal failure in SetUp makes gtest skip the test body, so the tests of this fixture
        // use the window without checking it again.
        ASSERT_TRUE(window);
        // The subscription belongs to this window instance. A test that opens another one must
        // subscribe again or it will collect no names.
        window->OnChangeNickname().Subscribe([this](const std::string& name) { names.push_back(name); });
    }
    platform::InputField& Field() { return *window->InputField; }
    // Two separate objects show the button's states, so both are looked at. This is not simply the
    // opposite of OkGreyed: with both objects visible, or neither, both helpers return false.
    bool OkShown() const {
        return window->OkButtonObj->activeSelf() && !window->DisableButtonObj->activeSelf();
    }
    bool OkGreyed() const {
        return !window->OkButtonObj->activeSelf() && window->DisableButtonObj->activeSelf();
    }

    Handle<game::InputNameWindow> window;
    std::vector<std::string> names;
};

// Letters, digits and the underscore count, and at least four are needed. "An-a" and "A n a" have
// only three, as the dash and the spaces are left out, while "Ann_" reaches four. The two Cyrillic
// letters count like Latin ones, or the name with the digits 12 would have only two.
TEST_F(NicknameWindow, TheOkButtonShowsOnlyForMoreThanThreeNameCharacters) {
    struct Case {
        const char* typed;
        bool okShown;
    };
    const Case cases[] = {
        {"", false},      {"Ann", false}, {"Anna", true}, {"An-a", false},
        {"A n a", false}, {"Ann_", true}, {"Ан12", true}, {"!!!!!!", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Field().set_text(c.typed);
        // The buttons are read after a step, so a refresh made once a frame has had its turn.
        runtime.Step();
        EXPECT_EQ(OkShown(), c.okShown);
        EXPECT_EQ(OkGreyed(), !c.okShown);
    }
    EXPECT_TRUE(names.empty()) << "typing confirms nothing";
}

// The spaces around the name are cut both from what subscribers receive and from the text left in
// the field.
TEST_F(NicknameWindow, ConfirmingSendsTheTrimmedNameOnceAndCloses) {
    Field().set_text(" Anna ");
    runtime.Step();
    ASSERT_TRUE(OkShown());
    window->OkButton->Click();
    EXPECT_EQ(names, std::vector<std::string>{"Anna"});
    EXPECT_EQ(Field().text(), "Anna");
    EXPECT_TRUE(runtime.log().Contains(platform::LogType::Log, "Name chosen: Anna"));
    // No frame is stepped after the click, so the window must count as closed as soon as it
    // confirms.
    EXPECT_FALSE(IsOpen(WindowType::InputNameWindow));
    // Calls the handler directly, as a late keyboard event could. The window has to refuse by
    // itself, because the button is no longer in the way.
    window->OnOkClick();
    EXPECT_EQ(names.size(), 1u) << "a hidden window confirms nothing";
}

// One end of the keyboard can reach the window twice, as a status change and as the end of the
// edit. Exactly one name per case shows that the second is ignored.
TEST_F(NicknameWindow, EveryEndOfTheKeyboardConfirmsAsOkDoes) {
    struct Case {
        const char* name;
        void (*end)(platform::InputField&);
    };
    const Case cases[] = {
        {"Done", [](platform::InputField& f) { f.KeyboardDone(); }},
        {"Canceled", [](platform::InputField& f) { f.KeyboardCancel(); }},
        {"LostFocus", [](platform::InputField& f) { f.DeactivateInputField(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        names.clear();
        // The first case uses the window from SetUp. Each later one finds it closed by the case
        // before and needs a new opening with its own subscription.
        if (!IsOpen(WindowType::InputNameWindow)) {
            window = Open<game::InputNameWindow>(WindowType::InputNameWindow);
            ASSERT_TRUE(window);
            window->OnChangeNickname().Subscribe([this](const std::string& name) { names.push_back(name); });
        }
        EXPECT_EQ(Field().text(), "") << "each show starts empty";
        Field().TypeText("Boris");
        runtime.Step();
        c.end(Field());
        EXPECT_EQ(names, std::vector<std::string>{"Boris"})
            << "the status change and the end of the edit confirm once";
        EXPECT_FALSE(IsOpen(WindowType::InputNameWindow));
        // Lets the closing finish before the next case asks for the same window type.
        runtime.StepFrames(2);
    }
}

// Four characters are typed but only three count, since the dash is left out. The keyboard's Done
// must pass the same check as the button and leave the window open.
TEST_F(NicknameWindow, TheKeyboardCannotConfirmAShortName) {
    Field().TypeText("Bo-b");
    runtime.Step();
    Field().KeyboardDone();
    EXPECT_TRUE(names.empty());
    EXPECT_TRUE(IsOpen(WindowType::InputNameWindow));
}

TEST_F(NicknameWindow, EachShowPutsTheLayoutBackAsFirstSeen) {
    // The window's first child carries the layout that Show puts back.
    auto* root = dynamic_cast<platform::RectTransform*>(window->transform()->GetChild(0));
    ASSERT_NE(root, nullptr);
    const platform::Vector2 anchorMin = root->anchorMin;
    // Each value is moved away from its resting state, so a Show that skipped one of them would be
    // caught.
    root->anchorMin = {0.0f, 0.7f};
    root->pivot = {0.2f, 0.2f};
    root->set_localPosition({15.0f, 40.0f, 3.0f});
    window->InputField->set_text("Left over");
    // The same object shown again, as a kept window would be.
    window->HideInstant(nullptr);
    // Called on the window itself and not through Open, so the reset has to come from Show and
    // cannot be the effect of a fresh copy.
    window->Show(nullptr);
    EXPECT_EQ(window->InputField->text(), "");
    EXPECT_EQ(root->anchorMin.y, anchorMin.y);
    EXPECT_EQ(root->pivot.x, 0.5f);
    EXPECT_EQ(root->localPosition().x, 0.0f);
    // The one exception: x and z go back to 0 while y stays at the 40 set above. Code that resets
    // the whole position would break this.
    EXPECT_EQ(root->localPosition().y, 40.0f) << "the height is kept";
    EXPECT_EQ(root->localPosition().z, 0.0f);
}

// ---- the language ----

class LanguageWindow : public SettingsWindows {
protected:
    // The languages are added in sample order, which gives each its index: 0 is English and 1
    // Russian. They must be known to the manager before one is made current.
    void SetUp() override {
        SettingsWindows::SetUp();
        for (const platform::LanguageData& language : samples::SampleLanguages())
            platform::LocalizationManager::AddLanguage(language.name, language.code);
        platform::LocalizationManager::SetCurrentLanguage("English");
    }
    // Reads the toggles in child order, so a position in the result is also the language index the
    // window stores. Every child of the group is expected to carry a toggle, since one without it
    // would put a null into the list.
    std::vector<platform::Toggle*> Toggles(game::LanguageSwitchWindow& window) {
        std::vector<platform::Toggle*> toggles;
        platform::Transform* group = window.toggleGroup->transform();
        for (int i = 0; i < group->childCount(); ++i)
            toggles.push_back(group->GetChild(i)->GetComponent<platform::Toggle>().Get());
        return toggles;
    }
    // Returns the shared material itself, so a test can compare it with the window's enabled and
    // disabled materials by identity.
    static const platform::Ref<platform::Material>& LabelMaterial(platform::Toggle* toggle) {
        return toggle->GetComponentInChildren<platform::TextLabel>(true)->fontSharedMaterial;
    }
};

TEST_F(LanguageWindow, TheStoredLanguageIsShownSelected) {
    // Stored before the window opens, as the selection is made from this value when it shows.
    platform::PlayerPrefs::SetInt("Language", 2);
    auto window = Open<game::LanguageSwitchWindow>(WindowType::LanguageSwichWindow);
    ASSERT_TRUE(window);
    const std::vector<platform::Toggle*> toggles = Toggles(*window);
    ASSERT_EQ(toggles.size(), 3u);
    EXPECT_EQ(window->LastToggle(), toggles[2]);
    EXPECT_TRUE(toggles[2]->isOn());
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_EQ(LabelMaterial(toggles[2]), window->_textEnabled);
    // The stored index 2 and the current English differ on purpose. Selecting the toggle at show
    // must not run the change that a player's tap causes.
    EXPECT_EQ(platform::LocalizationManager::CurrentLanguage(), "English") << "showing changes no language";
}

TEST_F(LanguageWindow, AStoredLanguageWithoutAToggleShowsTheFirst) {
    // Three toggles cover the indices 0 to 2, so 7 has none. The window falls back to toggle 0 and
    // logs a warning, and does not fail.
    platform::PlayerPrefs::SetInt("Language", 7);
    auto window = Open<game::LanguageSwitchWindow>(WindowType::LanguageSwichWindow);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->LastToggle(), Toggles(*window)[0]);
    EXPECT_TRUE(runtime.log().Contains(platform::LogType::Warning, "The stored language 7 has no toggle"));
}

TEST_F(LanguageWindow, SwitchingAToggleChangesTheLanguageAndStoresItsIndex) {
    auto window = Open<game::LanguageSwitchWindow>(WindowType::LanguageSwichWindow);
    ASSERT_TRUE(window);
    const std::vector<platform::Toggle*> toggles = Toggles(*window);
    // Changed through the toggle, so the whole chain runs: language, stored index, last toggle,
    // label materials and sound.
    toggles[1]->set_isOn(true);
    EXPECT_EQ(platform::LocalizationManager::CurrentLanguage(), "Russian");
    // The default of -1 keeps a missing entry apart from a stored 0.
    EXPECT_EQ(platform::PlayerPrefs::GetInt("Language", -1), 1);
    EXPECT_EQ(window->LastToggle(), toggles[1]);
    EXPECT_EQ(LabelMaterial(toggles[0]), window->_textDisabled);
    EXPECT_EQ(LabelMaterial(toggles[1]), window->_textEnabled);
    // Only the last sound is compared, because opening the window may have played others before
    // it.
    EXPECT_EQ(audio.Played().back(), "click");

    // Saved at once: a new preferences instance on the same folder reads it back.
    platform::Preferences reread(runtime.dataPath().string());
    // Reads from disk and not from the running preferences, so a value merely kept in memory would
    // come back as -1.
    EXPECT_EQ(reread.GetInt("Language", -1), 1);

    window->Close();
    runtime.StepFrames(2);
    // Either outcome of closing is accepted: the object is destroyed, or it is kept but no longer
    // initialised.
    EXPECT_FALSE(window && window->IsInited());
}

// The valid indices are 0 to 2, so 3 and -1 are the nearest values outside on either side. Each
// must be refused before the language or the stored index is touched, and each logs its own error.
TEST_F(LanguageWindow, ALanguageOutsideTheEnabledOnesChangesNothing) {
    auto window = Open<game::LanguageSwitchWindow>(WindowType::LanguageSwichWindow);
    ASSERT_TRUE(window);
    // Puts a known value in place, so an index written by a refused call would be noticed.
    platform::PlayerPrefs::SetInt("Language", 0);
    window->ChangeLanguage(3);
    window->ChangeLanguage(-1);
    EXPECT_EQ(platform::LocalizationManager::CurrentLanguage(), "English");
    EXPECT_EQ(platform::PlayerPrefs::GetInt("Language", -1), 0);
    EXPECT_EQ(runtime.log().CountContaining(platform::LogType::Error, "is not among the 3 enabled languages"),
              2);
}

// ---- the settings and the developer information ----

TEST_F(SettingsWindows, TheSettingsButtonsOpenTheLanguageAndInformationWindows) {
    auto settings = Open<game::SettingWindow>(WindowType::SettingsWindow);
    ASSERT_TRUE(settings);
    EXPECT_FALSE(settings->_apple->gameObject()->activeSelf()) << "the Apple button is hidden";
    settings->_language->Click();
    runtime.StepFrames(2);
    EXPECT_TRUE(IsOpen(WindowType::LanguageSwichWindow));
    // The first window is closed before the other button is pressed, so the two openings are
    // checked apart.
    controller->Hide(WindowType::LanguageSwichWindow);
    runtime.StepFrames(2);
    settings->_information->Click();
    runtime.StepFrames(2);
    ASSERT_TRUE(IsOpen(WindowType::DevInfoWindow));

    // Changed after the information window has already been shown once. The next show has to read
    // the number again, or the label would keep the earlier one.
    platform::Application::set_version("1.2.3");
    controller->Hide(WindowType::DevInfoWindow);
    runtime.StepFrames(2);
    auto info = Open<game::DevInfoWindow>(WindowType::DevInfoWindow);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->_version->text(), "Ver: 1.2.3");
    EXPECT_FALSE(info->_humanIdLine->activeSelf()) << "not logged in to the server";
    EXPECT_FALSE(info->_fbIdLine->activeSelf()) << "no social-login manager counts as logged out";
}

TEST_F(SettingsWindows, TheSocialButtonsOfflineShowTheConnectionFailure) {
    auto settings = Open<game::SettingWindow>(WindowType::SettingsWindow);
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->_facebookText->Term, game::SettingWindow::ConnectFacebookTerm);
    // Turned off only now, with the settings window already open, so the button has to look at the
    // network at the moment of the tap.
    platform::Application::set_internetReachability(platform::NetworkReachability::NotReachable);
    settings->_facebook->Click();
    runtime.StepFrames(2);
    EXPECT_TRUE(IsOpen(WindowType::MessageBoxWindow));
    // Closed in between, since a box left open by the first button would satisfy the check for the
    // second.
    controller->Hide(WindowType::MessageBoxWindow);
    runtime.StepFrames(2);
    // The handler is called directly because the Apple button is hidden in this window.
    settings->OnAppleButton();
    runtime.StepFrames(2);
    EXPECT_TRUE(IsOpen(WindowType::MessageBoxWindow));
}

TEST_F(SettingsWindows, TheSocialLoginShowsInTheCaptionTheInformationAndTheButtonLogsOut) {
    // The fake login has its account before the manager is built, and the manager is put in place
    // before the window opens. The caption is chosen on showing, so a manager installed later
    // would leave it at the connect text.
    auto& sdk = platform::services::InstallFake<platform::services::FakeSocialLogin>();
    sdk.set_Initialized(true);
    sdk.set_Account(platform::services::SocialAccessToken{"secret", "user-7"});
    auto facebook = platform::MakeRef<game::FacebookManager>(contexts);
    contexts->plugins()->ReplaceFacebook(facebook);
    ASSERT_TRUE(facebook->IsLoggedIn());

    auto settings = Open<game::SettingWindow>(WindowType::SettingsWindow);
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->_facebookText->Term, game::SettingWindow::DisconnectFacebookTerm);
    settings->_information->Click();
    runtime.StepFrames(2);
    Handle<BaseWindow> shown;
    // The button opened this window, not Open, so its instance is fetched from the controller
    // here.
    ASSERT_TRUE(controller->GetWindowInstance(WindowType::DevInfoWindow, shown));
    auto* info = dynamic_cast<game::DevInfoWindow*>(shown.Get());
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->_fbIdLine->activeSelf());
    EXPECT_EQ(info->_fbId->text(), "Facebook ID: user-7");
    controller->Hide(WindowType::DevInfoWindow);
    runtime.StepFrames(2);

    // No frame is stepped before the checks: both the logout and the new caption must be there
    // when the click returns.
    settings->_facebook->Click();
    EXPECT_FALSE(facebook->IsLoggedIn());
    EXPECT_EQ(settings->_facebookText->Term, game::SettingWindow::ConnectFacebookTerm)
        << "the manager refreshes the open settings window";
}

TEST_F(SettingsWindows, RateUsAsksForTheReviewFirstAndOpensTheStorePageAfter) {
    auto config = platform::MakeRef<game::GameConfigData>();
    // The configuration has to be in place before the tap that needs the store address.
    config->Links.GooglePlayLink = "https://play.example/vexa";
    game::RemoteConfigs::SetConfig(game::ConfigType::GameConfig, config);
    auto settings = Open<game::SettingWindow>(WindowType::SettingsWindow);
    ASSERT_TRUE(settings);

    settings->_rateUs->Click();
    game::InputContext& input = *contexts->input();
    // The first tap only leaves a request on the input context, and the platform side is expected
    // to act on it. The request carries the action to run should the in-app rating fail.
    ASSERT_TRUE(input.hasRateApp());
    EXPECT_TRUE(input.rateApp()->value);
    EXPECT_TRUE(platform::Application::OpenedURLs().empty()) << "the in-app review is asked for first";
    // Plays the part of a failed in-app rating, and the fallback then opens the configured page.
    input.rateApp()->OnFailedAction();
    EXPECT_EQ(platform::Application::OpenedURLs(), std::vector<std::string>{"https://play.example/vexa"});

    settings->_rateUs->Click();
    EXPECT_EQ(platform::Application::OpenedURLs().size(), 2u)
        << "a second tap goes to the store page at once";
    // The configurations are static, so a test that sets one clears them again to keep its links
    // out of later tests.
    game::RemoteConfigs::Clear();
}

// ---- the problem report ----

class ProblemReport : public SettingsWindows {
protected:
    void SetUp() override {
        SettingsWindows::SetUp();
        window = Open<game::ProblemsWindow>(WindowType::ProblemsWindow);
        ASSERT_TRUE(window);
    }
    bool SendShown() const {
        return window->_sendButton->gameObject()->activeSelf() && !window->DisableButtonObj->activeSelf();
    }
    // Binary mode keeps line ends as given, so the mail can be compared byte for byte. The stream
    // is a temporary and closes at the end of the statement, so the file is complete before
    // anything reads it.
    void Write(const std::string& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }

    Handle<game::ProblemsWindow> window;
};

// The limit is tried from both sides: "short" has five characters and is refused, "broken" has six
// and is sent.
TEST_F(ProblemReport, AReportNeedsSixCharactersToBeSent) {
    EXPECT_FALSE(SendShown()) << "greyed at show";
    window->_tmpInputField->set_text("short");
    runtime.Step();
    EXPECT_FALSE(SendShown());
    // Bypasses the greyed button, so the length check inside SendLogs is tested on its own.
    window->SendLogs();
    EXPECT_TRUE(platform::Application::OpenedURLs().empty()) << "five characters cannot be sent";
    EXPECT_TRUE(IsOpen(WindowType::ProblemsWindow));

    window->_tmpInputField->set_text("broken");
    runtime.Step();
    ASSERT_TRUE(SendShown());
    window->_sendButton->Click();
    ASSERT_EQ(platform::Application::OpenedURLs().size(), 1u);
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // test for a prefix.
    EXPECT_EQ(platform::Application::OpenedURLs()[0].rfind("mailto:", 0), 0u);
    EXPECT_FALSE(IsOpen(WindowType::ProblemsWindow));
}

TEST_F(ProblemReport, TheMailCarriesThePlayerDeviceAndBothSaves) {
    platform::Application::set_version("2.0.1");
    Write(game::Paths::ResourceFilePath(), "RESOURCES");
    Write(game::Paths::LogicDataFilePath(), "LOGIC");
    // The message holds an ampersand and a question mark, which have a meaning of their own in a
    // mailto link. Left unescaped, the ampersand would end the body early and the comparison below
    // would fail.
    const std::string link = window->ComposeMail("It & crashed?");

    const std::string prefix = "mailto:" + std::string(samples::SampleSupportAddress) + "?subject=";
    ASSERT_EQ(link.rfind(prefix, 0), 0u) << "without a game configuration the default address";
    EXPECT_EQ(link.find('+'), std::string::npos) << "spaces are written %20";
    const size_t bodyAt = link.find("&body=");
    ASSERT_NE(bodyAt, std::string::npos);
    // The subject is what lies between the prefix and the body marker. Both parts are unescaped
    // only after cutting, since an unescaped ampersand could be taken for a separator.
    const std::string subject = platform::Url::Unescape(link.substr(prefix.size(), bodyAt - prefix.size()));
    // Six is the length of "&body=", so the text begins right after the equals sign.
    const std::string body = platform::Url::Unescape(link.substr(bodyAt + 6));
    EXPECT_EQ(subject.rfind("Vexa Merge: - android; 2.0.1 - ", 0), 0u) << subject;

    const std::string rule(80, '=');
    // The whole body is compared, so the order of the fields and each blank line are fixed. The
    // resource save comes before the logic save, and each is followed by a rule of 80 equals signs
    // on its own line.
    const std::string expected =
        "________\n\nPlayer ID: unauthorized\n\nFacebook ID: unauthorized\n\nStore: GooglePlay\n\nModel: " +
        platform::SystemInfo::deviceModel() + "\n\nOS: " + platform::SystemInfo::operatingSystem() +
        "\n\nVersion: 2.0.1\n\nMessage:It & crashed?\n\n________\n\nRESOURCES\n" + rule + "\nLOGIC\n" + rule +
        "\n";
    EXPECT_EQ(body, expected);
}

TEST_F(ProblemReport, TheConfiguredSupportAddressWinsAndMissingSavesAreNamed) {
    auto config = platform::MakeRef<game::GameConfigData>();
    config->SupportLink = "help@vexa.example";
    game::RemoteConfigs::SetConfig(game::ConfigType::GameConfig, config);
    const std::string link = window->ComposeMail("nothing saved yet");
    EXPECT_EQ(link.rfind("mailto:help@vexa.example?subject=", 0), 0u);
    const std::string body = platform::Url::Unescape(link.substr(link.find("&body=") + 6));
    // Neither save is written in this test. The mail is still composed, and a note with the
    // missing file's path takes the place of its contents.
    EXPECT_NE(body.find("(no file " + game::Paths::ResourceFilePath() + ")"), std::string::npos);
    EXPECT_NE(body.find("(no file " + game::Paths::LogicDataFilePath() + ")"), std::string::npos);

    // Changes the very object handed to the configurations, without setting it again. The next
    // mail must therefore look the address up anew and not remember the first one.
    config->SupportLink.clear();
    EXPECT_EQ(window->ComposeMail("x").rfind("mailto:" + std::string(samples::SampleSupportAddress) + "?", 0),
              0u)
        << "an empty configured address falls back to the default";
    game::RemoteConfigs::Clear();
}

}  // namespace
