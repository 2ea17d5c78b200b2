// Deferred activity actions: their delays, the two passing checks a frame apart, the time-out
// after a blocked check, the scene rules, replacing and removing, and a reset that leaves the
// shared host's other routines alone.

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "activities_common/ActivitiesHelper.h"
#include "core/Contexts.h"
#include "core/contexts/MetaDataContext.h"
#include "core/helpers/CoroutineHelper.h"
#include "core/shared/TutorialComponent.h"
#include "platform/base/Exception.h"
#include "ui/animations/BaseAnimation.h"
#include "platform/content/Content.h"
#include "platform/harness/TestRuntime.h"
#include "platform/log/Log.h"
#include "platform/loop/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "ui/windows/BaseWindow.h"
#include "ui/windows/WindowsController.h"

namespace {

namespace ActivitiesHelper = game::ActivitiesHelper;
using platform::SceneManager;
using platform::Time;

constexpr const char* WindowName = "Popup";
// A window that closes only when HeldHide::Finish is called.
constexpr const char* SlowWindowName = "SlowPopup";

class FakeTutorial final : public game::ITutorial {
public:
    bool IsActive() override { return active; }
    bool active = false;
};

// Shows at once; hides when the test lets it, so a window can be caught while it closes.
class HeldHide final : public game::BaseAnimation {
public:
    HeldHide() = default;
    HeldHide(const HeldHide& o) : BaseAnimation(o) {}
    void OnStart() override {}
    Result Show(PostAnimationAction action) override {
        Run(action);
        return std::nullopt;
    }
    Result Hide(PostAnimationAction action) override {
        Pending() = std::move(action);
        return std::nullopt;
    }
    Result Play(const std::string&, PostAnimationAction action) override {
        Run(action);
        return std::nullopt;
    }
    static PostAnimationAction& Pending() {
        static PostAnimationAction pending;
        return pending;
    }
    static void Finish() { Run(std::exchange(Pending(), PostAnimationAction())); }
};

class ActivitiesHelperTest : public ::testing::Test {
protected:
    ActivitiesHelperTest() : runtime(Config()) {}

    static platform::harness::HarnessConfig Config() {
        platform::harness::HarnessConfig config;
        config.onStart = [] {
            for (const char* scene : {"Mansion", "beach", "Merge"}) SceneManager::RegisterScene(scene, [] {});
            for (const char* name : {WindowName, SlowWindowName}) {
                platform::Content::RegisterTemplate(name, [name] {
                    auto root = platform::GameObject::Create(name, platform::TransformKind::Rect);
                    auto window = root->AddComponent<game::BaseWindow>();
                    window->ID = name;
                    if (name == SlowWindowName) window->animationElement = root->AddComponent<HeldHide>();
                    return root;
                });
            }
        };
        return config;
    }

    void SetUp() override {
        contexts = game::Contexts::sharedInstance();
        game::Contexts::set_IsAddressablesInitialized(true);
        loading = contexts->shared()->SetLoading(nullptr);
        contexts->shared()->SetTutorial(platform::MakeRef<platform::HashSet<game::ITutorial*>>());
        contexts->shared()->tutorial()->TutorialsList->Add(&tutorial);
        game::WindowProperties popup;
        popup.name = WindowName;
        popup.type = game::WindowType::WarningWindow;
        popup.assetReference.key = WindowName;
        popup.priority = 1;
        game::WindowsConfig config;
        config.windows.push_back(popup);
        popup.name = popup.assetReference.key = SlowWindowName;
        popup.type = game::WindowType::MessageBoxWindow;
        popup.priority = 2;
        config.windows.push_back(popup);
        windows = game::WindowsController::Create(std::move(config));
        Enter("Mansion");
    }
    void TearDown() override { game::Contexts::set_IsAddressablesInitialized(false); }

    void Enter(const char* scene) {
        SceneManager::LoadScene(scene);
        runtime.Step();
        ASSERT_EQ(SceneManager::GetActiveScene().name(), scene);
    }
    // An action that records the frame it ran on under its name.
    std::function<void()> Record(const std::string& name) {
        return [this, name] { ran.push_back({name, Time::frameCount(), Time::time()}); };
    }
    bool Ran(const std::string& name) const {
        for (const Run& r : ran)
            if (r.name == name) return true;
        return false;
    }

    struct Run {
        std::string name;
        int32_t frame;
        float time;
    };

    platform::harness::TestRuntime runtime;
    platform::Ref<game::Contexts> contexts;
    game::SharedEntity* loading = nullptr;
    FakeTutorial tutorial;
    platform::Handle<game::WindowsController> windows;
    std::vector<Run> ran;
};

TEST_F(ActivitiesHelperTest, EachQueuedActionWaitsASecondLongerAndAReplacementTakesTheOldPlace) {
    auto a = ActivitiesHelper::CreateWaiter("A", Record("old A"));
    auto b = ActivitiesHelper::CreateWaiter("B", Record("B"));
    EXPECT_FLOAT_EQ(a->delay(), 0);
    EXPECT_FLOAT_EQ(b->delay(), 1);
    auto again = ActivitiesHelper::CreateWaiter("A", Record("A"));
    EXPECT_FLOAT_EQ(again->delay(), 1);  // B is the one other id waiting
    EXPECT_EQ(ActivitiesHelper::QueuedCount(), 2);

    runtime.StepSeconds(3);
    EXPECT_FALSE(Ran("old A"));
    ASSERT_EQ(ran.size(), 2u);
    EXPECT_EQ(ActivitiesHelper::QueuedCount(), 0);
    // Both waited one second; B was queued first, so it runs first.
    EXPECT_EQ(ran[0].name, "B");
    EXPECT_EQ(ran[1].name, "A");
    EXPECT_NEAR(ran[0].time, 1.0f, 0.1f);
    EXPECT_EQ(ran[1].frame, ran[0].frame);
}

TEST_F(ActivitiesHelperTest, RunsOneFrameAfterTheSecondOfTwoPassingChecks) {
    std::vector<int32_t> checks;
    const int32_t created = Time::frameCount();
    ActivitiesHelper::CreateWaiter("A", Record("A"))->AddConditions([&] {
        checks.push_back(Time::frameCount());
        return true;
    });
    runtime.StepFrames(10);
    // The first frame, then the (zero) delay, then the checks on two frames in a row.
    ASSERT_EQ(checks.size(), 2u);
    EXPECT_EQ(checks[0], created + 2);
    EXPECT_EQ(checks[1], checks[0] + 1);
    ASSERT_EQ(ran.size(), 1u);
    EXPECT_EQ(ran[0].frame, checks[1] + 1);
    EXPECT_FALSE(ActivitiesHelper::IsQueued("A"));

    // Settings chained in the creating frame count: the delay is read after the first frame.
    const float start = Time::time();
    ActivitiesHelper::CreateWaiter("B", Record("B")).get()->AddDelay(0.5f).AddTimeOut(1);
    runtime.StepSeconds(1);
    ASSERT_TRUE(Ran("B"));
    EXPECT_NEAR(ran.back().time - start, 0.5f + 3 * 0.02f, 0.03f);
}

TEST_F(ActivitiesHelperTest, AWindowBetweenTheChecksMakesItWaitTheTimeOutAndCountAgain) {
    std::vector<float> checks;
    ActivitiesHelper::CreateWaiter("A", Record("A"))->AddConditions([&] {
        checks.push_back(Time::time());
        return true;
    });
    runtime.StepFrames(2);
    ASSERT_EQ(checks.size(), 1u);  // the first check passed
    windows->Show(WindowName);
    EXPECT_TRUE(ActivitiesHelper::HasBlockedConditions());
    runtime.StepFrames(1);
    ASSERT_EQ(checks.size(), 2u);  // the condition holds, the window blocks
    runtime.StepSeconds(1.9);
    EXPECT_EQ(checks.size(), 2u);
    EXPECT_FALSE(Ran("A"));

    windows->Hide(WindowName);
    runtime.RunUntil([&] { return !windows->HasActiveOrInProcessWindow() && !windows->HasClosingProcessWindows(); },
                     100);
    runtime.StepSeconds(1);
    ASSERT_GE(checks.size(), 4u);
    EXPECT_NEAR(checks[2] - checks[1], 2.0f, 0.05f);
    ASSERT_TRUE(Ran("A"));
    // Two passes in a row after the last block, then the run.
    EXPECT_NEAR(ran[0].time - checks.back(), 0.02f, 0.005f);
    EXPECT_NEAR(checks.back() - checks[checks.size() - 2], 0.02f, 0.005f);
}

TEST_F(ActivitiesHelperTest, SceneRulesHoldTheActionUntilTheRightSceneIsActive) {
    struct Case {
        const char* name;
        bool canStartInCore;
        const char* scene;  // AddScene, or none
        bool runsInMerge, runsInMansion, runsOnBeach;
    };
    const Case cases[] = {
        {"a location action", false, nullptr, false, true, true},
        {"may start on the board", true, nullptr, true, true, true},
        {"only on the beach", false, "beach", false, false, true},
        {"the board only", true, "Merge", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto expectIn = [&](const char* scene, bool runs) {
            ran.clear();
            Enter(scene);
            auto waiter = ActivitiesHelper::CreateWaiter("A", Record("A"));
            waiter->CanStartInCore(c.canStartInCore);
            if (c.scene) waiter->AddScene(c.scene);
            runtime.StepSeconds(5);
            EXPECT_EQ(Ran("A"), runs) << scene;
            EXPECT_EQ(ActivitiesHelper::IsQueued("A"), !runs) << scene;
            ActivitiesHelper::RemoveAction("A");
        };
        expectIn("Merge", c.runsInMerge);
        expectIn("Mansion", c.runsInMansion);
        expectIn("beach", c.runsOnBeach);
    }

    // A location action queued on the board runs once the player is back at the location.
    ran.clear();
    Enter("Merge");
    ActivitiesHelper::CreateWaiter("A", Record("A"));
    runtime.StepSeconds(10);
    EXPECT_FALSE(Ran("A"));
    Enter("Mansion");
    runtime.StepSeconds(2.5);
    EXPECT_TRUE(Ran("A"));
}

TEST_F(ActivitiesHelperTest, EachBlockingSourceHoldsTheQueue) {
    struct Case {
        const char* name;
        std::function<void(bool)> set;
        bool blocksSceneChange;
    };
    const Case cases[] = {
        {"automatic test playing",
         [this](bool on) {
             if (on) contexts->metaData()->ReplaceAutoTest(game::AutoTestStatus::Playing);
             else contexts->metaData()->RemoveAutoTest();
         },
         true},
        {"important action",
         [this](bool on) {
             if (on) contexts->metaData()->AddImportantAction("cutscene");
             else contexts->metaData()->RemoveImportantAction("cutscene");
         },
         true},
        {"tutorial step", [this](bool on) { tutorial.active = on; }, true},
        {"scene loading", [this](bool on) { loading->set_isActive(on); }, true},
        {"window open",
         [this](bool on) {
             if (on) windows->Show(WindowName);
             else windows->Hide(WindowName);
             runtime.StepFrames(30);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(ActivitiesHelper::HasBlockedConditions());
        c.set(true);
        EXPECT_TRUE(ActivitiesHelper::HasBlockedConditions());
        EXPECT_EQ(ActivitiesHelper::HasBlockedConditionsToSceneChange(), c.blocksSceneChange);
        ran.clear();
        ActivitiesHelper::CreateWaiter("A", Record("A"));
        runtime.StepSeconds(5);
        EXPECT_FALSE(Ran("A"));
        c.set(false);
        EXPECT_FALSE(ActivitiesHelper::HasBlockedConditions());
        runtime.StepSeconds(2.5);
        EXPECT_TRUE(Ran("A"));
    }

    // A paused automatic test does not block.
    contexts->metaData()->ReplaceAutoTest(game::AutoTestStatus::Paused);
    EXPECT_FALSE(ActivitiesHelper::HasBlockedConditions());
    contexts->metaData()->RemoveAutoTest();

    // A closing window holds the queue but not a scene change.
    windows->Show(SlowWindowName);
    runtime.StepFrames(30);
    windows->Hide(SlowWindowName);
    ASSERT_TRUE(windows->HasClosingProcessWindows() && !windows->HasActiveOrInProcessWindow());
    EXPECT_TRUE(ActivitiesHelper::HasBlockedConditions());
    EXPECT_FALSE(ActivitiesHelper::HasBlockedConditionsToSceneChange());
    HeldHide::Finish();
    EXPECT_FALSE(ActivitiesHelper::HasBlockedConditions());
}

TEST_F(ActivitiesHelperTest, RemovingAndResettingStopOnlyTheWaitingActions) {
    ActivitiesHelper::RemoveAction("unknown");
    ActivitiesHelper::ResetActivities();
    EXPECT_EQ(ActivitiesHelper::QueuedCount(), 0);

    // Another routine on the shared host, as the ad retries and fly icons keep there.
    int ticks = 0;
    auto counting = [](int& n) -> platform::Routine {
        while (true) {
            ++n;
            co_yield nullptr;
        }
    };
    game::CoroutineHelper* host = game::CoroutineHelper::Instance();
    ASSERT_NE(host, nullptr);
    host->StartCoroutine(counting(ticks));

    ActivitiesHelper::CreateWaiter("A", Record("A"));
    ActivitiesHelper::CreateWaiter("B", Record("B"));
    ActivitiesHelper::CreateWaiter("C", Record("C"));
    ActivitiesHelper::RemoveAction("B");
    EXPECT_FALSE(ActivitiesHelper::IsQueued("B"));
    ActivitiesHelper::ResetActivities();
    EXPECT_EQ(ActivitiesHelper::QueuedCount(), 0);
    const int before = ticks;
    runtime.StepSeconds(5);
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(ticks - before, 250);

    // The queue works again after a reset.
    ActivitiesHelper::CreateWaiter("A", Record("A"));
    EXPECT_FLOAT_EQ(ActivitiesHelper::CreateWaiter("D", Record("D"))->delay(), 1);
    runtime.StepSeconds(3);
    EXPECT_TRUE(Ran("A"));
    EXPECT_TRUE(Ran("D"));
}

TEST_F(ActivitiesHelperTest, WhateverTheActionDoesItsIdEndsFree) {
    // Without a callback nothing runs and the id is dropped when due.
    ActivitiesHelper::CreateWaiter("empty", nullptr);
    // A throwing action is logged and its id dropped, so it does not lengthen later delays.
    ActivitiesHelper::CreateWaiter("throws", [] { throw platform::InvalidOperationError("broken window"); });
    // An action that queues its own id again keeps the new one.
    int repeats = 0;
    std::function<void()> again = [&] {
        if (++repeats < 2) ActivitiesHelper::CreateWaiter("again", again);
    };
    ActivitiesHelper::CreateWaiter("again", again);
    // An action that removes itself (as the update window does) ends cleanly.
    ActivitiesHelper::CreateWaiter("self", [this] {
        ActivitiesHelper::RemoveAction("self");
        ran.push_back({"self", 0, 0});
    });
    ASSERT_TRUE(runtime.RunUntil([&] { return repeats == 1; }, 500));
    runtime.Step();
    EXPECT_TRUE(ActivitiesHelper::IsQueued("again"));
    runtime.StepSeconds(10);
    EXPECT_EQ(repeats, 2);
    EXPECT_TRUE(Ran("self"));
    EXPECT_EQ(ActivitiesHelper::QueuedCount(), 0);
    EXPECT_TRUE(runtime.log().Contains(platform::LogType::Exception, "broken window"));
    EXPECT_FLOAT_EQ(ActivitiesHelper::CreateWaiter("next", nullptr)->delay(), 0);
}

}  // namespace
