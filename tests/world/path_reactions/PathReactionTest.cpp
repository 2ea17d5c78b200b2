// A character's walk past idle spots: which spots the widening search keeps, the player's area
// first, pauses by chance with their sequences, broken pieces, the walk's end by time, by its
// last point or without a collection, a pause sequencer that is already gone, and a real walk
// over the sample mansion that resumes from where each pause stopped it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <string>
#include <vector>

#include "content/world/SampleNavMesh.h"
#include "core/Contexts.h"
#include "core/contexts/CharacterContext.h"
#include "core/contexts/MetaDataContext.h"
#include "core/generated/CharacterEntity.h"
#include "core/generated/WorldEntity.h"
#include "core/world/IPoints.h"
#include "platform/base/Dictionary.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/dialogue/Lua.h"
#include "platform/dialogue/Sequencer.h"
#include "platform/dialogue/SequencerCommand.h"
#include "platform/harness/TestRuntime.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "testkit/LocationScene.h"
#include "testkit/NamedPoints.h"
#include "testkit/SampleWalker.h"
#include "world/characters/CharacterNavigationSystem.h"
#include "world/characters/CharacterView.h"
#include "world/characters/NavigationComponent.h"
#include "world/objects/IdleObject.h"
#include "world/objects/MetaParameters.h"
#include "world/reactions/CharacterReactionSystem.h"
#include "world/reactions/PathReaction.h"
#include "world/reactions/ReactionData.h"
#include "world/reactions/ReactionsManager.h"

namespace {

using game::CharacterEntity;
using game::GameLocation;
using game::IdleObject;
using game::NavigationAction;
using game::PathReaction;
using game::Meta::Characters::CharacterView;
using game::Meta::Characters::NavigationComponent;
using game::Meta::Characters::State;
using platform::GameObject;
using platform::Handle;
using platform::Vector3;
namespace samples = game::samples;

// The actor names match the names the tests give their character entities. "Location" is the
// variable that the test of the player's area sets to "Hall".
constexpr const char* Database = R"json({
  "actors": [
    {"id": 1, "fields": {"Name": "Vexa", "IsPlayer": true}},
    {"id": 2, "fields": {"Name": "Cook"}},
    {"id": 3, "fields": {"Name": "Gardener"}}
  ],
  "variables": [{"id": 1, "fields": {"Name": "Location", "Initial Value": ""}}]
})json";

// The search test also measures its spots from this point, so moving it keeps those distances, but
// it changes the distances of the spots that other tests place at fixed coordinates.
constexpr Vector3 CookStart{1.0f, 2.0f, 0.0f};

// The list is a function-local static and outlives a single test, so SetUp clears it, and the test
// that runs several cases clears it again for each one.
std::vector<std::string>& Marks() {
    static std::vector<std::string> marks;
    return marks;
}

// "Mark(text)": notes the text and ends at once.
class MarkCommand final : public platform::dialogue::SequencerCommand {
protected:
    void Start() override {
        // The spots write "Character0" in their sequences and the tests expect "Cook", so the name
        // has already been put in when the parameter is read here.
        Marks().push_back(GetParameter(0));
        // Stopping at once adds no time of its own, so the length of a pause in these tests is the
        // manager's delay alone.
        Stop();
    }
};

// Fixture for walks of one character, the Cook. Most tests run no navigation system and report
// reached points themselves with OnPointAction(), which makes each pause and each end predictable.
// The last walks run the real navigation system frame by frame.
class PathWalk : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(platform::dialogue::DialogueManager::Instance().LoadDatabase(Database));
        platform::dialogue::SequencerCommands::Register<MarkCommand>("Mark");
        Marks().clear();
        testkit::EnterLocation(*root, t, "Mansion");
        // The walk finds its navigation points by name through this object. Spot() fills the same
        // map, so a spot and its point must share one name.
        points = GameObject::Create("Points")->AddComponent<testkit::NamedPoints>();
        root->world()->ReplacePoints(Handle<game::IPoints>(points.Get()));

        collection = platform::MakeRef<game::ReactionDataCollection>();
        collection->CharacterID = "Cook";
        // Equal bounds leave the random walk time a single value. 100 seconds is far beyond what
        // the hand-driven tests step, so a walk there does not end by time unless the test lowers
        // it.
        collection->RandomPathTimeMin = collection->RandomPathTimeMax = 100.0f;
        manager = platform::MakeRef<game::ReactionsManager>();
        // The manager holds the same collection object as the fixture, so a test may still change
        // the chance or the times after SetUp, as long as it does so before the walk needs them.
        manager->collections.push_back(collection);
        // This is the delay that follows a pause's sequence. Tests step 0.2 seconds to get past
        // it.
        manager->idleTimeDelay = 0.1f;
        auto parameters = GameObject::Create("MetaParameters")->AddComponent<game::MetaParameters>();
        parameters->Reactions = manager;

        cook = Character("Cook", CookStart);
    }
    // Commands are registered by name through static functions, so "Mark" would otherwise stay
    // registered after the test.
    void TearDown() override { platform::dialogue::SequencerCommands::Unregister("Mark"); }

    // The name decides whether the character has a reaction collection: "Cook" matches the
    // CharacterID set in SetUp, while "Gardener" has none.
    CharacterEntity* Character(const std::string& name, Vector3 at) {
        CharacterEntity* e = root->character()->CreateEntity();
        e->AddName(name);
        e->AddState(State::Idle, State::Idle);
        testkit::GiveSampleWalker(e, name, at);
        return e;
    }

    // An idle spot object at `at` whose navigation point (of the same name) is `point`.
    Handle<GameObject> Spot(const std::string& name, Vector3 at, GameLocation location = GameLocation::None,
                            Vector3 point = {}) {
        Handle<GameObject> object = GameObject::Create(name);
        // The object stays inactive while its fields are filled in, so its activation below
        // happens with item, point, location and sequence already set.
        object->SetActive(false);
        object->transform()->set_position(at);
        auto idle = object->AddComponent<IdleObject>();
        idle->item = name;
        idle->point = name;
        idle->_location = location;
        idle->sequence = {"Mark(Character0 at " + name + ")"};
        object->SetActive(true);
        // A zero `point` counts as not given, and the spot's own position is used. A navigation
        // point at the exact origin can therefore be had only for a spot that stands there itself.
        points->points[name] = point == Vector3{} ? at : point;
        spots.push_back(object);
        return object;
    }
    // Deactivating the old spots takes them out of the next search, so a later case can use the
    // same names again. Their entries in the point map remain and are overwritten when the name
    // returns.
    void ClearSpots() {
        for (Handle<GameObject>& spot : spots) spot->SetActive(false);
        spots.clear();
    }

    platform::Ref<PathReaction> Walk(const std::string& who = "Cook") {
        auto walk = platform::MakeRef<PathReaction>(platform::MakeRef<game::PathReactionData>());
        // The handler is attached before Start(), so a walk that ended during its start would be
        // counted too.
        walk->OnFinished() += [this] { ++finishedCount; };
        walk->Start(who);
        return walk;
    }
    // Gives the spot names in the order of the visit. That order is shuffled at each start, so a
    // test must read it from the walk before it can say which mark comes next.
    static std::vector<std::string> Names(const PathReaction& walk) {
        std::vector<std::string> names;
        for (game::WorldEntity* spot : walk.IdleObjects()) names.push_back(spot->iD()->value);
        return names;
    }
    // Takes a copy and sorts it, for tests that care which spots were kept and not in what order.
    static std::vector<std::string> Sorted(std::vector<std::string> v) {
        std::sort(v.begin(), v.end());
        return v;
    }
    // Reads the Cook's action; a test with a second character has to ask that entity directly.
    NavigationAction Action() const { return cook->navigationAction()->action; }

    // Declared first, so the runtime is built before the other members of this class and destroyed
    // after them.
    platform::harness::TestRuntime t;
    platform::Ref<game::Contexts> root = game::Contexts::sharedInstance();
    platform::NavMeshDataInstance mesh = samples::AddMansionNavMesh();
    Handle<testkit::NamedPoints> points;
    platform::Ref<game::ReactionDataCollection> collection;
    platform::Ref<game::ReactionsManager> manager;
    CharacterEntity* cook = nullptr;
    std::vector<Handle<GameObject>> spots;
    // Counts OnFinished calls over all walks of a test, so tests with several cases set it back to
    // 0 themselves.
    int finishedCount = 0;
};

// With the default tuning the limits are 350, 787.5, 1225 and 1662.5 against squared distances,
// and the first pass that keeps a spot decides.
TEST_F(PathWalk, TheSearchWidensUntilAPassKeepsASpot) {
    // `kept` has to be written in sorted order, because it is compared with the sorted names.
    struct Case {
        const char* name;
        std::vector<float> squaredDistances;
        std::vector<std::string> kept;
    };
    // Take 400 and 1000 together: the first limit of 350 keeps neither, the second of 787.5 keeps
    // 400, and the search ends there. The third limit of 1225 would have taken 1000, but it is not
    // tried.
    const Case cases[] = {
        {"near spot, first pass", {300.0f}, {"s300"}},
        {"20 units away: second pass", {400.0f}, {"s400"}},
        {"the first pass stops the search", {300.0f, 400.0f}, {"s300"}},
        {"the second pass keeps only what is inside", {400.0f, 1000.0f}, {"s400"}},
        {"third pass", {1000.0f}, {"s1000"}},
        {"fourth pass", {1600.0f}, {"s1600"}},
        {"beyond every pass", {1700.0f}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearSpots();
        // An offset of sqrt(d) along x alone gives the squared distance d. No value lies close to
        // a limit, so rounding of the root cannot move a spot into another pass.
        for (float d : c.squaredDistances)
            Spot("s" + std::to_string(static_cast<int>(d)), CookStart + Vector3{std::sqrt(d), 0.0f, 0.0f});
        platform::Ref<PathReaction> walk = Walk();
        EXPECT_EQ(Sorted(Names(*walk)), c.kept);
        // Ends this walk before the next case starts another one for the same character.
        walk->Stop();
    }
}

TEST_F(PathWalk, ASpotOfThePlayersAreaIsVisitedFirst) {
    // The value names the location of exactly one of the four spots below.
    platform::dialogue::DialogueManager::Instance().lua().SetVariable("Location", "Hall");
    // From the start at x = 1 the squared distances are 4, 9, 16 and 25, so the first pass keeps
    // all four. The hall spot is neither the nearest nor the first one made, so neither can
    // explain why it leads.
    Spot("library1", {3.0f, 2.0f, 0.0f}, GameLocation::Library);
    Spot("hall", {4.0f, 2.0f, 0.0f}, GameLocation::Hall);
    Spot("library2", {5.0f, 2.0f, 0.0f}, GameLocation::Library);
    Spot("cellar", {6.0f, 2.0f, 0.0f}, GameLocation::Cellar);
    // The order is shuffled each time; the area's spot always leads.
    for (int run = 0; run < 8; ++run) {
        // With four spots an even shuffle would put "hall" first in all eight runs about once in
        // 65536, so luck does not pass this test.
        platform::Ref<PathReaction> walk = Walk();
        ASSERT_EQ(walk->IdleObjects().size(), 4u);
        EXPECT_EQ(Names(*walk).front(), "hall") << "run " << run;
        walk->Stop();
    }
}

// Each reached point but the last may pause at its spot: the character stops, the spot's
// sequence plays with the delay after it, and the walk then goes on from the points left.
TEST_F(PathWalk, PausesFollowTheChanceAndTheLastPointEndsTheWalk) {
    // The chance runs from 0 to 100. `pauses` is 2 for a certain pause with three spots, because
    // the last point ends the walk instead of pausing.
    struct Case {
        float probability;
        int pauses;
    };
    for (const Case& c : {Case{0.0f, 0}, Case{100.0f, 2}}) {
        SCOPED_TRACE(c.probability);
        ClearSpots();
        Marks().clear();
        finishedCount = 0;
        collection->PathActionProbability = c.probability;
        // The squared distances from the start are 4, 49 and 121, all inside the first pass, so
        // each walk here gets all three spots.
        Spot("a", {3.0f, 2.0f, 0.0f});
        Spot("b", {8.0f, 2.0f, 0.0f});
        Spot("c", {12.0f, 2.0f, 0.0f});
        platform::Ref<PathReaction> walk = Walk();
        const std::vector<std::string> order = Names(*walk);
        ASSERT_EQ(order.size(), 3u);
        std::vector<std::string> expected;
        for (int reached = 0; reached < 3; ++reached) {
            // Stands in for the navigation reporting an arrival, as no navigation system runs in
            // this test.
            walk->OnPointAction();
            if (reached < c.pauses) {
                expected.push_back("Cook at " + order[static_cast<size_t>(reached)]);
                ASSERT_TRUE(walk->SequencerOnIdle()) << "paused at point " << reached;
                EXPECT_EQ(Action(), NavigationAction::Stop);
                // 0.2 seconds covers the delay of 0.1 with room to spare.
                t.StepSeconds(0.2);
                EXPECT_FALSE(walk->SequencerOnIdle()) << "the pause ended after its delay";
                EXPECT_EQ(Action(), NavigationAction::Move) << "the walk goes on";
                // After the first point two targets are left, after the second one. A count of 3
                // would mean that the walk had been sent back to its beginning.
                EXPECT_EQ(cook->position()->targets.size(), static_cast<size_t>(2 - reached))
                    << "from the points not yet reached";
            }
            // Checked for both chances: the third point ends the walk whether or not there were
            // pauses on the way.
            EXPECT_EQ(walk->Finished(), reached == 2);
        }
        EXPECT_EQ(Marks(), expected);
        EXPECT_EQ(finishedCount, 1);
        EXPECT_EQ(Action(), NavigationAction::Stop);
        walk->OnPointAction();  // the movement's own completion after the last point
        EXPECT_EQ(finishedCount, 1);
    }
}

TEST_F(PathWalk, ABrokenPieceSkipsItsSpot) {
    // A certain pause leaves the broken flag as the one reason for the missing pause below.
    collection->PathActionProbability = 100.0f;
    Spot("a", {3.0f, 2.0f, 0.0f});
    Spot("b", {8.0f, 2.0f, 0.0f});
    Spot("c", {12.0f, 2.0f, 0.0f});
    platform::Ref<PathReaction> walk = Walk();
    const std::vector<std::string> order = Names(*walk);
    // The broken piece still uses up its spot: the index moves from 0 to 1, so the next arrival
    // belongs to order[1]. Without that step, points and spots would be out of line for the rest
    // of the walk.
    walk->OnPointAction(true);
    EXPECT_FALSE(walk->SequencerOnIdle()) << "no pause where the path broke";
    EXPECT_EQ(walk->IdleCount(), 1);
    walk->OnPointAction(false);
    t.StepSeconds(0.2);
    EXPECT_EQ(Marks(), std::vector<std::string>{"Cook at " + order[1]}) << "the next point goes with the next spot";
    walk->Stop();
}

TEST_F(PathWalk, TheWalkEndsByItsTimeOrAtOnceWithoutACollection) {
    Spot("a", {3.0f, 2.0f, 0.0f});
    // One second lies between the checks at 0.9 and 1.1. No navigation runs and no point is
    // reported, so time alone can end this walk.
    collection->RandomPathTimeMin = collection->RandomPathTimeMax = 1.0f;
    platform::Ref<PathReaction> timed = Walk();
    t.StepSeconds(0.9);
    EXPECT_FALSE(timed->Finished());
    t.StepSeconds(0.2);
    EXPECT_TRUE(timed->Finished());
    EXPECT_FALSE(timed->IsWaiting());
    EXPECT_EQ(finishedCount, 1);
    EXPECT_EQ(Action(), NavigationAction::Stop);

    // The collection keeps its reaction objects: the same walk runs again.
    timed->OnFinished() += [this] { ++finishedCount; };
    timed->Start("Cook");
    EXPECT_FALSE(timed->Finished());
    EXPECT_EQ(Action(), NavigationAction::Move);
    t.StepSeconds(1.1);
    EXPECT_TRUE(timed->Finished());
    EXPECT_EQ(finishedCount, 2);

    finishedCount = 0;
    // The Gardener is an actor of the database but has no collection in the manager, which is the
    // case wanted here.
    CharacterEntity* gardener = Character("Gardener", {2.0f, 2.0f, 0.0f});
    platform::Ref<PathReaction> loose = Walk("Gardener");
    t.Step();
    EXPECT_TRUE(loose->Finished()) << "no collection: the first step of the wait ends it";
    EXPECT_EQ(finishedCount, 1);
    EXPECT_EQ(gardener->navigationAction()->action, NavigationAction::Stop);
}

TEST_F(PathWalk, APauseWithoutDelayResumesInTheNextFrame) {
    collection->PathActionProbability = 100.0f;
    // With no delay and a command that ends at once, the whole pause has no length, yet the walk
    // still waits for the next frame before it goes on.
    manager->idleTimeDelay = 0.0f;
    Spot("a", {3.0f, 2.0f, 0.0f});
    Spot("b", {8.0f, 2.0f, 0.0f});
    platform::Ref<PathReaction> walk = Walk();
    walk->OnPointAction();
    // The mark is there before any frame has been stepped, so the sequence starts inside
    // OnPointAction().
    EXPECT_EQ(Marks().size(), 1u);
    t.Step();
    EXPECT_FALSE(walk->SequencerOnIdle());
    EXPECT_EQ(Action(), NavigationAction::Move) << "the walk goes on";
    EXPECT_FALSE(walk->Finished());
    walk->Stop();
}

TEST_F(PathWalk, AnImportantActionEndsTheWalkAtTheNextPointAndHoldsAPause) {
    collection->PathActionProbability = 100.0f;
    Spot("a", {3.0f, 2.0f, 0.0f});
    Spot("b", {8.0f, 2.0f, 0.0f});
    Spot("c", {12.0f, 2.0f, 0.0f});
    platform::Ref<PathReaction> walk = Walk();
    walk->OnPointAction();
    ASSERT_TRUE(walk->SequencerOnIdle());
    // The action begins in the middle of a pause and stays listed to the end of the test.
    root->metaData()->AddImportantAction("cs");
    // The delay of 0.1 has run out by now; without the action the character would be moving again.
    t.StepSeconds(0.2);
    EXPECT_EQ(Action(), NavigationAction::Stop) << "no resume while it runs";
    EXPECT_FALSE(walk->Finished());
    // This is the second of three points, so the walk ends here because of the action and not
    // because its points have run out.
    walk->OnPointAction();
    EXPECT_TRUE(walk->Finished());
    EXPECT_EQ(finishedCount, 1);
}

TEST_F(PathWalk, StoppingWhileThePauseSequencerIsGoneStillEndsTheWalk) {
    collection->PathActionProbability = 100.0f;
    // The long delay keeps the pause open, so it cannot have ended by itself before Stop() is
    // called.
    manager->idleTimeDelay = 5.0f;
    Spot("a", {3.0f, 2.0f, 0.0f});
    Spot("b", {8.0f, 2.0f, 0.0f});
    platform::Ref<PathReaction> walk = Walk();
    walk->OnPointAction();
    Handle<platform::dialogue::Sequencer> pause = walk->SequencerOnIdle();
    ASSERT_TRUE(pause);
    // Destroys the sequencer behind the walk's back, while the walk still counts itself as paused.
    // Stop() must then finish without it, and still report the end and halt the character.
    platform::Object::DestroyImmediate(Handle<platform::Object>(pause->gameObject()));
    walk->Stop();
    EXPECT_TRUE(walk->Finished());
    EXPECT_EQ(finishedCount, 1);
    EXPECT_EQ(Action(), NavigationAction::Stop);
    walk->Stop();
    EXPECT_EQ(finishedCount, 1) << "a second stop changes nothing";
}

// The navigation takes a copy of the points; a pause must not send the character back to the
// first of them.
TEST_F(PathWalk, AWalkOverTheMansionPausesAndReachesItsLastSpot) {
    collection->PathActionProbability = 100.0f;
    Spot("a", {3.0f, 2.0f, 0.0f});
    Spot("b", {8.0f, 2.0f, 0.0f});
    Spot("c", {12.0f, 2.0f, 0.0f});
    game::CharacterNavigationSystem navigation(root, "Mansion");
    platform::Ref<PathReaction> walk = Walk();
    const std::vector<std::string> order = Names(*walk);
    // The frame limit turns a walk that never arrives into a failed check instead of an endless
    // loop.
    for (int frame = 0; frame < 2000 && !walk->Finished(); ++frame) {
        navigation.Execute();
        t.Step();
    }
    ASSERT_TRUE(walk->Finished());
    // Two marks, each once and in order, show that no pause was repeated and that the last spot
    // had none.
    EXPECT_EQ(Marks(), (std::vector<std::string>{"Cook at " + order[0], "Cook at " + order[1]}));
    const Vector3 last = points->GetPoint(order[2]);
    // The spots lie at least 4 units apart, so a distance under 0.5 cannot be mistaken for
    // standing at another one.
    EXPECT_LT(Vector3::Distance(cook->view()->view->transform()->position(), last), 0.5f);
}

// An idle character whose only weighted type is Movement walks, comes back to Idle when its
// walk is over, and walks again.
TEST_F(PathWalk, TheReactionSystemSendsAnIdleCharacterOnWalksInTurn) {
    // Must be set before TryToGetReactions() below, which uses it to turn the collection's path
    // records into walks.
    manager->MakePathReaction = &PathReaction::Make;
    // A short fixed wait in Idle, so that two full walks fit into the frame limit.
    collection->RandomStartDelayMin = collection->RandomStartDelayMax = 0.1f;
    collection->Probabilites = {{game::ReactionType::Movement, 1.0f}};
    collection->Paths = {platform::MakeRef<game::PathReactionData>()};
    Spot("a", {3.0f, 2.0f, 0.0f});
    Spot("b", {5.0f, 2.0f, 0.0f});
    platform::Ref<game::ReactionsManager::Reactions> all;
    ASSERT_TRUE(manager->TryToGetReactions("Cook", all));
    cook->AddAllReactions(all);
    game::CharacterReactionSystem reactions(root, manager);
    game::CharacterNavigationSystem navigation(root, "Mansion");
    reactions.Activate();
    int walks = 0;
    bool walking = false;
    for (int frame = 0; frame < 1500 && walks < 2; ++frame) {
        reactions.Execute();
        navigation.Execute();
        t.Step();
        // The state component is checked for first, since the character may not have one yet.
        const bool now = cook->hasReactionState() && cook->reactionState()->value == game::ReactionState::Play;
        // Counts the change into Play and not the frames spent in it. A second count is possible
        // only after the character has left Play in between.
        if (now && !walking) ++walks;
        walking = now;
    }
    EXPECT_EQ(walks, 2) << "the first walk ended and brought the character back to Idle";
}

}  // namespace

namespace {

// Needs no location or character, so it does without the fixture and keeps its own manager on the
// stack.
TEST(PathWalkMaker, TheAssetTurnsPathRecordsIntoWalksThroughTheMaker) {
    game::ReactionsManager manager;
    manager.MakePathReaction = &game::PathReaction::Make;
    auto collection = platform::MakeRef<game::ReactionDataCollection>();
    collection->CharacterID = "Cook";
    collection->Paths = {platform::MakeRef<game::PathReactionData>(), platform::MakeRef<game::PathReactionData>()};
    manager.collections.push_back(collection);
    platform::Ref<game::ReactionsManager::Reactions> reactions;
    ASSERT_TRUE(manager.TryToGetReactions("Cook", reactions));
    std::vector<platform::Ref<game::IReaction>> walks;
    ASSERT_TRUE(reactions->TryGetValue(game::ReactionType::Movement, walks));
    ASSERT_EQ(walks.size(), 2u);
    for (const platform::Ref<game::IReaction>& walk : walks) {
        // The list holds plain IReaction references, so the cast shows that the maker built the
        // real walk type.
        EXPECT_TRUE(std::dynamic_pointer_cast<PathReaction>(walk));
        EXPECT_EQ(walk->GetChance(), 0.0f);
    }
}

}  // namespace
