// The panel life cycle: shows and hides with and without an animation, a later request
// superseding an earlier one still animating, the one-shot hidden event and the hooks' order.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/harness/TestRuntime.h"
#include "platform/scene/GameObject.h"
#include "ui/animations/BaseAnimation.h"
#include "ui/elements/BasePanel.h"

namespace {

using game::Action;
using game::BaseAnimation;
using game::BasePanel;
using game::ElementStatus;

// An animation whose end the test reports by hand.
class HandAnimation : public BaseAnimation {
public:
    std::vector<std::string> calls;
    PostAnimationAction pendingShow, pendingHide;
    void OnStart() override {}
    Result Show(PostAnimationAction action) override {
        calls.push_back("Show");
        pendingShow = std::move(action);
        return std::nullopt;
    }
    Result Hide(PostAnimationAction action) override {
        calls.push_back("Hide");
        pendingHide = std::move(action);
        return std::nullopt;
    }
    Result Play(const std::string& name, PostAnimationAction) override {
        calls.push_back("Play " + name);
        return std::nullopt;
    }
    void EndShow() {
        if (auto a = std::exchange(pendingShow, nullptr)) a();
    }
    void EndHide() {
        if (auto a = std::exchange(pendingHide, nullptr)) a();
    }
};

// Records the hooks it gets, in order.
class RecordingPanel : public BasePanel {
public:
    std::vector<std::string>* log = nullptr;
    void OnShowAction() override { Note("OnShowAction"); }
    void OnHideAction() override { Note("OnHideAction"); }
    void HidingComplete() override {
        Note("HidingComplete");
        BasePanel::HidingComplete();
    }
    void Note(const std::string& s) {
        if (log) log->push_back(s);
    }
};

class PanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        object = platform::GameObject::Create("Panel");
        panel = object->AddComponent<RecordingPanel>();
        panel->log = &log;
        panel->OnShownAction += Action([this] { log.push_back("OnShown"); });
    }
    platform::Handle<HandAnimation> Animate() { return object->AddComponent<HandAnimation>(); }
    Action Note(std::string s) {
        return Action([this, s] { log.push_back(s); });
    }

    platform::harness::TestRuntime rt;
    platform::Handle<platform::GameObject> object;
    platform::Handle<RecordingPanel> panel;
    std::vector<std::string> log;
};

TEST_F(PanelTest, WithoutAnimationShowAndHideCompleteInsideTheCall) {
    object->SetActive(false);
    panel->Show(Note("shown callback"));
    EXPECT_TRUE(object->activeSelf());
    EXPECT_EQ(panel->Status(), ElementStatus::Shown);
    EXPECT_EQ(log, (std::vector<std::string>{"OnShown", "shown callback", "OnShowAction"}));

    log.clear();
    panel->OnHiddenAction += Note("OnHidden");
    panel->Hide(Note("hide callback"));
    EXPECT_EQ(panel->Status(), ElementStatus::Hidden);
    EXPECT_FALSE(object->activeSelf());
    // The hide callback runs before the panel is hidden and before the hidden event.
    EXPECT_EQ(log, (std::vector<std::string>{"hide callback", "HidingComplete", "OnHidden", "OnHideAction"}));
}

TEST_F(PanelTest, RepeatedRequestsAndNullCallbacksDoNothingMore) {
    panel->Hide(Note("hide on hidden"));
    EXPECT_TRUE(log.empty()) << "a hidden panel ignores Hide and never runs its callback";
    panel->Show(nullptr);
    log.clear();
    panel->Show(Note("show on shown"));
    EXPECT_TRUE(log.empty());
    panel->Hide(nullptr);
    EXPECT_EQ(panel->Status(), ElementStatus::Hidden);
    panel->HideInstant(Note("instant on hidden"));
    EXPECT_EQ(log, (std::vector<std::string>{"HidingComplete", "OnHideAction"}));
}

TEST_F(PanelTest, AnimatedShowWaitsForTheMainAnimationAndStartsTheOthers) {
    auto main = Animate();
    auto extraObject = platform::GameObject::Create("Extra");
    auto extra = extraObject->AddComponent<HandAnimation>();
    panel->additionalAnimationElements = {extra, nullptr};

    panel->Show(Note("shown callback"));
    EXPECT_EQ(panel->animationElement, main) << "looked up on the own object";
    EXPECT_EQ(panel->Status(), ElementStatus::Showing);
    EXPECT_TRUE(panel->IsShown());
    EXPECT_EQ(log, (std::vector<std::string>{"OnShowAction"})) << "OnShowAction does not wait for the animation";
    EXPECT_EQ(extra->calls, (std::vector<std::string>{"Show"}));
    EXPECT_FALSE(extra->pendingShow) << "the others get no completion action";

    main->EndShow();
    EXPECT_EQ(panel->Status(), ElementStatus::Shown);
    EXPECT_EQ(log, (std::vector<std::string>{"OnShowAction", "OnShown", "shown callback"}));

    log.clear();
    panel->Hide(Note("hide callback"));
    EXPECT_EQ(panel->Status(), ElementStatus::Hiding);
    EXPECT_TRUE(panel->IsHidden());
    EXPECT_TRUE(object->activeSelf());
    EXPECT_EQ(extra->calls, (std::vector<std::string>{"Show", "Hide"}));
    main->EndHide();
    EXPECT_EQ(panel->Status(), ElementStatus::Hidden);
    EXPECT_FALSE(object->activeSelf());
    EXPECT_EQ(log, (std::vector<std::string>{"OnHideAction", "hide callback", "HidingComplete"}));
}

TEST_F(PanelTest, ALaterRequestSupersedesTheEarlierOnesCompletion) {
    auto main = Animate();
    // Show while hiding: the panel ends shown and the old hide never reports.
    panel->Show(nullptr);
    main->EndShow();
    panel->Hide(Note("old hide callback"));
    auto staleHide = main->pendingHide;
    panel->Show(Note("new show callback"));
    EXPECT_EQ(panel->Status(), ElementStatus::Showing);
    staleHide();
    EXPECT_EQ(panel->Status(), ElementStatus::Showing);
    main->EndShow();
    EXPECT_EQ(panel->Status(), ElementStatus::Shown);
    EXPECT_TRUE(object->activeSelf());
    for (const std::string& s : log) EXPECT_NE(s, "old hide callback");

    // Hide while showing: the pending show's callback and event never come.
    panel->HideInstant(nullptr);
    log.clear();
    panel->Show(Note("cancelled show callback"));
    auto staleShow = main->pendingShow;
    panel->Hide(Note("hide callback"));
    staleShow();
    main->EndHide();
    EXPECT_EQ(panel->Status(), ElementStatus::Hidden);
    EXPECT_EQ(log, (std::vector<std::string>{"OnShowAction", "OnHideAction", "hide callback", "HidingComplete"}));
}

TEST_F(PanelTest, AnAnimationThatNeverEndsLeavesThePanelWaitingUntilTheNextRequest) {
    Animate();
    panel->Show(nullptr);
    rt.StepFrames(10);
    EXPECT_EQ(panel->Status(), ElementStatus::Showing);
    panel->Hide(nullptr);
    EXPECT_EQ(panel->Status(), ElementStatus::Hiding);
    panel->Show(nullptr);
    EXPECT_EQ(panel->Status(), ElementStatus::Showing);
}

TEST_F(PanelTest, HiddenEventSubscriptionsServeOneHide) {
    int heard = 0;
    panel->OnHiddenAction += Action([&] { ++heard; });
    panel->Show(nullptr);
    panel->Hide(nullptr);
    panel->Show(nullptr);
    panel->Hide(nullptr);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(panel->OnHiddenAction.Count(), 0);

    // A handler that subscribes again while the event is raised hears the next hide.
    heard = 0;
    std::function<void()> again = [&] {
        ++heard;
        panel->OnHiddenAction += Action(again);
    };
    panel->OnHiddenAction += Action(again);
    for (int i = 0; i < 3; ++i) {
        panel->Show(nullptr);
        panel->Hide(nullptr);
    }
    EXPECT_EQ(heard, 3);

    // ResetHiddenAction drops them before any hide; the shown event keeps its subscription.
    panel->ResetHiddenAction();
    panel->Show(nullptr);
    panel->Hide(nullptr);
    EXPECT_EQ(heard, 3);
    log.clear();
    panel->Show(nullptr);
    EXPECT_EQ(log.front(), "OnShown");
}

TEST_F(PanelTest, DisableAfterHideFalseKeepsTheObjectActive) {
    panel->disableAfterHide = false;
    panel->Show(nullptr);
    panel->Hide(nullptr);
    EXPECT_EQ(panel->Status(), ElementStatus::Hidden);
    EXPECT_TRUE(object->activeSelf());
}

TEST_F(PanelTest, HideInstantSkipsTheAnimationAndTheHidingState) {
    auto main = Animate();
    panel->Show(nullptr);
    main->EndShow();
    main->calls.clear();
    log.clear();
    int hidden = 0;
    panel->OnHiddenAction += Action([&] { ++hidden; });
    panel->HideInstant(Note("callback"));
    EXPECT_EQ(panel->Status(), ElementStatus::Hidden);
    EXPECT_TRUE(main->calls.empty());
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(object->activeSelf());
    EXPECT_EQ(log, (std::vector<std::string>{"callback", "HidingComplete", "OnHideAction"}));
}

TEST_F(PanelTest, PlayPassesTheTriggerOnlyToASetAnimation) {
    auto main = Animate();
    panel->Play("Bounce");
    EXPECT_TRUE(main->calls.empty()) << "Play does not look the animation up";
    EXPECT_TRUE(panel->HasAnimation());
    panel->Play("Bounce");
    EXPECT_EQ(main->calls, (std::vector<std::string>{"Play Bounce"}));
}

TEST_F(PanelTest, ResetTakesTheOwnAnimationAndTheObjectsNameAsId) {
    auto main = Animate();
    panel->Reset();
    EXPECT_EQ(panel->animationElement, main);
    EXPECT_EQ(panel->ID, "Panel");
    panel->ID = "Kept";
    panel->Reset();
    EXPECT_EQ(panel->ID, "Kept");
}

}  // namespace
