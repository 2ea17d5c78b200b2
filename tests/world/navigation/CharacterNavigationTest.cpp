// Navigation orders carried out on characters of the sample mansion: instant moves of several
// characters in one frame (also behind one that cannot move), walks saving their position even
// when broken, turns by angle or direction, stops, and the heroine's placement when the location
// starts (through a scene exit, or at the quest start).

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "content/world/SampleNavMesh.h"
#include "core/Contexts.h"
#include "core/contexts/CharacterContext.h"
#include "core/contexts/MetaDataContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/generated/CharacterEntity.h"
#include "core/generated/MetaDataEntity.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/dialogue/Lua.h"
#include "platform/harness/TestRuntime.h"
#include "platform/math/VectorText.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "ui/config/MetaLinks.h"
#include "ui/config/ObjectView.h"
#include "core/world/Land.h"
#include "world/characters/CharacterHelper.h"
#include "world/characters/CharacterNavigationSystem.h"
#include "world/characters/CharacterView.h"
#include "world/characters/NavigationComponent.h"
#include "world/objects/LocationChapterBorder.h"

namespace {

using game::CharacterEntity;
using game::MoveCompleteStatus;
using game::NavigationAction;
using game::Meta::Characters::CharacterView;
using game::Meta::Characters::NavigationComponent;
using game::Meta::Characters::State;
using platform::Handle;
using platform::Vector3;
namespace samples = game::samples;

// The actors hold the saved positions that moves write to. The items are the quests, and their
// Position is where the heroine is placed when the location starts. Their names have to match the
// quest names given to the entities in the arrival test.
constexpr const char* Database = R"json({
  "actors": [
    {"id": 1, "fields": {"Name": "Vexa", "IsPlayer": true, "Position": "(0, 0, 0)"}},
    {"id": 2, "fields": {"Name": "Gardener", "Position": "(0, 0, 0)"}},
    {"id": 3, "fields": {"Name": "Cook", "Position": "(0, 0, 0)"}}
  ],
  "items": [
    {"id": 1, "fields": {"Name": "cellar/dig", "State": "active", "Scene": "Cellar", "Position": "(5, 5, 0)"}},
    {"id": 2, "fields": {"Name": "mansion/sweep", "State": "active", "Scene": "Mansion", "Position": "(4, 3, 0)"}},
    {"id": 3, "fields": {"Name": "mansion/dust", "State": "active", "Scene": "Mansion", "Position": "(5, 1, 0)"}}
  ]
})json";

// What a character is built with. NoNavigation has a character view but no Navigation component;
// PlainView has the component, but its view is an ordinary ObjectView.
enum class Kind { Full, NoNavigation, PlainView };

// The system does not run by itself here: a test writes components on an entity and calls Execute,
// while the runtime's frames advance walks that have already been started.
class CharacterNavigation : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(platform::dialogue::DialogueManager::Instance().LoadDatabase(Database));
        root->character()->Init();
        root->playerData()->ReplaceActiveLocation("Mansion");
        system = platform::MakeRef<game::CharacterNavigationSystem>(root, "Mansion");
    }

    // A character standing at `at`: its walker with a character view (or a plain object view),
    // and the walker as its Navigation unless left out.
    CharacterEntity* Make(const std::string& name, Vector3 at, Kind kind = Kind::Full,
                          State state = State::Idle) {
        CharacterEntity* e = root->character()->CreateEntity();
        e->AddName(name);
        e->AddState(state, state);
        Handle<NavigationComponent> walker = samples::BuildSampleWalker(name, at);
        if (kind == Kind::PlainView) {
            e->AddView(walker->gameObject()->AddComponent<game::ObjectView>());
        } else {
            Handle<CharacterView> view = walker->gameObject()->AddComponent<CharacterView>();
            view->navigation = walker;
            e->AddView(view);
        }
        if (kind != Kind::NoNavigation) e->AddNavigation(walker);
        // Kept in order of creation, so walkers[0] belongs to the first character made in a test
        // and walkers.back() to the latest.
        walkers.push_back(walker);
        return e;
    }
    static Vector3 At(CharacterEntity* e) { return e->view()->view->transform()->position(); }
    static std::string Saved(const std::string& name) {
        return platform::dialogue::DialogueManager::Instance().lua().GetActorField(name, "Position").text;
    }
    // Formats a vector in the way the system saves one, so positions are compared with the stored
    // field as text.
    static std::string Text(Vector3 v) { return platform::VectorText({v.x, v.y, v.z}); }

    // Orders a move whose status is recorded under the character's name.
    void Order(CharacterEntity* e, std::deque<Vector3> targets, bool instantly) {
        // Copied into the callback, which for a walk runs many frames after this function has
        // returned.
        const std::string name = e->name()->value;
        // Neither write moves anything yet; both components are in place by the time a test calls
        // Execute.
        e->ReplaceNavigationAction(NavigationAction::Move);
        e->ReplacePosition(std::move(targets), instantly,
                           [this, name](MoveCompleteStatus s) { reports.push_back(name + " " + platform::ToString(s)); });
    }

    // Declared first, so it exists before the nav mesh below is added and outlives the handles
    // that follow it.
    platform::harness::TestRuntime runtime;
    platform::Ref<game::Contexts> root = game::Contexts::sharedInstance();
    platform::NavMeshDataInstance mesh = samples::AddMansionNavMesh();
    platform::Ref<game::CharacterNavigationSystem> system;
    std::vector<Handle<NavigationComponent>> walkers;
    std::vector<std::string> reports;
};

// Instant moves of every character run one at a time, each after the one before has reported;
// one that can never report (no navigation, or no character view) must not hold up the rest.
TEST_F(CharacterNavigation, InstantMovesOfSeveralCharactersAllRunInTheirFrame) {
    struct Case {
        const char* name;
        Kind first;
        std::vector<std::string> reports;
    };
    const Case cases[] = {
        {"both can move", Kind::Full, {"Cook Success", "Gardener Success"}},
        {"the first has no navigation", Kind::NoNavigation, {"Gardener Success"}},
        {"the first has no character view", Kind::PlainView, {"Gardener Success"}},
    };
    const Vector3 cookTo{4.0f, 1.0f, 0.0f};
    const Vector3 gardenerTo = samples::MansionGardenCentre;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        root->character()->DestroyAllEntities();
        // The first case saves the cook at cookTo. Left in place, that text would make the later
        // cases look as if they had saved it too.
        platform::dialogue::DialogueManager::Instance().lua().SetActorField("Cook", "Position", "(0, 0, 0)");
        reports.clear();
        CharacterEntity* cook = Make("Cook", samples::MansionHallCentre, c.first);
        CharacterEntity* gardener = Make("Gardener", samples::MansionHallCentre);
        Order(cook, {cookTo}, true);
        Order(gardener, {gardenerTo}, true);
        // One call has to finish both moves, including their reports, which is why no frame is
        // stepped before the checks.
        system->Execute();
        EXPECT_EQ(reports, c.reports);
        // An empty queue shows that no move is still waiting for a report from the one before it.
        EXPECT_EQ(system->queuedInstantMoves(), 0u);
        EXPECT_EQ(At(gardener), gardenerTo);
        EXPECT_EQ(Saved("Gardener"), Text(gardenerTo));
        // With a plain view the cook is still moved, but gets neither a report nor a saved
        // position; without navigation nothing moves at all. Hence this condition differs from the
        // next one.
        EXPECT_EQ(At(cook) == cookTo, c.first != Kind::NoNavigation);
        EXPECT_EQ(Saved("Cook") == Text(cookTo), c.first == Kind::Full);
        // A later frame's instant move is not held up either.
        Order(gardener, {samples::MansionHallCentre}, true);
        system->Execute();
        EXPECT_EQ(At(gardener), samples::MansionHallCentre);
        EXPECT_EQ(system->queuedInstantMoves(), 0u);
    }
}

TEST_F(CharacterNavigation, WalksSaveWhereTheyEndEvenWhenTheirPathBreaks) {
    struct Case {
        Vector3 target;
        MoveCompleteStatus status;
    };
    const Case cases[] = {
        {samples::MansionGardenCentre, MoveCompleteStatus::Success},
        {samples::MansionPavilionCentre, MoveCompleteStatus::Break},  // beyond the gap
    };
    // One gardener serves both cases, so the second walk starts in the garden where the first
    // ended and breaks on the way to the pavilion.
    CharacterEntity* gardener = Make("Gardener", samples::MansionHallCentre);
    for (const Case& c : cases) {
        reports.clear();
        Order(gardener, {c.target}, false);
        system->Execute();
        EXPECT_TRUE(reports.empty()) << "a walk takes frames";
        // The system is not executed again: once begun, the walk, its report and the saving need
        // only the runtime's frames.
        ASSERT_TRUE(runtime.RunUntil([&] { return !reports.empty(); }, 2000));
        EXPECT_EQ(reports, std::vector<std::string>{"Gardener " + platform::ToString(c.status)});
        // Compared with where the character stands, not with the target, which a broken walk does
        // not reach.
        EXPECT_EQ(Saved("Gardener"), Text(At(gardener)));
        EXPECT_GT(At(gardener).x, 11.0f) << "it got as far as the garden";
    }
}

// A negative angle means that none was given, so the direction decides: +x is a heading of 90
// degrees. From zero upward the angle wins, whatever the direction says.
TEST_F(CharacterNavigation, TurnsByAngleWhenItIsZeroOrMoreAndByDirectionOtherwise) {
    struct Case {
        float angle;
        Vector3 direction;
        float expected;
    };
    const Case cases[] = {
        {-1.0f, {1, 0, 0}, 90.0f},   // faces +x
        {0.0f, {1, 0, 0}, 0.0f},     // 0 is an angle: the direction is not read
        {180.0f, {1, 0, 0}, 180.0f},
    };
    CharacterEntity* cook = Make("Cook", samples::MansionHallCentre);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        // 45 degrees is no case's expected result, so a turn that did nothing would fail in each
        // of them.
        walkers[0]->SetRotation(45.0f);
        int turned = 0;
        cook->ReplaceNavigationAction(NavigationAction::Rotate);
        cook->ReplaceRotation(c.direction, c.angle, 0.0f, [&] { ++turned; });
        system->Execute();
        // The turn is complete and reported within Execute itself, exactly once.
        EXPECT_EQ(turned, 1);
        EXPECT_NEAR(walkers[0]->currentRotation().y, c.expected, 1e-4f);
    }
}

// Stop stands a walking character without a report; orders the system cannot carry out are
// passed over: no view, a Move without Position, a Rotate without Rotation.
TEST_F(CharacterNavigation, StopsAndIncompleteOrders) {
    CharacterEntity* cook = Make("Cook", samples::MansionHallCentre);
    Order(cook, {samples::MansionGardenCentre}, false);
    system->Execute();
    // Long enough for the walk to be under way, so that the stop interrupts a real movement.
    runtime.StepFrames(20);
    ASSERT_TRUE(walkers[0]->IsMoving());
    cook->ReplaceNavigationAction(NavigationAction::Stop);
    system->Execute();
    EXPECT_FALSE(walkers[0]->IsMoving());
    const Vector3 stoppedAt = At(cook);
    // Further frames show that the character stays put and that the walk does not resume or report
    // later.
    runtime.StepFrames(30);
    EXPECT_EQ(At(cook), stoppedAt);
    EXPECT_TRUE(reports.empty());

    // The earlier order left its Position behind, and the next Move would otherwise find targets.
    // No Rotation was ever given, so the Rotate below is incomplete as it is.
    cook->RemovePosition();
    cook->ReplaceNavigationAction(NavigationAction::Move);
    system->Execute();
    cook->ReplaceNavigationAction(NavigationAction::Rotate);
    system->Execute();
    CharacterEntity* viewless = root->character()->CreateEntity();
    viewless->AddName("Gardener");
    // Instant on purpose: these are the moves that go through the queue, where one that could
    // never report would block all that follow.
    Order(viewless, {samples::MansionGardenCentre}, true);
    system->Execute();
    runtime.StepFrames(5);
    EXPECT_EQ(At(cook), stoppedAt);
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(system->queuedInstantMoves(), 0u) << "an order without a view is not queued";
}

// The heroine's chapter follows her instant moves at once; another character's moves leave it.
TEST_F(CharacterNavigation, TheHeroinesInstantMovesUpdateHerChapter) {
    auto border = platform::GameObject::Create("Border")->AddComponent<game::LocationChapterBorder>();
    // A level line at y = 2.5 from x = 0 to 20: y = 3.5 is above it, in the north, and y = 1 under
    // it, in the south.
    border->borderLines = {game::Line({0.0f, 2.5f, 0.0f}, {20.0f, 2.5f, 0.0f})};
    border->chapterAboveLine = "north";
    border->chapterUnderLine = "south";
    auto links = platform::GameObject::Create("Links")->AddComponent<game::MetaLinks>();
    links->locationChapterBorder = border;
    root->metaData()->ReplaceMetaLinks(Handle<game::IMetaLinks>(links.Get()));
    // UnderPlayerControl marks the heroine for the system; the cook keeps the default Idle.
    CharacterEntity* vexa = Make("Vexa", {3.0f, 1.0f, 0.0f}, Kind::Full, State::UnderPlayerControl);
    vexa->AddChapter("start");
    CharacterEntity* cook = Make("Cook", {3.0f, 1.0f, 0.0f});

    Order(vexa, {{3.0f, 3.5f, 0.0f}}, true);
    system->Execute();
    const std::string across = vexa->chapter()->value;
    EXPECT_NE(across, "start");
    // Both moves run in the same Execute, the cook's ordered first, and the chapter read
    // afterwards has to come from the heroine's own position.
    Order(cook, {{4.0f, 1.0f, 0.0f}}, true);
    Order(vexa, {{3.0f, 1.0f, 0.0f}}, true);
    system->Execute();
    const std::string back = vexa->chapter()->value;
    EXPECT_EQ((std::vector<std::string>{across, back}), (std::vector<std::string>{"north", "south"}));
}

// The heroine placed when the location starts: at the exit of the scene she came from, then
// walking in; else at the start of the location's first quest; else where she stands.
TEST_F(CharacterNavigation, TheHeroineArrivesAtHerExitOrAtTheQuestStart) {
    const Vector3 beachFirst{1.0f, 2.0f, 0.0f};
    const Vector3 beachSecond = samples::MansionHallCentre + Vector3(1.5f, 1.0f, 0.0f);
    auto land = platform::GameObject::Create("Land")->AddComponent<game::Meta::World::Land>();
    // In each exit the second value is where she appears and the third where she then walks to;
    // the name at the end is the scene she came from. The Cellar exit comes first, so picking the
    // first entry blindly would fail.
    land->NextScenes = {{{}, {5, 3, 0}, {5, 1, 0}, {}, "Cellar"}, {{}, beachFirst, beachSecond, {}, "Beach"}};
    struct Case {
        const char* name;
        std::optional<std::string> fromScene;
        std::vector<const char*> questScenes;
        Vector3 placed;
        std::optional<Vector3> walksTo;
    };
    const Vector3 standing = samples::MansionGardenCentre;
    const Case cases[] = {
        {"through the beach exit", "Beach", {"Cellar", "Mansion"}, beachFirst, beachSecond},
        {"from a scene without an exit here", "Attic", {"Cellar", "Mansion", "Mansion"}, {4, 3, 0}, {}},
        {"without a scene to come from", {}, {"Cellar", "Mansion", "Mansion"}, {4, 3, 0}, {}},
        {"without a quest of the location", {}, {"Cellar"}, standing, {}},
    };
    // Paired by index with a case's questScenes. With Cellar, Mansion, Mansion the first quest of
    // this location is "mansion/sweep", whose item lies at (4, 3, 0); "mansion/dust" at (5, 1, 0)
    // must not be chosen.
    const char* quests[] = {"cellar/dig", "mansion/sweep", "mansion/dust"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        root->character()->DestroyAllEntities();
        root->metaData()->DestroyAllEntities();
        // A system places the heroine only once, so each case needs a new one.
        system = platform::MakeRef<game::CharacterNavigationSystem>(root, "Mansion");
        for (size_t i = 0; i < c.questScenes.size(); ++i) {
            game::MetaDataEntity* quest = root->metaData()->CreateEntity();
            quest->AddQuestName(quests[i]);
            quest->AddQuestScene(c.questScenes[i]);
        }
        CharacterEntity* vexa = Make("Vexa", standing, Kind::Full, State::UnderPlayerControl);
        // Differs from the location, so the check below shows that the system has written the new
        // scene.
        vexa->AddScene("Beach");
        if (c.fromScene) vexa->AddFromScene(*c.fromScene);

        system->Initialize();
        system->Execute();
        // The scene she came from is used up by the placement, and one without an exit here is
        // cleared as well.
        EXPECT_FALSE(vexa->hasFromScene());
        EXPECT_EQ(vexa->scene()->value, "Mansion");
        EXPECT_EQ(At(vexa), c.placed) << "in the first frame";
        // When she stays where she stands no move is made, so there is no newly saved position to
        // compare.
        if (c.placed != standing) {
            EXPECT_EQ(Saved("Vexa"), Text(c.placed));
        }
        // Here the system runs on every frame, because the walk in follows as an order of its own
        // after the placement.
        for (int frame = 0; frame < 300; ++frame) {
            runtime.Step();
            system->Execute();
        }
        const Vector3 end = c.walksTo.value_or(c.placed);
        // The walk in may end short by the stopping distance; without one she must still be at her
        // place.
        EXPECT_LE(Vector3::Distance(At(vexa), end), samples::SampleWalkerStoppingDistance + 1e-4f);
        EXPECT_FALSE(walkers.back()->IsMoving());
    }
}

// The views load after the loop starts: the heroine is placed when they are all in, not before
// and not twice.
TEST_F(CharacterNavigation, AHeroineWhoseViewLoadsLaterIsPlacedOnceItHas) {
    auto land = platform::GameObject::Create("Land")->AddComponent<game::Meta::World::Land>();
    const Vector3 first{1.0f, 2.0f, 0.0f};
    // Both positions are the same, so the walk in leads nowhere and only the placement matters.
    land->NextScenes = {{{}, first, first, {}, "Beach"}};
    // Built by hand and not with Make, which would give her a view from the start.
    CharacterEntity* vexa = root->character()->CreateEntity();
    vexa->AddName("Vexa");
    vexa->AddFromScene("Beach");

    system->Initialize();
    EXPECT_TRUE(vexa->hasFromScene()) << "nothing is placed before the view is in";
    vexa->AddState(State::UnderPlayerControl, State::UnderPlayerControl);
    Handle<NavigationComponent> walker = samples::BuildSampleWalker("Vexa", samples::MansionGardenCentre);
    Handle<CharacterView> view = walker->gameObject()->AddComponent<CharacterView>();
    view->navigation = walker;
    vexa->AddView(view);
    vexa->AddNavigation(walker);
    // Stands for the end of loading. The placement hangs on this event, and the Execute after it
    // carries the move out.
    game::CharacterHelper::CharactersLoaded().Invoke();
    system->Execute();
    EXPECT_FALSE(vexa->hasFromScene());
    EXPECT_EQ(At(vexa), first);
    EXPECT_EQ(vexa->scene()->value, "Mansion");

    // Put back to serve as a marker: a second placement would remove it again.
    vexa->AddFromScene("Beach");
    game::CharacterHelper::CharactersLoaded().Invoke();
    EXPECT_TRUE(vexa->hasFromScene()) << "a later load places her no more";
}

}  // namespace
