/*
 * Exercises the static events of Project: how they are listed, subscribed to, counted, checked for
 * leaks and cleared, and how its one live object is tracked. Listeners belong to the class, not to
 * an instance, so they can be added before any Project object exists, as most of these tests do.
 * The leak check compares listener counts with a baseline taken by an earlier call, so the number
 * and order of calls to it matter. Errors are observed through a LogCapture, which has to exist
 * before the call whose output it counts.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "BoardFixtures.h"
#include "board/engine/Project.h"
#include "platform/base/StaticState.h"
#include "platform/device/Application.h"
#include "platform/log/Log.h"
#include "platform/loop/Runtime.h"
#include "platform/scene/GameObject.h"

using game::Project;

namespace {

using ProjectTest = board_test::CleanState;

// Listeners given the same vector write into one list, so the order of calls can be compared
// across different events. The vector must outlive the subscriptions.
struct Listener {
    std::vector<std::string>* calls;
    void OnStop(game::MergeExitReason r) { calls->push_back("stop " + platform::ToString(r)); }
    void OnReady() { calls->push_back("ready"); }
};

TEST_F(ProjectTest, EventsAreListedOnceInDeclarationOrder) {
    const auto& events = Project::GetEventsInfo();
    // Both the count and the positions are pinned. An event inserted before index 3, for example,
    // moves all the later positions checked here.
    ASSERT_EQ(events.size(), 82u);
    EXPECT_STREQ(events.front().name, "OnSessionCreated");
    EXPECT_STREQ(events[3].name, "OnSessionStop");
    EXPECT_STREQ(events[9].name, "OnFirstMatch");
    EXPECT_STREQ(events[69].name, "OnTap");
    EXPECT_STREQ(events[70].name, "DialogueShow");
    EXPECT_STREQ(events.back().name, "OnChestCollected");
    // A set drops duplicates, so equal sizes prove that no name is listed twice.
    std::set<std::string> names;
    for (const auto& e : events) names.insert(e.name);
    EXPECT_EQ(names.size(), events.size());
}

TEST_F(ProjectTest, ListenersRunInOrderAndAreCounted) {
    std::vector<std::string> calls;
    Listener a{&calls}, b{&calls};
    Project::OnSessionStop() += platform::Bind(&a, &Listener::OnStop);
    Project::OnSessionStop() += [&](game::MergeExitReason) { calls.push_back("lambda"); };
    Project::LevelReady() += platform::Bind(&b, &Listener::OnReady);
    // The count can be asked for by event or by name. An unknown name gives -1, which keeps it
    // apart from a known event with 0 listeners.
    EXPECT_EQ(Project::GetListenersCount(Project::OnSessionStop()), 2);
    EXPECT_EQ(Project::GetListenersCount("LevelReady"), 1);
    EXPECT_EQ(Project::GetListenersCount("NoSuchEvent"), -1);

    Project::OnSessionStop().Invoke(game::MergeExitReason::QuestComplete);
    Project::LevelReady().Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"stop QuestComplete", "lambda", "ready"}));

    // The delegate is bound anew here, so removal has to match by object and method rather than by
    // identity. The lambda stays, which leaves 1.
    Project::OnSessionStop() -= platform::Bind(&a, &Listener::OnStop);
    EXPECT_EQ(Project::OnSessionStop().Count(), 1);
}

TEST_F(ProjectTest, LeakCheckIsOffOnMobileDevices) {
    platform::Application::set_platform(platform::RuntimePlatform::Android);
    platform::LogCapture log;
    Project::ChecktSubscriptionsLeak();
    // Two new listeners after a first check is the growth that the editor case below reports; on
    // Android it must stay silent.
    Project::OnMoveMade() += [] {};
    Project::OnMoveMade() += [] {};
    Project::ChecktSubscriptionsLeak();
    EXPECT_EQ(log.Count(platform::LogType::Error), 0);
}

TEST_F(ProjectTest, LeakCheckTakesABaselineThenReportsGrowthOfTwoOrMore) {
    platform::Application::set_platform(platform::RuntimePlatform::LinuxEditor);
    std::vector<std::string> calls;
    Listener l{&calls};
    // Puts one listener in place before the first check, so the baseline is not all zeros.
    Project::DataChanged() += [](game::AObject*) {};
    platform::LogCapture log;
    Project::ChecktSubscriptionsLeak();  // baseline, whatever the counts
    EXPECT_EQ(log.Count(platform::LogType::Error), 0);

    Project::LevelReady() += platform::Bind(&l, &Listener::OnReady);  // one more passes
    Project::ChecktSubscriptionsLeak();
    EXPECT_EQ(log.Count(platform::LogType::Error), 0);

    // A listener left behind by the last session, then subscribed again by the next one.
    Project::OnSessionStop() += platform::Bind(&l, &Listener::OnStop);
    // OnSessionStop has now grown from 0 at the baseline to 2 and is reported. LevelReady has
    // grown from 0 to 1 and is not, so exactly one error is expected.
    Project::OnSessionStop() += platform::Bind(&l, &Listener::OnStop);
    Project::ChecktSubscriptionsLeak();
    ASSERT_EQ(log.Count(platform::LogType::Error), 1);
    EXPECT_EQ(log.Entries()[0].text,
              "OnSessionStop POSSIBLE SUBSCRIPTION LEAK! CHECK VALUE:2 INCREASE ON RESTART\nUnsubscribe on session stop!");

    // Clearing removes every listener and the baseline: the next check is a new baseline.
    Project::ClearDelegates();
    for (const auto& e : Project::GetEventsInfo()) EXPECT_EQ(e.listenersCount(), 0) << e.name;
    Project::OnSessionStop() += platform::Bind(&l, &Listener::OnStop);
    Project::OnSessionStop() += platform::Bind(&l, &Listener::OnStop);
    log.Clear();
    // The first call records 2 listeners as the new baseline and the second finds no growth. Had
    // the old baseline of 0 survived, the first call would report a leak.
    Project::ChecktSubscriptionsLeak();
    Project::ChecktSubscriptionsLeak();
    EXPECT_EQ(log.Count(platform::LogType::Error), 0);
}

TEST_F(ProjectTest, HubObjectIsTheSingletonAndClearsListenersWhenDestroyed) {
    platform::Runtime runtime;
    auto first = platform::GameObject::Create("Hub")->AddComponent<Project>();
    EXPECT_EQ(Project::Main(), first);
    EXPECT_EQ(first->SpawnEdgeOffset, 0.5f);
    EXPECT_EQ(first->FallSpeed, 0.12f);
    EXPECT_EQ(first->DistanceBetweenSlots, 1.0f);
    EXPECT_EQ(first->MusicVolumeMax, 0.4f);

    platform::LogCapture log;
    auto second = platform::GameObject::Create("Hub copy")->AddComponent<Project>();
    // The newest object takes over as Main even though the first is still alive; the duplicate is
    // logged as an error, not refused.
    EXPECT_EQ(Project::Main(), second);
    ASSERT_EQ(log.Count(platform::LogType::Error), 1);
    // Searching backwards from position 0 can match only at the start, so this tests the prefix
    // and leaves the rest of the message free.
    EXPECT_EQ(log.Entries()[0].text.rfind("Project\nThe singleton is duplicated!", 0), 0u);

    Project::OnMoveMade() += [] {};
    platform::Object::Destroy(second->gameObject());
    runtime.Step();
    // The first hub object still exists here. Destroying one of two is enough to clear the
    // listeners they share.
    EXPECT_EQ(Project::OnMoveMade().Count(), 0);
    EXPECT_EQ(Project::PlayScene, "match3");
    EXPECT_EQ(Project::EditorScene, "LevelEditor");
}

}  // namespace
