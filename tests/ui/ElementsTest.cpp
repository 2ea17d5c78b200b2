// The panel life cycle: shows and hides with and without an animation, a later request
// superseding an earlier one still animating, the one-shot hidden event and the hooks' order.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "core/localization/LocalizationHelper.h"
#include "platform/content/Content.h"
#include "platform/harness/TestRuntime.h"
#include "platform/log/Log.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"
#include "ui/animations/BaseAnimation.h"
#include "ui/elements/BasePanel.h"
#include "ui/elements/BaseView.h"
#include "ui/elements/GlobalUI.h"
#include "ui/elements/IconNotifier.h"

namespace {

using game::Action;
using game::BaseAnimation;
using game::BasePanel;
using game::ElementStatus;

// An animation whose end the test reports by hand.
class HandAnimation : public BaseAnimation {
public:
    // Requests in the order they arrived. A Play entry carries its trigger, so Play("Bounce") is
    // stored as "Play Bounce".
    std::vector<std::string> calls;
    // Each kind of request has its own slot, so a hide asked for during a show leaves the show's
    // completion in place. The superseding tests rely on this to fire an outdated completion after
    // a newer request.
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
    // The completion action is dropped here, so a test cannot end a Play by hand.
    Result Play(const std::string& name, PostAnimationAction) override {
        calls.push_back("Play " + name);
        return std::nullopt;
    }
    void EndShow() {
        // The slot is emptied before the action runs. An action that asks for another show can
        // then store its new completion without losing it, and a second EndShow in a row does
        // nothing.
        if (auto a = std::exchange(pendingShow, nullptr)) a();
    }
    void EndHide() {
        if (auto a = std::exchange(pendingHide, nullptr)) a();
    }
};

// Records the hooks it gets, in order.
class RecordingPanel : public BasePanel {
public:
    // Points at a vector owned by the test. While it is null the hooks go unrecorded, which lets a
    // test show a panel first and start recording later.
    std::vector<std::string>* log = nullptr;
    void OnShowAction() override { Note("OnShowAction"); }
    void OnHideAction() override { Note("OnHideAction"); }
    // The entry is written before the base class runs, so whatever the base does to finish the
    // hide, such as raising the hidden event, is logged after it.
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
    // The panel starts out never shown, which counts as hidden. The OnShown subscription made here
    // lasts for the whole test, while hidden subscriptions are left to the tests because they are
    // used up by a hide.
    void SetUp() override {
        object = platform::GameObject::Create("Panel");
        panel = object->AddComponent<RecordingPanel>();
        panel->log = &log;
        panel->OnShownAction += Action([this] { log.push_back("OnShown"); });
    }
    // Adds the animation to the panel's own object without telling the panel. The panel finds it
    // when it needs it, so a test that does not call this gets the path without an animation.
    platform::Handle<HandAnimation> Animate() { return object->AddComponent<HandAnimation>(); }
    // The text is captured by value, so the action can still log it long after this call has
    // returned. The log itself is reached through the fixture.
    Action Note(std::string s) {
        return Action([this, s] { log.push_back(s); });
    }

    // Declared first, so the runtime exists before the handles below and is destroyed after them.
    platform::harness::TestRuntime rt;
    platform::Handle<platform::GameObject> object;
    platform::Handle<RecordingPanel> panel;
    std::vector<std::string> log;
};

TEST_F(PanelTest, WithoutAnimationShowAndHideCompleteInsideTheCall) {
    // Starting from an inactive object proves that Show switches the object on by itself.
    object->SetActive(false);
    panel->Show(Note("shown callback"));
    EXPECT_TRUE(object->activeSelf());
    EXPECT_EQ(panel->Status(), ElementStatus::Shown);
    // Without an animation the show completes before the hook is reached, so OnShowAction comes
    // last. With an animation still running the same hook comes first, as the animated test
    // expects.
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
    // The panel has not been shown yet, so this request finds it already hidden.
    panel->Hide(Note("hide on hidden"));
    EXPECT_TRUE(log.empty()) << "a hidden panel ignores Hide and never runs its callback";
    panel->Show(nullptr);
    log.clear();
    panel->Show(Note("show on shown"));
    EXPECT_TRUE(log.empty());
    panel->Hide(nullptr);
    EXPECT_EQ(panel->Status(), ElementStatus::Hidden);
    panel->HideInstant(Note("instant on hidden"));
    // Both entries come from Hide(nullptr). HideInstant adds nothing, not even its callback,
    // because the panel is hidden by then. OnHidden is missing because this test never subscribes
    // to that event.
    EXPECT_EQ(log, (std::vector<std::string>{"HidingComplete", "OnHideAction"}));
}

TEST_F(PanelTest, AnimatedShowWaitsForTheMainAnimationAndStartsTheOthers) {
    auto main = Animate();
    auto extraObject = platform::GameObject::Create("Extra");
    auto extra = extraObject->AddComponent<HandAnimation>();
    // The null entry checks that the panel skips empty slots in the list when it starts and hides
    // the additional animations.
    panel->additionalAnimationElements = {extra, nullptr};

    panel->Show(Note("shown callback"));
    EXPECT_EQ(panel->animationElement, main) << "looked up on the own object";
    EXPECT_EQ(panel->Status(), ElementStatus::Showing);
    // IsShown is already true while the status is Showing, and IsHidden below is true while it is
    // Hiding. Both tell which way the panel is heading, so code that needs a finished transition
    // must look at Status.
    EXPECT_TRUE(panel->IsShown());
    EXPECT_EQ(log, (std::vector<std::string>{"OnShowAction"})) << "OnShowAction does not wait for the animation";
    EXPECT_EQ(extra->calls, (std::vector<std::string>{"Show"}));
    EXPECT_FALSE(extra->pendingShow) << "the others get no completion action";

    // Ending the main animation is enough to complete the show. The extra one was started but is
    // never ended in this test, and the panel does not wait for it.
    main->EndShow();
    EXPECT_EQ(panel->Status(), ElementStatus::Shown);
    EXPECT_EQ(log, (std::vector<std::string>{"OnShowAction", "OnShown", "shown callback"}));

    log.clear();
    panel->Hide(Note("hide callback"));
    EXPECT_EQ(panel->Status(), ElementStatus::Hiding);
    EXPECT_TRUE(panel->IsHidden());
    // The object stays active until the hide animation ends, since an inactive object could not
    // show it.
    EXPECT_TRUE(object->activeSelf());
    EXPECT_EQ(extra->calls, (std::vector<std::string>{"Show", "Hide"}));
    main->EndHide();
    EXPECT_EQ(panel->Status(), ElementStatus::Hidden);
    EXPECT_FALSE(object->activeSelf());
    // The hook runs during the Hide call. The callback and HidingComplete wait for EndHide, with
    // the callback still ahead of the completion as in a hide without an animation.
    EXPECT_EQ(log, (std::vector<std::string>{"OnHideAction", "hide callback", "HidingComplete"}));
}

TEST_F(PanelTest, ALaterRequestSupersedesTheEarlierOnesCompletion) {
    auto main = Animate();
    // Show while hiding: the panel ends shown and the old hide never reports.
    panel->Show(nullptr);
    main->EndShow();
    panel->Hide(Note("old hide callback"));
    // A copy of the old completion, so it can be fired after the new Show whatever happens to the
    // animation's own slot.
    auto staleHide = main->pendingHide;
    panel->Show(Note("new show callback"));
    EXPECT_EQ(panel->Status(), ElementStatus::Showing);
    // The outdated hide ends while the panel is showing again. If it were honoured, the panel
    // would turn Hidden, switch its object off and run the old callback.
    staleHide();
    EXPECT_EQ(panel->Status(), ElementStatus::Showing);
    main->EndShow();
    EXPECT_EQ(panel->Status(), ElementStatus::Shown);
    EXPECT_TRUE(object->activeSelf());
    // The log also holds entries from the shows and the hide hook, so this checks just for the one
    // entry that must be absent.
    for (const std::string& s : log) EXPECT_NE(s, "old hide callback");

    // Hide while showing: the pending show's callback and event never come.
    panel->HideInstant(nullptr);
    log.clear();
    panel->Show(Note("cancelled show callback"));
    auto staleShow = main->pendingShow;
    panel->Hide(Note("hide callback"));
    // Here the show's completion arrives while the panel is Hiding. It must neither turn the panel
    // Shown nor log "OnShown", and the exact list below would reveal both.
    staleShow();
    main->EndHide();
    EXPECT_EQ(panel->Status(), ElementStatus::Hidden);
    EXPECT_EQ(log, (std::vector<std::string>{"OnShowAction", "OnHideAction", "hide callback", "HidingComplete"}));
}

TEST_F(PanelTest, AnAnimationThatNeverEndsLeavesThePanelWaitingUntilTheNextRequest) {
    Animate();
    panel->Show(nullptr);
    // Ten frames without a completion leave the status at Showing. The waiting state does not
    // block the panel either: a Hide and then another Show are accepted from the middle of a
    // transition.
    rt.StepFrames(10);
    EXPECT_EQ(panel->Status(), ElementStatus::Showing);
    panel->Hide(nullptr);
    EXPECT_EQ(panel->Status(), ElementStatus::Hiding);
    panel->Show(nullptr);
    EXPECT_EQ(panel->Status(), ElementStatus::Showing);
}

TEST_F(PanelTest, AnAnimationEndingAfterThePanelIsDestroyedDoesNothing) {
    auto main = Animate();
    panel->Show(Note("shown callback"));
    auto pending = main->pendingShow;
    platform::Object::Destroy(object);
    // Destroy is followed by a step so that the object is really gone. The assertion on the handle
    // makes sure the completion below runs without a panel.
    rt.Step();
    ASSERT_FALSE(panel);
    // The completion outlives the panel because the test holds a copy, so it has to notice that
    // the panel is gone before touching it. The single log entry dates from the Show call.
    pending();
    EXPECT_EQ(log, (std::vector<std::string>{"OnShowAction"}));
}

TEST_F(PanelTest, HiddenEventSubscriptionsServeOneHide) {
    int heard = 0;
    panel->OnHiddenAction += Action([&] { ++heard; });
    panel->Show(nullptr);
    panel->Hide(nullptr);
    panel->Show(nullptr);
    panel->Hide(nullptr);
    EXPECT_EQ(heard, 1);
    // The count shows that the subscription was removed by the first hide, not just skipped by the
    // second.
    EXPECT_EQ(panel->OnHiddenAction.Count(), 0);

    // A handler that subscribes again while the event is raised hears the next hide.
    heard = 0;
    // The handler names itself to subscribe again, which needs a variable it can capture by
    // reference. That variable and the counter must outlive the hides, so they live in the test
    // body.
    std::function<void()> again = [&] {
        ++heard;
        panel->OnHiddenAction += Action(again);
    };
    panel->OnHiddenAction += Action(again);
    for (int i = 0; i < 3; ++i) {
        panel->Show(nullptr);
        panel->Hide(nullptr);
    }
    // Three hides give three calls. If old subscriptions stayed, their number would double each
    // time and the count would be 1 + 2 + 4 = 7. If the list were cleared after the handlers had
    // run, the new subscription would be lost and the count would stop at 1.
    EXPECT_EQ(heard, 3);

    // ResetHiddenAction drops them before any hide; the shown event keeps its subscription.
    panel->ResetHiddenAction();
    panel->Show(nullptr);
    panel->Hide(nullptr);
    EXPECT_EQ(heard, 3);
    log.clear();
    panel->Show(nullptr);
    // The subscription from SetUp has served several shows and survived the reset, so it still
    // logs first.
    EXPECT_EQ(log.front(), "OnShown");
}

// With the flag off the hide completes as usual and reports Hidden, so the status and the object's
// active state can differ.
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
    // Forgets the earlier Show, so an empty list below proves that HideInstant never reached the
    // animation.
    main->calls.clear();
    log.clear();
    int hidden = 0;
    panel->OnHiddenAction += Action([&] { ++hidden; });
    panel->HideInstant(Note("callback"));
    EXPECT_EQ(panel->Status(), ElementStatus::Hidden);
    EXPECT_TRUE(main->calls.empty());
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(object->activeSelf());
    // The callback, the completion and the hook come in the same order as in a hide without an
    // animation. The hidden event is counted separately, so it is not in this list.
    EXPECT_EQ(log, (std::vector<std::string>{"callback", "HidingComplete", "OnHideAction"}));
}

TEST_F(PanelTest, PlayPassesTheTriggerOnlyToASetAnimation) {
    auto main = Animate();
    panel->Play("Bounce");
    EXPECT_TRUE(main->calls.empty()) << "Play does not look the animation up";
    // HasAnimation looks the animation up and stores it on the panel, a side effect that lets the
    // next Play reach it. Before this call the trigger was simply dropped.
    EXPECT_TRUE(panel->HasAnimation());
    panel->Play("Bounce");
    EXPECT_EQ(main->calls, (std::vector<std::string>{"Play Bounce"}));
}

TEST_F(PanelTest, ResetTakesTheOwnAnimationAndTheObjectsNameAsId) {
    auto main = Animate();
    panel->Reset();
    EXPECT_EQ(panel->animationElement, main);
    EXPECT_EQ(panel->ID, "Panel");
    // Reset takes the object's name for an empty ID and leaves an existing one alone, so resetting
    // again does not overwrite an ID set by hand.
    panel->ID = "Kept";
    panel->Reset();
    EXPECT_EQ(panel->ID, "Kept");
}

class SmallElementsTest : public ::testing::Test {
protected:
    // Registers a sprite under its key so that a view can load it by name. The test keeps the
    // returned reference to compare with what the view ends up showing.
    platform::Ref<platform::Sprite> Sprite(const std::string& key) {
        auto sprite = platform::MakeRef<platform::Sprite>();
        sprite->name = key;
        platform::Content::RegisterAsset<platform::Sprite>(key, sprite);
        return sprite;
    }
    template <class T>
    platform::Handle<T> Child(platform::Handle<platform::GameObject> parent, const char* name) {
        auto child = platform::GameObject::Create(name);
        child->transform()->SetParent(parent->transform());
        return child->AddComponent<T>();
    }
    platform::harness::TestRuntime rt;
};

TEST_F(SmallElementsTest, ViewSetsItsTitleAtOnceAndItsSpriteWhenLoaded) {
    game::LocalizationHelper::DefaultTermTable().Set("gui/title", "Kitchen");
    auto root = platform::GameObject::Create("View");
    auto view = root->AddComponent<game::BaseView>();
    view->imageComponent = Child<platform::Image>(root, "Image");
    view->titleComponent = Child<platform::TextLabel>(root, "Title");
    auto first = Sprite("decor/first"), second = Sprite("decor/second");
    view->imageComponent->sprite = first;

    // The last argument decides how the title is read: true looks "gui/title" up in the term table
    // and gives "Kitchen", false below uses "plain" as it is.
    view->SetData("", "gui/title", true);
    EXPECT_EQ(view->titleComponent->text(), "Kitchen");
    rt.StepFrames(3);
    EXPECT_EQ(view->imageComponent->sprite, first) << "an empty name changes only the title";

    view->SetData("decor/second", "plain", false);
    EXPECT_EQ(view->titleComponent->text(), "plain");
    EXPECT_EQ(view->imageComponent->sprite, first) << "the sprite comes later";
    rt.StepFrames(3);
    EXPECT_EQ(view->imageComponent->sprite, second);

    // Only the latest request lands, and a sprite set directly is not overwritten by a late load.
    view->SetData("decor/first", "a", false);
    // This key is not registered. The request still replaces the one for "decor/first", so neither
    // changes the image. Had the earlier load landed, the image would show the first sprite.
    view->SetData("decor/missing", "b", false);
    rt.StepFrames(3);
    EXPECT_EQ(view->imageComponent->sprite, second) << "a failed load keeps the sprite";
    view->SetData("decor/first", "c", false);
    // A sprite passed directly takes over from the load of "decor/first" requested just before.
    // The frames that follow give that load time to arrive, and it must be ignored.
    view->SetData(second, "d", false);
    rt.StepFrames(3);
    EXPECT_EQ(view->imageComponent->sprite, second);

    view->Hide(nullptr);
    EXPECT_FALSE(view->imageComponent->gameObject()->activeSelf());
    EXPECT_FALSE(view->titleComponent->gameObject()->activeSelf());
    view->Show(nullptr);
    EXPECT_TRUE(view->imageComponent->gameObject()->activeSelf());
    EXPECT_TRUE(view->titleComponent->gameObject()->activeSelf());
    // A view without parts shows and hides without failing.
    auto bare = platform::GameObject::Create("Bare")->AddComponent<game::BaseView>();
    bare->Show(nullptr);
    bare->Hide(nullptr);
    // The request is made on a view with no image or title, so both setting the text and finishing
    // the load have to cope with the missing parts.
    bare->SetData("decor/first", "x", false);
    rt.StepFrames(3);
}

TEST_F(SmallElementsTest, BadgeAndCountedTitle) {
    auto root = platform::GameObject::Create("Icon");
    auto notifier = root->AddComponent<game::IconNotifier>();
    notifier->_target = platform::GameObject::Create("Badge");
    notifier->Mark(false);
    EXPECT_FALSE(notifier->_target->activeSelf());
    notifier->Mark(true);
    EXPECT_TRUE(notifier->_target->activeSelf());

    game::LocalizationHelper::DefaultTermTable().Set("gui/items", "Items");
    auto title = root->AddComponent<game::TitleWithCount>();
    title->_titleElement = Child<platform::TextLabel>(root, "Title");
    title->_countElement = Child<platform::TextLabel>(root, "Count");
    // Zero is written as "0" rather than left blank, the sign is kept, and 1234567 appears without
    // separators.
    for (int32_t count : {0, 7, -3, 1234567}) {
        title->SetData("gui/items", count);
        EXPECT_EQ(title->_titleElement->text(), "Items");
        EXPECT_EQ(title->_countElement->text(), std::to_string(count));
    }
    title->SetData("gui/items", 0);
    EXPECT_EQ(title->_countElement->text(), "0");
}

// Records the order in which the global UI hides its panels.
class RecordingTutorial : public platform::Behaviour, public game::ITutorialPanel {
public:
    // HideFull writes through this pointer without a check, so it must be set before the panels
    // are hidden.
    std::vector<std::string>* log = nullptr;
    void HideFull() override { log->push_back("tutorial"); }
};

TEST_F(SmallElementsTest, GlobalUIRegistersOnceAndHidesItsPanelsInOrder) {
    game::GameUIContext& ui = *game::Contexts::sharedInstance()->gameUI();
    auto root = platform::GameObject::Create("GlobalUI");
    // The component is added while the object is inactive, so the registration checked below is
    // the one made when the object is enabled.
    root->SetActive(false);
    auto global = root->AddComponent<game::GlobalUI>();
    root->SetActive(true);
    ASSERT_TRUE(ui.hasGlobalUI());
    // The context stores the interface, whose address may differ from that of the component, so
    // the pointer is converted before the comparison.
    EXPECT_EQ(ui.globalUI()->value.Get(), static_cast<game::IGlobalUI*>(global.Get()));
    EXPECT_TRUE(ui.hasHUD());
    EXPECT_TRUE(ui.hasCommonCanvas());
    root->SetActive(false);
    root->SetActive(true);
    EXPECT_EQ(rt.log().Count(platform::LogType::Exception), 0) << "enabling the same object again is fine";

    // A second GlobalUI is refused with a logged exception. It does not reach the test as a thrown
    // one, and the registered instance is not replaced.
    platform::GameObject::Create("GlobalUI 2")->AddComponent<game::GlobalUI>();
    EXPECT_TRUE(rt.log().Contains(platform::LogType::Exception, "Could not set GlobalUI")) << rt.log().Dump();
    EXPECT_EQ(ui.globalUI()->value.Get(), static_cast<game::IGlobalUI*>(global.Get())) << "the first stays";

    std::vector<std::string> order;
    auto tutorial = root->AddComponent<RecordingTutorial>();
    tutorial->log = &order;
    global->tutorialPanel = platform::Handle<game::ITutorialPanel>(tutorial.Get());
    auto location = Child<RecordingPanel>(root, "Location hint");
    auto quest = Child<RecordingPanel>(root, "Quest hint");
    // The panels are shown first because a hidden panel ignores a hide. The log is attached
    // afterwards, which keeps the show hooks out of the recorded order.
    for (auto* p : {&location, &quest}) {
        (*p)->Show(nullptr);
        (*p)->log = &order;
    }
    location->OnHiddenAction += Action([&] { order.push_back("location"); });
    quest->OnHiddenAction += Action([&] { order.push_back("quest"); });
    global->_locationhintPanel = location;
    global->_hintPanel = quest;
    global->HidePanels();
    // Each panel finishes its whole hide, event and hook included, before the next one starts. The
    // tutorial goes first, then the location hint, then the quest hint.
    EXPECT_EQ(order, (std::vector<std::string>{"tutorial", "HidingComplete", "location", "OnHideAction",
                                               "HidingComplete", "quest", "OnHideAction"}));
    // Without those panels it does nothing.
    global->tutorialPanel = nullptr;
    global->_locationhintPanel = nullptr;
    global->_hintPanel = nullptr;
    global->HidePanels();

    // No window manager: no arrow.
    global->questHintArrowPrefab = platform::GameObject::Create("Arrow template");
    // The template is set, so the empty result comes from the missing window manager and not from
    // a missing prefab.
    EXPECT_FALSE(global->QuestHintArrow());

    game::IndicatorSetting setting;
    // The settings list is still empty here. The lookup returns false and logs an error naming the
    // type. Once an entry for Task has been added, the same call succeeds and fills the setting.
    EXPECT_FALSE(global->IndicatorsData().TryToGetSetting(game::IndicatorType::Task, setting));
    EXPECT_TRUE(rt.log().Contains(platform::LogType::Error, "IndicatorsData not found settings for Task"));
    global->IndicatorsData_._settings.push_back({game::IndicatorType::Task, global->questHintArrowPrefab});
    EXPECT_TRUE(global->IndicatorsData().TryToGetSetting(game::IndicatorType::Task, setting));
    EXPECT_EQ(setting.Prefab, global->questHintArrowPrefab);
}

}  // namespace
