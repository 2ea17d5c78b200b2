// The world helper: the first entity by ID, the interactive objects that can act, the camera
// command texts and sizes, the camera zoom tween, leaving through a scene exit and the save
// before a location change; and the meta parameters a location registers.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "core/Contexts.h"
#include "core/contexts/CharacterContext.h"
#include "core/contexts/InputContext.h"
#include "core/contexts/MetaDataContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/generated/SharedEntity.h"
#include "core/data/DataTypes.h"
#include "core/generated/MetaDataMatcher.h"
#include "core/generated/PlayerDataMatcher.h"
#include "core/generated/WorldEntity.h"
#include "core/generated/WorldMatcher.h"
#include "platform/device/Application.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/dialogue/Lua.h"
#include "platform/dialogue/Sequencer.h"
#include "platform/dialogue/SequencerCommand.h"
#include "platform/dialogue/SequencerParser.h"
#include "platform/ecs/Group.h"
#include "platform/harness/TestRuntime.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "core/world/Land.h"
#include "world/objects/InteractiveObject.h"
#include "world/objects/MetaConfig.h"
#include "world/objects/MetaParameters.h"
#include "world/objects/WorldHelper.h"
#include "world/objects/WorldObject.h"

namespace {

namespace WH = game::WorldHelper;
using platform::GameObject;
using platform::Handle;
using platform::Vector3;

// The camera move, reduced to what the helper relies on: it records its parameters and ends
// after its duration on the dialogue clock.
class CameraToFake final : public platform::dialogue::SequencerCommand {
public:
    // The sequencer creates the commands itself, so a test has no instance to ask; the
    // function-local static gathers the parameters of each one started. It outlives a single test
    // and must be cleared before its size means anything.
    static std::vector<std::vector<std::string>>& Played() {
        static std::vector<std::vector<std::string>> played;
        return played;
    }

protected:
    // Parameter 2 is the duration: the bracketed position counts as one parameter, so
    // "CameraTo((3.00, 4.00, 0.00),0.000, 0.250)" gives position, size, then 0.25 seconds. A
    // missing duration reads as 0.
    void Start() override {
        Played().push_back(parameters());
        endAt_ = platform::dialogue::Sequencer::Now() + GetParameterAsFloat(2, 0);
    }
    // Ends at the first update on or after the end time, which is what lets the sequence finish
    // and the helper's callback run.
    void Update() override {
        if (platform::dialogue::Sequencer::Now() >= endAt_) StopSuccessful();
    }

private:
    // A moment on the dialogue clock in seconds, not a remaining duration.
    double endAt_ = 0;
};

// The one actor shares her name with the character entity of the scene exit test. Her Position
// starts at the origin, so the position written on leaving can be told from the loaded one.
constexpr const char* Actors = R"json({
  "actors": [{"id": 1, "fields": {"Name": "Vexa", "IsPlayer": true, "Position": "(0, 0, 0)"}}]
})json";

// Gives each test a loaded actor database, the recording camera command, a main camera of size 5
// known to the input context, and "Mansion" as the active location.
class WorldHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(platform::dialogue::DialogueManager::Instance().LoadDatabase(Actors));
        // Must be registered before a move is played, because the sequencer finds commands by the
        // name in the text. TearDown takes the name out again so the fake does not reach other
        // tests.
        platform::dialogue::SequencerCommands::Register<CameraToFake>("CameraTo");
        CameraToFake::Played().clear();
        // The portrait shape enters the framing sizes: a width is turned into an orthographic size
        // by 1920 / 1080 / 2.
        platform::Screen::Set(1080, 1920);
        auto cameraObject = GameObject::Create("Main Camera");
        cameraObject->set_tag("MainCamera");
        camera = cameraObject->AddComponent<platform::Camera>();
        camera->orthographicSize = 5.0f;
        contexts()->input()->ReplaceCamera(camera);
        // The zoom component starts equal to the camera's size, so the tween test begins with both
        // in step.
        contexts()->input()->cameraEntity()->ReplaceCameraZoom(5.0f);
        contexts()->playerData()->ReplaceActiveLocation("Mansion");
        contexts()->character()->Init();
    }
    void TearDown() override { platform::dialogue::SequencerCommands::Unregister("CameraTo"); }

    static const platform::Ref<game::Contexts>& contexts() { return game::Contexts::sharedInstance(); }

    // A registered world object (or interactive object) named `name` at `at`.
    template <class T = game::WorldObject>
    Handle<T> Object(const std::string& id, Vector3 at = {}, std::vector<game::InteractiveState> states = {}) {
        Handle<GameObject> object = GameObject::Create(id);
        object->transform()->set_position(at);
        // The object stays inactive while its fields are filled, since a component added to an
        // active object would wake before it had its ID and states. Activating it last lets it
        // register with complete data.
        object->SetActive(false);
        Handle<T> world = object->template AddComponent<T>();
        world->item = id;
        // Plain world objects have no states, so the assignment is compiled just for interactive
        // objects and the argument is ignored otherwise.
        if constexpr (std::is_same_v<T, game::InteractiveObject>) world->data.states = std::move(states);
        object->SetActive(true);
        return world;
    }

    // The entities that carry a save request at the moment of the call. The vector is a snapshot,
    // so a test asks again after anything that may add or remove one.
    std::vector<game::PlayerDataEntity*> SaveRequests() {
        return contexts()->playerData()->GetGroup(game::PlayerDataMatcher::SaveData())->GetEntities();
    }

    // Declared before the camera handle, so it is built first and destroyed last.
    platform::harness::TestRuntime runtime;
    Handle<platform::Camera> camera;
};

// Covers a shared ID, an ID without a scene object, a different letter case and an unknown ID,
// each through the matcher that limits the group searched.
TEST_F(WorldHelperTest, ALookupGivesTheFirstEntityOfTheGroupWithThatId) {
    platform::LogCapture log;
    Object("Door");
    Object("Door");
    game::WorldEntity* bare = contexts()->world()->CreateEntity();
    bare->AddID("Sign");  // an ID without a scene object

    // The expected door is found by walking the group in its own order, so the test does not
    // assume that the door created first also comes first.
    game::WorldEntity* expected = nullptr;
    for (game::WorldEntity* e : *contexts()->world()->GetGroup(game::WorldMatcher::ID()))
        if (e->iD()->value == "Door") {
            expected = e;
            break;
        }
    struct Case {
        const char* id;
        const platform::ecs::Matcher& matcher;
        bool found;
    } cases[] = {
        {"Door", game::WorldMatcher::ID(), true},
        {"Door", game::WorldMatcher::View(), true},
        {"Sign", game::WorldMatcher::ID(), true},
        {"Sign", game::WorldMatcher::View(), false},
        {"door", game::WorldMatcher::ID(), false},
        {"Gate", game::WorldMatcher::ID(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Starts as a valid entity on purpose: a failed lookup must overwrite the caller's pointer
        // with null, not just return false.
        game::WorldEntity* entity = bare;
        EXPECT_EQ(WH::TryToGetWorldEntity(c.id, c.matcher, entity), c.found);
        if (!c.found) EXPECT_EQ(entity, nullptr);
        else if (std::string(c.id) == "Door") EXPECT_EQ(entity, expected);
        else EXPECT_EQ(entity, bare);
    }
    EXPECT_TRUE(log.Contains(platform::LogType::Warning, "\"Door\"")) << "the shared ID is named";
}

TEST_F(WorldHelperTest, TheUsableInteractiveObjectsAreAlwaysANewList) {
    using game::InteractiveActions;
    // The null entry is there to be thrown away; an empty result shows that the call replaces the
    // list and does not append to it.
    std::vector<game::InteractiveObject*> objects{nullptr};
    EXPECT_FALSE(WH::TryToGetUsableInteractiveObjects(objects));
    EXPECT_TRUE(objects.empty());

    game::InteractiveState talk;
    talk.action = InteractiveActions::InteractiveActionConversation;
    talk.parameters = {"Talk"};
    // A state left at its defaults has no action to perform, so "Done" is interactive by type and
    // still must not be listed.
    game::InteractiveState none;
    Object<game::InteractiveObject>("Done", {}, {none});
    Handle<game::InteractiveObject> ready = Object<game::InteractiveObject>("Ready", {}, {talk});
    // A world object that is not interactive must not get into the list either.
    Object("Plain");
    EXPECT_TRUE(WH::TryToGetUsableInteractiveObjects(objects));
    EXPECT_EQ(objects, (std::vector<game::InteractiveObject*>{ready.Get()}));
}

TEST_F(WorldHelperTest, CameraMovesPlayTheCommandTextAndCallBackWhenItEnds) {
    // A 10 x 2 box (two renderers) on a portrait screen: 10 x 1920 / 1080 / 2 fits the width.
    Handle<game::WorldObject> wide = Object("Wide", {7, 7, 0});
    // Each part is 2 wide and centred at local x -4 or 4, so together they span -5 to 5. At local
    // y 1 they reach from 0 to 2, which moves the centre of the box to world (7, 8), one above the
    // object's own position.
    for (float x : {-4.0f, 4.0f}) {
        Handle<GameObject> part = GameObject::Create("Part");
        part->transform()->SetParent(wide->transform());
        part->transform()->set_localPosition({x, 1, 0});
        part->AddComponent<platform::MeshRenderer>()->localBounds = platform::Bounds(Vector3(), {2, 2, 0});
    }
    // Nothing to measure here: the move goes to the object's own position and the text carries
    // size 0, which the camera command takes as keeping the size.
    Handle<game::WorldObject> dot = Object("Dot", {3, 4, 0});

    struct Case {
        const char* name;
        std::function<void(platform::Delegate<void()>)> move;
        std::string text;
    } cases[] = {
        {"to a point", [](auto cb) { WH::CameraTo(Vector3{1.5f, -2, 0}, 1.0, 4.25f, cb); },
         "CameraTo((1.50, -2.00, 0.00),4.250, 1.000)"},
        {"a size of 0 keeps the camera's", [](auto cb) { WH::CameraTo(Vector3{0, 0, 0}, 0.5, 0.0f, cb); },
         "CameraTo((0.00, 0.00, 0.00),5.000, 0.500)"},
        {"framing a wide object", [&](auto cb) { WH::CameraTo(wide->Entity(), 1.0, cb); },
         "CameraTo((7.00, 8.00, 0.00),8.889, 1.000)"},
        {"without the size", [&](auto cb) { WH::CameraTo(wide->Entity(), 1.0, false, cb); },
         "CameraTo((7.00, 7.00, 0.00),5.000, 1.000)"},
        {"an object without renderers", [&](auto cb) { WH::CameraTo(dot->Entity(), 0.25, cb); },
         "CameraTo((3.00, 4.00, 0.00),0.000, 0.250)"},
    };
    // The fake leaves the camera alone, so its size is still 5 in each case, and that is the 5.000
    // in the texts that keep it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CameraToFake::Played().clear();
        int calls = 0;
        c.move([&calls] { ++calls; });
        // The expected text goes through the same parser as the played one, so the parameters are
        // compared as the command receives them.
        const auto parsed = platform::dialogue::SequenceParser::Parse(c.text);
        ASSERT_EQ(parsed.size(), 1u);
        ASSERT_EQ(CameraToFake::Played().size(), 1u);
        EXPECT_EQ(CameraToFake::Played()[0], parsed[0].parameters);
        EXPECT_EQ(WH::CameraToCommand(Vector3{1.5f, -2, 0}, 4.25f, 1.0), "CameraTo((1.50, -2.00, 0.00),4.250, 1.000)");
        EXPECT_EQ(calls, 0) << "the move takes its time";
        // Longer than the longest move of 1 second, so each case finishes before the next clears
        // the record, and the callback has run exactly once.
        runtime.StepSeconds(1.1);
        EXPECT_EQ(calls, 1);
    }
}

// A caller waiting for the callback must not hang when there is nothing to frame: it runs inside
// the call itself, with one warning and no command played.
TEST_F(WorldHelperTest, FramingAnEntityWithoutASceneObjectCallsBackAtOnce) {
    platform::LogCapture log;
    game::WorldEntity* bare = contexts()->world()->CreateEntity();
    bare->AddID("Sign");
    int calls = 0;
    WH::CameraTo(bare, 1.0, [&calls] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(CameraToFake::Played().empty());
    EXPECT_EQ(log.Count(platform::LogType::Warning), 1);
}

TEST_F(WorldHelperTest, TheZoomTweenEasesOutAndTellsTheCameraEntityEveryStep) {
    // From 5 to 2 in one second. At half time the size is 5 - 3 * 0.75 = 2.75, changing by 3 units
    // a second there, so the tolerance of 0.07 allows for about 0.02 seconds of frame timing.
    WH::CameraOrto(2.0f, 1.0f);
    runtime.StepSeconds(0.5);
    // Ease-out-quadratic: three quarters of the way at half time.
    EXPECT_NEAR(camera->orthographicSize, 2.75f, 0.07f);
    EXPECT_EQ(contexts()->input()->cameraEntity()->cameraZoom()->value, camera->orthographicSize);
    runtime.StepSeconds(0.6);
    // Past the end the size is compared exactly: the tween must land on its target and not merely
    // come close.
    EXPECT_EQ(camera->orthographicSize, 2.0f);
    EXPECT_EQ(contexts()->input()->cameraEntity()->cameraZoom()->value, 2.0f);
}

// The change runs in two halves: LoadLocation asks for a forced save, and the request's callback
// then switches the location, asks for the reload and makes a second save request.
TEST_F(WorldHelperTest, ALocationChangesOnlyOnceItsForcedSaveIsWritten) {
    game::PlayerDataContext& data = *contexts()->playerData();
    bool locked = false;
    data.LockSave([&locked] { locked = true; });
    ASSERT_TRUE(data.hasSaveDataLock());

    WH::LoadLocation("Garden", false);
    EXPECT_FALSE(data.hasSaveDataLock()) << "the lock is released first";
    std::vector<game::PlayerDataEntity*> requests = SaveRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(static_cast<int>(requests[0]->saveData()->value), 30);
    EXPECT_TRUE(requests[0]->saveData()->force);
    EXPECT_EQ(data.activeLocation()->value, "Mansion") << "not before the save is written";
    EXPECT_EQ(contexts()->metaData()->GetGroup(game::MetaDataMatcher::MetaReload())->count(), 0);

    // The save system writes it and runs its callback.
    platform::Delegate<void()> written = requests[0]->saveData()->onComplete;
    // The callback was copied out first because it lives in the component that goes with the
    // entity. With the old request gone, the single request found below must be the one the
    // callback made.
    requests[0]->Destroy();
    written();
    EXPECT_EQ(data.activeLocation()->value, "Garden");
    auto reloads = contexts()->metaData()->GetGroup(game::MetaDataMatcher::MetaReload())->GetEntities();
    ASSERT_EQ(reloads.size(), 1u);
    // The false passed to LoadLocation arrives here; leaving through a scene exit gives true
    // instead.
    EXPECT_FALSE(reloads[0]->metaReload()->DarkLoading);
    requests = SaveRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]->saveData()->value, game::DataTypes::Resources);
    EXPECT_FALSE(requests[0]->saveData()->force);
}

TEST_F(WorldHelperTest, LeavingThroughASceneExitKeepsWhereTheHeroineCameFromAndStands) {
    game::CharacterEntity* vexa = contexts()->character()->CreateEntity();
    vexa->AddName("Vexa");
    vexa->ReplaceState(game::Meta::Characters::State::UnderPlayerControl, game::Meta::Characters::State::Idle);
    // The exit acts on the player, so the lookup has to give this entity before the rest of the
    // test means anything.
    ASSERT_EQ(contexts()->character()->GetPlayer(), vexa);
    game::Meta::World::NextScene exit;
    exit.Scene = "Garden";
    exit.NextScenePosition = {3, -4.5f, 0};

    // A scene that is still loading blocks the change.
    game::SharedEntity* loading = contexts()->shared()->SetLoading(nullptr);
    // The activity has to be active to block; once it is switched off below, the same exit goes
    // through.
    loading->set_isActive(true);
    WH::ToNextScene(exit);
    EXPECT_FALSE(vexa->hasFromScene()) << "a blocking activity keeps the player here";
    EXPECT_TRUE(SaveRequests().empty());
    loading->set_isActive(false);

    WH::ToNextScene(exit);
    ASSERT_TRUE(vexa->hasFromScene());
    EXPECT_EQ(vexa->fromScene()->value, "Mansion");
    // The place to stand in the next scene is kept as text in the actor's field, with two
    // decimals: -4.5 becomes -4.50.
    EXPECT_EQ(platform::dialogue::DialogueManager::Instance().lua().GetActorField("Vexa", "Position").asString(),
              "(3.00, -4.50, 0.00)");
    std::vector<game::PlayerDataEntity*> requests = SaveRequests();
    ASSERT_EQ(requests.size(), 1u);
    // The request stays in place this time and its callback is run directly, standing in for the
    // finished save.
    requests[0]->saveData()->onComplete();
    EXPECT_EQ(contexts()->playerData()->activeLocation()->value, "Garden");
    auto reloads = contexts()->metaData()->GetGroup(game::MetaDataMatcher::MetaReload())->GetEntities();
    ASSERT_EQ(reloads.size(), 1u);
    EXPECT_TRUE(reloads[0]->metaReload()->DarkLoading);
}

TEST_F(WorldHelperTest, MetaParametersReplaceTheLocationsParametersWithTheirDefaults) {
    game::MetaConfig config;
    // A config with nothing set answers with its defaults, so these numbers are what a location
    // gets when it leaves a value out.
    EXPECT_EQ(config.DelayToFirstStart(), 60.0f);
    EXPECT_EQ(config.DelayToNextStart(), 600.0f);
    EXPECT_EQ(config.HintHideDelay(), 4.0f);
    EXPECT_EQ(config.HintShowDelay(), 0.5f);
    EXPECT_EQ(config.BoundsOffset(), (Vector3{1, 1, 1}));
    EXPECT_EQ(config.BoundsQuestName(), "ch0/q21");

    EXPECT_EQ(game::MetaParameters::Current(), nullptr);
    Handle<game::MetaParameters> first = GameObject::Create("Parameters")->AddComponent<game::MetaParameters>();
    EXPECT_EQ(game::MetaParameters::Current(), first.Get());
    auto later = GameObject::Create("Parameters");
    // Inactive until its Config is in place; activation is what makes it the current one, and by
    // then the changed delay of 5 can be read through it.
    later->SetActive(false);
    Handle<game::MetaParameters> second = later->AddComponent<game::MetaParameters>();
    second->Config = platform::MakeRef<game::MetaConfig>();
    second->Config->delayToFirstStart = 5.0f;
    later->SetActive(true);
    EXPECT_EQ(game::MetaParameters::Current(), second.Get()) << "a later one replaces the earlier";
    EXPECT_EQ(game::MetaParameters::Current()->Config->DelayToFirstStart(), 5.0f);
}

}  // namespace
