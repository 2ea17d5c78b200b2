// The character context's cache of characters by name and the rotation requests.

#include <string>

#include <gtest/gtest.h>

#include "core/Contexts.h"
#include "platform/base/StaticState.h"
#include "platform/log/Log.h"

using namespace game;
using Meta::Characters::State;

namespace {

// Drives a CharacterContext on its own through the life of its name cache. Init fills the cache
// and makes it follow name changes, ById and HasId read it, and TearDown empties and detaches it.
// Lookups by state and the rotation and listener helpers work on the same entities but do not need
// Init. The log capture is a member, so it counts the errors from the start of each test.
class CharacterContextTest : public ::testing::Test {
protected:
    void TearDown() override { platform::StaticRegistry::ResetAll(); }

    // The entity exists before it gets its name, so a running cache learns of it through AddName
    // and not through its creation. The context keeps the entity; tests do not free the pointer.
    CharacterEntity* Named(const std::string& name) {
        CharacterEntity* e = characters.CreateEntity();
        e->AddName(name);
        return e;
    }

    CharacterContext characters;
    platform::LogCapture log;
};

TEST_F(CharacterContextTest, LookupsBeforeInitLogOnceEachAndFindNothing) {
    Named("Anna");
    // Anna exists, yet she is not found: without Init the cache is not consulted for an answer,
    // and each ById call logs its own error.
    EXPECT_EQ(characters.ById("Anna"), nullptr);
    EXPECT_EQ(characters.ById("Bob"), nullptr);
    EXPECT_EQ(log.Count(platform::LogType::Error), 2);
    EXPECT_TRUE(log.Contains(platform::LogType::Error, CharacterContext::CacheNotInitedMessage));
    EXPECT_FALSE(characters.HasId("Anna"));
    EXPECT_EQ(characters.GetPlayer(), nullptr);
    EXPECT_EQ(log.Count(platform::LogType::Error), 2) << "HasId and ByState do not check the flag";
}

TEST_F(CharacterContextTest, CacheFollowsNamesAddedReplacedAndRemoved) {
    characters.Init();
    CharacterEntity* anna = Named("Anna");
    EXPECT_EQ(characters.ById("Anna"), anna);
    // A rename has to drop the old key as well as add the new one, or "Anna" would still lead to
    // this entity.
    anna->ReplaceName("Anne");
    EXPECT_EQ(characters.ById("Anne"), anna);
    EXPECT_FALSE(characters.HasId("Anna"));
    anna->RemoveName();
    EXPECT_FALSE(characters.HasId("Anne"));
    EXPECT_EQ(log.Count(platform::LogType::Error), 0);
}

TEST_F(CharacterContextTest, TwoEntitiesOfOneNameKeepTheLastAndEitherRemovalDropsTheEntry) {
    characters.Init();
    CharacterEntity* first = Named("Imp");
    CharacterEntity* second = Named("Imp");
    EXPECT_EQ(characters.ById("Imp"), second);
    // The entry is dropped by name, without regard to which entity it points to. The second "Imp"
    // still has its name but can no longer be found, so names should be unique among live
    // characters.
    first->RemoveName();
    EXPECT_FALSE(characters.HasId("Imp"));
    EXPECT_TRUE(second->hasName());
}

// Characters live across locations: those named while no loop ran (after the last location's
// tear-down) are found once the next loop sets the index up.
TEST_F(CharacterContextTest, NamesGivenBeforeInitAreFoundOnceItRuns) {
    CharacterEntity* early = Named("Early");
    characters.Init();
    EXPECT_EQ(characters.ById("Early"), early);
    characters.TearDown();
    // This rename happens while nothing listens. The next Init must read the names from the
    // entities as they are now, and must not bring "Early" back.
    early->ReplaceName("Later");
    characters.Init();
    EXPECT_EQ(characters.ById("Later"), early);
    EXPECT_FALSE(characters.HasId("Early"));
}

TEST_F(CharacterContextTest, InitTwiceThenTearDownLeavesAnEmptyDetachedCache) {
    characters.Init();
    // A second Init must not attach a second set of handlers: a single TearDown would leave one of
    // them behind, and "Bob" would then show up in the cache.
    characters.Init();
    Named("Anna");
    characters.TearDown();
    EXPECT_FALSE(characters.cacheInited());
    EXPECT_FALSE(characters.HasId("Anna"));
    Named("Bob");
    EXPECT_FALSE(characters.HasId("Bob")) << "no handler may outlive TearDown";
    characters.Init();
    CharacterEntity* cara = Named("Cara");
    EXPECT_EQ(characters.ById("Cara"), cara);
}

TEST_F(CharacterContextTest, ByStateSkipsCharactersWithoutStateAndFindsThePlayer) {
    characters.Init();
    // Has no state component at all, so the search by state must pass over it without reading a
    // state.
    CharacterEntity* stateless = Named("Stateless");
    CharacterEntity* worker = Named("Worker");
    worker->AddState(State::InWork, State::Idle);
    EXPECT_EQ(characters.GetPlayer(), nullptr);
    CharacterEntity* heroine = Named("Heroine");
    heroine->AddState(State::UnderPlayerControl, State::None);
    EXPECT_EQ(characters.GetPlayer(), heroine);
    EXPECT_EQ(characters.ByState(State::InWork), worker);
    // The heroine was given None as her second state argument and still does not match, so ByState
    // compares the first one alone.
    EXPECT_EQ(characters.ByState(State::None), nullptr);
    (void)stateless;
}

TEST_F(CharacterContextTest, RotationHelpersFillTheRequest) {
    CharacterEntity* e = characters.CreateEntity();
    int called = 0;
    // Each helper fills one way of turning and puts a fixed value in the other: a zero direction
    // beside an angle, and an angle of -1 beside a direction.
    CharacterEntityExtensions::ReplaceRotationByAngle(*e, 90, 0.2f, [&] { ++called; });
    EXPECT_EQ(e->rotation()->direction, platform::Vector3{});
    EXPECT_EQ(e->rotation()->angle, 90.0f);
    EXPECT_EQ(e->rotation()->duration, 0.2f);
    // The helper stores the callback without running it; had it done so, the count would be 2
    // here.
    e->rotation()->action();
    EXPECT_EQ(called, 1);
    const platform::Vector3 d{1, 0, 0};
    CharacterEntityExtensions::ReplaceRotationByDirection(*e, d, 0.2f, nullptr);
    EXPECT_EQ(e->rotation()->direction, d);
    EXPECT_EQ(e->rotation()->angle, -1.0f);
}

// Does nothing when notified; the test needs just its address.
class Listener final : public IReactionStateListener {
public:
    void OnReactionState(CharacterEntity*, const ReactionState&) override {}
};

TEST_F(CharacterContextTest, RemovingTheLastListenerRemovesTheComponentOnlyWhenAsked) {
    CharacterEntity* e = characters.CreateEntity();
    Listener a;
    e->AddReactionStateListener(&a);
    // With false the component stays with an empty list, so having the component does not mean
    // that anyone listens. With true it goes along with its last listener. Both calls take the
    // pointer out before the local listener goes out of scope.
    e->RemoveReactionStateListener(&a, false);
    ASSERT_TRUE(e->hasReactionStateListener());
    EXPECT_TRUE(e->reactionStateListener()->value.empty());
    e->AddReactionStateListener(&a);
    e->RemoveReactionStateListener(&a, true);
    EXPECT_FALSE(e->hasReactionStateListener());
}

}  // namespace
