// World objects and idle spots: their IDs and entities, the bounds the camera frames, the
// idle spot's sequences drawn from the logic's stream, and the mini-game icon.

#include <string>
#include <vector>

#include "board/engine/ConsequentRandom.h"
#include "core/data/Cooldown.h"
#include "core/generated/WorldEntity.h"
#include "core/generated/WorldMatcher.h"
#include "platform/log/Log.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/ui/Graphics.h"
#include "tests/world/objects/ObjectsFixture.h"
#include "world/objects/IdleObject.h"
#include "world/objects/InteractiveObjectIcon.h"
#include "world/objects/WorldObject.h"

namespace objects_test {
namespace {

using platform::GameObject;
using platform::Handle;
using platform::LogType;
using platform::Vector3;

// Registers world objects and idle spots as entities and checks their IDs, shared entities,
// bounds, random sequences and icon. The tests follow one order: make an inactive object, add
// components, fill in their fields, then activate it, since the entity is built from those fields
// on activation. Teardown by destroying or disabling is followed by a runtime step before the
// entities are counted. The world context and the logic's random stream are shared, so a test that
// loops or subscribes to them must leave them as it found them.
class WorldObjects : public ObjectsFixture {
protected:
    // A child named `name` of a parent named `parent` (none for ""), inactive until `Activate`.
    Handle<GameObject> Child(const std::string& parent, const std::string& name) {
        Handle<GameObject> child = GameObject::Create(name);
        // A new parent is made on every call, so two calls with "Hall" give two separate parents
        // of the same name. IDs are built from names, which is how a test gets two objects with
        // one ID.
        if (!parent.empty()) child->transform()->SetParent(GameObject::Create(parent)->transform());
        child->SetActive(false);
        return child;
    }
    // Counts the entities that carry an ID, even an empty one; an entity without the ID component
    // is not in this group.
    static int WorldEntities() { return contexts()->world()->GetGroup(game::WorldMatcher::ID())->count(); }
};

TEST_F(WorldObjects, IdsComeFromTheParentWhenEmpty) {
    // With an empty item, a world object joins parent and name with "/", an idle spot with "_".
    // Without a parent the world object still gives "/Door", while the idle spot gives an empty
    // ID. A set item such as "Gate" is taken as it stands by both.
    struct Case {
        const char* parent;
        const char* item;
        const char* worldId;
        const char* idleId;
    } cases[] = {
        {"Hall", "", "Hall/Door", "Hall_Door"},
        {"Hall", "Gate", "Gate", "Gate"},
        {"", "", "/Door", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.worldId);
        Handle<GameObject> worldDoor = Child(c.parent, "Door");
        auto world = worldDoor->AddComponent<game::WorldObject>();
        world->item = c.item;
        worldDoor->SetActive(true);
        ASSERT_TRUE(world->Entity());
        EXPECT_EQ(world->ID(), c.worldId);
        EXPECT_EQ(world->Entity()->iD()->value, c.worldId);
        EXPECT_EQ(world->Entity()->view()->value, worldDoor);

        Handle<GameObject> idleDoor = Child(c.parent, "Door");
        auto idle = idleDoor->AddComponent<game::IdleObject>();
        idle->item = c.item;
        idle->point = "p1";
        idle->_location = game::GameLocation::Hall;
        idleDoor->SetActive(true);
        ASSERT_TRUE(idle->Entity());
        EXPECT_EQ(idle->Entity()->iD()->value, c.idleId);
        EXPECT_EQ(idle->Entity()->idle()->point, "p1");
        EXPECT_EQ(idle->Entity()->idle()->location, "Hall") << "the location is kept by name";

        // The two components sit on separate objects here, so they have an entity each. In the
        // last case the idle spot's ID is empty and it still counts.
        EXPECT_EQ(WorldEntities(), 2);
        platform::Object::Destroy(worldDoor);
        idleDoor->SetActive(false);
        runtime.Step();
        EXPECT_EQ(WorldEntities(), 0) << "destroying and disabling kill the entities";
        // The idle object was merely disabled above. It is removed here so that the next case
        // again starts from zero and can expect exactly 2.
        platform::Object::Destroy(idleDoor);
        runtime.Step();
    }
}

TEST_F(WorldObjects, AnIdleSpotOnAWorldObjectOnlyReplacesThatEntitysIdle) {
    Handle<GameObject> door = Child("Hall", "Door");
    auto world = door->AddComponent<game::WorldObject>();
    auto idle = door->AddComponent<game::IdleObject>();
    idle->point = "p2";
    idle->_location = game::GameLocation::Cellar;
    door->SetActive(true);
    // The spot finds the world object's entity and puts its idle data there. It makes none of its
    // own, so its Entity() stays null and the ID keeps the "/" form rather than "Hall_Door".
    EXPECT_EQ(WorldEntities(), 1);
    EXPECT_EQ(idle->Entity(), nullptr);
    ASSERT_TRUE(world->Entity()->hasIdle());
    EXPECT_EQ(world->Entity()->idle()->location, "Cellar");
    EXPECT_EQ(world->Entity()->iD()->value, "Hall/Door");

    idle->set_enabled(false);
    EXPECT_EQ(WorldEntities(), 1) << "disabling the spot keeps the world object's entity";
    EXPECT_TRUE(world->Entity());
}

TEST_F(WorldObjects, TwoObjectsWithOneIdAreBothRegisteredWithAWarning) {
    // The capture has to exist before the first object registers. The first "Hall/Door" passes
    // silently and the second one warns, hence a count of 1 for two objects.
    platform::LogCapture log;
    for (int i = 0; i < 2; ++i) {
        Handle<GameObject> door = Child("Hall", "Door");
        door->AddComponent<game::WorldObject>();
        door->SetActive(true);
    }
    EXPECT_EQ(WorldEntities(), 2);
    EXPECT_EQ(log.CountContaining(LogType::Warning, "\"Hall/Door\""), 1) << log.Dump();
}

TEST_F(WorldObjects, ObjectsOutlivingTheirEntitiesLeaveTheNextOnesAlone) {
    Handle<GameObject> door = Child("Hall", "Door");
    auto world = door->AddComponent<game::WorldObject>();
    auto idle = door->AddComponent<game::IdleObject>();
    door->SetActive(true);
    Handle<GameObject> bench = Child("Hall", "Bench");
    auto spot = bench->AddComponent<game::IdleObject>();
    bench->SetActive(true);

    // A reset location: the entities go first and their slots are reused by new ones.
    contexts()->world()->DestroyAllEntities();
    // Door and bench held one entity each, because the door's spot shares the world object's. Two
    // new entities therefore take up both freed slots, and a stale reference in either object
    // would now point at a stranger.
    game::WorldEntity* next = contexts()->world()->CreateEntity();
    next->AddID("Next");
    game::WorldEntity* other = contexts()->world()->CreateEntity();
    other->AddID("Other");
    // Both ways of teardown run against the reused slots: destroying for the door, disabling for
    // the bench.
    platform::Object::Destroy(door);
    bench->SetActive(false);
    runtime.Step();
    EXPECT_TRUE(next->isEnabled() && next->hasID());
    EXPECT_TRUE(other->isEnabled() && other->hasID());
    EXPECT_EQ(WorldEntities(), 2);
    (void)world, (void)idle, (void)spot;
}

TEST_F(WorldObjects, BoundsGrowOverTheRenderersAroundTheirMeanCentre) {
    Handle<GameObject> tower = Child("", "Tower");
    tower->transform()->set_position({5, 5, 0});
    auto world = tower->AddComponent<game::WorldObject>();
    tower->SetActive(true);
    platform::Bounds alone = world->GetBounds();
    // With no renderer below it, the object frames its own position with zero size.
    EXPECT_EQ(alone.center(), (Vector3{5, 5, 0}));
    EXPECT_EQ(alone.size(), Vector3());

    struct Part {
        Vector3 position;
        Vector3 size;
        // The third part is inactive and must be left out; counted, it would stretch the maximum x
        // to 100.5. The tower's own position (5, 5) is left out as well once there are renderers,
        // or the maximum y would be 5 instead of 2.
        bool active;
    } parts[] = {{{0, 0, 0}, {2, 2, 0}, true}, {{4, 0, 0}, {2, 4, 0}, true}, {{100, 0, 0}, {1, 1, 0}, false}};
    for (const Part& p : parts) {
        Handle<GameObject> part = GameObject::Create("Part");
        part->transform()->SetParent(tower->transform());
        part->transform()->set_position(p.position);
        part->AddComponent<platform::MeshRenderer>()->localBounds = platform::Bounds(Vector3(), p.size);
        part->SetActive(p.active);
    }
    platform::Bounds framed = world->GetBounds();
    // Centre (2, 0) from the mean; then grown over [-1, 1] x [-1, 1] and [3, 5] x [-2, 2].
    EXPECT_EQ(framed.min(), (Vector3{-1, -2, 0}));
    EXPECT_EQ(framed.max(), (Vector3{5, 2, 0}));
}

TEST_F(WorldObjects, AnIdleSpotDrawsItsSequenceFromTheLogicStream) {
    Handle<GameObject> spot = Child("Hall", "Bench");
    auto idle = spot->AddComponent<game::IdleObject>();
    spot->SetActive(true);
    int draws = 0;
    // The delegate is kept in a variable so that the same one can be taken off the static event at
    // the end. It refers to the local counter and must not outlive this test.
    platform::Delegate<void(double)> count = [&draws](double) { ++draws; };
    game::ConsequentRandom::ValueGenerated() += count;

    Handle<GameObject> subject;
    EXPECT_EQ(idle->Sequence(), "");
    EXPECT_EQ(idle->GetSequence(subject), "");
    EXPECT_EQ(subject, spot);
    EXPECT_EQ(draws, 0) << "no draw for an empty list";

    idle->sequence = {"Bark(Ann, a)", "Bark(Ann, b)", "Bark(Ann, c)"};
    // The expected texts are worked out with the same seed and the same Next(0, 3) calls that the
    // spot should make. Seeding again with 11 rewinds the stream, so an extra or missing draw in
    // Sequence() would shift the results.
    game::ConsequentRandom::Init(11);
    std::vector<std::string> expected;
    for (int i = 0; i < 5; ++i) expected.push_back(idle->sequence[static_cast<size_t>(game::ConsequentRandom::Next(0, 3))]);
    game::ConsequentRandom::Init(11);
    // Working out the expected texts raised the counter too, so it starts again from zero.
    draws = 0;
    std::vector<std::string> drawn;
    for (int i = 0; i < 5; ++i) drawn.push_back(idle->Sequence());
    EXPECT_EQ(drawn, expected);
    EXPECT_EQ(draws, 5) << "one draw each";
    EXPECT_EQ(idle->GetSequence(subject), "Bark(Ann, a)") << "the provider gives the first text";
    EXPECT_EQ(draws, 5);
    game::ConsequentRandom::ValueGenerated() -= count;
}

TEST_F(WorldObjects, TheMiniGameIconSitsBehindTheLastSiblingAndShowsItsTimer) {
    struct Case {
        int siblingsBefore;
        int expectedIndex;
    } cases[] = {{0, 0}, {1, 0}, {3, 2}};
    // The icon is added last and Init moves it one place back. With three siblings before it, it
    // goes from index 3 to 2; with one, from 1 to 0; alone, it stays at 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.siblingsBefore);
        Handle<GameObject> canvas = GameObject::Create("Canvas");
        for (int i = 0; i < c.siblingsBefore; ++i) GameObject::Create("Other")->transform()->SetParent(canvas->transform());
        Handle<GameObject> iconObject = GameObject::Create("Icon");
        iconObject->transform()->SetParent(canvas->transform());
        auto icon = iconObject->AddComponent<game::InteractiveObjectIcon>();
        icon->imageElement = iconObject->AddComponent<platform::Image>();
        icon->Init(platform::Sprite::Named("chess"));
        EXPECT_EQ(iconObject->transform()->GetSiblingIndex(), c.expectedIndex);
        EXPECT_EQ(icon->imageElement->sprite->name, "chess");
    }

    Handle<GameObject> iconObject = GameObject::Create("Icon");
    auto icon = iconObject->AddComponent<game::InteractiveObjectIcon>();
    icon->timerObject = GameObject::Create("Timer");
    icon->timerText = icon->timerObject->AddComponent<platform::TextLabel>();
    icon->ActivateTimer(false);
    EXPECT_FALSE(icon->timerObject->activeSelf());
    icon->ActivateTimer(true);
    EXPECT_TRUE(icon->timerObject->activeSelf());
    game::Cooldown cooldown("chess", platform::DateTime::UtcNow().AddMinutes(90));
    cooldown.TimerUpdated();
    icon->UpdateTimer(cooldown);
    // The label is compared with the cooldown's own text, so no time format is fixed here. The
    // check below rules out a match between two empty strings.
    EXPECT_EQ(icon->timerText->text(), cooldown.ToString());
    EXPECT_FALSE(cooldown.ToString().empty());
}

}  // namespace
}  // namespace objects_test
