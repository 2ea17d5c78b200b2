#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/Event.h"
#include "testkit/AllocationCounter.h"

using platform::Bind;
using platform::Event;

namespace {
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

TEST(Delegate, UnsetDelegateThrowsNullReference) {
    platform::Delegate<int()> d;
    EXPECT_THROW(d(), platform::NullReferenceError);
}
