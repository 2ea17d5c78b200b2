/*
 * Exercises the event list and the delegates it holds: equality of bindings, call order, changes
 * made while a raise is running, and heap allocations. Listener writes its name and the raised
 * value into a shared log, so one vector shows who was called, in what order and with which
 * argument. Lambdas are removed through the delegate that was added, because an identical lambda
 * written again does not compare equal. The allocation tests start their counter after the set-up,
 * so only the measured calls count.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/Event.h"
#include "testkit/AllocationCounter.h"

using platform::Bind;
using platform::Event;

namespace {
// The log is borrowed and bindings refer to the listener by address, so the tests declare the log
// first, then the listeners, then the events that call them.
struct Listener {
    std::vector<std::string>* log;
    std::string name;
    void OnValue(int v) { log->push_back(name + std::to_string(v)); }
};
}  // namespace

TEST(Event, MemberBindingsHaveIdentityAndRemoveTheLastEqualEntry) {
    std::vector<std::string> log;
    Listener a{&log, "a"}, b{&log, "b"};
    Event<int> e;
    e += Bind(&a, &Listener::OnValue);
    e += Bind(&b, &Listener::OnValue);
    e += Bind(&a, &Listener::OnValue);
    EXPECT_EQ(e.Count(), 3);
    e.Invoke(1);
    e -= Bind(&a, &Listener::OnValue);  // the last a goes
    e.Invoke(2);
    // The first raise runs a, b, a. The list is then a, b; had the first a gone instead, the
    // second raise would log b2 before a2.
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "a1", "a2", "b2"}));
    e -= Bind(&b, &Listener::OnValue);
    e -= Bind(&a, &Listener::OnValue);
    EXPECT_TRUE(e.Empty());
}

TEST(Event, LambdasEqualOnlyTheirOwnDelegate) {
    int calls = 0;
    Event<> e;
    platform::Delegate<void()> d = [&] { ++calls; };
    e += d;
    e -= platform::Delegate<void()>([&] { ++calls; });  // a different lambda: nothing removed
    e.Invoke();
    e -= d;
    e.Invoke();
    EXPECT_EQ(calls, 1);
}

TEST(Event, RaiseRunsOverTheListAsItWasWhenTheRaiseStarted) {
    Event<> e;
    std::vector<int> order;
    platform::Delegate<void()> second = [&] { order.push_back(2); };
    platform::Delegate<void()> third = [&] { order.push_back(3); };
    e += platform::Delegate<void()>([&] {
        order.push_back(1);
        // Both changes reach e in the middle of its own raise: second must still run in this raise
        // and third must not, hence 1, 2.
        e -= second;
        e += third;
    });
    e += second;
    e.Invoke();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST(Event, RaisingAllocatesNothing) {
    int sum = 0;
    Event<int> e;
    e += platform::Delegate<void(int)>([&](int v) { sum += v; });
    testkit::AllocationCounter count;
    for (int i = 0; i < 100; ++i) e.Invoke(i);
    EXPECT_EQ(count.Allocations(), 0);
    EXPECT_EQ(sum, 4950);
}

// A cell's content unsubscribes from one cell and subscribes to the next on every move.
TEST(Event, SubscribingAgainAfterUnsubscribingAllocatesNothingOnceWarm) {
    std::vector<std::string> log;
    Listener a{&log, "a"}, b{&log, "b"};
    Event<int> first, second;
    // Warm-up: both events go through adds and a removal before counting starts. It leaves first
    // empty and second holding b alone.
    first += Bind(&a, &Listener::OnValue);
    first -= Bind(&a, &Listener::OnValue);
    second += Bind(&a, &Listener::OnValue);
    second += Bind(&b, &Listener::OnValue);
    second -= Bind(&a, &Listener::OnValue);
    log.reserve(8);
    testkit::AllocationCounter count;
    for (int i = 0; i < 100; ++i) {
        first += Bind(&a, &Listener::OnValue);
        // In the first round second holds only b, so this finds nothing to remove; in later rounds
        // it takes off the a added by the round before.
        second -= Bind(&a, &Listener::OnValue);
        first -= Bind(&a, &Listener::OnValue);
        second += Bind(&a, &Listener::OnValue);
    }
    EXPECT_EQ(count.Allocations(), 0);
    EXPECT_TRUE(first.Empty());
    EXPECT_EQ(first.Count(), 0);
    // Each round adds a behind b, so b is called first.
    second.Invoke(1);
    EXPECT_EQ(log, (std::vector<std::string>{"b1", "a1"}));
}

// A list shared by a running raise or by a copy of the event is never changed under it.
TEST(Event, AChangeLeavesACopyOfTheEventAndARunningRaiseAsTheyWere) {
    std::vector<std::string> log;
    Listener a{&log, "a"}, b{&log, "b"};
    Event<int> e;
    e += Bind(&a, &Listener::OnValue);
    Event<int> copy = e;
    e += Bind(&b, &Listener::OnValue);
    // The copy was taken when the list held a alone, so this empties it while e keeps both
    // entries.
    copy -= Bind(&a, &Listener::OnValue);
    EXPECT_EQ(e.Count(), 2);
    EXPECT_TRUE(copy.Empty());

    // Removing during a raise, then adding after it: the raise saw both, the event keeps one.
    e += platform::Delegate<void(int)>([&](int v) {
        // Runs last in the raise of 1, after a and b have logged. The list is then b and this
        // lambda; adding a again puts it at the end, so the raise of 2 logs b2 before a2.
        if (v == 1) e -= Bind(&a, &Listener::OnValue);
    });
    e.Invoke(1);
    e += Bind(&a, &Listener::OnValue);
    e.Invoke(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "b2", "a2"}));
    e.Clear();
    EXPECT_TRUE(e.Empty());
    EXPECT_TRUE(copy.Empty());
}

TEST(Delegate, MemberBindingsCallThroughTheObjectAndCompareByObjectAndMethod) {
    struct Base {
        int calls = 0;
        virtual ~Base() = default;
        virtual void Hit() { ++calls; }
        int Twice(int v) const { return 2 * v + calls; }
    };
    struct Derived : Base {
        void Hit() override { calls += 10; }
    };
    Derived d;
    const platform::Delegate<void()> hit = Bind(static_cast<Base*>(&d), &Base::Hit);
    hit();
    EXPECT_EQ(d.calls, 10);  // a virtual method dispatches on the object
    const platform::Delegate<int(int)> twice = Bind(static_cast<const Base*>(&d), &Base::Twice);
    // 2 * 4 plus the 10 that the hit above left in calls.
    EXPECT_EQ(twice(4), 18);
    EXPECT_EQ(twice.Target(), static_cast<const void*>(static_cast<Base*>(&d)));
    EXPECT_TRUE(hit == Bind(static_cast<Base*>(&d), &Base::Hit));
    Derived other;
    EXPECT_FALSE(hit == Bind(static_cast<Base*>(&other), &Base::Hit));
    EXPECT_FALSE(hit == platform::Delegate<void()>());
    EXPECT_TRUE(static_cast<bool>(hit));
}

TEST(Delegate, UnsetDelegateThrowsNullReference) {
    platform::Delegate<int()> d;
    EXPECT_THROW(d(), platform::NullReferenceError);
}
