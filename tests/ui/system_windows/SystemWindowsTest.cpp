// The system windows on the real window manager and the sample templates: the message box's two
// layouts, its confirm and cancel answers, the settling of a message left unanswered, messages
// that stay open, the close-all confirm; the missing gems and the shop button; the agreement.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "testkit/WindowScene.h"
#include "ui/shop/ShopWindowController.h"
#include "content/shop/SampleShop.h"
#include "content/ui/SampleHud.h"
#include "content/ui/SampleWindows.h"
#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "platform/content/Content.h"
#include "platform/harness/TestRuntime.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "testkit/audio/AudioRecorder.h"
#include "ui/windows/LicenseAgreementWindow.h"
#include "ui/windows/MessageBoxWindow.h"
#include "ui/windows/NoGemsWindow.h"
#include "ui/windows/NoInternetWindow.h"
#include "ui/windows/WarningWindow.h"
#include "ui/windows/WindowsController.h"

namespace {

namespace samples = game::samples;
using game::BaseWindow;
using game::MessageBoxWindow;
using game::WindowType;
using platform::Handle;
using platform::LogType;

// One string serves as the template's registered name, the window's ID and the asset key in the
// configuration, so the three cannot drift apart.
constexpr const char* ShopBlockName = "ShopBlock";

// An empty handle counts as inactive: the short circuit keeps it from being dereferenced. The flag
// read is the object's own, not that of its parents.
bool Active(const Handle<platform::GameObject>& object) { return object && object->activeSelf(); }

// Goes through the Button component, so the listeners wired to it run instead of a handler called
// by hand. A failed ASSERT returns from this function only: the calling test is marked failed but
// carries on.
void Press(const Handle<platform::GameObject>& object) {
    ASSERT_TRUE(object);
    Handle<platform::Button> button = object->GetComponent<platform::Button>();
    ASSERT_TRUE(button);
    button->Press();
}

// Counts the runs of one action.
struct Counter {
    int runs = 0;
    // The action holds a pointer to this counter, so the counter has to stay alive, and in place,
    // for as long as the action may still be called.
    std::function<void()> Action() {
        return [this] { ++runs; };
    }
};

// Each test gets a fresh fixture: the runtime starts with the templates registered, SetUp builds
// the contexts, the HUD and the manager, and the test then opens windows by type through Open or
// OpenBox.
class SystemWindows : public ::testing::Test {
protected:
    // Config is static because it runs while the first member is still being initialised, when no
    // other member exists yet.
    SystemWindows() : runtime(Config()) {}

    static platform::harness::HarnessConfig Config() {
        platform::harness::HarnessConfig config;
        // Config runs before the runtime is constructed, so the registration is handed over as a
        // callback instead of being done here.
        config.onStart = [] {
            samples::RegisterSampleWindows();
            // The factory builds a new root on each call. A bare BaseWindow is enough, because the
            // tests check only that a shop block window opened, not what it contains.
            platform::Content::RegisterTemplate(ShopBlockName, [] {
                auto root = platform::GameObject::Create(ShopBlockName, platform::TransformKind::Rect);
                root->AddComponent<BaseWindow>()->ID = ShopBlockName;
                return root;
            });
        };
        return config;
    }

    // The order matters: the HUD is built from the contexts, and the manager comes last because it
    // takes over the finished configuration, which is moved from and not used again.
    void SetUp() override {
        contexts = testkit::StartContexts();
        samples::BuildSampleHud(contexts);
        game::WindowsConfig config = samples::SampleWindowsConfig();
        // The sample configuration gets one more entry for the shop block. Its asset key matches
        // the template registered in Config, and its type is what the gem shop test looks for at
        // the end.
        game::WindowProperties shop;
        shop.name = ShopBlockName;
        shop.type = WindowType::ShopBlock;
        shop.assetReference.key = ShopBlockName;
        shop.priority = 0;
        config.windows.push_back(shop);
        controller = game::WindowsController::Create(std::move(config));
    }
    // The flag is static and would outlive the fixture, so it is put back to false before the next
    // test starts.
    void TearDown() override { game::Contexts::set_IsAddressablesInitialized(false); }

    // Shows the window through the manager's interface, as callers do, and lets it load.
    game::IWindow* Open(WindowType type) {
        game::IWindow* shown = testkit::ShowWindow(*controller, runtime, type);
        // EXPECT records the failure but does not stop, so a null window can still be returned;
        // callers assert on the result before using it.
        EXPECT_TRUE(shown) << "window type " << static_cast<int>(type) << " did not open";
        return shown;
    }
    Handle<MessageBoxWindow> OpenBox() {
        // A dynamic_cast of null gives null, so both a window that did not open and one of another
        // class end up as an empty handle, which the callers' ASSERT_TRUE catches.
        auto* box = dynamic_cast<MessageBoxWindow*>(Open(WindowType::MessageBoxWindow));
        return Handle<MessageBoxWindow>(box);
    }
    // Asks the manager and not the window, so the answer can be had after the window has closed.
    bool IsOpen(WindowType type) const { return controller->IsWindowActive(type); }

    // Members are destroyed in reverse order, so the manager, the contexts and the recorder go
    // while the runtime is still alive. Keep it declared first.
    platform::harness::TestRuntime runtime;
    testkit::AudioRecorder audio;
    platform::Ref<game::Contexts> contexts;
    Handle<game::WindowsController> controller;
};

// Every system window type opens a copy of its template carrying its own class, with nothing of
// the template missing.
TEST_F(SystemWindows, EachSystemWindowTypeOpensItsOwnClassFromAWholeTemplate) {
    // The class check is stored as a function because the target of a dynamic_cast has to be known
    // at compile time and cannot be a value in the table.
    struct Case {
        WindowType type;
        std::function<bool(game::IWindow*)> isItsClass;
    };
    const Case cases[] = {
        {WindowType::MessageBoxWindow, [](game::IWindow* w) { return dynamic_cast<MessageBoxWindow*>(w) != nullptr; }},
        {WindowType::WarningWindow, [](game::IWindow* w) { return dynamic_cast<game::WarningWindow*>(w) != nullptr; }},
        {WindowType::NoInternet, [](game::IWindow* w) { return dynamic_cast<game::NoInternetWindow*>(w) != nullptr; }},
        {WindowType::NoGemsWindow, [](game::IWindow* w) { return dynamic_cast<game::NoGemsWindow*>(w) != nullptr; }},
        {WindowType::LicenseAgreementWindow,
         [](game::IWindow* w) { return dynamic_cast<game::ILicenseAgreementWindow*>(w) != nullptr; }},
    };
    for (const Case& c : cases) {
        // Puts the window type's name into any failure message of this round; a type without a
        // name shows as "?".
        SCOPED_TRACE(platform::EnumInfo<WindowType>::GetName(c.type).value_or("?"));
        game::IWindow* window = Open(c.type);
        ASSERT_TRUE(window);
        EXPECT_TRUE(c.isItsClass(window));
        // The window is hidden and two frames pass before the next type opens, so one round does
        // not overlap the next.
        controller->HideAllWindows();
        runtime.StepFrames(2);
    }
    // The log is read after the loop, so one check covers the openings of all five types.
    EXPECT_FALSE(runtime.log().Contains(LogType::Warning, "lacks"));
    EXPECT_FALSE(runtime.log().Contains(LogType::Error, ""));

    // The loop has hidden its warning window, so one is opened again to see that the text set
    // through the class reaches the template's label.
    auto* warning = dynamic_cast<game::WarningWindow*>(Open(WindowType::WarningWindow));
    ASSERT_TRUE(warning);
    warning->SetText("Careful");
    EXPECT_EQ(warning->_warningText->text(), "Careful");
}

TEST_F(SystemWindows, TheOneAndTwoButtonLayoutsShowTheirButtonsAndCaptions) {
    Handle<MessageBoxWindow> box = OpenBox();
    ASSERT_TRUE(box);
    // Both actions are null, so the message that replaces this one has nothing to run when it
    // settles it, and only the layout is tested.
    box->SetMessageTwoBtns("Quit?", "Leave the board", "Yes", "No", nullptr, nullptr);
    EXPECT_EQ(box->TitleText->text(), "Quit?");
    EXPECT_EQ(box->BodyText->text(), "Leave the board");
    // The confirm caption is written to both confirm labels, although only one of the two confirm
    // buttons is active in either layout.
    EXPECT_EQ(box->BtnText->text(), "Yes");
    EXPECT_EQ(box->BtnText2->text(), "Yes");
    EXPECT_EQ(box->BtnCancelText->text(), "No");
    EXPECT_TRUE(Active(box->ButtonOkTwo));
    EXPECT_TRUE(Active(box->ButtonCancel));
    EXPECT_FALSE(Active(box->ButtonOkOne));

    // The same box is reused without a click in between, so this also checks that the buttons of
    // the two-button layout are switched off again.
    box->SetMessage("Oops", "No network", "OK", nullptr, true);
    EXPECT_EQ(box->TitleText->text(), "Oops");
    EXPECT_EQ(box->BtnText->text(), "OK");
    EXPECT_EQ(box->BtnText2->text(), "OK");
    EXPECT_TRUE(Active(box->ButtonOkOne));
    EXPECT_FALSE(Active(box->ButtonOkTwo));
    EXPECT_FALSE(Active(box->ButtonCancel));
}

// Each answer closes the box, plays the click, runs only its own action, and only once: a second
// press of either button is ignored.
TEST_F(SystemWindows, ConfirmAndCancelEachRunTheirOwnActionOnceAndCloseTheBox) {
    enum class Answer { ConfirmOne, ConfirmTwo, Cancel };
    // The last two numbers are the totals expected after one press: a confirm gives 1 and 0, a
    // cancel 0 and 1.
    struct Case {
        const char* name;
        bool twoButtons;
        Answer answer;
        int confirms, cancels;
    };
    const Case cases[] = {
        {"one-button confirm", false, Answer::ConfirmOne, 1, 0},
        {"two-button confirm", true, Answer::ConfirmTwo, 1, 0},
        {"two-button cancel", true, Answer::Cancel, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Handle<MessageBoxWindow> box = OpenBox();
        ASSERT_TRUE(box);
        Counter confirm, cancel;
        // The one-button message is not given the cancel counter at all, so that count has to stay
        // at 0.
        if (c.twoButtons) box->SetMessageTwoBtns("T", "B", "Yes", "No", confirm.Action(), cancel.Action());
        else box->SetMessage("T", "B", "OK", confirm.Action(), true);
        // Cleared once the box is open, so the first sound recorded is one made by the press and
        // not by the opening.
        audio.Clear();
        const Handle<platform::GameObject> pressed = c.answer == Answer::ConfirmOne   ? box->ButtonOkOne
                                                     : c.answer == Answer::ConfirmTwo ? box->ButtonOkTwo
                                                                                      : box->ButtonCancel;
        Press(pressed);
        EXPECT_EQ(confirm.runs, c.confirms);
        EXPECT_EQ(cancel.runs, c.cancels);
        // Has to be an ASSERT: front() on an empty list is undefined behaviour.
        ASSERT_FALSE(audio.Played().empty());
        EXPECT_EQ(audio.Played().front(), "click");
        EXPECT_FALSE(IsOpen(WindowType::MessageBoxWindow));
        // Calling the handlers directly goes past the buttons, so the box itself has to drop late
        // answers. In the cancel case the totals are still 0 and 1 after both calls.
        box->OnClick();
        box->OnClickCancel();
        EXPECT_EQ(confirm.runs, c.confirms) << "a click after the answer is ignored";
        EXPECT_EQ(cancel.runs, c.cancels);
        runtime.StepFrames(2);
    }
}

// A message given while an earlier one is unanswered first settles the earlier one: cancelled when
// it has a cancel action, else confirmed when a click would have closed it. A settled message's
// actions never run again, however many messages follow.
TEST_F(SystemWindows, AMessageGivenBeforeAnyClickSettlesTheEarlierOneOnce) {
    // Here the counts are those reached as soon as the second message arrives, before any button
    // has been pressed.
    struct Case {
        const char* name;
        bool twoButtons, closesOnClick;
        int confirms, cancels;
    };
    const Case cases[] = {
        {"two buttons: its cancel runs", true, true, 0, 1},
        {"one closing button: its confirm runs", false, true, 1, 0},
        {"one button that stays open: nothing runs", false, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Handle<MessageBoxWindow> box = OpenBox();
        ASSERT_TRUE(box);
        Counter confirm, cancel, second, third;
        if (c.twoButtons) box->SetMessageTwoBtns("1", "first", "Yes", "No", confirm.Action(), cancel.Action());
        else box->SetMessage("1", "first", "OK", confirm.Action(), c.closesOnClick);

        // No button has been pressed yet, so whatever the counters show now comes from settling.
        // For the two-button case that is one cancel and no confirm.
        box->SetMessage("2", "second", "OK", second.Action(), true);
        EXPECT_EQ(confirm.runs, c.confirms);
        EXPECT_EQ(cancel.runs, c.cancels);
        EXPECT_EQ(box->TitleText->text(), "2");
        EXPECT_TRUE(IsOpen(WindowType::MessageBoxWindow)) << "settling does not close the box";

        // This settles the second message, which has no cancel action and closes on click, so its
        // confirm runs. The first message's counts must not move.
        box->SetMessage("3", "third", "OK", third.Action(), true);
        EXPECT_EQ(confirm.runs, c.confirms) << "the first message was settled already";
        EXPECT_EQ(cancel.runs, c.cancels);
        EXPECT_EQ(second.runs, 1) << "the second message, closing on click, is confirmed";

        Press(box->ButtonOkOne);
        EXPECT_EQ(third.runs, 1);
        // Pressing the third message's button must not reach an earlier action. With a two-button
        // first message the sum is 0 + 1 + 1 = 2; with one that stays open it is 0 + 0 + 1 = 1.
        EXPECT_EQ(confirm.runs + cancel.runs + second.runs, c.confirms + c.cancels + 1);
        runtime.StepFrames(2);
    }
}

// A message that does not close on click runs its action on every click and stays open; the
// next message still replaces it without running it.
TEST_F(SystemWindows, AMessageThatStaysOpenRunsItsActionOnEveryClick) {
    Handle<MessageBoxWindow> box = OpenBox();
    ASSERT_TRUE(box);
    Counter stays, next;
    box->SetMessage("Log", "line", "Copy", stays.Action(), false);
    // Each press needs the box still open and the action still attached; an action dropped after
    // its first run would leave the count at 1 instead of 3.
    for (int i = 0; i < 3; ++i) Press(box->ButtonOkOne);
    EXPECT_EQ(stays.runs, 3);
    EXPECT_TRUE(IsOpen(WindowType::MessageBoxWindow));
    // The manager's record and the box's own status are checked separately, since both have to say
    // that the window is still up.
    EXPECT_EQ(box->Status(), game::ElementStatus::Shown);

    // The replaced message has no cancel action and would not have closed on a click, so settling
    // runs nothing and the count stays at 3. The new message closes on click, so one press is
    // enough to end it.
    box->SetMessage("Done", "", "OK", next.Action(), true);
    EXPECT_EQ(stays.runs, 3);
    Press(box->ButtonOkOne);
    EXPECT_EQ(next.runs, 1);
    EXPECT_FALSE(IsOpen(WindowType::MessageBoxWindow));
}

// The close-all setting serves one confirm: it hides every open window; the next message closes
// only its own box. A cancelled message does not pass the setting on.
TEST_F(SystemWindows, ACloseAllConfirmHidesEveryWindowAndTheNextMessageClosesOnlyItself) {
    // Opened first so that the confirm has a second window to hide besides its own box.
    Open(WindowType::SettingsWindow);
    Handle<MessageBoxWindow> box = OpenBox();
    ASSERT_TRUE(box);
    Counter confirm;
    box->SetMessageTwoBtns("Quit?", "Leave the task", "Yes", "No", confirm.Action(), nullptr);
    // The setting is made after the message it belongs to, as in the cancel part below.
    box->SetCloseAllWindows(true);
    Press(box->ButtonOkTwo);
    EXPECT_EQ(confirm.runs, 1);
    EXPECT_FALSE(controller->HasActiveWindows());
    runtime.StepFrames(2);

    // Builds the same pair of windows again. Had the setting survived the first confirm, the press
    // below would hide the settings window too.
    Open(WindowType::SettingsWindow);
    box = OpenBox();
    ASSERT_TRUE(box);
    box->SetMessage("Next", "", "OK", nullptr, true);
    Press(box->ButtonOkOne);
    EXPECT_FALSE(IsOpen(WindowType::MessageBoxWindow));
    EXPECT_TRUE(IsOpen(WindowType::SettingsWindow)) << "only the box closed";
    runtime.StepFrames(2);

    // The settings window is still open from the step before, so it is the one a close-all wrongly
    // applied to a cancel would hide.
    box = OpenBox();
    ASSERT_TRUE(box);
    box->SetMessageTwoBtns("Quit?", "", "Yes", "No", nullptr, nullptr);
    box->SetCloseAllWindows(true);
    Press(box->ButtonCancel);
    EXPECT_FALSE(box->IsCloseAllWindows()) << "the cancelled message's setting is gone";
    EXPECT_TRUE(IsOpen(WindowType::SettingsWindow));
}

TEST_F(SystemWindows, TheNoGemsWindowCountsTheMissingGemsAndLeadsToTheGemShop) {
    struct Case {
        int32_t price, gems;
        const char* shown;
    };
    // The label shows the price minus the gems owned: 30 - 12 = 18, 30 - 0 = 30, and 1 - 1 = 0
    // when nothing is missing.
    const Case cases[] = {{30, 12, "18"}, {30, 0, "30"}, {1, 1, "0"}};
    game::samples::InstallSampleShop(*contexts);
    auto* noGems = dynamic_cast<game::NoGemsWindow*>(Open(WindowType::NoGemsWindow));
    ASSERT_TRUE(noGems);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        // The gems are replaced before Init, which then has to work with the new amount. One
        // window serves all the cases, so each Init must also overwrite the text left by the one
        // before.
        contexts->playerData()->ReplaceGems(c.gems);
        noGems->Init(c.price);
        EXPECT_EQ(noGems->count->text(), c.shown);
    }

    Open(WindowType::SettingsWindow);  // over the notice: the shop button hides it too
    audio.Clear();
    noGems->toShopButton->Press();
    const std::vector<std::string>& played = audio.Played();
    // The click is looked for anywhere in the list, so other sounds made by the same press do not
    // matter.
    EXPECT_NE(std::find(played.begin(), played.end(), "click"), played.end());
    EXPECT_FALSE(IsOpen(WindowType::NoGemsWindow));
    EXPECT_FALSE(IsOpen(WindowType::SettingsWindow));
    EXPECT_EQ(game::ShopWindowController::LastRequestedBlock(), game::ShopBlockType::Gem);
    // The notices are hidden and the block is requested within the press, but the shop window gets
    // two frames to open. The size is asserted first because the next line reads element 0.
    runtime.StepFrames(2);
    ASSERT_EQ(controller->ActiveWindows().size(), 1u);
    EXPECT_EQ(controller->ActiveWindows()[0]->Properties().type, WindowType::ShopBlock);
}

// Accepting runs the opener's continuation once, records the acceptance and
// closes the window; the back key cannot close it.
TEST_F(SystemWindows, TheAgreementRecordsItsAcceptanceAndRunsTheContinuationOnce) {
    // Starts from an empty store, so the 0 read further down is the default passed to GetIntValue
    // and not a value left from elsewhere.
    contexts->playerData()->ReplaceKeyValueData(platform::MakeRef<platform::Dictionary<std::string, std::string>>());
    game::IWindow* window = Open(WindowType::LicenseAgreementWindow);
    auto* agreement = dynamic_cast<game::ILicenseAgreementWindow*>(window);
    ASSERT_TRUE(agreement);
    Counter started;
    agreement->Init(started.Action());
    // Stands in for the back key: the manager must refuse to hide the window, and the attempt must
    // not count as an acceptance.
    EXPECT_FALSE(controller->TryToHideTopWindow());
    EXPECT_TRUE(IsOpen(WindowType::LicenseAgreementWindow));
    EXPECT_EQ(contexts->playerData()->GetIntValue("license_agreement", 0), 0);

    auto* licence = dynamic_cast<game::LicenseAgreementWindow*>(window);
    ASSERT_TRUE(licence);
    // The button's handle is kept because it is pressed a second time, after its window has
    // closed.
    Handle<platform::Button> confirm = licence->confirmButton;
    audio.Clear();
    confirm->Press();
    EXPECT_EQ(started.runs, 1);
    EXPECT_EQ(audio.Played().front(), "click");
    EXPECT_EQ(contexts->playerData()->GetIntValue("license_agreement", 0), 1);
    EXPECT_FALSE(IsOpen(WindowType::LicenseAgreementWindow));
    confirm->Press();
    EXPECT_EQ(started.runs, 1) << "the closed window no longer listens";
}

}  // namespace
