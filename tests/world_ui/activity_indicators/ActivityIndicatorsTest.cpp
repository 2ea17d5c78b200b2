// The timer marker's ring and finished look, the found box's collect guard and task window, the
// chore marker's task window, the found-box counter and the chore button's looks, tap and
// listener.

#include "tests/world_ui/activity_indicators/ActivityIndicatorsFixture.h"

#include "core/generated/ActivitiesMatcher.h"
#include "platform/ecs/Group.h"
#include "platform/scene/Object.h"
#include "platform/tween/Tween.h"
#include "world_ui/tasks/CharacterTaskIndicator.h"
#include "world_ui/tasks/DailyTaskHUDButton.h"
#include "world_ui/tasks/DailyTaskRewardButton.h"
#include "world_ui/tasks/DailyTaskView.h"
#include "world_ui/tasks/FindBoxHUDButton.h"
#include "world_ui/tasks/FindBoxIndicator.h"

namespace activity_indicators {
namespace {

using game::DailyAction;
using platform::DateTime;
using platform::TimeSpan;

// SetTimer, StartTimer and Timer must all use this one id, or the marker would follow a different
// cooldown from the one the test drives.
constexpr const char* BoxTimer = "FindBox_0";

// Stands in for the box in the scene: it counts the rewards asked of it and keeps the windows it
// was handed. Being a Behaviour, it can be added to an object and then passed to a marker as its
// view. The window pointers are not owned, so they are good only while the window lives.
class RecordingBox final : public platform::Behaviour, public game::IFindBoxView {
public:
    float GetDuration() const override { return 8; }
    platform::Vector3 BoxPosition() const override { return {}; }
    void Complete() override {}
    void OnCancel() override {}
    void RecieveReward() override { ++rewards; }
    void OnOpenWindow(game::IFindBoxTaskWindow& window) override { windows.push_back(&window); }
    int rewards = 0;
    std::vector<game::IFindBoxTaskWindow*> windows;
};

class ActivityIndicators : public ActivityIndicatorsFixture {
protected:
    template <class T>
    Handle<T> MakeTimer() {
        // Make returns the marker inactive; every child is wired before the object is switched on,
        // since the marker touches its ring as soon as it is created.
        Handle<T> marker = Make<T>("Timer");
        Handle<platform::GameObject> object(marker->gameObject());
        marker->_finishButton = more_task_views::Child(object, "Finish")->AddComponent<platform::Button>();
        marker->_openInfoButton = more_task_views::Child(object, "Info")->AddComponent<platform::Button>();
        marker->_timerProgressImage = more_task_views::Child(object, "Ring")->AddComponent<platform::Image>();
        // A fill of 0.7 and a watch scaled to zero are deliberately not the values the tests
        // expect later, so a reset to 0 or a growth to 1 must come from the marker itself.
        marker->_timerProgressImage->set_fillAmount(0.7f);
        marker->_watchIcon = more_task_views::Child(object, "Watch")->transform();
        marker->_watchIcon->set_localScale(platform::Vector3::zero());
        marker->_bodyComponents = {more_task_views::Child(object, "Body")->AddComponent<platform::Image>()};
        marker->_successColor = platform::Color(0.0f, 1.0f, 0.0f, 1.0f);
        marker->windowType = game::WindowType::TaskWindow;
        object->SetActive(true);
        return marker;
    }
    static bool Shown(const platform::Component* c) { return c->gameObject()->activeSelf(); }
    // Looks the cooldown up in the player data on each call. The id must have been given to
    // SetTimer before, as nothing here checks for a missing timer.
    game::Cooldown& Timer(const char* id) { return *R().playerData()->GetTimer(id)->cooldown()->value; }
};

TEST_F(ActivityIndicators, TheRingFollowsTheTimeGoneAndAnEndedTimerShowsTheFinishedLookAtOnce) {
    struct Case {
        const char* name;
        double hoursLeft;
        bool finished;
    };
    // With 4 of 8 hours left the ring should stand at (8 - 4) / 8 = 0.5. With -0.5 the timer ended
    // half an hour ago, so StartTimer has to show the finished look without any event.
    for (const Case& c : std::vector<Case>{{"half", 4, false}, {"ended", -0.5, true}}) {
        SCOPED_TRACE(c.name);
        R().playerData()->SetTimer(BoxTimer, DateTime::Now().AddHours(c.hoursLeft));
        auto marker = MakeTimer<game::TimerIndicator>();
        EXPECT_EQ(marker->_timerProgressImage->fillAmount(), 0.0f);  // reset when created
        marker->StartTimer(BoxTimer, TimeSpan::FromHours(8));
        EXPECT_EQ(marker->IsTimerFinished(), c.finished);
        EXPECT_EQ(Shown(marker->_finishButton.Get()), c.finished);
        EXPECT_EQ(Shown(marker->_openInfoButton.Get()), !c.finished);
        EXPECT_EQ(Shown(marker->_timerProgressImage.Get()), !c.finished);
        EXPECT_EQ(marker->_bodyComponents[0]->color == marker->_successColor, c.finished);
        // Only a running timer is followed.
        EXPECT_EQ(Timer(BoxTimer).OnTimerUpdate.Count(), c.finished ? 0 : 1);
        if (!c.finished) {
            // The update is raised by hand instead of waiting for the clock. The fill and the
            // watch's growth are animated, so 1.2 seconds are run before their end values are
            // read.
            Timer(BoxTimer).TimerUpdated();
            runtime.StepSeconds(1.2);
            EXPECT_NEAR(marker->_timerProgressImage->fillAmount(), 0.5f, 0.01f);
            EXPECT_NEAR(marker->_watchIcon->localScale().x, 1.0f, 0.01f);
            // Completion turns it to the finished look.
            Timer(BoxTimer).OnTimerComplete.Invoke();
            EXPECT_TRUE(marker->IsTimerFinished());
            EXPECT_TRUE(Shown(marker->_finishButton.Get()));
        }
        platform::Object::Destroy(marker->gameObject());
        // The counts are read after a step, once the destroyed marker has had its chance to
        // unsubscribe. The cooldown outlives the marker, so a handler left on it would be called
        // for an object that is gone.
        runtime.Step();
        EXPECT_EQ(Timer(BoxTimer).OnTimerUpdate.Count(), 0);
        EXPECT_EQ(Timer(BoxTimer).OnTimerComplete.Count(), 0);
    }
}

TEST_F(ActivityIndicators, AFullRingHidesAndARemovedCooldownNoLongerMovesIt) {
    R().playerData()->SetTimer(BoxTimer, DateTime::Now().AddHours(1));
    auto marker = MakeTimer<game::TimerIndicator>();
    marker->StartTimer(BoxTimer, TimeSpan::FromHours(1));
    int done = 0;
    // A progress above 1 is cut to 1, so the fill ends at exactly 1.0. On arrival the ring hides
    // itself and the callback runs once.
    marker->ChangeProgress(1.7f, [&done] { ++done; });
    runtime.StepSeconds(1.2);
    EXPECT_EQ(marker->_timerProgressImage->fillAmount(), 1.0f);  // capped
    EXPECT_FALSE(Shown(marker->_timerProgressImage.Get()));
    EXPECT_EQ(done, 1);

    // The ring is shown and emptied again by hand, because the full fill above has hidden it.
    marker->_timerProgressImage->gameObject()->SetActive(true);
    marker->_timerProgressImage->set_fillAmount(0.0f);
    marker->RemoveCooldown();
    EXPECT_EQ(Timer(BoxTimer).OnTimerUpdate.Count(), 0);
    // After RemoveCooldown the completion event must no longer reach the marker, so it stays
    // unfinished.
    Timer(BoxTimer).OnTimerComplete.Invoke();
    EXPECT_FALSE(marker->IsTimerFinished());
    // A restart follows the timer again, in the running look: clock icon and an empty ring
    // back, and a fill still under way from before the end no longer fills or hides the ring.
    marker->ChangeProgress(1.0f, nullptr);
    // Stops partway through the fill, which needs up to 1.2 seconds elsewhere in these tests.
    // FinishTimer and StartTimer then follow while that fill would still have time to run.
    runtime.StepSeconds(0.5);
    marker->FinishTimer();
    ASSERT_FALSE(Shown(marker->_watchIcon.Get()));
    ASSERT_FALSE(Shown(marker->_timerProgressImage.Get()));
    marker->StartTimer(BoxTimer, TimeSpan::FromHours(1));
    EXPECT_FALSE(marker->IsTimerFinished());
    EXPECT_TRUE(Shown(marker->_openInfoButton.Get()));
    EXPECT_FALSE(Shown(marker->_finishButton.Get()));
    EXPECT_TRUE(Shown(marker->_watchIcon.Get()));
    EXPECT_TRUE(Shown(marker->_timerProgressImage.Get()));
    EXPECT_EQ(marker->_timerProgressImage->fillAmount(), 0.0f);
    // One and not two: the handler from the first StartTimer went with RemoveCooldown, and the
    // restart adds a single new one.
    EXPECT_EQ(Timer(BoxTimer).OnTimerUpdate.Count(), 1);
    // Long enough for the interrupted fill to have ended had it survived. It would have left the
    // ring full and hidden; instead it must be empty and shown.
    runtime.StepSeconds(1.2);
    EXPECT_EQ(marker->_timerProgressImage->fillAmount(), 0.0f);
    EXPECT_TRUE(Shown(marker->_timerProgressImage.Get()));
}

TEST_F(ActivityIndicators, TheBoxIsCollectedOnlyInALocationWithNothingBlocking) {
    struct Case {
        const char* name;
        const char* scene;
        bool important;
        bool collected;
    };
    // The timer ended an hour ago in all three cases, so only the scene and the important action
    // decide. The tap pays out in Mansion with nothing going on, and is ignored during an
    // important action or on the Merge scene.
    for (const Case& c : std::vector<Case>{
             {"free", "Mansion", false, true}, {"cut-scene", "Mansion", true, false}, {"board", "Merge", false, false}}) {
        SCOPED_TRACE(c.name);
        // The scene is entered before the marker and the box are made, so both belong to the
        // case's own scene. The box is new each time, so its reward count starts at 0.
        Enter(c.scene);
        if (c.important) R().metaData()->AddImportantAction("cs");
        R().playerData()->SetTimer(BoxTimer, DateTime::Now().AddHours(-1));
        auto marker = MakeTimer<game::FindBoxIndicator>();
        auto box = platform::GameObject::Create("Box")->AddComponent<RecordingBox>();
        marker->SetView(Handle<game::IFindBoxView>(box.Get()));
        marker->StartTimer(BoxTimer, TimeSpan::FromHours(8));
        marker->_finishButton->onClick.Invoke();
        EXPECT_EQ(box->rewards, c.collected ? 1 : 0);
        // The blocking action and the scene are put back, or they would carry over into the next
        // case.
        if (c.important) R().metaData()->RemoveImportantAction("cs");
        Enter("Mansion");
    }
}

TEST_F(ActivityIndicators, TheBoxFillsTheTaskWindowItsMarkerOpens) {
    auto marker = MakeTimer<game::FindBoxIndicator>();
    auto box = platform::GameObject::Create("Box")->AddComponent<RecordingBox>();
    marker->SetView(Handle<game::IFindBoxView>(box.Get()));
    marker->OpenWindow();
    // The window is given a few frames to open before it is looked for.
    runtime.StepFrames(3);
    ASSERT_EQ(TopWindow(), more_task_views::WindowName);
    ASSERT_EQ(box->windows.size(), 1u);
    Handle<game::BaseWindow> top;
    controller->GetTopWindow(top);
    // The box received the window through its task-window interface. Casting it to BaseWindow lets
    // the two pointers be compared as the same object, which shows that the box filled the window
    // on top and not another one.
    EXPECT_EQ(dynamic_cast<game::BaseWindow*>(box->windows[0]), top.Get());
}

TEST_F(ActivityIndicators, AChoreMarkerOpensTheChoreWithTheDaysTimerUnlessSomethingBlocks) {
    // The blocked case goes first and opens nothing, so the free case starts with no window on
    // screen.
    for (bool blocked : {true, false}) {
        SCOPED_TRACE(blocked ? "blocked" : "free");
        auto marker = Make<game::CharacterTaskIndicator>("Chore");
        marker->gameObject()->SetActive(true);
        marker->SetTrackable(Chore("Ann", "merge5", false));
        if (blocked) R().metaData()->AddImportantAction("cs");
        // Cleared so that only this tap's sounds are counted. The click is heard in both cases:
        // blocking stops the window, not the sound.
        audio.Clear();
        marker->OnClickAction();
        runtime.StepFrames(3);
        EXPECT_EQ(ViewSounds(), std::vector<std::string>{"click"});
        if (blocked) {
            EXPECT_EQ(TopWindow(), "");
            // Removed before the loop goes on, or the free case would be blocked too.
            R().metaData()->RemoveImportantAction("cs");
            continue;
        }
        ASSERT_EQ(TopWindow(), more_task_views::WindowName);
        Handle<game::BaseWindow> top;
        controller->GetTopWindow(top);
        // The view sits inside the task window, so two casts are needed. The check of the window's
        // name comes first because the result of the inner cast is used at once.
        auto* view = dynamic_cast<game::DailyTaskView*>(dynamic_cast<game::TaskWindow*>(top.Get())->GetView().get());
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->taskName, game::CharacterTaskIndicator::TaskName);
        ASSERT_NE(view->Task(), nullptr);
        EXPECT_EQ(view->Task()->ID, "merge5");
        // Compares the objects, not the times: the view must share the day's own cooldown, so that
        // it follows later changes to it.
        EXPECT_EQ(view->cooldown.get(), R().playerData()->GetTimer(game::CooldownTypes::DailyTasks)->cooldown()->value.get());
    }
}

TEST_F(ActivityIndicators, TheBoxCounterFollowsTheBoxesOnTheLocationAndLetsGoWhenDestroyed) {
    auto box = [](game::BoxTrackableStatus status, bool placed) {
        auto data = platform::MakeRef<game::BoxTrackableData>();
        data->Status = status;
        data->NeedGenerate = placed;
        return data;
    };
    auto button = Make<game::FindBoxHUDButton>("Boxes");
    button->_chestCounterText = more_task_views::Label(Handle<platform::GameObject>(button->gameObject()), "Count");
    button->gameObject()->SetActive(true);
    // With no boxes the button hides itself on activation. It still has to listen while hidden,
    // because the box added below must bring it back.
    EXPECT_FALSE(button->gameObject()->activeSelf());  // no boxes

    auto& boxes = trackable->FindBox->Boxes;
    // Counted are the boxes that are placed and have not reached their reward. The first two
    // qualify, the third has reached its reward and the fourth is not placed, which gives 2.
    boxes = {box(game::BoxTrackableStatus::Found, true), box(game::BoxTrackableStatus::StartedTimer, true),
             box(game::BoxTrackableStatus::ReachedReward, true), box(game::BoxTrackableStatus::Found, false)};
    game::ActivitiesEntity* cached = R().activities()->CreateEntity();
    // Adding the component is what tells the button; changing the list above does not do so by
    // itself.
    cached->AddActiveFindBox(boxes[0]);
    EXPECT_TRUE(button->gameObject()->activeSelf());
    EXPECT_EQ(button->_chestCounterText->text(), "2");

    boxes[1]->Status = game::BoxTrackableStatus::ReachedReward;
    // The status is changed before the completed flag is set, because the flag's arrival makes the
    // button count again. Only the first box still qualifies, so 2 becomes 1.
    R().activities()->CreateEntity()->set_isFindBoxCompleted(true);
    EXPECT_EQ(button->_chestCounterText->text(), "1");

    // The tutorial box alone stands for the activity until it is opened.
    trackable->FindBox->IsClaimed = true;
    // Now no box is both placed and short of its reward, so the count used above would give 0, yet
    // the text must read 1.
    boxes[0]->NeedGenerate = false;
    cached->ReplaceActiveFindBox(boxes[0]);
    EXPECT_EQ(button->_chestCounterText->text(), "1");

    auto& added = R().activities()->GetGroup(game::ActivitiesMatcher::ActiveFindBox())->OnEntityAdded;
    auto& completed = R().activities()->GetGroup(game::ActivitiesMatcher::FindBoxCompleted())->OnEntityAdded;
    // Compared as a difference, so that handlers other than the button's do not matter. The button
    // holds two across both groups, and both must be gone after it is destroyed.
    const int before = added.Count() + completed.Count();
    platform::Object::Destroy(button->gameObject());
    runtime.Step();
    EXPECT_EQ(added.Count() + completed.Count(), before - 2);
}

class DailyButton : public ActivityIndicators {
protected:
    Handle<game::DailyTaskHUDButton> MakeButton() {
        auto button = Make<game::DailyTaskHUDButton>("Daily");
        // The label and the window type are set before activation, when the button takes its first
        // look at the day.
        button->_timer = more_task_views::Label(Handle<platform::GameObject>(button->gameObject()), "Time");
        button->windowType = game::WindowType::NotebookWindow;
        button->gameObject()->SetActive(true);
        return button;
    }
    static bool Pulsing(game::DailyTaskHUDButton& button) {
        // A tween of any kind on the button's transform counts as the pulse.
        return platform::Tweens::IsTweening(button.transform());
    }
};

TEST_F(DailyButton, ItsLookFollowsEachDailyEvent) {
    struct Case {
        const char* name;
        bool started, annDone, bobDone, rewardTaken;
        bool shown, pulsing;
    };
    SetDay(false, false, false);
    // The day has not started, so the button hides at once but stays registered for the daily
    // event; that is how the cases below can show it again.
    auto button = MakeButton();
    EXPECT_FALSE(button->gameObject()->activeSelf());
    EXPECT_TRUE(R().activities()->hasDailyTaskEvent());  // set to None by the button
    EXPECT_EQ(R().activities()->dailyTaskEvent()->type, DailyAction::None);
    EXPECT_EQ(DailyListenerCount(), 1);
    // One button goes through all the cases, so their order matters. It is shown while the day is
    // started and the reward not taken, and pulses only if every chore is done as well. "Again one
    // left" has to follow "all done", since it checks that a running pulse is stopped.
    for (const Case& c : std::vector<Case>{{"not started", false, false, false, false, false, false},
                                           {"one done", true, true, false, false, true, false},
                                           {"all done", true, true, true, false, true, true},
                                           {"again one left", true, false, true, false, true, false},
                                           {"all done again", true, true, true, false, true, true},
                                           {"reward taken", true, true, true, true, false, false}}) {
        SCOPED_TRACE(c.name);
        SetDay(c.started, c.annDone, c.bobDone, c.rewardTaken);
        RaiseDailyEvent(DailyAction::TaskCompleted);
        runtime.Step();
        EXPECT_EQ(button->gameObject()->activeSelf(), c.shown);
        // The timer subscription goes with the button's visibility: hiding drops it and showing
        // takes it up again.
        EXPECT_EQ(button->IsSubscribed(), c.shown);
        if (c.shown) {
            EXPECT_EQ(Pulsing(*button), c.pulsing);
            if (!c.pulsing) {
                // Compared exactly: a pulse stopped midway must put the scale back to 1 and not
                // leave the button slightly enlarged.
                EXPECT_EQ(button->transform()->localScale(), platform::Vector3(1, 1, 1));
            }
            EXPECT_EQ(button->_timer->text(),
                      R().playerData()->GetTimer(game::CooldownTypes::DailyTasks)->cooldown()->value->ToString());
        }
    }
}

TEST_F(DailyButton, AButtonMadeOnAFinishedDayPulsesWithoutWaitingForAnEvent) {
    struct Case {
        const char* name;
        bool annDone, bobDone, noChores;
        bool pulsing;
    };
    // A day without chores has none left undone, so a plain "all are done" check would call it
    // finished. The last case requires that an empty list does not pulse.
    for (const Case& c : std::vector<Case>{{"all done", true, true, false, true},
                                           {"one left", true, false, false, false},
                                           {"no chores", false, false, true, false}}) {
        SCOPED_TRACE(c.name);
        SetDay(true, c.annDone, c.bobDone);
        // Comes after SetDay, which always fills in two chores.
        if (c.noChores) trackable->DailyTasks->Tasks.clear();
        auto button = MakeButton();
        runtime.Step();
        EXPECT_TRUE(button->gameObject()->activeSelf());
        EXPECT_EQ(Pulsing(*button), c.pulsing);
        // The pulse survives the button being hidden and shown again.
        button->gameObject()->SetActive(false);
        button->gameObject()->SetActive(true);
        EXPECT_EQ(Pulsing(*button), c.pulsing);
        // Destroyed within the loop, so that the next case starts with no other button listening.
        platform::Object::Destroy(button->gameObject());
        runtime.Step();
    }
}

TEST_F(DailyButton, APulseReachesItsScaleAndReturnsWithoutEnd) {
    SetDay(true, true, true);
    auto button = MakeButton();
    RaiseDailyEvent(DailyAction::TaskCompleted);
    // The pulse grows for 0.7 seconds to 1.05 and shrinks for another 0.7 back to 1, so a full
    // round takes about 1.4 seconds. Only the plane of the screen is scaled; z stays at 1.
    runtime.StepSeconds(0.7);
    EXPECT_NEAR(button->transform()->localScale().x, 1.05f, 0.01f);
    EXPECT_NEAR(button->transform()->localScale().z, 1.0f, 0.001f);
    runtime.StepSeconds(0.7);
    EXPECT_NEAR(button->transform()->localScale().x, 1.0f, 0.01f);
    // Five more seconds cover over three further rounds, so a pulse with a small fixed number of
    // repeats would have stopped by now.
    runtime.StepSeconds(5);
    EXPECT_TRUE(Pulsing(*button));
    // A timer update writes the time left; the subscription was made once.
    game::Cooldown& day = *R().playerData()->GetTimer(game::CooldownTypes::DailyTasks)->cooldown()->value;
    EXPECT_EQ(day.OnTimerUpdate.Count(), 1);
    // The button is already shown and subscribed, so another event must not add a second handler,
    // which would write the time twice on each update.
    RaiseDailyEvent(DailyAction::TaskCompleted);
    EXPECT_EQ(day.OnTimerUpdate.Count(), 1);
}

TEST_F(DailyButton, ATapClaimsTheRewardWhenAllIsDoneElseOpensTheNotebookOnItsFirstTab) {
    // The case with a chore left runs first, before this test has queued any reward, so the check
    // that nothing is queued starts from a clean state.
    for (bool allDone : {false, true}) {
        SCOPED_TRACE(allDone ? "all done" : "one left");
        SetDay(true, true, allDone);
        auto button = MakeButton();
        audio.Clear();
        button->OnClickAction();
        runtime.StepFrames(3);
        // When all is done the tap puts the reward in the queue under this id and does nothing
        // else that can be seen or heard: no window and no sound.
        EXPECT_EQ(game::ActivitiesHelper::IsQueued(game::DailyTaskRewardButton::WaiterId), allDone);
        if (allDone) {
            EXPECT_EQ(TopWindow(), "");
            EXPECT_TRUE(audio.Played().empty());
        } else {
            ASSERT_EQ(TopWindow(), more_task_views::NotebookName);
            Handle<game::BaseWindow> top;
            controller->GetTopWindow(top);
            // Selecting tab 0 from another tab proves the button selected it.
            EXPECT_TRUE(dynamic_cast<game::NotebookWindow*>(top.Get())->GetView(0)->root->activeSelf());
            // The notebook is closed and given frames to go, because the next case expects no
            // window on top.
            controller->HideAllWindows();
            runtime.StepFrames(3);
        }
        platform::Object::Destroy(button->gameObject());
        runtime.Step();
    }
}

TEST_F(DailyButton, ADestroyedButtonLeavesTheDailyEventAndTheTimer) {
    SetDay(true, false, false);
    auto first = MakeButton();
    auto second = MakeButton();
    // Each button registers its own daily listener and its own timer handler, so two buttons give
    // 2 and 2.
    EXPECT_EQ(DailyListenerCount(), 2);
    game::Cooldown& day = *R().playerData()->GetTimer(game::CooldownTypes::DailyTasks)->cooldown()->value;
    EXPECT_EQ(day.OnTimerUpdate.Count(), 2);
    platform::Object::Destroy(first->gameObject());
    runtime.Step();
    EXPECT_EQ(DailyListenerCount(), 1);
    EXPECT_EQ(day.OnTimerUpdate.Count(), 1);
    // Raised after one button is gone, so the event has to pass through the remaining listeners
    // and leave the second button shown, as its day is started and the reward not taken.
    RaiseDailyEvent(DailyAction::TaskCompleted);
    EXPECT_TRUE(second->gameObject()->activeSelf());
}

}  // namespace
}  // namespace activity_indicators
