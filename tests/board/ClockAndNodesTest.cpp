/*
 * Checks the board's daily ad-restore limit, its delay gate, its text helpers and its helpers for
 * walking, resetting and destroying scene nodes. The clock tests move the wall clock and the time
 * zone by hand, so their results follow from the numbers written in them. The node tests share one
 * small tree, built anew for each test under a fresh runtime, and step frames where an effect
 * shows only later. Both fixtures clear the class-wide state before and after each test, so a zone
 * or time set in one does not reach the next.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "BoardFixtures.h"
#include "board/data/MergeRecords.h"
#include "board/engine/DelayedAccess.h"
#include "board/engine/M3Extensions.h"
#include "board/engine/SceneNodes.h"
#include "board/engine/Utils.h"
#include "platform/base/StaticState.h"
#include "platform/loop/Runtime.h"
#include "platform/time/WallClock.h"

using platform::DateTime;
using platform::DateTimeKind;
using platform::TimeSpan;

namespace {

using ClockTest = board_test::CleanState;

// The limit renews once the local clock stands a full day past the stored date; a change of
// calendar day is not enough. The zone can therefore bring the renewal nearer or push it back.
TEST_F(ClockTest, AdRestoreDayFollowsTheLocalClockAcrossMidnightAndZoneChanges) {
    game::SpawnData config;
    config.RestoreDropsCountForAds = 1;
    config.AdsPerDayCount = 2;
    platform::WallClock::SetZone(platform::TimeZoneRule::Fixed(TimeSpan::FromHours(1)));
    platform::WallClock::Set(DateTime(2026, 3, 10, 22, 30, 0, DateTimeKind::Utc));  // 23:30 local

    // Starts with one restore already used, dated in local time, so a limit of two leaves exactly
    // one.
    game::DropsRestoreData data(1, DateTime::Now().Ticks());
    EXPECT_TRUE(data.CanRestoreForAds(config));
    data.ProcessRestore();
    EXPECT_FALSE(data.CanRestoreForAds(config));  // both of today's used

    // Past local midnight: a new calendar day, but not a day since the first restore.
    platform::WallClock::Advance(60 * 60);
    EXPECT_EQ(DateTime::Now().Day(), 11);
    EXPECT_FALSE(data.CanRestoreForAds(config));

    // 22 h after the first restore the device moves three zones east: the local clock has now
    // gone on by more than a day, so the count starts again.
    platform::WallClock::Advance(21 * 60 * 60);
    EXPECT_FALSE(data.CanRestoreForAds(config));
    // It is 20:30 UTC on the 11th, so the local clock jumps from 21:30 to 00:30 on the 12th. That
    // is 25 local hours after the stored 23:30 on the 10th, though only 22 have passed.
    platform::WallClock::SetZone(platform::TimeZoneRule::Fixed(TimeSpan::FromHours(4)));
    EXPECT_TRUE(data.CanRestoreForAds(config));
    data.ProcessRestore();
    // The restore that opens a new day is itself counted, so the count restarts at 1, not 0.
    EXPECT_EQ(data.RestoresCounter, 1);
    EXPECT_EQ(data.RestoreDate, DateTime::Now().Ticks());

    // Moving back west puts the local clock behind the new date: still the same day.
    platform::WallClock::SetZone(platform::TimeZoneRule::Fixed(TimeSpan::FromHours(-5)));
    // The local clock goes from 15:30 on the 11th to 11:30 on the 12th, only 11 hours past the
    // stored 00:30, so this restore adds to the same day's count.
    platform::WallClock::Advance(20 * 60 * 60);
    data.ProcessRestore();
    EXPECT_EQ(data.RestoresCounter, 2);
    EXPECT_FALSE(data.CanRestoreForAds(config));
}

TEST_F(ClockTest, DelayedAccessGrantsOncePerDelay) {
    game::DelayedAccess gate(0.05f);
    EXPECT_TRUE(gate.GetAccess());
    platform::WallClock::Advance(0.03);
    EXPECT_FALSE(gate.GetAccess());
    // Exactly 0.05 s after the first grant is enough. The refused call at 0.03 s did not restart
    // the wait.
    platform::WallClock::Advance(0.02);
    EXPECT_TRUE(gate.GetAccess());
    EXPECT_FALSE(gate.GetAccess());
    gate.Break();
    EXPECT_TRUE(gate.GetAccess());

    // With the second argument true the delay runs from construction, so even the first call has
    // to wait.
    game::DelayedAccess fromNow(0.05f, true);
    EXPECT_FALSE(fromNow.GetAccess());
    platform::WallClock::Advance(0.05);
    EXPECT_TRUE(fromNow.GetAccess());
    EXPECT_EQ(game::M3Extensions::ToTimespanFromSeconds(1.5f), TimeSpan::FromMilliseconds(1500));
}

TEST(TextHelpers, CheckSumWrapsEachProductIn32Bits) {
    EXPECT_EQ(game::Utils::CheckSum(""), 0.0);
    // Each character counts as its code plus one: 98 for the first, then position 2 times 98 times
    // 99, which makes 19502.
    EXPECT_EQ(game::Utils::CheckSum("ab"), 98.0 + 2.0 * 98.0 * 99.0);
    // 2 * 65536 * 65536 is 2^33, which wraps to 0.
    EXPECT_EQ(game::Utils::CheckSum("\uFFFF\uFFFF"), 65536.0);
    // A character outside the basic plane counts as its two units; the second product wraps
    // negative.
    EXPECT_EQ(game::Utils::CheckSum("\U0001F600"), 1.0 * (0xD83D + 1) + static_cast<int32_t>(2u * 0xD83Eu * 0xDE01u));
    EXPECT_EQ(game::Utils::FormatText("{0} of {1:D2}", "3", 7), "3 of 07");
}

// Root holds A and B, with A1 under A and B1 under B. B is switched off, so the tests can tell
// walks that enter inactive branches from those that skip them.
class NodesTest : public board_test::WithRuntime {
protected:
    void SetUp() override {
        // The base set-up comes first, because it clears the class-wide state and makes the
        // runtime the nodes are created under.
        WithRuntime::SetUp();
        root = platform::GameObject::Create("Root");
        a = Child(root, "A");
        a1 = Child(a, "A1");
        b = Child(root, "B");
        b->SetActive(false);
        b1 = Child(b, "B1");
    }
    static platform::Handle<platform::GameObject> Child(platform::Handle<platform::GameObject> parent, const char* name) {
        auto go = platform::GameObject::Create(name);
        go->transform()->SetParent(parent->transform(), false);
        return go;
    }
    platform::Handle<platform::GameObject> root, a, a1, b, b1;
};

TEST_F(NodesTest, WalksAndPaths) {
    std::vector<std::string> names;
    for (auto* t : game::Utils::AllChild(root->transform())) names.push_back(t->name());
    EXPECT_EQ(names, (std::vector<std::string>{"A", "A1", "B", "B1"}));
    // Leaving out inactive nodes drops B and B1 with it, so A and A1 remain.
    EXPECT_EQ(game::Utils::AllChild(root->transform(), false).size(), 2u);

    EXPECT_EQ(game::Utils::GetChildByPath(root->transform(), "A/A1"), a1->transform());
    // Either slash separates names, outer slashes are ignored, and the inactive B is still found.
    EXPECT_EQ(game::Utils::GetChildByPath(root->transform(), "/B\\B1/"), b1->transform());
    EXPECT_EQ(game::Utils::GetChildByPath(root->transform(), "A/B1"), nullptr);
    EXPECT_EQ(game::Utils::GetChildByPath(root->transform(), "//"), nullptr);
    // This path begins with the root's own name, while the paths looked up above begin below it.
    EXPECT_EQ(game::M3Extensions::GetPath(b1->transform()), "Root/B/B1");

    std::vector<std::string> visited;
    game::Utils::ApplyActionRecursive(&*root, [&](platform::GameObject* go) { visited.push_back(go->name()); });
    // The start object is visited twice and each descendant once, so an action passed here must
    // bear running twice on it.
    EXPECT_EQ(visited, (std::vector<std::string>{"Root", "Root", "A", "A1", "B", "B1"}));
    game::Utils::ApplyActionRecursive(nullptr, [&](platform::GameObject*) { ADD_FAILURE(); });
    EXPECT_EQ(game::Utils::AsRectTransform(root->transform()), nullptr);

    a->transform()->set_localPosition({1, 2, 3});
    a->transform()->set_localScale({2, 2, 2});
    game::Utils::Reset(a->transform());
    EXPECT_EQ(a->transform()->localPosition(), platform::Vector3::zero());
    EXPECT_EQ(a->transform()->localScale(), platform::Vector3::one());
}

// Both transitions leave Idle, so the state reached shows which parameter outlived the reset: Go
// is cleared and Idle stays, Fast is kept and leads to Run.
TEST_F(NodesTest, ResetTriggersClearsOnlyTriggers) {
    auto controller = platform::MakeRef<platform::AnimatorController>();
    controller->AddState("Idle");
    controller->AddState("Jump");
    controller->AddState("Run");
    controller->AddParameter("Go", platform::AnimatorControllerParameterType::Trigger);
    controller->AddParameter("Fast", platform::AnimatorControllerParameterType::Bool);
    controller->AddTransition("Idle", "Jump").conditions.push_back({platform::AnimatorConditionMode::If, "Go", 0.0f});
    controller->AddTransition("Idle", "Run").conditions.push_back({platform::AnimatorConditionMode::If, "Fast", 0.0f});
    auto animator = a->AddComponent<platform::Animator>();
    animator->set_runtimeAnimatorController(controller);
    runtime->Step();
    animator->SetTrigger("Go");
    game::Utils::ResetTriggers(&*animator);
    runtime->StepFrames(2);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    animator->SetBool("Fast", true);
    game::Utils::ResetTriggers(&*animator);
    runtime->StepFrames(2);
    EXPECT_EQ(animator->CurrentStateName(), "Run");
}

TEST_F(NodesTest, DestroyChildsAtOnceOrAtTheEndOfThePhase) {
    game::M3Extensions::DestroyChilds(a->transform());
    EXPECT_TRUE(a1);  // deferred
    runtime->Step();
    EXPECT_FALSE(a1);
    // With true the children are gone before the call returns, whole branches included, so no
    // frame is stepped before the checks.
    game::M3Extensions::DestroyChilds(root->transform(), true);
    EXPECT_FALSE(a);
    EXPECT_FALSE(b1);
    EXPECT_TRUE(root);
}

}  // namespace
