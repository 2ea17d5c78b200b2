// The character helper over a small cast on the sample mansion: minions chosen and ordered,
// counted per building and released through the building's effector, point names with
// fallbacks, snapping onto the mesh, and the heroine's chapter with its music.

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "content/world/SampleNavMesh.h"
#include "core/Contexts.h"
#include "core/contexts/CharacterContext.h"
#include "core/generated/CharacterEntity.h"
#include "core/generated/WorldEntity.h"
#include "core/world/IPoints.h"
#include "platform/base/Dictionary.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/dialogue/Lua.h"
#include "platform/harness/TestRuntime.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/random/EngineRandom.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "testkit/LocationScene.h"
#include "testkit/NamedPoints.h"
#include "testkit/SampleWalker.h"
#include "testkit/audio/AudioRecorder.h"
#include "ui/config/MetaLinks.h"
#include "world/buildings/IBuilding.h"
#include "world/buildings/IBuildingEffector.h"
#include "world/characters/CharacterHelper.h"
#include "world/characters/CharacterView.h"
#include "world/characters/NavigationComponent.h"
#include "ui/config/ObjectView.h"
#include "world/objects/LocationChapterBorder.h"

namespace {

namespace CH = game::CharacterHelper;
using game::CharacterEntity;
using game::MoveCompleteStatus;
using game::NavigationAction;
using game::Meta::Characters::CharacterView;
using game::Meta::Characters::NavigationComponent;
using game::Meta::Characters::State;
using platform::Handle;
using platform::Vector3;
namespace samples = game::samples;

// Drives the character helper's functions on entities with views, navigation and a small mesh,
// while fakes take the building's side. The base fixture loads the database, enters the location
// and adds the mesh; each test then adds its own cast and checks the components the helper leaves
// behind. Moves and turns are checked as stored orders, and a test that needs one carried out does
// so by hand. A derived fixture adds a border, the links that lead to it and the heroine for the
// chapter tests.
constexpr const char* Database = R"json({
  "actors": [{"id": 1, "fields": {"Name": "Vexa", "IsPlayer": true, "IsActive": true}}],
  "variables": [{"id": 1, "fields": {"Name": "Chapter", "Initial Value": "start"}}]
})json";

// Holds each minion's way out until the test lets it end.
struct FakeEffector : platform::Behaviour, game::IBuildingEffector {
    // Both lists grow together, so one index names a minion and the callback that ends its way
    // out.
    std::vector<CharacterEntity*> asked;
    std::vector<platform::Delegate<void()>> pending;
    void PrepareWorkAnimation() override {}
    void StartAnimationWork() override {}
    // The callbacks of this and the next two overrides that take one are dropped, so a caller
    // waiting on them would get no answer.
    void CompleteWorkAnimation(platform::Delegate<void()>) override {}
    void FinishWorkAnimation(platform::Delegate<void()>) override {}
    void StartBuildingMignonAnimation(CharacterEntity*, platform::Delegate<void()>) override {}
    Vector3 GetNextMignonPosition() override { return {}; }
    // The callback is stored and not run, so the test decides when the release goes on, and can
    // change the entities before that.
    void FinishBuildingMignonAnimation(CharacterEntity* minion, platform::Delegate<void()> callback) override {
        asked.push_back(minion);
        pending.push_back(std::move(callback));
    }
};

// The effector handle may stay empty, which makes this a building that has no way out to play. The
// state getters return a default value and the setter drops what it is given, so no test can rely
// on a building's state here.
struct FakeBuilding : platform::Behaviour, game::IBuilding {
    Handle<FakeEffector> effector;
    game::BuildingState CurrentState() const override { return {}; }
    game::BuildingState BuildingState() const override { return {}; }
    void set_BuildingState(game::BuildingState) override {}
    Handle<game::IBuildingEffector> BuildingEffector() const override { return effector; }
};

class CharacterHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(platform::dialogue::DialogueManager::Instance().LoadDatabase(Database));
        testkit::EnterLocation(*root, t, "Mansion");
        mesh = samples::AddMansionNavMesh();
        // Clearing comes last, so that sounds recorded during the set-up do not count in a test.
        audio.Clear();
    }

    // Makes a character in the active scene unless another is named. The given state goes in as
    // both the current and the last one. An empty building text adds no BuildingId at all, so
    // hasBuildingId() is false for such a character. The view and the navigation that the tests
    // read later come from GiveSampleWalker, as nothing else here adds them.
    CharacterEntity* Add(const std::string& name, Vector3 position, State state, bool mignon = true,
                         const std::string& building = "", const std::string& scene = "Mansion") {
        CharacterEntity* c = root->character()->CreateEntity();
        c->AddName(name);
        c->set_isMignon(mignon);
        c->AddState(state, state);
        c->AddScene(scene);
        if (!building.empty()) c->AddBuildingId(building);
        testkit::GiveSampleWalker(c, name, position);
        return c;
    }

    // An empty id leaves the ID component off, which is how the tests get a building without an
    // ID. Characters belong to a building by the text of its id and not by a link to the entity,
    // so the building can be made after its minions.
    game::WorldEntity* Building(const std::string& id, Handle<FakeEffector> effector = {}) {
        game::WorldEntity* w = root->world()->CreateEntity();
        if (!id.empty()) w->AddID(id);
        auto building = platform::GameObject::Create("Building")->AddComponent<FakeBuilding>();
        building->effector = effector;
        w->AddBuilding(Handle<game::IBuilding>(building.Get()));
        return w;
    }

    // Keeps the order of its input, so comparing names also checks how the helper sorted. Each
    // entity passed in needs a name.
    static std::vector<std::string> Names(const std::vector<CharacterEntity*>& characters) {
        std::vector<std::string> names;
        for (CharacterEntity* c : characters) names.push_back(c->name()->value);
        return names;
    }

    // Members are built in this order and destroyed in reverse, so the runtime is there before the
    // recorder, the contexts and the mesh, and outlives them.
    platform::harness::TestRuntime t;
    testkit::AudioRecorder audio;
    platform::Ref<game::Contexts> root = game::Contexts::sharedInstance();
    platform::NavMeshDataInstance mesh;
};

// Two questions with different rules. The nearest list takes minions that are Idle or under the
// player's control and have a view to measure from; the draw takes Idle minions, with or without a
// view.
TEST_F(CharacterHelperTest, FreeMinionsAreChosenAmongIdleOnesAndOrderedByPathForWork) {
    Add("Far", samples::MansionHallCentre, State::Idle);
    Add("Cutoff", samples::MansionPavilionCentre, State::Idle);  // beyond the gap: partial path
    Add("Near", {8.0f, 2.0f, 0.0f}, State::Idle);
    Add("Led", {11.0f, 2.0f, 0.0f}, State::UnderPlayerControl);
    Add("Busy", {12.5f, 2.0f, 0.0f}, State::InWork);
    Add("Hurt", {12.5f, 1.0f, 0.0f}, State::Injure);
    Add("Guest", {12.0f, 1.5f, 0.0f}, State::Idle, false);
    // It has no navigation either, so no path can be measured for it: it is absent from the
    // nearest list and yet can be drawn.
    CharacterEntity* hidden = root->character()->CreateEntity();  // a minion without a view
    hidden->AddName("Unseen");
    hidden->set_isMignon(true);
    hidden->AddState(State::Idle, State::Idle);

    const std::vector<CharacterEntity*> nearest = CH::GetNearestMignons(samples::MansionGardenCentre);
    EXPECT_EQ(Names(nearest), (std::vector<std::string>{"Led", "Near", "Far", "Cutoff"}))
        << "complete paths first, by length; the one under the player's control counts";
    for (CharacterEntity* c : nearest) {
        SCOPED_TRACE(c->name()->value);
        // Agent and obstacle end up opposite to each other, also for Cutoff, whose path is
        // partial.
        EXPECT_TRUE(c->navigation()->value->agent->enabled()) << "left in the moving mode";
        EXPECT_FALSE(c->navigation()->value->obstacle->enabled());
    }

    // Forced draws pick among Idle minions only, in group order: Far, Cutoff, Near, Unseen.
    std::vector<std::string> drawn;
    for (int i = 0; i < 4; ++i) {
        // The forced number is the index drawn next, so 0 to 3 walks through the four free
        // minions. Led, Busy, Hurt and Guest take up no index.
        platform::EngineRandom::ForceInt(i);
        CharacterEntity* chosen = nullptr;
        ASSERT_TRUE(CH::TryToGetAvailableMignon(chosen));
        drawn.push_back(chosen->name()->value);
    }
    EXPECT_EQ(drawn, (std::vector<std::string>{"Far", "Cutoff", "Near", "Unseen"}));

    // The new state comes first and the last state second. Guest is changed as well, though it is
    // no minion, and Led is left out because it is not Idle.
    for (CharacterEntity* c : root->character()->GetEntities())
        if (c->state()->value == State::Idle) c->ReplaceState(State::InWork, State::Idle);
    // Starts on a real minion, so the null below shows that a failed draw clears the output and
    // does not leave the old value in it.
    CharacterEntity* chosen = hidden;
    EXPECT_FALSE(CH::TryToGetAvailableMignon(chosen)) << "the led minion is not free for a draw";
    EXPECT_EQ(chosen, nullptr);
    EXPECT_EQ(Names(CH::GetNearestMignons(samples::MansionGardenCentre)), std::vector<std::string>{"Led"});
}

TEST_F(CharacterHelperTest, ABuildingCountsItsMinionsByIdAndWorkersByState) {
    Add("Worker", samples::MansionHallCentre, State::InWork, true, "shed");
    Add("Walking", samples::MansionHallCentre, State::ProcessStartWork, true, "shed");
    Add("Resting", samples::MansionHallCentre, State::Idle, true, "shed");
    Add("Elsewhere", samples::MansionHallCentre, State::InWork, true, "mill");
    Add("Helper", samples::MansionHallCentre, State::InWork, false, "shed");  // not a minion

    // Walking and Resting count for the shed but do not work there, which gives 3 minions and 1 at
    // work. Helper is in neither number. No character carries the id barn, and the empty id stands
    // for a building without an ID; both give 0.
    struct Case {
        const char* id;
        int worked;
        int count;
    } cases[] = {{"shed", 1, 3}, {"mill", 1, 1}, {"barn", 0, 0}, {"", 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        game::WorldEntity* building = Building(c.id);
        EXPECT_EQ(CH::GetWorkedMignons(building), c.worked);
        EXPECT_EQ(CH::GetMignonCountByBuilding(building), c.count);
    }
}

TEST_F(CharacterHelperTest, ReleasedMinionsTurnIdleFacingDownWithoutTheirBuildingOnceTheEffectorEnds) {
    CharacterEntity* worker = Add("Worker", samples::MansionHallCentre, State::InWork, true, "shed");
    CharacterEntity* walking = Add("Walking", samples::MansionHallCentre, State::ProcessStartWork, true, "shed");
    CharacterEntity* other = Add("Other", samples::MansionHallCentre, State::InWork, true, "mill");
    auto effector = platform::GameObject::Create("Effector")->AddComponent<FakeEffector>();
    // Both minions of the shed are handed over, including the one still in ProcessStartWork. Other
    // has the id of the mill and must not be asked about.
    CH::CharactersFromBuilding(Building("shed", effector));

    ASSERT_EQ(effector->asked, (std::vector<CharacterEntity*>{worker, walking}));
    EXPECT_EQ(worker->state()->value, State::InWork) << "nothing changes before the way out ends";
    EXPECT_TRUE(worker->hasBuildingId());
    // Running the stored callbacks stands for the end of the way out; the changes checked below
    // happen here and not in the call above.
    for (auto& then : effector->pending) then();

    for (CharacterEntity* c : {worker, walking}) {
        SCOPED_TRACE(c->name()->value);
        EXPECT_EQ(c->state()->value, State::Idle);
        EXPECT_FALSE(c->hasBuildingId());
        ASSERT_TRUE(c->hasRotation());
        // The turn is stored as an order: an angle, a duration and the action Rotate.
        EXPECT_EQ(c->rotation()->angle, 180.0f);
        EXPECT_EQ(c->rotation()->duration, 0.2f);
        EXPECT_EQ(c->navigationAction()->action, NavigationAction::Rotate);
    }
    // The last state keeps what a minion did before its release, so these two differ although both
    // are now Idle.
    EXPECT_EQ(worker->state()->lastState, State::InWork);
    EXPECT_EQ(walking->state()->lastState, State::ProcessStartWork);
    EXPECT_EQ(other->state()->value, State::InWork);
    EXPECT_TRUE(other->hasBuildingId());

    // The orders turn the minion: facing 180 after 0.2 s.
    NavigationComponent* navigation = worker->navigation()->value.Get();
    // The stored numbers are passed on by hand, which checks that they mean the same to the
    // component that carries them out.
    navigation->RotateTo(worker->rotation()->angle, worker->rotation()->duration);
    t.StepSeconds(0.2f);
    // One step beyond the 0.2 s leaves room for the turn to reach its end.
    t.Step();
    EXPECT_NEAR(navigation->currentRotation().y, 180.0f, 1e-3f);

    // A building without an effector lets its minions go at once.
    CH::CharactersFromBuilding(Building("mill"));
    EXPECT_EQ(other->state()->value, State::Idle);
    EXPECT_FALSE(other->hasBuildingId());
}

TEST_F(CharacterHelperTest, AMinionGoneBeforeItsWayOutEndsIsLeftAlone) {
    CharacterEntity* worker = Add("Worker", samples::MansionHallCentre, State::InWork, true, "shed");
    auto effector = platform::GameObject::Create("Effector")->AddComponent<FakeEffector>();
    CH::CharactersFromBuilding(Building("shed", effector));
    // The callback was stored before this, so it outlives the entity it was made for.
    worker->Destroy();
    // Made right after the destruction, so it may take over the old entity's storage. It has the
    // same state and building, which makes a release that hits it by mistake visible.
    CharacterEntity* newcomer = Add("Newcomer", samples::MansionHallCentre, State::InWork, true, "shed");
    ASSERT_EQ(effector->pending.size(), 1u);
    effector->pending[0]();
    EXPECT_EQ(newcomer->state()->value, State::InWork) << "a reused entity is not the minion that left";
    EXPECT_TRUE(newcomer->hasBuildingId());
}

TEST_F(CharacterHelperTest, PointNamesFallBackToTheDefaultOrASceneObject) {
    auto points = platform::GameObject::Create("Points")->AddComponent<testkit::NamedPoints>();
    points->points.Add("Hall/door", {2.0f, 2.0f, 0.0f});
    // GetTarget is not handed the points, so they have to be in the world context before the first
    // call.
    root->world()->ReplacePoints(Handle<game::IPoints>(points.Get()));
    // Well is an object in the scene and not a named point, so it is found just when findOnScene
    // is set.
    platform::GameObject::Create("Well")->transform()->set_position({7.0f, 8.0f, 0.0f});
    const Vector3 fallback{1.0f, 1.0f, 0.0f};

    // Names are joined by a plus sign, and the result holds one position per name in the same
    // order. A name that is not found keeps its place through the fallback, so a missing name
    // given twice yields the fallback twice.
    struct Case {
        const char* text;
        bool findOnScene;
        std::deque<Vector3> expected;
    } cases[] = {
        {"Hall/door+Hall/missing", false, {{2.0f, 2.0f, 0.0f}, fallback}},
        {"Hall/door+Well", false, {{2.0f, 2.0f, 0.0f}, fallback}},
        {"Hall/door+Well", true, {{2.0f, 2.0f, 0.0f}, {7.0f, 8.0f, 0.0f}}},
        {"Hall/missing+Hall/missing", true, {fallback, fallback}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + (c.findOnScene ? " on scene" : ""));
        EXPECT_EQ(CH::GetTarget(c.text, fallback, c.findOnScene), c.expected);
    }
}

TEST_F(CharacterHelperTest, SnappingOntoTheMeshIsAnInstantMoveForCharactersOfTheActiveScene) {
    // The hall's top edge is at y = 4, so this start at 5.5 moves down by 1.5 and keeps its x.
    CharacterEntity* here = Add("Here", {5.0f, 5.5f, 0.0f}, State::Idle);
    CharacterEntity* far = Add("Far", {40.0f, 40.0f, 0.0f}, State::Idle);
    CharacterEntity* away = Add("Away", {5.0f, 5.5f, 0.0f}, State::Idle, true, "", "beach");
    int called = 0;
    // No callback may run during these calls: the count is 1 after the single action run by hand
    // below. For Away this means that no answer comes, as it gets no order.
    for (CharacterEntity* c : {here, far, away}) CH::MoveToNavmesh(c, [&](MoveCompleteStatus) { ++called; });

    ASSERT_TRUE(here->hasPosition());
    EXPECT_TRUE(here->position()->instantly);
    ASSERT_EQ(here->position()->targets.size(), 1u);
    EXPECT_NEAR(here->position()->targets[0].y, 4.0f, 1e-3f) << "the hall's top edge";
    EXPECT_NEAR(here->position()->targets[0].x, 5.0f, 1e-3f);
    EXPECT_EQ(here->navigationAction()->action, NavigationAction::Move);
    ASSERT_TRUE(far->hasPosition());
    // Far still gets a move, to the place where it already stands, so its order can end like any
    // other.
    EXPECT_EQ(far->position()->targets, std::deque<Vector3>{Vector3(40.0f, 40.0f, 0.0f)}) << "no mesh within 15";

    EXPECT_FALSE(away->hasPosition()) << "another scene's character stays";
    EXPECT_FALSE(away->hasNavigationAction());
    here->position()->action(MoveCompleteStatus::Success);
    EXPECT_EQ(called, 1);

    EXPECT_TRUE(CH::InScene(*here));
    EXPECT_FALSE(CH::InScene(*away));
}

TEST_F(CharacterHelperTest, AReachabilityPathEndsShortOfTheDestinationByTheAgentsReach) {
    CharacterEntity* c = Add("Walker", samples::MansionHallCentre, State::Idle);
    NavigationComponent& navigation = *c->navigation()->value;
    // The reach is the agent's radius plus 0.1, and the last corner of the path has to lie this
    // far from the destination.
    const float reach = navigation.Radius() + 0.1f;
    platform::NavMeshPath path;
    ASSERT_TRUE(CH::IsReachablePathForAgent(navigation, samples::MansionGardenCentre, path));
    EXPECT_EQ(path.status, platform::NavMeshPathStatus::PathComplete);
    ASSERT_FALSE(path.corners().empty());
    EXPECT_NEAR(Vector3::Distance(path.corners().back(), samples::MansionGardenCentre), reach, 1e-3f);

    // Half the reach away, so cutting the path by the full reach would take off more than its
    // whole length. It has to shrink to the starting point and not run backwards.
    const Vector3 close = samples::MansionHallCentre + Vector3(reach * 0.5f, 0.0f, 0.0f);
    ASSERT_TRUE(CH::IsReachablePathForAgent(navigation, close, path));
    EXPECT_NEAR(Vector3::Distance(path.corners().back(), samples::MansionHallCentre), 0.0f, 1e-3f)
        << "within reach: the path leads to where it stands";
}

TEST_F(CharacterHelperTest, SettingACharactersLocationWritesItsRowAndHidesItFromAnotherScene) {
    CharacterEntity* c = Add("Worker", samples::MansionHallCentre, State::Idle);
    platform::dialogue::Lua& lua = platform::dialogue::DialogueManager::Instance().lua();
    // The new location goes to the Scene field of the row and to the entity, whose view then gets
    // a source that hides it. The database above has no row for Worker, and the field can still be
    // read back.
    CH::SetLocation("Worker", "beach");
    EXPECT_EQ(lua.GetActorField("Worker", "Scene").asString(), "beach");
    EXPECT_EQ(c->scene()->value, "beach");
    game::ObjectView* view = c->view()->view.Get();
    EXPECT_TRUE(view->activitySources.Contains(game::ObjectEnableSource::OtherScene));
    CH::SetLocation("Worker", "Mansion");
    EXPECT_FALSE(view->activitySources.Contains(game::ObjectEnableSource::OtherScene));
    EXPECT_TRUE(CH::InScene(*c));

    CH::SetLocation("Nobody", "beach");  // no entity: only the row
    EXPECT_EQ(lua.GetActorField("Nobody", "Scene").asString(), "beach");
}

// Adds a level border at y = 0 from x = 0 to x = 10, and a heroine whose chapter is neither of the
// border's two, so that her first update is a change.
class ChapterTest : public CharacterHelperTest {
protected:
    void SetUp() override {
        // The base set-up has to run first, because Add needs the location it enters.
        CharacterHelperTest::SetUp();
        border = platform::GameObject::Create("Border")->AddComponent<game::LocationChapterBorder>();
        border->borderLines = {game::Line({0.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 0.0f})};
        border->chapterAboveLine = "north";
        border->chapterUnderLine = "south";
        auto links = platform::GameObject::Create("Links")->AddComponent<game::MetaLinks>();
        links->locationChapterBorder = border;
        // The border is reached through the links in the metaData context; destroying their entity
        // later takes the border away from the helper.
        root->metaData()->ReplaceMetaLinks(Handle<game::IMetaLinks>(links.Get()));
        vexa = Add("Vexa", {}, State::UnderPlayerControl, false);
        vexa->AddChapter("start");
    }
    // Moves the view's transform directly, so the chapter follows from where the view stands and
    // no walk is needed.
    void StandAt(Vector3 p) { vexa->view()->view->transform()->set_position(p); }
    // A comparison adds 1 or 0. Nothing clears the recorder after the set-up, so the number grows
    // over the whole test.
    int MusicStarts() const {
        int n = 0;
        for (const std::string& call : audio.MusicCalls()) n += call == "PlayMetaMusic";
        return n;
    }
    // The chapter is held twice, on the entity and in this variable, and an update that changes it
    // has to write both.
    std::string LuaChapter() const {
        return platform::dialogue::DialogueManager::Instance().lua().GetVariable("Chapter").asString();
    }

    Handle<game::LocationChapterBorder> border;
    CharacterEntity* vexa = nullptr;
};

TEST_F(ChapterTest, TheNearestLinesSideDecidesTheChapter) {
    // Above means strictly higher, so a point on the line is under it. At x = 12 the line has
    // already ended at x = 10, yet its end still decides: 0.5 is above and 0 is not. At 1000 up
    // the line is too far to count, which gives south although the point is above it.
    struct Case {
        const char* what;
        Vector3 at;
        const char* chapter;
    } cases[] = {
        {"above", {5.0f, 1.0f, 0.0f}, "north"},
        {"on the line", {5.0f, 0.0f, 0.0f}, "south"},
        {"below", {5.0f, -1.0f, 0.0f}, "south"},
        {"beyond the end, above it", {12.0f, 0.5f, 0.0f}, "north"},
        {"beyond the end, level with it", {12.0f, 0.0f, 0.0f}, "south"},
        {"999 or more away", {5.0f, 1000.0f, 0.0f}, "south"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StandAt(c.at);
        CH::UpdatePlayerLocation();
        EXPECT_EQ(vexa->chapter()->value, c.chapter);
        EXPECT_EQ(LuaChapter(), c.chapter);
    }

    // A second line nearer below the heroine wins over the first one above.
    border->borderLines.push_back(game::Line({0.0f, 1.5f, 0.0f}, {10.0f, 1.5f, 0.0f}));
    StandAt({5.0f, 1.0f, 0.0f});
    CH::UpdatePlayerLocation();
    EXPECT_EQ(vexa->chapter()->value, "south");

    border->borderLines.clear();
    StandAt({5.0f, 50.0f, 0.0f});
    // Her chapter was south already, so it is set to north to make the result come from this
    // update.
    vexa->ReplaceChapter("north");
    CH::UpdatePlayerLocation();
    EXPECT_EQ(vexa->chapter()->value, "south") << "no lines: under";
}

TEST_F(ChapterTest, OnlyAChangeOfChapterRestartsTheMusic) {
    StandAt({5.0f, 1.0f, 0.0f});
    CH::UpdatePlayerLocation();
    // Going from start to north is a change, so the first update starts the music.
    EXPECT_EQ(MusicStarts(), 1);
    StandAt({6.0f, 2.0f, 0.0f});
    CH::UpdatePlayerLocation();
    EXPECT_EQ(MusicStarts(), 1) << "still north";
    // The variable alone changes while her component stays north, so the next update finds no
    // change.
    platform::dialogue::DialogueManager::Instance().lua().SetVariable("Chapter", platform::dialogue::LuaValue("elsewhere"));
    CH::UpdatePlayerLocation();
    EXPECT_EQ(MusicStarts(), 1) << "her Chapter decides, not the variable";
    StandAt({6.0f, -2.0f, 0.0f});
    CH::UpdatePlayerLocation();
    EXPECT_EQ(MusicStarts(), 2);
    // The change of chapter also writes over the value put into the variable by hand.
    EXPECT_EQ(LuaChapter(), "south");
}

TEST_F(ChapterTest, NoHeroineOrNoBorderChangesNothing) {
    // With her state Idle nobody is under the player's control, so there is no heroine to update
    // even though she stands above the line.
    vexa->ReplaceState(State::Idle, State::UnderPlayerControl);
    StandAt({5.0f, 1.0f, 0.0f});
    CH::UpdatePlayerLocation();
    EXPECT_EQ(vexa->chapter()->value, "start");
    // She is back under control and still above the line, so the missing links are the one reason
    // left for nothing to change.
    vexa->ReplaceState(State::UnderPlayerControl, State::Idle);
    root->metaData()->metaLinksEntity()->Destroy();
    CH::UpdatePlayerLocation();
    EXPECT_EQ(vexa->chapter()->value, "start");
    EXPECT_EQ(MusicStarts(), 0);
}

}  // namespace
