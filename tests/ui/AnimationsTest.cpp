// The show and hide animations: the state machine waiting for its "Shown" and "Hidden" states,
// timelines, the dark panel's slide and fade, the shadow's colour, and what each does at its end.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/harness/TestRuntime.h"
#include "platform/log/Log.h"
#include "platform/render/Animator.h"
#include "platform/render/Director.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"
#include "ui/animations/DarkPanelAnimation.h"
#include "ui/animations/PlayableAnimation.h"
#include "ui/animations/ShadowAnimation.h"
#include "ui/animations/StateMachineAnimation.h"
#include "ui/elements/BasePanel.h"

namespace {

using game::AnimatorStateTrigger;
using game::BaseAnimation;
using platform::AnimatorConditionMode;
using platform::AnimatorControllerParameterType;
using platform::Color;
using platform::LogType;

using Post = BaseAnimation::PostAnimationAction;

// Checks how each kind of show and hide animation ends: when its completion action runs, what its
// returned stream says, and what state the object is left in. The derived fixtures each build one
// animation on a fresh object, call Reset by hand to pick up the neighbouring components, and set
// short durations. Tests then advance the shared runtime past or just short of those durations and
// compare counters. Some add a panel on the same object to see its status follow the animation.
class AnimationTest : public ::testing::Test {
protected:
    // The action holds a reference to the counter, so the counter has to live as long as the
    // action can still run.
    Post Count(int& n) {
        return Post([&n] { ++n; });
    }
    platform::harness::TestRuntime rt;
};

// Hidden -(Show)-> Showing -(0.5 s)-> Shown -(Hide)-> Hiding -(0.5 s)-> Hidden, with triggers
// reporting the entries into the end states where asked.
platform::Ref<platform::AnimatorController> PanelController(bool shownTrigger = true, bool hiddenTrigger = true) {
    auto c = std::make_shared<platform::AnimatorController>();
    c->AddParameter("Show", AnimatorControllerParameterType::Trigger);
    c->AddParameter("Hide", AnimatorControllerParameterType::Trigger);
    // No transition reads this trigger or "Bounce", so setting either leaves the state unchanged.
    c->AddParameter("First_launch", AnimatorControllerParameterType::Trigger);
    c->AddParameter("Bounce", AnimatorControllerParameterType::Trigger);
    auto& hidden = c->AddState("Hidden", 1.0f, true);
    // The behaviour is what reports the entry. Without it the animator still reaches the state,
    // but nothing is told.
    if (hiddenTrigger) hidden.behaviours.push_back(AnimatorStateTrigger::For("Hidden"));
    c->AddState("Showing", 0.5f);
    auto& shown = c->AddState("Shown", 1.0f, true);
    if (shownTrigger) shown.behaviours.push_back(AnimatorStateTrigger::For("Shown"));
    c->AddState("Hiding", 0.5f);
    c->AddTransition("Hidden", "Showing").conditions.push_back({AnimatorConditionMode::If, "Show", 0.0f});
    // Leaves by itself when the 0.5 s state ends, with no trigger, so a full show takes about 0.5
    // s and the tests' 1.0 s steps cover it.
    c->AddTransition("Showing", "Shown").hasExitTime = true;
    c->AddTransition("Shown", "Hiding").conditions.push_back({AnimatorConditionMode::If, "Hide", 0.0f});
    c->AddTransition("Hiding", "Hidden").hasExitTime = true;
    return c;
}

class StateMachineTest : public AnimationTest {
protected:
    void Make(bool shownTrigger = true, bool hiddenTrigger = true) {
        object = platform::GameObject::Create("Window");
        animator = object->AddComponent<platform::Animator>();
        animator->set_runtimeAnimatorController(PanelController(shownTrigger, hiddenTrigger));
        animation = object->AddComponent<game::StateMachineAnimation>();
        // Has to follow the animator's AddComponent, since Reset looks for the animator on the
        // same object.
        animation->Reset();
        // One frame lets the animator enter its starting state before a test sets triggers.
        rt.Step();
    }
    platform::Handle<platform::GameObject> object;
    platform::Handle<platform::Animator> animator;
    platform::Handle<game::StateMachineAnimation> animation;
};

TEST_F(StateMachineTest, ShowAndHideReportTheEntryIntoTheirEndStates) {
    Make();
    EXPECT_EQ(animation->_animator, animator) << "reset takes the own animator";
    int shown = 0, hidden = 0;
    auto stream = animation->Show(Count(shown));
    // A stream means the end is still to come. When the state is already reached, Show returns
    // none.
    ASSERT_TRUE(stream.has_value());
    EXPECT_EQ(shown, 0);
    rt.StepSeconds(1.0);
    EXPECT_EQ(animator->CurrentStateName(), "Shown");
    EXPECT_EQ(shown, 1);

    EXPECT_TRUE(animation->Hide(Count(hidden)).has_value());
    rt.StepSeconds(1.0);
    EXPECT_EQ(animator->CurrentStateName(), "Hidden");
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(shown, 1) << "the hide ended the show's report";
}

TEST_F(StateMachineTest, ShowInTheShownStateReportsAtOnceAndStillSetsTheTrigger) {
    Make();
    animation->Show(nullptr);
    rt.StepSeconds(1.0);
    ASSERT_EQ(animator->CurrentStateName(), "Shown");
    int shown = 0;
    // The action runs inside the call: no frame passes before the counter is checked.
    EXPECT_FALSE(animation->Show(Count(shown)).has_value());
    EXPECT_EQ(shown, 1);
    // The pending "Show" trigger is consumed by nothing in "Shown"; a hide resets it first.
    int hidden = 0;
    animation->Hide(Count(hidden));
    rt.StepSeconds(1.0);
    // Also shows that the trigger was reset. A "Show" still set on reaching "Hidden" would start
    // the panel showing again.
    EXPECT_EQ(animator->CurrentStateName(), "Hidden");
    EXPECT_EQ(hidden, 1);
}

TEST_F(StateMachineTest, OnlyTheLatestRequestReports) {
    Make();
    int first = 0, second = 0;
    animation->Show(Count(first));
    // Made before any frame runs. The first action is dropped, not queued behind the second or run
    // early.
    animation->Show(Count(second));
    rt.StepSeconds(1.0);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(StateMachineTest, WithoutTheEndStatesBehaviourThePanelWaitsForALaterRequest) {
    Make(/*shownTrigger=*/false);
    auto panel = object->AddComponent<game::BasePanel>();
    panel->Show(nullptr);
    rt.StepSeconds(2.0);
    EXPECT_EQ(animator->CurrentStateName(), "Shown");
    // The animator has arrived, but the panel learns of it only through the missing report, so its
    // status stays at Showing.
    EXPECT_EQ(panel->Status(), game::ElementStatus::Showing);
    // A hide is accepted in the middle of a show. "Hidden" still has its behaviour here, so this
    // request completes and frees the panel from the stuck status.
    panel->Hide(nullptr);
    rt.StepSeconds(2.0);
    EXPECT_EQ(panel->Status(), game::ElementStatus::Hidden);
    EXPECT_FALSE(object->activeSelf());
}

TEST_F(StateMachineTest, HideOnAnInactiveAnimatorSetsNoTrigger) {
    Make();
    // Without this, disabling the object would put the animator back in its starting state, and
    // ending in "Shown" could not prove that the hide set no trigger.
    animator->keepAnimatorStateOnDisable = true;
    animation->Show(nullptr);
    rt.StepSeconds(1.0);
    int hidden = 0;
    object->SetActive(false);
    animation->Hide(Count(hidden));
    object->SetActive(true);
    rt.StepSeconds(1.0);
    EXPECT_EQ(animator->CurrentStateName(), "Shown");
    // The action is dropped altogether: it runs neither during the call nor after the object is
    // active again.
    EXPECT_EQ(hidden, 0);
}

TEST_F(StateMachineTest, AMetaSceneLoadMarksTheNextEnablingAsAFirstLaunch) {
    // The scenes are empty because only their names matter: loading "Mansion" sets the mark and
    // loading "Merge" does not.
    platform::SceneManager::RegisterScene("Mansion", [] {});
    platform::SceneManager::RegisterScene("Merge", [] {});
    Make();
    // Keeps the object through the scene loads, which would otherwise destroy it along with its
    // scene.
    platform::Object::DontDestroyOnLoad(object);
    struct Case {
        const char* scene;
        bool firstLaunch;
    } cases[] = {{"Merge", false}, {"Mansion", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        platform::SceneManager::LoadScene(c.scene);
        rt.Step();
        EXPECT_EQ(animation->firstLaunch(), c.firstLaunch);
        // The object is already active, so it must go off and on again to count as an enabling.
        object->SetActive(false);
        object->SetActive(true);
        EXPECT_FALSE(animation->firstLaunch()) << "an enabling uses the mark up";
    }
}

class PlayableTest : public AnimationTest {
protected:
    void SetUp() override {
        object = platform::GameObject::Create("Loading view");
        director = object->AddComponent<platform::PlayableDirector>();
        animation = object->AddComponent<game::PlayableAnimation>();
        animation->Reset();
        // The two lengths set the waits below: 0.5 s to show and 0.25 s to hide.
        animation->ShowPlayable = platform::PlayableAsset::Make("show", 0.5);
        animation->HidePlayable = platform::PlayableAsset::Make("hide", 0.25);
    }
    platform::Handle<platform::GameObject> object;
    platform::Handle<platform::PlayableDirector> director;
    platform::Handle<game::PlayableAnimation> animation;
};

TEST_F(PlayableTest, ActionRunsWhenTheTimelineEnds) {
    int shown = 0, heard = 0;
    auto stream = animation->Show(Count(shown));
    ASSERT_TRUE(stream.has_value());
    // The third callback is completion, so a subscriber hears the end as well as the action passed
    // to Show.
    stream->Subscribe(nullptr, nullptr, [&] { ++heard; });
    EXPECT_EQ(director->playableAsset, animation->ShowPlayable);
    EXPECT_EQ(director->state(), platform::PlayState::Playing);
    rt.StepSeconds(0.25);
    EXPECT_EQ(shown, 0);
    // Brings the total to 0.75 s, past the 0.5 s timeline, while the first wait stopped halfway.
    rt.StepSeconds(0.5);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(heard, 1);

    // A stopped player also ends the stream.
    int hidden = 0;
    animation->Hide(Count(hidden));
    // Stopped before any time passes. Only two frames follow, so the action must come from the
    // stop and not from the timeline reaching 0.25 s.
    director->Stop();
    rt.Step();
    rt.Step();
    EXPECT_EQ(hidden, 1);
}

TEST_F(PlayableTest, APanelWaitsForItsTimelines) {
    auto panel = object->AddComponent<game::BasePanel>();
    int shown = 0, hidden = 0;
    panel->OnShownAction += game::Action([&] { ++shown; });
    panel->OnHiddenAction += game::Action([&] { ++hidden; });
    panel->Show(nullptr);
    rt.StepSeconds(0.25);
    // At 0.25 s of the 0.5 s timeline the panel must still wait, so its status follows the player
    // and not the call.
    EXPECT_EQ(panel->Status(), game::ElementStatus::Showing);
    rt.StepSeconds(0.5);
    EXPECT_EQ(panel->Status(), game::ElementStatus::Shown);
    panel->Hide(nullptr);
    rt.StepSeconds(0.5);
    EXPECT_EQ(panel->Status(), game::ElementStatus::Hidden);
    EXPECT_FALSE(object->activeSelf());
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(hidden, 1);
}

TEST_F(PlayableTest, AMissingPlayerOrAssetWarnsAndEndsAtOnce) {
    // The order of the rows matters: a dropped director is not put back. In the second row both
    // player and asset are missing, and the warning about the player is expected.
    struct Case {
        bool dropDirector;
        const char* warning;
    } cases[] = {{false, "PlayableAsset is null"}, {true, "Playable is null"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.warning);
        animation->ShowPlayable = nullptr;
        if (c.dropDirector) animation->Director = nullptr;
        int shown = 0;
        animation->Show(Count(shown));
        // The action still runs, inside the call, so a caller waiting for the show is not left
        // hanging.
        EXPECT_EQ(shown, 1);
        EXPECT_TRUE(rt.log().Contains(LogType::Warning, c.warning));
    }
}

TEST_F(AnimationTest, PlayOnlyWarnsOnTheTweenAndTimelineKinds) {
    auto object = platform::GameObject::Create("Animations");
    // Raw base pointers are enough here, because the object owns the components and lives through
    // the loop.
    BaseAnimation* kinds[] = {object->AddComponent<game::PlayableAnimation>().Get(),
                              object->AddComponent<game::DarkPanelAnimation>().Get(),
                              object->AddComponent<game::ShadowAnimation>().Get()};
    const char* warnings[] = {"PlayableAnimation has not implemented method Play",
                              "DarkPanelAnimation has not implemented method Play",
                              "ShadowAnimation has not implemented method Play"};
    for (int i = 0; i < 3; ++i) {
        int ran = 0;
        auto stream = kinds[i]->Play("Bounce", Count(ran));
        ASSERT_TRUE(stream.has_value());
        bool completed = false;
        stream->Subscribe(nullptr, nullptr, [&] { completed = true; });
        // The stream has already ended, so a late subscriber is told at once, without a frame. The
        // action passed to Play does not run.
        EXPECT_TRUE(completed) << warnings[i];
        EXPECT_EQ(ran, 0);
        EXPECT_TRUE(rt.log().Contains(LogType::Warning, warnings[i])) << warnings[i];
    }
}

class DarkPanelTest : public AnimationTest {
protected:
    void SetUp() override {
        // A rect transform is needed because the animation slides the panel by its anchored
        // position.
        object = platform::GameObject::Create("Dark panel", platform::TransformKind::Rect);
        image = object->AddComponent<platform::Image>();
        dark = object->AddComponent<game::DarkPanelAnimation>();
        dark->Reset();
        dark->activePosition = {0, 0};
        dark->noActivePosition = {0, -100};
        dark->activeColor = Color(0, 0, 0, 0.5f);
        dark->noActiveColor = Color(0, 0, 0, 0);
        dark->timeToShow = 0.5f;
        dark->timeToHide = 0.5f;
        // The delay adds to the fade: a show ends after 0.1 + 0.5 = 0.6 s, a hide after 0.5 s.
        dark->DelayToShow = 0.1f;
        dark->DelayToHide = 0.0f;
    }
    platform::Handle<platform::GameObject> object;
    platform::Handle<platform::Image> image;
    platform::Handle<game::DarkPanelAnimation> dark;
};

TEST_F(DarkPanelTest, ShowSlidesInAndHideDeactivatesAfterTheFade) {
    ASSERT_TRUE(dark->rectTransform);
    object->SetActive(false);
    int shown = 0, hidden = 0;
    // No stream here does not mean the show is over, unlike with the state machine. The end is
    // reported through the action alone.
    EXPECT_FALSE(dark->Show(Count(shown)).has_value());
    EXPECT_TRUE(object->activeSelf());
    // The checks fall on both sides of the 0.6 s end: 0.4 s is too early and 0.8 s is past it.
    rt.StepSeconds(0.4);
    EXPECT_EQ(shown, 0);
    rt.StepSeconds(0.4);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(image->color, dark->activeColor);
    EXPECT_EQ(dark->rectTransform->anchoredPosition, dark->activePosition);

    dark->Hide(Count(hidden));
    rt.StepSeconds(0.25);
    EXPECT_TRUE(object->activeSelf()) << "deactivated only when the fade ends";
    rt.StepSeconds(0.5);
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(object->activeSelf());
    EXPECT_EQ(dark->rectTransform->anchoredPosition, dark->noActivePosition);
}

TEST_F(DarkPanelTest, ShowDuringAHideStopsItsCompletion) {
    dark->Show(nullptr);
    rt.StepSeconds(1.0);
    int hidden = 0, shown = 0;
    dark->Hide(Count(hidden));
    // Stops the hide 0.2 s into its 0.5 s. The second that follows is longer than the rest of it,
    // so a hide still running would have counted and deactivated the object.
    rt.StepSeconds(0.2);
    dark->Show(Count(shown));
    rt.StepSeconds(1.0);
    EXPECT_EQ(hidden, 0);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(object->activeSelf());
    EXPECT_EQ(image->color, dark->activeColor);
}

class ShadowTest : public AnimationTest {
protected:
    void SetUp() override {
        object = platform::GameObject::Create("Shadow");
        image = object->AddComponent<platform::Image>();
        shadow = object->AddComponent<game::ShadowAnimation>();
        shadow->Reset();
        shadow->_activeColor = Color(0, 0, 0, 0.7f);
        shadow->_noActiveColor = Color(0, 0, 0, 0);
        shadow->_timeToShow = 0.3f;
        shadow->_timeToHide = 0.3f;
    }
    // One full cycle. Each 0.5 s wait outlasts the 0.3 s fade, so the object ends up inactive.
    void ShowAndHide() {
        shadow->Show(nullptr);
        rt.StepSeconds(0.5);
        shadow->Hide(nullptr);
        rt.StepSeconds(0.5);
    }
    platform::Handle<platform::GameObject> object;
    platform::Handle<platform::Image> image;
    platform::Handle<game::ShadowAnimation> shadow;
};

TEST_F(ShadowTest, ASetColourServesOneShowThenTheActiveColourReturns) {
    const Color override(0.2f, 0.1f, 0.3f, 0.9f);
    shadow->SetActiveColor(override);
    int shown = 0, hidden = 0;
    shadow->Show(Count(shown));
    rt.StepSeconds(0.5);
    EXPECT_EQ(shown, 1);
    // The set colour replaces the active one for this show, including its alpha of 0.9 instead of
    // 0.7.
    EXPECT_EQ(image->color, override);
    shadow->Hide(Count(hidden));
    rt.StepSeconds(0.5);
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(object->activeSelf());
    // The hide drops the set colour, so the next show needs no call to return to the active one.
    EXPECT_EQ(shadow->currentColor(), shadow->_activeColor);
    shadow->Show(nullptr);
    rt.StepSeconds(0.5);
    EXPECT_EQ(image->color, shadow->_activeColor);
}

TEST_F(ShadowTest, TheFirstShowFadesToTheActiveColour) {
    shadow->Show(nullptr);
    rt.StepSeconds(0.5);
    // The colours are assigned after the component is added and reset, so the first show must use
    // the active colour as it is now, not a value taken earlier.
    EXPECT_EQ(image->color, shadow->_activeColor);
}

TEST_F(ShadowTest, HideOnAnInactiveShadowOnlyResetsTheColour) {
    // Leaves the shadow inactive, which is the state this test needs before it calls Hide again.
    ShowAndHide();
    shadow->SetActiveColor(Color(1, 0, 0, 1));
    int hidden = 0;
    shadow->Hide(Count(hidden));
    rt.StepSeconds(0.5);
    // With nothing on screen to fade, the action is dropped. The set colour is still discarded, so
    // it cannot leak into a later show.
    EXPECT_EQ(hidden, 0);
    EXPECT_EQ(shadow->currentColor(), shadow->_activeColor);
}

}  // namespace
