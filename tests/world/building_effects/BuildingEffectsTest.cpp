// Building effectors on the sample mansion and the virtual clock: start positions handed out
// once, pooled dust placed and stopped, the construction step's walls effect at 0.5 s, 1.5 s and
// 3.8 s, the minions' flights in and back (also for a minion this effector never flew in), and
// the cleaning effector's turn, full-screen dust and mesh return.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/world/SampleNavMesh.h"
#include "core/Contexts.h"
#include "core/contexts/CharacterContext.h"
#include "core/contexts/MetaDataContext.h"
#include "core/generated/CharacterEntity.h"
#include "core/generated/WorldEntity.h"
#include "core/helpers/NavigationHelper.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/dialogue/SequencerCommand.h"
#include "platform/harness/TestRuntime.h"
#include "platform/log/Log.h"
#include "platform/loop/Time.h"
#include "platform/nav/NavMesh.h"
#include "platform/render/Camera.h"
#include "platform/render/Particles.h"
#include "platform/render/Renderer.h"
#include "platform/render/Skeleton.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "testkit/LocationScene.h"
#include "ui/config/ObjectView.h"
#include "world/PoolComponent.h"
#include "world/buildings/BuildingEffect.h"
#include "world/buildings/BuildingEffector.h"
#include "world/buildings/CleaningEffector.h"
#include "world/buildings/DustEffect.h"
#include "world/buildings/EmptyBuildingEffector.h"
#include "world/buildings/IBuilding.h"
#include "world/characters/CharacterHelper.h"
#include "world/characters/CharacterView.h"
#include "world/characters/NavigationComponent.h"
#include "world/objects/SortingComparator.h"
#include "world/characters/AnimatorComponent.h"
#include "world/quests/QuestHelper.h"
#include "world/reactions/CharacterFlyEffect.h"

namespace {

using game::ABuildingEffector;
using game::BuildingEffect;
using game::BuildingEffector;
using game::CharacterEntity;
using game::CleaningEffector;
using game::EmptyBuildingEffector;
using game::ObjectEnableSource;
using game::Meta::Characters::CharacterFlyEffect;
using game::Meta::Characters::CharacterView;
using game::Meta::Characters::NavigationComponent;
using game::Meta::Characters::State;
using platform::GameObject;
using platform::Handle;
using platform::LogType;
using platform::Vector3;
namespace samples = game::samples;

// The step the tests use to bracket a moment on the virtual clock. A timer can only fire on a
// frame, so checks stop a frame or two short of the moment, then step past it, and measured times
// may be one Frame off. The 1e-4 often added covers float rounding.
constexpr float Frame = 0.02f;

// A cleaning quest on the House that names the minions' work animation, and one on the Shed
// that names none.
constexpr const char* Database = R"json({
  "actors": [{"id": 1, "fields": {"Name": "Vexa", "IsPlayer": true}}],
  "items": [
    {"id": 1, "fields": {"Name": "clean/house", "State": "active", "QuestType": "work",
      "Condition": "2/Coin//2/Mignon//2/House/State1/Custom", "MignonAnimation": "sweeping"}},
    {"id": 2, "fields": {"Name": "clean/shed", "State": "active", "QuestType": "work",
      "Condition": "2/Coin//2/Mignon//2/Shed/State1/Custom", "MignonAnimation": ""}}
  ]
})json";
constexpr Vector3 HousePosition{12.0f, 2.0f, 0.0f};
// One unit above the house, so that a position taken from the building's root cannot be mistaken
// for the house's own.
constexpr Vector3 RootPosition{12.0f, 3.0f, 0.0f};

// Stands in for a building: it hands out the root and effector a test gives it, ignores state
// changes and counts how often its indicator is deleted.
struct FakeBuilding : platform::Behaviour, game::IBuilding {
    Handle<platform::Transform> root;
    // Empty unless a test sets it. Only code that goes from the building to its effector needs it.
    Handle<game::IBuildingEffector> effector;
    int indicatorDeletes = 0;
    game::BuildingState CurrentState() const override { return {}; }
    game::BuildingState BuildingState() const override { return {}; }
    void set_BuildingState(game::BuildingState) override {}
    Handle<platform::Transform> BuildingRoot() const override { return root; }
    Handle<game::IBuildingEffector> BuildingEffector() const override { return effector; }
    void DeleteIndicator() override { ++indicatorDeletes; }
};

// Handles to the parts of one pooled dust object, kept so that a test can check each part after
// the effector has borrowed it.
struct Dust {
    Handle<GameObject> object;
    Handle<platform::ParticleSystem> particles;
    Handle<platform::ParticleSystemRenderer> renderer;  // on an inactive child
    Handle<GameObject> hand;
};

// One House entity carries the id, the view and the fake building. Effectors are made per test
// below the house, and their dust comes from a pool that starts with no elements, so a test that
// expects dust has to call AddDust before the work starts.
class BuildingEffects : public ::testing::Test {
protected:
    void SetUp() override {
        CharacterFlyEffect::RegisterLookAtStandIn();
        ASSERT_TRUE(platform::dialogue::DialogueManager::Instance().LoadDatabase(Database));
        testkit::EnterLocation(*root, t, "Mansion");
        mesh = samples::AddMansionNavMesh();

        Handle<GameObject> house = GameObject::Create("House");
        house->transform()->set_position(HousePosition);
        building = house->AddComponent<FakeBuilding>();
        Handle<GameObject> buildingRoot = GameObject::Create("Root");
        buildingRoot->transform()->SetParent(house->transform(), false);
        // Set after parenting and in world space, so the root lands exactly on RootPosition
        // wherever the house stands.
        buildingRoot->transform()->set_position(RootPosition);
        // The turn is there to be noticed: dust that takes over the root's rotation differs from
        // dust left unrotated.
        buildingRoot->transform()->set_rotation(platform::Quaternion::Euler(0.0f, 0.0f, 30.0f));
        building->root = buildingRoot->transform();
        entity = root->world()->CreateEntity();
        // The same id appears in the cleaning quest's Condition and in the minions' building id;
        // that is how both are matched to this entity.
        entity->AddID("House");
        entity->AddView(house);
        entity->AddBuilding(Handle<game::IBuilding>(building.Get()));

        pool = GameObject::Create("Pool")->AddComponent<game::Meta::World::PoolComponent>();
        // AddDust fills this entry by its index 0, so it has to stay the first one.
        pool->pool.push_back({"Building", {}});
    }
    // The command registry is static and outlives the fixture, so the entry is taken out here to
    // keep it from reaching the next test.
    void TearDown() override { platform::dialogue::SequencerCommands::Unregister("ChLookAt"); }

    template <class T>
    Handle<T> Effector(Vector3 position = {12.0f, 2.5f, 0.0f}) {
        Handle<GameObject> object = GameObject::Create("Effector");
        // The world position is kept on parenting and then set outright, so the argument is a
        // world position, not an offset from the house.
        object->transform()->SetParent(building->transform(), true);
        object->transform()->set_position(position);
        Handle<T> effector = object->AddComponent<T>();
        // The expected sorting orders are built on these values. With 50 as the upper base, the
        // dust and the highlight get 51, the walls' particles 60 and an object of order 5 gets 55.
        // With -40 as the lower base, an object of order -2 gets -42. Changing them changes the
        // numbers in the tests.
        effector->orderLayer = {0, 50, -40};
        // The offset is added to the building root's position for construction dust: (12, 3)
        // becomes (12.5, 2.5). The cleaning dust does not use it.
        effector->effectOffset = {0.5f, -0.5f, 0.0f};
        return effector;
    }

    // Builds one free dust object and puts it in the pool. It starts inactive, as does the child
    // with the renderer, so the effector must look through inactive children to set the sorting
    // order. Its hand is a separate child that can be switched off alone.
    Dust AddDust() {
        Dust d;
        d.object = GameObject::Create("Dust");
        d.object->SetActive(false);
        d.particles = d.object->AddComponent<platform::ParticleSystem>();
        Handle<GameObject> child = GameObject::Create("Sparks");
        child->transform()->SetParent(d.object->transform(), false);
        child->SetActive(false);
        d.renderer = child->AddComponent<platform::ParticleSystemRenderer>();
        d.hand = GameObject::Create("Hand");
        d.hand->transform()->SetParent(d.object->transform(), false);
        d.object->AddComponent<game::DustEffect>()->handParticles = {d.hand};
        pool->pool[0].elements.push_back(d.object);
        return d;
    }

    // A minion in the middle of its work start, assigned to the House, with walker, view, flight
    // and animator connected to its entity. A scene other than Mansion makes it a minion of
    // another location.
    CharacterEntity* Minion(const std::string& name, Vector3 position, const std::string& scene = "Mansion") {
        CharacterEntity* c = root->character()->CreateEntity();
        c->AddName(name);
        c->set_isMignon(true);
        c->AddState(State::InWork, State::ProcessStartWork);
        c->AddScene(scene);
        c->AddBuildingId("House");
        Handle<NavigationComponent> navigation = samples::BuildSampleWalker(name, position);
        auto view = navigation->gameObject()->AddComponent<CharacterView>();
        view->navigation = navigation;
        auto fly = navigation->gameObject()->AddComponent<CharacterFlyEffect>();
        // The flight moves the walker's own transform, so the tests read the result from the
        // view's position. The short delay and flight values keep a flight well within the limit
        // given to RunUntil.
        fly->_targetTransform = navigation->transform();
        fly->_delayToFly = 0.1f;
        fly->_speedFlying = 0.4f;
        c->AddView(Handle<game::ObjectView>(view.Get()));
        c->AddNavigation(navigation);
        c->AddAnimator(navigation->animatorComponent);
        return c;
    }

    static game::ObjectView& ViewOf(CharacterEntity* c) { return *c->view()->view; }
    // A view can be hidden for several reasons at once, each kept as a source. This asks only
    // about the building's, so a test can tell that reason from the object simply being inactive.
    static bool HiddenForBuilding(CharacterEntity* c) {
        return ViewOf(c).activitySources.Contains(ObjectEnableSource::Building);
    }

    // Declared first, so it is built before the contexts are fetched below and destroyed after all
    // the handles.
    platform::harness::TestRuntime t;
    platform::Ref<game::Contexts> root = game::Contexts::sharedInstance();
    platform::NavMeshDataInstance mesh;
    Handle<FakeBuilding> building;
    game::WorldEntity* entity = nullptr;
    Handle<game::Meta::World::PoolComponent> pool;
};

// Three start positions are followed by the effector's own place on the mesh: (5, 4.5) snaps to
// (5, 4). The list index survives a second Initialize, so five calls give the three entries once
// and then the same mesh position twice.
TEST_F(BuildingEffects, StartPositionsAreHandedOutOnceInOrderThenTheEffectorsMeshPosition) {
    const Vector3 offMesh{12.0f, 30.0f, 0.0f};  // far from the mesh: the fallback keeps it
    const Vector3 nearMesh{5.0f, 4.5f, 0.0f};   // just above the hall's top edge
    Handle<EmptyBuildingEffector> effector = Effector<EmptyBuildingEffector>(nearMesh);
    // The third entry lies far off the mesh and still comes back unchanged: it is not replaced by
    // a snapped point and not skipped.
    effector->mignonStartPositions = {{1.0f, 1.0f, 0.0f}, {2.0f, 2.0f, 0.0f}, offMesh};
    const Vector3 own = game::NavigationHelper::GetPositionOnNavMesh(nearMesh, 2.0f);
    ASSERT_NEAR(own.y, 4.0f, 1e-3f) << "the fixture's own position lies off the mesh, within 2 of it";

    effector->Initialize(entity);
    std::vector<Vector3> handed;
    handed.push_back(effector->GetNextMignonPosition());
    handed.push_back(effector->GetNextMignonPosition());
    effector->Initialize(entity);  // a second binding does not start the list over
    for (int i = 0; i < 3; ++i) handed.push_back(effector->GetNextMignonPosition());
    EXPECT_EQ(handed, (std::vector<Vector3>{{1.0f, 1.0f, 0.0f}, {2.0f, 2.0f, 0.0f}, offMesh, own, own}));

    Handle<EmptyBuildingEffector> bare = Effector<EmptyBuildingEffector>(nearMesh);
    bare->Initialize(entity);
    EXPECT_EQ(bare->GetNextMignonPosition(), own) << "no start positions: the mesh position at once";
}

// Construction dust goes to the building root plus the offset, small, sorted just above the upper
// base, with its hands shown. Cleaning dust covers the screen: it takes the camera's x and y at z
// 0, scale 1.7 and order 10000, hides the hands and appears only after 1.5 s.
TEST_F(BuildingEffects, DustIsBorrowedFromThePoolAndPlacedByTheEffectorKind) {
    platform::Handle<platform::Camera> camera = GameObject::Create("Main Camera")->AddComponent<platform::Camera>();
    camera->gameObject()->set_tag("MainCamera");
    camera->transform()->set_position({4.0f, 6.0f, -10.0f});

    struct Case {
        const char* name;
        bool cleaning;
        float wait;  // before the dust shows
        Vector3 position, scale;
        int order;
        bool hands;
    } cases[] = {
        {"construction", false, 0.0f, RootPosition + Vector3{0.5f, -0.5f, 0.0f}, {0.25f, 0.25f, 0.25f}, 51, true},
        {"cleaning", true, 1.5f, {4.0f, 6.0f, 0.0f}, {1.7f, 1.7f, 1.7f}, 10000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous row's dust was given back and is free again. Without this the effector
        // could borrow it instead of the dust under test.
        pool->pool[0].elements.clear();
        Dust dust = AddDust();
        Handle<ABuildingEffector> effector;
        if (c.cleaning)
            effector = Effector<CleaningEffector>();
        else
            effector = Effector<BuildingEffector>();
        effector->Initialize(entity);
        effector->StartAnimationWork();
        if (c.wait > 0.0f) {
            // For the 1.5 s wait this stops at 1.46 s, and the three frames after the check reach
            // 1.52 s.
            t.StepSeconds(c.wait - 2 * Frame);
            EXPECT_FALSE(dust.object->activeSelf()) << "not before the wait";
            t.StepSeconds(3 * Frame);
        }
        ASSERT_TRUE(dust.object->activeSelf());
        EXPECT_EQ(effector->Effects().size(), 1u);
        EXPECT_EQ(dust.renderer->sortingOrder, c.order) << "set although its object was inactive";
        EXPECT_EQ(dust.hand->activeSelf(), c.hands);
        EXPECT_EQ(dust.object->transform()->position(), c.position);
        EXPECT_EQ(dust.object->transform()->localScale(), c.scale);
        if (!c.cleaning) {
            EXPECT_EQ(dust.object->transform()->rotation(), building->root->rotation());
        }

        effector->StartAnimationWork();  // no free dust left: nothing more, and no error
        // The cleaning effector asks the pool only after its wait, so the wait has to pass again
        // before an empty pool can show any effect.
        t.StepSeconds(c.wait + Frame);
        EXPECT_EQ(effector->Effects().size(), 1u);
        // The callback is optional: a null one must be accepted, and the dust still goes back.
        effector->CompleteWorkAnimation(nullptr);
        EXPECT_FALSE(dust.object->activeSelf()) << "given back";
        EXPECT_TRUE(effector->Effects().empty());
    }
    // One deletion for each of the two completed effectors.
    EXPECT_EQ(building->indicatorDeletes, 2);
    EXPECT_EQ(t.log().Count(LogType::Error) + t.log().Count(LogType::Exception), 0) << t.log().Dump();
}

// The finish callback comes 1.5 s after the call, whatever the effector kind, but the dust is
// dealt with at once. Dust in view only stops emitting, so its last particles can fade, while dust
// nobody can see is switched off. Without walls, CompleteWorkAnimation calls back before it
// returns.
TEST_F(BuildingEffects, FinishWaitsOneAndAHalfSecondsAndStopsTheDustAtOnceOnEveryKind) {
    struct Case {
        const char* name;
        Handle<ABuildingEffector> effector;
        bool callsBackOnComplete;
    } cases[] = {
        {"empty", Effector<EmptyBuildingEffector>(), true},
        {"construction without walls", Effector<BuildingEffector>(), true},
        {"cleaning", Effector<CleaningEffector>(), true},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dust active = AddDust();
        Dust parked = AddDust();
        c.effector->Initialize(entity);
        ABuildingEffector& base = *c.effector;
        // Hands the dust to the effector directly, which skips the pool and the cleaning
        // effector's wait and makes the three kinds comparable.
        base.SetActiveDust(*active.particles, *building->root);
        base.SetActiveDust(*parked.particles, *building->root);
        active.particles->Play();
        // An inactive parent makes this dust inactive in the scene whatever its own flag says. The
        // check below is on its own flag, so the effector has to switch it off itself.
        parked.object->transform()->SetParent(GameObject::Create("Hidden")->transform(), false);
        parked.object->transform()->parent()->gameObject()->SetActive(false);

        // The clock never runs below zero, so a negative value means the callback has not come
        // yet.
        float calledAt = -1.0f;
        const float start = platform::Time::time();
        c.effector->FinishWorkAnimation([&] { calledAt = platform::Time::time(); });
        EXPECT_TRUE(active.object->activeSelf()) << "live dust fades out";
        EXPECT_FALSE(active.particles->isEmitting());
        EXPECT_FALSE(parked.object->activeSelf()) << "dust not shown is deactivated";
        // Stops at 1.48 s; the two frames after the check reach 1.52 s.
        t.StepSeconds(1.5f - Frame);
        EXPECT_LT(calledAt, 0.0f);
        t.StepSeconds(2 * Frame);
        EXPECT_NEAR(calledAt - start, 1.5f, Frame + 1e-4f);

        int completed = 0;
        c.effector->CompleteWorkAnimation([&] { ++completed; });
        EXPECT_EQ(completed, c.callsBackOnComplete ? 1 : 0);
        EXPECT_FALSE(active.object->activeSelf());
    }
}

// The walls template: the effect on its root, with the roots, renderers, skeletons and walls
// comparators the effect collects.
struct Walls {
    Handle<GameObject> object, balloons, walls, objects, vfx, dustVfx, success;
    Handle<platform::Renderer> highlight, vfxRenderer, hiddenVfxRenderer, objectBelow, objectAbove;
    Handle<platform::SkeletonAnimation> balloon, wall;
    Handle<game::SortingComparator> comparator, hiddenComparator;
};

Handle<GameObject> ChildOf(const Handle<GameObject>& parent, const char* name, bool active) {
    Handle<GameObject> child = GameObject::Create(name);
    child->transform()->SetParent(parent->transform(), false);
    child->SetActive(active);
    return child;
}

Handle<platform::SkeletonAnimation> Skeleton(const Handle<GameObject>& on, const std::string& idle,
                                             const std::string& fall, bool loop) {
    auto data = platform::MakeRef<platform::SkeletonDataAsset>();
    // Both names must be in the asset, because the fall is found by rewriting the idle name:
    // idle-red turns into fall-red, idle-2 into construction-fall-2. A missing fall could not be
    // played.
    data->animations = {{idle, 1.0f}, {fall, 1.0f}};
    Handle<platform::SkeletonAnimation> s = on->AddComponent<platform::SkeletonAnimation>();
    s->set_skeletonDataAsset(data);
    s->AnimationName = idle;
    s->loop = loop;
    return s;
}

// Builds the template the effector copies. Balloons, objects, dust and success start inactive, so
// a test can see the effect switch them on. Each renderer or comparator that should be treated
// differently has a counterpart, such as an inactive one beside an active one.
Walls MakeWalls() {
    Walls w;
    w.object = GameObject::Create("Walls");
    w.object->transform()->set_position({40.0f, 40.0f, 0.0f});
    w.balloons = ChildOf(w.object, "Balloons", false);
    w.walls = ChildOf(w.object, "WallsRoot", true);
    w.objects = ChildOf(w.object, "Objects", false);
    w.vfx = ChildOf(w.object, "Vfx", true);
    w.dustVfx = ChildOf(w.object, "DustVfx", false);
    w.success = ChildOf(w.object, "Success", false);
    w.highlight = w.object->AddComponent<platform::SpriteRenderer>();
    w.vfxRenderer = w.vfx->AddComponent<platform::SpriteRenderer>();
    w.hiddenVfxRenderer = ChildOf(w.vfx, "Off", false)->AddComponent<platform::SpriteRenderer>();
    w.objectBelow = w.objects->AddComponent<platform::SpriteRenderer>();
    // The sign chooses the base: a negative order is added to the effector's lower value, -40 - 2
    // = -42, and a positive one to the upper value, 50 + 5 = 55.
    w.objectBelow->sortingOrder = -2;
    w.objectAbove = ChildOf(w.objects, "Above", true)->AddComponent<platform::SpriteRenderer>();
    w.objectAbove->sortingOrder = 5;
    w.balloon = Skeleton(w.balloons, "idle-red", "fall-red", true);
    w.wall = Skeleton(w.walls, "idle-2", "construction-fall-2", true);
    w.comparator = w.walls->AddComponent<game::SortingComparator>();
    w.hiddenComparator = ChildOf(w.walls, "Unused", false)->AddComponent<game::SortingComparator>();
    Handle<BuildingEffect> effect = w.object->AddComponent<BuildingEffect>();
    // All these fields point into the template's own tree. In a copy they must point at the copy's
    // children, or working on the copy would change the template.
    effect->root = w.object->transform();
    effect->balloonsRoot = w.balloons;
    effect->wallsRoot = w.walls;
    effect->objectRoot = w.objects;
    effect->vfxRoot = w.vfx;
    effect->dustVfxRoot = w.dustVfx;
    effect->successFvxRoot = w.success;
    effect->highLightRender = w.highlight;
    return w;
}

// The copy of `part` inside the effector's walls effect, found by path from the copy's root.
template <class T>
Handle<T> InCopy(const Handle<BuildingEffect>& copy, const char* path) {
    // An empty path means the copy's root itself. Deeper parts are given as names joined by
    // slashes, and inactive ones are found as well. A path that leads nowhere gives an empty
    // handle.
    platform::Transform* at = path[0] ? copy->transform()->Find(path) : copy->transform();
    return at ? at->gameObject()->GetComponent<T>() : Handle<T>();
}

// Follows one step through its four calls: prepare makes the effect and fades the walls in, start
// brings the dust, finish fades the balloons in and waits 1.5 s, and complete plays the falls and
// waits 3.8 s before it destroys the effect and calls back.
TEST_F(BuildingEffects, AConstructionStepPlaysItsWallsFadeBalloonsAndFallOnTheClock) {
    Walls walls = MakeWalls();
    Handle<BuildingEffector> effector = Effector<BuildingEffector>();
    // A child that was there before, so that the effect has to be found at index 1 and the
    // clean-up has to leave something behind.
    GameObject::Create("Sibling")->transform()->SetParent(effector->transform(), false);
    effector->buildingEffectorData = {true, walls.object, {0.0f, 1.0f, 0.0f}};
    effector->Initialize(entity);
    Dust first = AddDust(), second = AddDust();
    // Marks an important action as running before the step. The effector is expected to take it
    // away only when the step is complete.
    root->metaData()->AddImportantAction("Building");

    // The first minion sent: the effect is made, its sorting set and its work started.
    effector->PrepareWorkAnimation();
    platform::Transform& self = *effector->transform();
    ASSERT_EQ(self.childCount(), 2);
    Handle<BuildingEffect> copy = self.GetChild(1)->gameObject()->GetComponent<BuildingEffect>();
    ASSERT_TRUE(copy) << "the effect is the effector's last child";
    EXPECT_EQ(&effector->BuildingEffect(), static_cast<game::IBuildingEffect*>(copy.Get()));
    EXPECT_EQ(InCopy<platform::SpriteRenderer>(copy, "Vfx")->sortingOrder, 60);
    EXPECT_EQ(InCopy<platform::SpriteRenderer>(copy, "Vfx/Off")->sortingOrder, 60) << "inactive ones too";
    EXPECT_EQ(InCopy<platform::SpriteRenderer>(copy, "")->sortingOrder, 51) << "the highlight";
    EXPECT_EQ(InCopy<platform::SpriteRenderer>(copy, "Objects")->sortingOrder, -42);
    EXPECT_EQ(InCopy<platform::SpriteRenderer>(copy, "Objects/Above")->sortingOrder, 55);
    EXPECT_EQ(InCopy<game::SortingComparator>(copy, "WallsRoot")->sortingOrderUpper, 54);
    // The comparator's limits lie 4 beyond the two bases: 50 + 4 = 54 and -40 - 4 = -44. The
    // inactive comparator keeps its default of 1.
    EXPECT_EQ(InCopy<game::SortingComparator>(copy, "WallsRoot")->sortingOrderLower, -44);
    EXPECT_EQ(InCopy<game::SortingComparator>(copy, "WallsRoot/Unused")->sortingOrderUpper, 1) << "active ones only";
    EXPECT_EQ(walls.highlight->sortingOrder, 0) << "the template is left alone";

    Handle<platform::SkeletonAnimation> wall = InCopy<platform::SkeletonAnimation>(copy, "WallsRoot");
    Handle<platform::SkeletonAnimation> balloon = InCopy<platform::SkeletonAnimation>(copy, "Balloons");
    EXPECT_TRUE(copy->transform()->Find("Objects")->gameObject()->activeSelf());
    EXPECT_TRUE(copy->transform()->Find("DustVfx")->gameObject()->activeSelf());
    // Taken after prepare, when the shift by wallsPosition is already in it, so a second shift by
    // the later start calls would show.
    const Vector3 moved = copy->transform()->localPosition();
    EXPECT_FLOAT_EQ(wall->Skeleton().a, 0.0f);
    // 0.48 s into the 0.5 s fade the walls are not yet opaque; the two frames after the check
    // reach 0.52 s.
    t.StepSeconds(0.5f - Frame);
    EXPECT_LT(wall->Skeleton().a, 1.0f);
    t.StepSeconds(2 * Frame);
    EXPECT_FLOAT_EQ(wall->Skeleton().a, 1.0f) << "walls fade in over 0.5 s";

    // Two minions work: two dust objects; the work starts once.
    effector->StartAnimationWork();
    effector->StartAnimationWork();
    EXPECT_TRUE(first.object->activeSelf() && second.object->activeSelf());
    EXPECT_EQ(copy->transform()->localPosition(), moved) << "moved by wallsPosition once";

    // The timer ends: balloons fade in, the dust stops, 1.5 s later the step completes.
    std::vector<std::string> steps;
    float finishedAt = 0.0f, completedAt = 0.0f;
    const float finishStart = platform::Time::time();
    effector->FinishWorkAnimation([&] {
        finishedAt = platform::Time::time() - finishStart;
        steps.push_back("finished");
        // Called from inside the finish callback, as soon as the 1.5 s are over. It returns at
        // once and reports through its own callback later, so the names below are recorded before
        // "completed".
        effector->CompleteWorkAnimation([&] {
            completedAt = platform::Time::time() - finishStart;
            steps.push_back("completed");
            EXPECT_FALSE(root->metaData()->IsImportantAction()) << "removed before the callback";
        });
        // Read after CompleteWorkAnimation has returned, so the names must already be the falls
        // and no longer the idles.
        steps.push_back(balloon->AnimationName + " " + wall->AnimationName);
    });
    EXPECT_TRUE(balloon->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(balloon->Skeleton().a, 0.0f);
    EXPECT_FALSE(first.particles->isEmitting());
    t.StepSeconds(1.5f + Frame);
    EXPECT_NEAR(finishedAt, 1.5f, Frame + 1e-4f);
    EXPECT_FLOAT_EQ(balloon->Skeleton().a, 1.0f);
    EXPECT_EQ(building->indicatorDeletes, 1);
    EXPECT_FALSE(first.object->activeSelf() || second.object->activeSelf()) << "dust given back";
    // The dust root may be either gone or inactive by now; both pass.
    EXPECT_FALSE(copy->transform()->Find("DustVfx") && copy->transform()->Find("DustVfx")->gameObject()->activeSelf());
    EXPECT_FALSE(balloon->loop);
    EXPECT_TRUE(wall->loop) << "the walls keep their looping";
    EXPECT_EQ(balloon->AnimationState().GetCurrent(0)->animationName, "fall-red");
    EXPECT_TRUE(root->metaData()->IsImportantAction()) << "held while the walls fall";

    t.StepSeconds(3.8f);
    EXPECT_EQ(steps, (std::vector<std::string>{"finished", "fall-red construction-fall-2", "completed"}));
    // Two timers run one after the other and each may fire a frame late, hence the tolerance of
    // two frames around 5.3 s.
    EXPECT_NEAR(completedAt, 1.5f + 3.8f, 2 * Frame + 1e-4f);
    // A handle turns false once its object is destroyed, so this needs no other access to the
    // copy.
    EXPECT_FALSE(copy) << "the effect is destroyed";
    // Only the sibling is left.
    EXPECT_EQ(self.childCount(), 1);

    effector->PrepareWorkAnimation();
    EXPECT_EQ(self.childCount(), 2) << "the next step makes a new effect";
    EXPECT_EQ(t.log().Count(LogType::Error) + t.log().Count(LogType::Exception), 0) << t.log().Dump();
}

// With no walls in buildingEffectorData, prepare adds no child and BuildingEffect() still returns
// a usable object, placed at the origin. Completion has no fall to wait for, so it drops the
// important action, deletes the indicator and calls back within the call.
TEST_F(BuildingEffects, WithoutWallsTheStepCompletesAtOnce) {
    Handle<BuildingEffector> effector = Effector<BuildingEffector>();
    effector->Initialize(entity);
    root->metaData()->AddImportantAction("Building");
    effector->PrepareWorkAnimation();
    effector->StartAnimationWork();
    EXPECT_EQ(effector->transform()->childCount(), 0);
    EXPECT_EQ(effector->BuildingEffect().Position(), Vector3{});
    int completed = 0;
    effector->CompleteWorkAnimation([&] {
        ++completed;
        EXPECT_FALSE(root->metaData()->IsImportantAction());
    });
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(building->indicatorDeletes, 1);
}

// Only a name that begins with "idle-" is rewritten: the rest is joined to the fall name, even if
// the rest is empty. Other names, including the empty one, come back unchanged with one warning.
TEST_F(BuildingEffects, FallNamesDropTheIdlePrefix) {
    struct Case {
        const char* fall;
        const char* idle;
        const char* expected;
        bool logged;
    } cases[] = {
        {BuildingEffect::BalloonFallAnimationName, "idle-red", "fall-red", false},
        {BuildingEffect::ConstructionFallAnimationName, "idle-2", "construction-fall-2", false},
        {BuildingEffect::BalloonFallAnimationName, "idle-", "fall-", false},
        {BuildingEffect::BalloonFallAnimationName, "idle", "idle", true},
        {BuildingEffect::ConstructionFallAnimationName, "", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.idle);
        // The log keeps growing from row to row, so each row counts only what it added.
        const int before = t.log().Count(LogType::Warning);
        EXPECT_EQ(BuildingEffect::FallName(c.fall, c.idle), c.expected);
        EXPECT_EQ(t.log().Count(LogType::Warning) - before, c.logged ? 1 : 0);
    }
}

// The position a minion stood at is remembered under its name on the first start and used again on
// the way out. While it flies, a second start calls back at once and must not replace that
// position.
TEST_F(BuildingEffects, MinionsFlyIntoTheEffectAndBackToWhereTheyStood) {
    Walls walls = MakeWalls();
    Handle<BuildingEffector> effector = Effector<BuildingEffector>();
    effector->buildingEffectorData = {true, walls.object, {}};
    effector->Initialize(entity);
    const Vector3 stood{5.0f, 4.5f, 0.0f};  // off the mesh, within 15 of the hall's top edge
    CharacterEntity* minion = Minion("Pip", stood);

    int arrived = 0;
    effector->StartBuildingMignonAnimation(minion, [&] { ++arrived; });
    // Moves the minion before the second start. If that start remembered a position again, the way
    // back would end near (6, 2) instead of above (5, 4).
    ViewOf(minion).transform()->set_position({6.0f, 2.0f, 0.0f});
    effector->StartBuildingMignonAnimation(minion, [&] { ++arrived; });  // refused by the running flight
    // This one call comes from the refused start; the real flight reports only on arrival.
    EXPECT_EQ(arrived, 1);
    ASSERT_TRUE(t.RunUntil([&] { return arrived == 2; }, 200));
    const Vector3 effect = effector->BuildingEffect().Position();
    EXPECT_FLOAT_EQ(ViewOf(minion).transform()->position().x, effect.x);
    EXPECT_FLOAT_EQ(ViewOf(minion).transform()->position().y, effect.y);
    EXPECT_TRUE(HiddenForBuilding(minion));
    EXPECT_TRUE(effector->RemembersPosition("Pip"));

    int back = 0;
    effector->FinishBuildingMignonAnimation(minion, [&] { ++back; });
    // The building's hiding is lifted and the remembered position forgotten as soon as the call
    // returns, while the callback waits for the flight to end.
    EXPECT_FALSE(HiddenForBuilding(minion));
    EXPECT_FALSE(effector->RemembersPosition("Pip"));
    ASSERT_TRUE(t.RunUntil([&] { return back == 1; }, 200));
    // The minion is not set down exactly where it stood but on the nearest mesh point within 15:
    // (5, 4.5) becomes (5, 4).
    const Vector3 home = game::NavigationHelper::GetPositionOnNavMesh(stood, 15.0f);
    EXPECT_NEAR(ViewOf(minion).transform()->position().x, home.x, 1e-4f) << "the first remembered position";
    EXPECT_NEAR(ViewOf(minion).transform()->position().y, home.y, 1e-4f);
    EXPECT_TRUE(ViewOf(minion).gameObject()->activeSelf());
}

// This effector never started the minion, so it has no position to fly it back to. It shows the
// minion, asks for an instant move to the mesh point below it, y 4.5 to 4, and calls back at once.
TEST_F(BuildingEffects, AMinionNotFlownInComesOutWhereItIsAfterARestart) {
    Handle<BuildingEffector> effector = Effector<BuildingEffector>();
    effector->Initialize(entity);
    CharacterEntity* minion = Minion("Pip", {5.0f, 4.5f, 0.0f});
    CharacterView& view = static_cast<CharacterView&>(ViewOf(minion));
    view.Disable(ObjectEnableSource::Building);  // restored hidden in the building
    ASSERT_FALSE(view.gameObject()->activeSelf());

    int back = 0;
    effector->FinishBuildingMignonAnimation(minion, [&] { ++back; });
    EXPECT_EQ(back, 1) << "called back, so the minion is released";
    EXPECT_FALSE(HiddenForBuilding(minion));
    EXPECT_TRUE(view.gameObject()->activeSelf());
    ASSERT_TRUE(minion->hasPosition());
    EXPECT_TRUE(minion->position()->instantly);
    ASSERT_EQ(minion->position()->targets.size(), 1u);
    EXPECT_NEAR(minion->position()->targets[0].y, 4.0f, 1e-3f) << "snapped onto the mesh";
}

TEST_F(BuildingEffects, AfterARestartTheStepsMinionsAreReleasedIdleAndShown) {
    Handle<BuildingEffector> effector = Effector<BuildingEffector>();
    effector->Initialize(entity);
    // CharactersFromBuilding gets from the entity to the effector through the building, so the
    // fake has to hand it out here.
    building->effector = Handle<game::IBuildingEffector>(effector.Get());
    // One minion stands off the mesh and one on it, both with the House as their building id, so
    // more than the first has to be released.
    std::vector<CharacterEntity*> minions = {Minion("Pip", {5.0f, 4.5f, 0.0f}), Minion("Bo", {12.0f, 2.0f, 0.0f})};
    for (CharacterEntity* m : minions) static_cast<CharacterView&>(ViewOf(m)).Disable(ObjectEnableSource::Building);

    game::CharacterHelper::CharactersFromBuilding(entity);
    for (CharacterEntity* m : minions) {
        SCOPED_TRACE(m->name()->value);
        EXPECT_EQ(m->state()->value, State::Idle);
        EXPECT_FALSE(m->hasBuildingId());
        EXPECT_FALSE(HiddenForBuilding(m));
        EXPECT_TRUE(ViewOf(m).gameObject()->activeSelf());
    }
}

// The cleaning minion first turns, and only when the turn is done does it take its work animation
// and report. The way back is an ordinary move onto the mesh, and its callback runs whether the
// move succeeded or was broken off.
TEST_F(BuildingEffects, CleaningMinionsTurnToTheObjectTakeTheQuestsAnimationAndReturnOntoTheMesh) {
    game::QuestHelper::CreateQuestEntity("clean/house");
    game::QuestHelper::CreateQuestEntity("clean/shed");
    Handle<CleaningEffector> effector = Effector<CleaningEffector>();
    effector->Initialize(entity);
    CharacterEntity* minion = Minion("Pip", {9.0f, 2.0f, 0.0f});
    // In the same place but belonging to the Beach scene, while the location entered is Mansion.
    CharacterEntity* away = Minion("Bo", {9.0f, 2.0f, 0.0f}, "Beach");
    const std::string defaultWork = minion->animator()->value->workAnimation();

    int started = 0;
    effector->StartBuildingMignonAnimation(minion, [&] { ++started; });
    ASSERT_TRUE(minion->hasRotation());
    // From (9, 2) to the house at (12, 2) the way is (3, 0), which has the unit direction (1, 0,
    // 0).
    EXPECT_EQ(minion->rotation()->direction, (Vector3{1.0f, 0.0f, 0.0f}));
    EXPECT_FLOAT_EQ(minion->rotation()->duration, 0.3f);
    EXPECT_EQ(started, 0) << "after the turn";
    EXPECT_EQ(minion->animator()->value->workAnimation(), defaultWork);
    // The clock is not stepped in this test, so the end of the turn is played by calling the
    // stored action by hand.
    minion->rotation()->action();
    EXPECT_EQ(started, 1);
    EXPECT_EQ(minion->animator()->value->workAnimation(), "sweeping") << "the quest's MignonAnimation";

    // A quest naming no animation, and an object without a quest, keep the minion's own.
    game::WorldEntity* shed = root->world()->CreateEntity();
    shed->AddID("Shed");
    game::WorldEntity* barn = root->world()->CreateEntity();
    barn->AddID("Barn");
    // The shed's quest has an empty MignonAnimation, and no quest in the database names the barn.
    // Both must leave the worker's default animation as it was.
    for (game::WorldEntity* other : {shed, barn}) {
        SCOPED_TRACE(other->iD()->value);
        Handle<CleaningEffector> cleaning = Effector<CleaningEffector>();
        cleaning->Initialize(other);
        CharacterEntity* worker = Minion("W" + other->iD()->value, {9.0f, 2.0f, 0.0f});
        // Called directly, without the turn, because only the choice of animation matters here.
        cleaning->StartMignonWorkAnimation(worker);
        EXPECT_EQ(worker->animator()->value->workAnimation(), defaultWork);
    }

    int back = 0;
    effector->FinishBuildingMignonAnimation(minion, [&] { ++back; });
    ASSERT_TRUE(minion->hasPosition());
    EXPECT_EQ(back, 0);
    // Ends the move by hand with Break, the status of an interrupted move.
    minion->position()->action(game::MoveCompleteStatus::Break);
    EXPECT_EQ(back, 1) << "whatever the move's status";

    // No move could be finished for a minion that is not in this location, so the callback has to
    // come within the call.
    effector->FinishBuildingMignonAnimation(away, [&] { ++back; });
    EXPECT_EQ(back, 2) << "a minion of another location is not left waiting for a move";
}

}  // namespace
