// A found box in the task window: its opening for minions, the speed-up price by the remaining
// minutes, double taps, the gem offer when the price is lacking and the two-button cancel.

#include "tests/world_ui/more_task_views/MoreTaskViewsFixture.h"

#include <cmath>

#include "ui/shop/ShopWindowController.h"
#include "core/data/Cooldown.h"
#include "core/helpers/TimeHelper.h"
#include "platform/time/DateTime.h"
#include "platform/time/TimeSpan.h"
#include "world_ui/tasks/FindBoxTaskView.h"
#include "activities/TaskActivityModels.h"

namespace more_task_views {
namespace {

using game::FindBoxTaskView;
using game::Resource;
using game::ResourceType;

// A box of two and a half hours at (1, 2, 0).
class FakeBox final : public platform::Behaviour, public game::IFindBoxView {
public:
    // Count how often the view told the box to finish or to stop, which is how the tests notice a
    // double tap or an unconfirmed cancel.
    int completes = 0, cancels = 0;
    float GetDuration() const override { return 2.5f; }
    platform::Vector3 BoxPosition() const override { return {1.0f, 2.0f, 0.0f}; }
    void Complete() override { ++completes; }
    void OnCancel() override { ++cancels; }
};

// Half a gem per remaining minute, rounded up.
class HalfGemVariant final : public game::IBoxVariant {
public:
    std::vector<Resource> GetConditions(int32_t lostMinutes) const override {
        // Ten minutes cost 5 gems. One minute gives 0.5 and is rounded up to 1, and two minutes
        // also give 1, so the minutes can change without the price changing.
        return {Resource(ResourceType::Gem, std::ceil(0.5 * lostMinutes))};
    }
};

// Counts the requirement refreshes.
class CountingFindBoxView final : public FindBoxTaskView {
public:
    using FindBoxTaskView::FindBoxTaskView;
    int refreshes = 0;
    // Counts the call and passes it on, so the view under test behaves as it would without the
    // counter.
    void UpdateConditions() override {
        ++refreshes;
        FindBoxTaskView::UpdateConditions();
    }
};

// The tests open a box either as found or as opening and then drive its timer by hand, so no test
// has to wait for minutes to pass.
class FindBoxTaskViewTest : public MoreTaskViewsFixture {
protected:
    void SetUp() override {
        MoreTaskViewsFixture::SetUp();
        box = platform::GameObject::Create("Box")->AddComponent<FakeBox>();
        auto& terms = game::LocalizationHelper::DefaultTermTable();
        // Known texts are set for the labels, so the checks can compare against short words.
        terms.Set(FindBoxTaskView::RemainedLabel, "Left");
        terms.Set(FindBoxTaskView::DefaultLabel, "Needs");
        terms.Set(FindBoxTaskView::CancelTitle, "Quit?");
        terms.Set(FindBoxTaskView::CancelDescription, "Stop the search?");
        terms.Set(FindBoxTaskView::CancelYes, "Yes");
        terms.Set(FindBoxTaskView::CancelNo, "No");
    }

    // A found box asking for one minion, or, with minutes left, an opening one.
    platform::Ref<CountingFindBoxView> OpenBox(double secondsLeft = -1) {
        // A negative argument means a found box and gets fixed resources. Zero or more means an
        // opening box, which gets a timer instead and takes its price from the variant. All of
        // this is set before the view is opened.
        auto view = platform::MakeRef<CountingFindBoxView>("FindBox");
        view->SetBox(Handle<game::IFindBoxView>(box.Get()), platform::MakeRef<HalfGemVariant>());
        if (secondsLeft >= 0) {
            timer = platform::MakeRef<game::Cooldown>("box",
                                                      platform::DateTime::Now() + platform::TimeSpan::FromSeconds(secondsLeft));
            view->AddTimer(timer);
        } else {
            view->SetResources({Resource(ResourceType::Mignon, 1)}, {Resource(ResourceType::Coin, 50)});
        }
        Open(view);
        return view;
    }
    // Moves the end of the current timer and fires its update at once, so the view reacts within
    // the call. A box must have been opened with a timer first.
    void SetTimeLeft(double seconds) {
        timer->set_DateTime(platform::DateTime::Now() + platform::TimeSpan::FromSeconds(seconds));
        timer->TimerUpdated();
    }
    // This is the price element on the button itself, separate from the requirement slots that Req
    // returns.
    game::RequiredElement& Price() { return *window->_elements.CompleteButton->RequiredElement(); }
    // The cancel button is a plain button, so the tap is made by invoking its click event
    // directly.
    void Tap(const Handle<platform::Button>& button) { button->onClick.Invoke(); }

    Handle<FakeBox> box;
    // Shared with the opened view, so changing it here is what the view sees. Opening another box
    // with time left replaces it.
    platform::Ref<game::Cooldown> timer;
};

TEST_F(FindBoxTaskViewTest, RemainingMinutesCountAnyPartOfAMinute) {
    // The seconds are divided by 60 and rounded up, and never go below zero: 60.5 seconds give 2
    // minutes, 60 give exactly 1, and a timer already 30 seconds past its end gives 0.
    const std::pair<double, int32_t> cases[] = {{59.5, 1}, {60.0, 1}, {60.5, 2}, {0.1, 1}, {0.0, 0}, {-30.0, 0}, {3600.0, 60}};
    for (const auto& [seconds, minutes] : cases) EXPECT_EQ(FindBoxTaskView::RemainingMinutes(seconds), minutes) << seconds;
}

TEST_F(FindBoxTaskViewTest, AFoundBoxShowsItsDurationAndTheMinionItNeeds) {
    OpenBox();
    ASSERT_TRUE(window);
    auto& e = window->_elements;
    EXPECT_TRUE(e.TimerRoot->activeSelf());
    // The text is the box's full duration of two and a half hours, as no timer is running yet.
    EXPECT_EQ(e.TimerText->text(), game::TimeHelper::FormattedDate(platform::TimeSpan::FromHours(2.5)));
    EXPECT_EQ(e.ConditionHeader->text(), "Needs");
    // Asserted before the resource is read, since an empty slot would have nothing to dereference.
    ASSERT_TRUE(Req(0).resource);
    EXPECT_EQ(Req(0).resource->type, ResourceType::Mignon);
    EXPECT_FALSE(Active(Req(1)));
    // There is no opening to cancel yet, so the cancel button stays hidden.
    EXPECT_FALSE(e.CancelButton->gameObject()->activeSelf());
    EXPECT_EQ(Caption(), "Buy");
    EXPECT_EQ(CameraCalls(), (std::vector<std::string>{"CameraTo((1.00, 2.00, 0.00),2, 1.2)"}));
}

// A box reaches the shown task window only through its box interface: the window builds the box's
// view from what the box hands it, the timer only while the box opens.
TEST_F(FindBoxTaskViewTest, TheShownTaskWindowBuildsTheBoxViewFromTheTaskTheBoxHandsIt) {
    struct Case {
        const char* what;
        bool opening;
        const char* caption;
        const char* header;
    } cases[] = {{"found", false, "Buy", "Needs"}, {"opening", true, "SpeedUp", "Left"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game::FindBoxTask task;
        task.questName = c.opening ? "FindBoxBoost" : "FindBox";
        task.opening = c.opening;
        task.variant = platform::MakeRef<HalfGemVariant>();
        if (c.opening)
            task.timer = timer = platform::MakeRef<game::Cooldown>(
                "box", platform::DateTime::Now() + platform::TimeSpan::FromSeconds(600));
        else
            task.conditions = {Resource(ResourceType::Mignon, 1)};
        task.rewards = {Resource(ResourceType::Coin, 50)};
        bool handed = false;
        // The callback looks at the same window in two ways: as the concrete type, so the test can
        // inspect it, and as the box interface, through which the task is handed over.
        controller->Show(game::WindowType::TaskWindow, std::function<void(game::IWindow*)>([&](game::IWindow* w) {
                             window = Handle<game::TaskWindow>(dynamic_cast<game::TaskWindow*>(w));
                             if (auto* taskWindow = dynamic_cast<game::IFindBoxTaskWindow*>(w)) {
                                 taskWindow->ShowFindBoxTask(Handle<game::IFindBoxView>(box.Get()), task);
                                 handed = true;
                             }
                         }),
                         game::WindowSource::Default);
        runtime.StepFrames(2);
        // Fails if the callback did not run or if the window does not offer the box interface;
        // without it the checks below could not tell why no box view appeared.
        ASSERT_TRUE(handed);
        ASSERT_TRUE(window);
        // The window made this view itself, so its type is checked before its contents.
        ASSERT_NE(dynamic_cast<FindBoxTaskView*>(window->GetView().get()), nullptr);
        auto& e = window->_elements;
        EXPECT_EQ(Caption(), c.caption);
        EXPECT_EQ(e.ConditionHeader->text(), c.header);
        // The button follows the state of the box: hidden for the found one and shown for the
        // opening one.
        EXPECT_EQ(e.CancelButton->gameObject()->activeSelf(), c.opening);
        if (c.opening) {
            // The view follows the box's timer.
            SetTimeLeft(590);
            EXPECT_EQ(e.TimerText->text(), timer->ToString());
        } else {
            ASSERT_TRUE(Req(0).resource);
            EXPECT_EQ(Req(0).resource->type, ResourceType::Mignon);
        }
        window->Close();
        runtime.StepFrames(3);
    }
}

// The price follows the remaining minutes, but the slot is refreshed only when it changes.
TEST_F(FindBoxTaskViewTest, AnOpeningBoxShowsItsSpeedUpPriceRefreshedOnlyWhenItChanges) {
    auto view = OpenBox(600);
    ASSERT_TRUE(window);
    auto& e = window->_elements;
    EXPECT_EQ(Caption(), "SpeedUp");
    EXPECT_EQ(e.ConditionHeader->text(), "Left");
    EXPECT_TRUE(e.CancelButton->gameObject()->activeSelf());
    // Opening the view may refresh the slot by itself, so the later counts are measured from here.
    const int opened = view->refreshes;

    for (double seconds : {590.0, 580.0, 570.0}) SetTimeLeft(seconds);  // 10 minutes: 5 gems each time
    // The three times give 9.8, 9.7 and 9.5 minutes, which all round up to 10. The first update
    // sets the price of 5 gems and the other two change nothing, so there is one refresh and not
    // three.
    EXPECT_EQ(view->refreshes, opened + 1);
    EXPECT_EQ(view->conditions, (std::vector<Resource>{Resource(ResourceType::Gem, 5)}));
    EXPECT_TRUE(Active(Price()));
    ASSERT_TRUE(Price().resource);
    EXPECT_EQ(Price().resource->value, 5);
    EXPECT_FALSE(Price().isReady);
    EXPECT_FALSE(Price().IsDefault());
    // The speed-up price is shown on the button, so the ordinary slots must be empty of it.
    for (int i = 0; i < SlotCount; ++i) EXPECT_FALSE(Active(Req(i))) << i;
    EXPECT_EQ(e.TimerText->text(), timer->ToString());

    SetTimeLeft(61);  // 2 minutes: 1 gem
    // 61 seconds round up to 2 minutes and cost 1 gem, down from 5, so the slot is refreshed once
    // more.
    EXPECT_EQ(view->refreshes, opened + 2);
    EXPECT_EQ(Price().resource->value, 1);
    SetTimeLeft(59.5);  // 1 minute: still 1 gem
    EXPECT_EQ(view->refreshes, opened + 2);

    window->Close();
    runtime.StepFrames(3);
    // The timer, the cancel button and the price are switched on for the box alone, so closing has
    // to hide them before the window shows another task.
    EXPECT_FALSE(e.TimerRoot->activeSelf());
    EXPECT_FALSE(e.CancelButton->gameObject()->activeSelf());
    EXPECT_FALSE(Active(Price()));
}

TEST_F(FindBoxTaskViewTest, TwoQuickTapsActOnce) {
    // Ten gems cover the price of 5, so the tap leads to the box and not to the gem offer.
    R().playerData()->ReplaceGems(10);
    auto view = OpenBox(600);
    SetTimeLeft(590);
    audio.Clear();
    window->_elements.CompleteButton->Click();
    // No frame runs between the two taps, so the second arrives while the window is still up and
    // must be ignored.
    window->_elements.CompleteButton->Click();
    runtime.StepFrames(3);
    EXPECT_EQ(box->completes, 1);
    EXPECT_EQ(ViewSounds(), (std::vector<std::string>{"start_button"}));
    EXPECT_FALSE(window->IsShown());

    // Cancel taps while the window stays up.
    OpenBox(600);
    audio.Clear();
    Tap(window->_elements.CancelButton);
    Tap(window->_elements.CancelButton);
    runtime.StepFrames(3);
    // One sound for two taps shows that the second was dropped; the question is then on top.
    EXPECT_EQ(ViewSounds(), (std::vector<std::string>{"click"}));
    EXPECT_EQ(TopWindow(), MessageBoxName);
}

TEST_F(FindBoxTaskViewTest, LackingTheSpeedUpPriceOffersGemsOnceTheWindowHasHidden) {
    R().playerData()->ReplaceGems(2);
    OpenBox(600);
    SetTimeLeft(590);
    // The list of requests is static and may already hold some from earlier, so its growth is
    // compared and not its size.
    const size_t before = game::ShopWindowController::NoGemsRequests().size();
    Complete();
    EXPECT_EQ(box->completes, 0);
    EXPECT_FALSE(window->IsShown());
    ASSERT_EQ(game::ShopWindowController::NoGemsRequests().size(), before + 1);
    // The offer names the full price of 5 gems, not the 3 that are lacking.
    EXPECT_EQ(game::ShopWindowController::NoGemsRequests().back(), 5);
    EXPECT_EQ(ViewSounds(), (std::vector<std::string>{"click"}));
}

TEST_F(FindBoxTaskViewTest, CancellingAsksFirstAndARefusalAllowsAnotherTap) {
    auto view = OpenBox(600);
    Tap(window->_elements.CancelButton);
    runtime.StepFrames(3);
    auto& message = MessageLog::Get();
    // The texts are recorded in the order title, description, yes, no.
    EXPECT_EQ(message.texts, (std::vector<std::string>{"Quit?", "Stop the search?", "Yes", "No"}));
    EXPECT_TRUE(message.closeAll);
    ASSERT_TRUE(message.cancel);
    // The tap stays taken while the question is open, which keeps a second tap from asking again.
    // The refusal below has to release it, or the cancel button would stay dead.
    EXPECT_TRUE(view->IsClicked());
    message.cancel();
    EXPECT_FALSE(view->IsClicked());
    // Neither asking nor refusing may reach the box.
    EXPECT_EQ(box->cancels, 0);

    // The variable is a reference, so this empties the shared log itself; callbacks left from the
    // first question cannot be mistaken for those of the second.
    message = {};
    // Both the question and the task window are put away, so that the second half starts from a
    // newly opened box.
    controller->HideAllWindows();
    runtime.StepFrames(3);
    view = OpenBox(600);
    Tap(window->_elements.CancelButton);
    runtime.StepFrames(3);
    ASSERT_TRUE(message.confirm);
    message.confirm();
    // The box is told to stop only by the confirmation, and only once.
    EXPECT_EQ(box->cancels, 1);
}

}  // namespace
}  // namespace more_task_views
