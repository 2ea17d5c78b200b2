// The meta world's scene records: the location root registering with the input context and
// handing out its meta game set-up, the effect pool lending objects by id, the building key and
// the decoration states.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/Contexts.h"
#include "core/contexts/InputContext.h"
#include "core/contexts/WorldContext.h"
#include "platform/harness/TestRuntime.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "world/BuildingSceneKey.h"
#include "world/CustomizableState.h"
#include "core/world/ISetup.h"
#include "core/world/Land.h"
#include "world/PoolComponent.h"

namespace {

using game::Meta::World::BuildingSceneKey;
using game::Meta::World::CustomizableState;
using game::Meta::World::ISetup;
using game::Meta::World::Land;
using game::Meta::World::PoolComponent;
using game::Meta::World::PoolElement;
using platform::GameObject;
using platform::Handle;
using platform::LogType;

// Being a Behaviour lets it sit on a scene object, and being an ISetup lets the land find it
// through the interface; the count shows how often it was run.
class CountingSetup final : public platform::Behaviour, public ISetup {
public:
    int setups = 0;
    void Setup() override { ++setups; }
};

class LandTest : public ::testing::Test {
protected:
    // A location root built inactive, so its designer fields are in place when it wakes.
    Handle<Land> MakeLand(const std::string& name, Handle<GameObject> root) {
        Handle<GameObject> object = GameObject::Create(name);
        // Waking happens on activation. Without this the land would wake inside AddComponent,
        // before its root and bounds are filled in.
        object->SetActive(false);
        Handle<Land> land = object->AddComponent<Land>();
        land->Root = root;
        // Bounds take a centre and a size, so this one is centred on (1, 2, 0) and measures 10 by
        // 20.
        land->cameraBounds = platform::Bounds({1, 2, 0}, {10, 20, 0});
        land->zeroChapterBounds = platform::Bounds({0, 0, 0}, {4, 4, 0});
        // The land wakes inside this call, so it has registered, or been refused, by the time the
        // function returns.
        object->SetActive(true);
        return land;
    }
    // Reads the shared contexts, which is where a waking land registers itself.
    game::InputContext& input() { return *game::Contexts::sharedInstance()->input(); }

    platform::harness::TestRuntime rt;
};

TEST_F(LandTest, WakingRegistersTheLandSetsTheBoundsAndHidesTheMetaGameUntilItsSetUp) {
    Handle<GameObject> root = GameObject::Create("Root");
    Handle<CountingSetup> setup = root->AddComponent<CountingSetup>();
    // The root is still active here; waking the land is what switches it off.
    Handle<Land> land = MakeLand("Land", root);

    ASSERT_TRUE(input().hasLand());
    EXPECT_EQ(input().land()->value, land);
    ASSERT_TRUE(input().hasCameraBounds());
    EXPECT_EQ(input().cameraBounds()->CameraBounds.center(), platform::Vector3(1, 2, 0));
    EXPECT_EQ(input().cameraBounds()->CameraBounds.size(), platform::Vector3(10, 20, 0));
    // The zero chapter bounds come out as the camera's start bounds, separate from the bounds that
    // hold the camera afterwards.
    EXPECT_EQ(input().cameraBounds()->CameraStartBounds.size(), platform::Vector3(4, 4, 0));
    EXPECT_FALSE(root->activeSelf()) << "the meta game set-up activates the root";

    // The root is inactive by now, so the lookup has to find components on inactive objects too.
    ISetup* found = land->GetMetaGame();
    // With two base classes the ISetup part may lie at another address than the object itself, so
    // the pointer is converted before the comparison.
    ASSERT_EQ(found, static_cast<ISetup*>(setup.Get()));
    root->AddComponent<CountingSetup>();
    EXPECT_EQ(land->GetMetaGame(), found) << "looked up once and kept";
    // The count becomes 1 only now, so looking the set-up up twice did not run it.
    found->Setup();
    EXPECT_EQ(setup->setups, 1);

    // Destruction completes inside the call, so the registration can be checked without stepping a
    // frame.
    GameObject::DestroyImmediate(land->gameObject());
    EXPECT_FALSE(input().hasLand());
}

TEST_F(LandTest, ASecondLandIsRefusedAndItsDestructionLeavesTheFirstRegistered) {
    Handle<Land> first = MakeLand("Land", nullptr);
    EXPECT_EQ(first->GetMetaGame(), nullptr) << "no root, no set-up";
    // The refusal goes to the log as an exception and does not reach the test: MakeLand still
    // returns the second land, which is destroyed below.
    Handle<Land> second = MakeLand("Land 2", nullptr);
    EXPECT_TRUE(rt.log().Contains(LogType::Exception, "Could not set Land!")) << rt.log().Dump();
    EXPECT_EQ(input().land()->value, first);

    // A land may clear the registration only when it is the registered one; clearing it regardless
    // would remove the first land here.
    GameObject::DestroyImmediate(second->gameObject());
    ASSERT_TRUE(input().hasLand());
    EXPECT_EQ(input().land()->value, first);
}

// An object in the pool is free while it is inactive and lent while it is active; the tests below
// set up both states by hand.
class PoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        Handle<GameObject> object = GameObject::Create("Pool");
        // The new object is active, so the pool is enabled as soon as it is added, and that is
        // when it enters the world context.
        pool = object->AddComponent<PoolComponent>();
    }
    Handle<GameObject> Inactive(const std::string& name) {
        Handle<GameObject> o = GameObject::Create(name);
        // New objects start active and would count as taken, so they are switched off to be free.
        o->SetActive(false);
        return o;
    }

    platform::harness::TestRuntime rt;
    Handle<PoolComponent> pool;
};

TEST_F(PoolTest, EnablingThePoolMakesItTheWorldsPool) {
    game::WorldContext& world = *game::Contexts::sharedInstance()->world();
    ASSERT_TRUE(world.hasPool());
    EXPECT_EQ(world.pool()->value, pool);
    Handle<PoolComponent> other = GameObject::Create("Pool 2")->AddComponent<PoolComponent>();
    EXPECT_EQ(world.pool()->value, other) << "the last enabled pool replaces the one before";
    // Registration follows enabling, not creation: switching the older pool off and on again makes
    // it the current one.
    pool->gameObject()->SetActive(false);
    pool->gameObject()->SetActive(true);
    EXPECT_EQ(world.pool()->value, pool);
    EXPECT_EQ(rt.log().Count(LogType::Exception), 0) << rt.log().Dump();
}

TEST_F(PoolTest, LookupTakesTheFirstMatchingElementsFirstFreeObjectAndLogsMissingOnes) {
    Handle<GameObject> busy = GameObject::Create("busy");
    Handle<GameObject> gone = Inactive("gone");
    Handle<GameObject> free = Inactive("free");
    Handle<GameObject> later = Inactive("later");
    Handle<GameObject> otherId = Inactive("other");
    // The objects are tried in order: busy is active, gone is destroyed, so free is taken ahead of
    // later. Finding the object named "other" under "smoke" would mean the search had gone on to
    // the second smoke element.
    pool->pool = {PoolElement{"smoke", {busy, gone, free, later}}, PoolElement{"smoke", {otherId}},
                  PoolElement{"Sparks", {otherId}}};
    // Destroyed after the pool is filled, so the list holds a handle to a dead object and not an
    // empty one.
    GameObject::DestroyImmediate(gone);

    // The error count is for dead objects met on the way. "smoke" passes one before reaching its
    // free object, while an unknown id gives no object and no error.
    struct Case {
        const char* id;
        Handle<GameObject> expected;
        int errors;
    };
    // Only the first element with the id counts, and ids match exactly.
    const std::vector<Case> cases = {{"smoke", free, 1}, {"Sparks", otherId, 0}, {"sparks", nullptr, 0},
                                     {"", nullptr, 0}};
    for (const Case& c : cases) {
        rt.log().Clear();
        // Starts with a live object, so the null expected for unknown ids shows that a failed
        // lookup clears the result and does not leave the old value in it.
        Handle<GameObject> found = GameObject::Create("stale");
        EXPECT_EQ(pool->TryToGetObject(c.id, found), static_cast<bool>(c.expected)) << c.id;
        EXPECT_EQ(found, c.expected) << c.id;
        EXPECT_EQ(rt.log().CountContaining(LogType::Error, std::string("pool object with id ") + c.id +
                                                                " is null. please add pool object"),
                  c.errors)
            << c.id;
    }

    // Now busy, free and later are all active and gone is destroyed, so the first smoke element
    // has nothing left to lend.
    free->SetActive(true);
    later->SetActive(true);
    Handle<GameObject> found;
    EXPECT_FALSE(pool->TryToGetObject("smoke", found)) << "all taken: the second smoke element is not looked at";
    EXPECT_FALSE(found);
}

TEST_F(PoolTest, ShownObjectsStandAtTheParentAndGoBackAfterTheirOwnDuration) {
    Handle<GameObject> a = Inactive("a");
    Handle<GameObject> b = Inactive("b");
    // With two objects, at most two effects can be shown at the same time.
    pool->pool = {PoolElement{"fx", {a, b}}};
    Handle<GameObject> parent = GameObject::Create("Building");
    parent->transform()->set_position({3, 4, 5});
    parent->transform()->set_eulerAngles({0, 0, 90});

    pool->ShowObject("fx", parent->transform(), 1.0f);
    // The first call made a active, so this one takes b. Each keeps its own time: 1 second for a,
    // 2 for b.
    pool->ShowObject("fx", parent->transform(), 2.0f);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_TRUE(b->activeSelf());
    EXPECT_EQ(b->transform()->position(), platform::Vector3(3, 4, 5));
    // Compared with a tolerance, since the angle may pick up rounding on its way through the
    // rotation.
    EXPECT_NEAR(b->transform()->eulerAngles().z, 90.0f, 1e-3f);

    pool->ShowObject("fx", parent->transform(), 1.0f);  // none free: nothing happens
    // At 1.5 seconds the 1 second of a is over and the 2 seconds of b are not; the next step
    // reaches 2.5 seconds and ends b as well.
    rt.StepSeconds(1.5);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_TRUE(b->activeSelf());
    rt.StepSeconds(1.0);
    EXPECT_FALSE(b->activeSelf());

    // A duration that is no number is logged and the object comes back at once.
    pool->ShowObject("fx", parent->transform(), std::nanf(""));
    // The object is still shown first and goes back within the next two frames. Ordered
    // comparisons with NaN are false, so a wait that only tested for the elapsed time to reach it
    // would not end.
    EXPECT_TRUE(a->activeSelf());
    EXPECT_TRUE(rt.log().Contains(LogType::Warning, "pool object with id fx")) << rt.log().Dump();
    rt.StepFrames(2);
    EXPECT_FALSE(a->activeSelf());

    // The routine survives its object: destroying a lent object before its time is harmless.
    pool->ShowObject("fx", parent->transform(), 1.0f);
    // Both objects were free, so a is the one that was lent. The 2 seconds that follow run past
    // its 1 second, so the routine comes to its end with the object already gone.
    GameObject::DestroyImmediate(a);
    rt.StepSeconds(2.0);
    EXPECT_EQ(rt.log().Count(LogType::Exception), 0) << rt.log().Dump();
}

TEST(BuildingSceneKeyTest, KeysAreEqualOnlyWithBothNamesEqualAndHashAlike) {
    const BuildingSceneKey key("Mansion", "tower");
    struct Case {
        BuildingSceneKey other;
        bool equal;
    };
    // Besides the equal pair, the table varies one name at a time, changes only the case of a
    // letter, swaps the two names and leaves both empty.
    const std::vector<Case> cases = {{{"Mansion", "tower"}, true},
                                     {{"beach", "tower"}, false},
                                     {{"Mansion", "Tower"}, false},
                                     {{"tower", "Mansion"}, false},
                                     {{"", ""}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.other.sceneName() + "/" + c.other.buildingId());
        EXPECT_EQ(key.Equals(c.other), c.equal);
        // Equals and the operator are checked side by side so that they cannot come to disagree.
        EXPECT_EQ(key == c.other, c.equal);
        // Hashes are compared for equal keys only, since unequal keys are allowed to collide.
        if (c.equal) {
            EXPECT_EQ(key.GetHashCode(), c.other.GetHashCode());
        }
    }
    // A plain sum or XOR of the two hashes would give both orders the same result.
    EXPECT_NE(BuildingSceneKey("a", "b").GetHashCode(), BuildingSceneKey("b", "a").GetHashCode())
        << "the scene name is weighted, so swapped names differ";

    // The set needs both the hash and the equality operator. It is searched with newly built keys,
    // so a hit has to come from the names and not from the identity of the object.
    std::unordered_set<BuildingSceneKey> keys = {key, {"beach", "tower"}};
    EXPECT_EQ(keys.count(BuildingSceneKey("Mansion", "tower")), 1u);
    EXPECT_EQ(keys.count(BuildingSceneKey("Cellar", "tower")), 0u);
}

TEST(CustomizableStateTest, SettingTheViewsStateSwitchesEveryLiveView) {
    platform::harness::TestRuntime rt;
    CustomizableState state;
    Handle<GameObject> a = GameObject::Create("a");
    Handle<GameObject> b = GameObject::Create("b");
    Handle<GameObject> gone = GameObject::Create("gone");
    // The destroyed view and the null one stand between the two live ones, so b is reached only if
    // both are skipped.
    state.views = {a, gone, nullptr, b};
    GameObject::DestroyImmediate(gone);

    // The views start active, so switching off comes first; switching on again then shows that the
    // change works in both directions.
    state.SetViewsState(false);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf()) << "a missing view does not stop the rest";
    state.SetViewsState(true);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_TRUE(b->activeSelf());
    EXPECT_EQ(rt.log().Count(LogType::Exception), 0) << rt.log().Dump();
}

}  // namespace
