// The location's named points: "Group/Point" lookups with the zero vector for anything missing,
// and a group's lookups, overwrite on Add and Remove.

#include <gtest/gtest.h>

#include <string>

#include "platform/harness/TestRuntime.h"
#include "platform/scene/GameObject.h"
#include "world/characters/NavigationPoints.h"

namespace {

using game::NavigationPoint;
using game::NavigationPointsGroup;
using platform::Vector3;

platform::Ref<NavigationPointsGroup> Group(std::string title, std::vector<NavigationPoint> points) {
    auto group = platform::MakeRef<NavigationPointsGroup>();
    group->title = std::move(title);
    group->points = std::move(points);
    return group;
}

// A name is looked up only if it splits into two parts at the slash. The search stops at the first
// group with a matching title even when that group lacks the point, so "Hall/window" gives zero
// although a later Hall has a window.
TEST(NavigationPoints, NamesOfExactlyTwoPartsFindTheFirstGroupOfThatTitle) {
    platform::harness::TestRuntime t;
    auto points = platform::GameObject::Create("Points")->AddComponent<game::NavigationPoints>();
    points->groups = {
        Group("Hall", {{"door", {1, 2, 0}}, {"stair", {3, 4, 0}}}),
        Group("Garden", {{"gate", {5, 6, 0}}}),
        Group("Hall", {{"window", {7, 8, 0}}}),  // never reached: the first Hall wins
    };
    // A miss is answered with the zero vector, so no point in the groups lies at the origin; the
    // two could not be told apart.
    const struct {
        const char* name;
        Vector3 expected;
    } cases[] = {
        {"Hall/door", {1, 2, 0}},
        {"Hall/stair", {3, 4, 0}},
        {"Garden/gate", {5, 6, 0}},
        {"Hall/window", {}},
        {"Hall", {}},
        {"Hall/door/x", {}},
        {"/door", {}},
        {"hall/door", {}},  // titles are exact
        {"Cellar/door", {}},
        {"Garden/door", {}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(points->GetPoint(c.name), c.expected) << c.name;
}

TEST(NavigationPoints, AGroupFindsAddsOverwritesAndRemoves) {
    NavigationPointsGroup group;
    EXPECT_EQ(group.TextColor(), (platform::Color{0.0f, 1.0f, 0.0f, 1.0f}));
    group.Add({"a", {1, 0, 0}});
    group.Add({"b", {2, 0, 0}});
    group.Add({"a", {9, 0, 0}});
    EXPECT_EQ(group.Count(), 2) << "a second a overwrites the first";

    // Not zero, so that the reset on a miss can be seen.
    Vector3 position{5, 5, 5};
    EXPECT_TRUE(group.TryToGetPoint("a", position));
    EXPECT_EQ(position, (Vector3{9, 0, 0}));
    // The two overloads treat a miss differently: this one returns true with a zero position, so
    // its result cannot serve as an existence test, while the one taking a NavigationPoint returns
    // false.
    EXPECT_TRUE(group.TryToGetPoint("missing", position)) << "the position form always answers";
    EXPECT_EQ(position, Vector3{});

    NavigationPoint point;
    EXPECT_TRUE(group.TryToGetPoint("b", point));
    EXPECT_EQ(point.Name, "b");
    // The variable still holds b from the call above, so the empty name shows that a miss clears
    // it.
    EXPECT_FALSE(group.TryToGetPoint("missing", point));
    EXPECT_EQ(point.Name, "");

    EXPECT_TRUE(group.Contain("b"));
    // Removal goes by name alone: the position given here is zero, while b was added at x = 2.
    group.Remove({"b", {}});
    EXPECT_FALSE(group.Contain("b"));
    // Removing an unknown name changes nothing, and a is the one point left.
    group.Remove({"missing", {}});
    EXPECT_EQ(group.Count(), 1);
}

}  // namespace
