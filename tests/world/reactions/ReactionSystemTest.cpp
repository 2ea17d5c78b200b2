// The character reaction system: the shared chances of a type's reactions, the alternation of
// types, the idle routine's waits and retries, Play, Idle and Terminated, and a reaction that
// ends inside its own Start.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Contexts.h"
#include "core/contexts/CharacterContext.h"
#include "core/contexts/MetaDataContext.h"
#include "core/generated/CharacterEntity.h"
#include "platform/harness/TestRuntime.h"
#include "platform/log/Log.h"
#include "platform/random/EngineRandom.h"
#include "platform/scene/GameObject.h"
#include "tests/world/reactions/ReactionFakes.h"
#include "world/characters/CharacterStateSystem.h"
#include "world/characters/CharacterView.h"
#include "world/reactions/CharacterReactionSystem.h"
#include "world/reactions/DialogueReaction.h"
#include "world/reactions/ReactionsManager.h"
#include "world/reactions/SequencerReaction.h"

namespace {

using game::CharacterEntity;
using game::CharacterReactionSystem;
using game::IReaction;
using game::ReactionDataCollection;
using game::ReactionsManager;
using game::ReactionState;
using game::ReactionType;
using game::Meta::Characters::State;
using platform::Handle;
using platform::MakeRef;
using platform::Ref;
using reactions_test::FakeReaction;

// Builds a runtime, the shared contexts, a manager with one collection for "Pip" and an activated
// system. Tests add characters themselves and drive time by hand, so nothing moves between two
// calls to Frame or Seconds.
class ReactionSystem : public ::testing::Test {
protected:
    void SetUp() override {
        contexts->character()->Init();
        manager = MakeRef<ReactionsManager>();
        pip = Collection("Pip", 2.0f, 4.0f);
        system = MakeRef<CharacterReactionSystem>(contexts, manager);
        system->Activate();
    }
    // Drops the system while the runtime, contexts and manager it was built on still exist; its
    // routines end with it.
    void TearDown() override { system.reset(); }

    Ref<ReactionDataCollection> Collection(const std::string& id, float minDelay, float maxDelay) {
        auto collection = MakeRef<ReactionDataCollection>();
        collection->CharacterID = id;
        collection->RandomStartDelayMin = minDelay;
        collection->RandomStartDelayMax = maxDelay;
        manager->collections.push_back(collection);
        return collection;
    }
    // Makes an idle character with a visible object and an empty reaction table. It gets no
    // reaction state, so a test decides when the system first takes notice of it. The name is what
    // ties it to a collection's CharacterID.
    CharacterEntity* Character(const std::string& name) {
        Handle<game::Meta::Characters::CharacterView> view =
            platform::GameObject::Create(name)->AddComponent<game::Meta::Characters::CharacterView>();
        CharacterEntity* entity = contexts->character()->CreateEntity();
        entity->AddName(name);
        entity->AddState(State::Idle, State::Idle);
        entity->AddView(Handle<game::ObjectView>(view.Get()));
        entity->AddAllReactions(MakeRef<ReactionsManager::Reactions>());
        return entity;
    }
    // Appends to the list for the type and creates that list on first use, so repeated calls add
    // up. The references matter: the entity's own table is changed, not a copy of it.
    static void Give(CharacterEntity* character, ReactionType type, std::vector<Ref<FakeReaction>> reactions) {
        auto& all = *character->allReactions()->value;
        if (!all.ContainsKey(type)) all.Add(type, {});
        for (auto& r : reactions) all[type].push_back(r);
    }
    // The system handles component changes first and the runtime steps after it. A state that a
    // routine sets during the step is therefore picked up by Execute in the next frame, which is
    // why several tests run one more Frame after a wait.
    void Frame() {
        system->Execute();
        t.Step();
    }
    // Counts frames of 0.02 seconds. Adding 0.5 rounds to the nearest whole frame, so a quotient
    // that lands just under 145 for 2.9 seconds still gives 145 frames and not 144.
    void Seconds(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / 0.02 + 0.5); ++i) Frame();
    }

    // The runtime is declared first so that it is built before the members below and destroyed
    // after them.
    platform::harness::TestRuntime t;
    platform::LogCapture log;
    Ref<game::Contexts> contexts = game::Contexts::sharedInstance();
    Ref<ReactionsManager> manager;
    Ref<ReactionDataCollection> pip;
    Ref<CharacterReactionSystem> system;
};

// The steps build on each other, because chances persist in the reactions. First, three reactions
// with no default get 100/3 each, and a draw of 50 falls in the second share, 33.3 to 66.7. Then d
// joins with its default of 40, the others shrink to 60/3 = 20, and 95 falls in the last share, 60
// to 100. When d leaves, the rest are not scaled up again: their shares end at 60, so 61 picks
// nothing.
TEST_F(ReactionSystem, AvailableReactionsShareTheChancesAndNewcomersTakeTheirDefault) {
    CharacterEntity* character = Character("Pip");
    auto a = MakeRef<FakeReaction>(), b = MakeRef<FakeReaction>(), c = MakeRef<FakeReaction>();
    auto d = MakeRef<FakeReaction>(40.0f, false);
    Give(character, ReactionType::Animation, {a, b, c, d});

    struct Step {
        const char* name;
        float draw;
        std::vector<float> chances;  // a, b, c, d after the step
        IReaction* picked;
    } steps[] = {
        {"three equal shares", 50.0f, {100.0f / 3, 100.0f / 3, 100.0f / 3, 0.0f}, b.get()},
        {"a fourth with 40 joins", 95.0f, {20.0f, 20.0f, 20.0f, 40.0f}, d.get()},
        {"it leaves: the others keep 20 each and a high draw finds none", 61.0f, {20.0f, 20.0f, 20.0f, 40.0f},
         nullptr},
    };
    // The expected pick also switches d: the step that expects d makes it available and the step
    // that expects null takes it away. The first step leaves it unavailable, as it was built.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        if (s.picked == d.get()) d->available = true;
        if (s.picked == nullptr) d->available = false;
        platform::EngineRandom::ForceFloat(s.draw);
        const Ref<IReaction> picked = system->GetReaction(character, ReactionType::Animation);
        EXPECT_EQ(picked.get(), s.picked);
        const FakeReaction* all[] = {a.get(), b.get(), c.get(), d.get()};
        for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(all[i]->GetChance(), s.chances[static_cast<size_t>(i)]) << i;
    }

    EXPECT_EQ(system->GetReaction(character, ReactionType::Dialogue), nullptr) << "no such list";
    // The braces copy the refs, not the reactions, so the flag is still set on the objects the
    // character holds.
    for (auto& r : {a, b, c}) r->available = false;
    EXPECT_EQ(system->GetReaction(character, ReactionType::Animation), nullptr) << "none available";
    CharacterEntity* stranger = Character("Stranger");
    // The stranger gets an available reaction so that the missing collection is the one reason
    // left for a null result.
    Give(stranger, ReactionType::Animation, {MakeRef<FakeReaction>()});
    EXPECT_EQ(system->GetReaction(stranger, ReactionType::Animation), nullptr) << "no collection";
}

TEST_F(ReactionSystem, TheTypeChosenLastIsNotChosenNextUnlessItIsTheOnlyWeightedOne) {
    struct Case {
        const char* name;
        std::vector<game::ReactionProbability> weights;
        std::vector<ReactionType> expected;
        bool alternates;
    };
    // Dialogue has weight 0 in the first case, so the two weighted types must take turns. In the
    // second, monologue is the only type with weight and may follow itself; a strict ban on
    // repeats would leave nothing to choose.
    const Case cases[] = {
        {"monologue and animation",
         {{ReactionType::Monologue, 1.0f}, {ReactionType::Animation, 1.0f}, {ReactionType::Dialogue, 0.0f}},
         {ReactionType::Monologue, ReactionType::Animation, ReactionType::Monologue, ReactionType::Animation}, true},
        {"monologue alone",
         {{ReactionType::Monologue, 1.0f}, {ReactionType::Animation, 0.0f}},
         {ReactionType::Monologue, ReactionType::Monologue, ReactionType::Monologue}, false},
    };
    // Short waits keep the test within its frame limit: four plays wait at most 4 x 0.2 = 0.8
    // seconds, about 40 of the 200 frames.
    pip->RandomStartDelayMin = 0.1f;
    pip->RandomStartDelayMax = 0.2f;
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new system carries over neither the last type chosen nor a running routine from the
        // case before. The routine must be gone, because the callbacks of that case's reactions
        // refer to a list that ended with its pass of the loop.
        system = MakeRef<CharacterReactionSystem>(contexts, manager);
        pip->Probabilites = c.weights;
        CharacterEntity* character = Character("Pip");
        // Character and collection are renamed together, Pip0 and then Pip1, so the character left
        // from the first case no longer matches the collection.
        character->ReplaceName("Pip" + std::to_string(index++));
        pip->CharacterID = character->name()->value;
        std::vector<ReactionType> played;
        auto monologue = MakeRef<FakeReaction>(), animation = MakeRef<FakeReaction>();
        // Ending inside Start sends the character straight back to its next wait, so the loop
        // needs no Finish calls.
        monologue->finishAtStart = animation->finishAtStart = true;
        monologue->onStart = [&played] { played.push_back(ReactionType::Monologue); };
        animation->onStart = [&played] { played.push_back(ReactionType::Animation); };
        Give(character, ReactionType::Monologue, {monologue});
        Give(character, ReactionType::Animation, {animation});
        character->AddReactionState(ReactionState::Idle);
        for (int frame = 0; frame < 200 && played.size() < c.expected.size(); ++frame) Frame();
        ASSERT_EQ(played.size(), c.expected.size());
        // Where it starts is drawn; the order after that is not.
        std::vector<ReactionType> other = c.expected;
        // Swaps the two types to get the sequence that begins with the other one. Without
        // alternation the copy stays equal to the expected list.
        for (ReactionType& type : other)
            if (c.alternates) type = type == ReactionType::Monologue ? ReactionType::Animation : ReactionType::Monologue;
        EXPECT_TRUE(played == c.expected || played == other);
    }
}

TEST_F(ReactionSystem, AnIdleCharacterWaitsThenPlaysAndComesBackToIdle) {
    pip->Probabilites = {{ReactionType::Animation, 1.0f}};
    CharacterEntity* character = Character("Pip");
    auto reaction = MakeRef<FakeReaction>();
    Give(character, ReactionType::Animation, {reaction});
    // Must be set before the Frame that starts the routine, since the wait is drawn there. The
    // later draws need no forcing: with one weighted type and one reaction holding the full share,
    // the outcome is the same.
    platform::EngineRandom::ForceFloat(3.0f);  // the wait
    character->AddReactionState(ReactionState::Idle);
    Frame();
    EXPECT_TRUE(system->HasIdleRoutine("Pip"));
    // Stops just short of the forced 3 seconds, and the next 0.2 go past it, so both an early and
    // a late start would show.
    Seconds(2.9);
    EXPECT_TRUE(reaction->started.empty());
    Seconds(0.2);
    Frame();
    EXPECT_EQ(system->LastReactionType(), ReactionType::Animation);
    ASSERT_EQ(reaction->started, std::vector<std::string>{"Pip"});
    EXPECT_EQ(character->reactionState()->value, ReactionState::Play);
    EXPECT_EQ(character->lastReaction()->value, reaction);

    // The finished event reaches the system synchronously, so the state and both references are
    // checked without another Frame. The components stay on the entity with null values; only the
    // next Frame begins a new wait.
    reaction->Finish();
    EXPECT_EQ(character->reactionState()->value, ReactionState::Idle);
    EXPECT_EQ(character->reaction()->value, nullptr);
    EXPECT_EQ(character->lastReaction()->value, nullptr);
    Frame();
    EXPECT_TRUE(system->HasIdleRoutine("Pip")) << "waiting again";

    // Terminated from outside: what ran is stopped and the character is Idle again.
    character->ReplaceReaction(reaction);
    character->ReplaceReactionState(ReactionState::Play);
    Frame();
    // One start came from the idle routine and one from the Play set by hand.
    ASSERT_EQ(reaction->started.size(), 2u);
    character->ReplaceReactionState(ReactionState::Terminated);
    Frame();
    // The first run ended through Finish, which does not count as a stop, so this one comes from
    // Terminated alone.
    EXPECT_EQ(reaction->stops, 1);
    EXPECT_EQ(character->reactionState()->value, ReactionState::Idle);
}

TEST_F(ReactionSystem, AReactionThatEndsInsideStartStillFreesItsCharacter) {
    pip->Probabilites = {{ReactionType::Dialogue, 1.0f}, {ReactionType::Animation, 1.0f}};
    CharacterEntity* character = Character("Pip");
    // A dialogue whose listener is not there finishes inside Start.
    auto data = MakeRef<game::DialogueReactionData>();
    data->dialogueListener = "Gone";
    auto& all = *character->allReactions()->value;
    all.Add(ReactionType::Dialogue, {MakeRef<game::DialogueReaction>(data)});
    auto animation = MakeRef<FakeReaction>();
    Give(character, ReactionType::Animation, {animation});

    // The reaction is put in place before Play is set, so that Execute finds it when it handles
    // the state.
    character->ReplaceReaction(all[ReactionType::Dialogue][0]);
    character->AddReactionState(ReactionState::Play);
    Frame();
    // The end is reported before Start returns. A system that began listening only after Start
    // would miss it and leave the character in Play for good.
    EXPECT_EQ(character->reactionState()->value, ReactionState::Idle);
    EXPECT_EQ(character->reaction()->value, nullptr);

    // Forced values are used up in the order they are queued, so these three must match the order
    // of the draws. With weights 1 and 1, Dialogue reaches up to 1 and Animation up to 2, so 2.0
    // selects Animation. The only animation holds the whole share of 100, so 10 finds it.
    platform::EngineRandom::ForceFloat(2.0f);   // the wait
    platform::EngineRandom::ForceFloat(2.0f);   // the type: Animation
    platform::EngineRandom::ForceFloat(10.0f);  // the reaction
    Frame();
    Seconds(2.1);
    Frame();
    EXPECT_EQ(animation->started, std::vector<std::string>{"Pip"}) << "its next reaction came";
}

TEST_F(ReactionSystem, BusyHiddenOrHeldUpCharactersRetryEveryOneAndAHalfSeconds) {
    pip->Probabilites = {{ReactionType::Animation, 1.0f}};
    CharacterEntity* character = Character("Pip");
    auto reaction = MakeRef<FakeReaction>();
    Give(character, ReactionType::Animation, {reaction});

    struct Case {
        const char* name;
        std::function<void(bool)> hold;  // true holds the character up, false lets it go
    } cases[] = {
        {"working", [character](bool on) { character->ReplaceState(on ? State::InWork : State::Idle, State::Idle); }},
        {"hidden", [character](bool on) { character->view()->view->gameObject()->SetActive(!on); }},
        {"important action",
         [this](bool on) {
             if (on) contexts->metaData()->AddImportantAction("cs");
             else contexts->metaData()->RemoveAllImportantActions();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One reaction serves all the cases, so the starts of the case before must be forgotten.
        reaction->started.clear();
        c.hold(true);
        // InWork stops reactions from starting; the routine is started while Idle.
        character->ReplaceReactionState(ReactionState::Idle);
        Frame();
        // The name is a plain character pointer; turning it into a string compares the text and
        // not the address.
        if (c.name == std::string("working")) {
            // Not started while working: no routine at all until the state allows it.
            EXPECT_FALSE(system->HasIdleRoutine("Pip"));
            c.hold(false);
            // Setting Idle over Idle still counts as a change to the system, and that is what
            // starts the routine here.
            character->ReplaceReactionState(ReactionState::Idle);
            Frame();
            character->ReplaceState(State::InWork, State::Idle);
        }
        // Ten seconds outlast the longest wait of 4 seconds and leave room for several retries, so
        // an empty list means the character was held back and not merely still waiting.
        Seconds(10.0);
        EXPECT_TRUE(reaction->started.empty());
        EXPECT_TRUE(system->HasIdleRoutine("Pip"));
        c.hold(false);
        // Forced only after the character is let go, so that no draw made while it was held can
        // use the value up.
        platform::EngineRandom::ForceFloat(2.0f);  // the wait after the retry
        // Up to 1.5 seconds until the next retry, then the forced wait of 2, plus a margin of 0.1.
        Seconds(1.5 + 2.0 + 0.1);
        Frame();
        EXPECT_EQ(reaction->started, std::vector<std::string>{"Pip"});
        // Returns the character to Idle, so the next case does not begin with a reaction still
        // playing.
        reaction->Finish();
        Frame();
    }
}

TEST_F(ReactionSystem, ACharacterWithoutACollectionWaitsThreeSecondsAndGetsNothing) {
    CharacterEntity* character = Character("Nobody");
    character->AddReactionState(ReactionState::Idle);
    Frame();
    EXPECT_TRUE(system->HasIdleRoutine("Nobody"));
    Seconds(3.1);
    Frame();
    EXPECT_EQ(character->reactionState()->value, ReactionState::Idle);
    // The component may never have been added, so its presence is checked before its value is
    // read.
    EXPECT_FALSE(character->hasReaction() && character->reaction()->value);
    EXPECT_TRUE(system->HasIdleRoutine("Nobody")) << "it waits again";
    EXPECT_EQ(log.Count(platform::LogType::Error), 0) << log.Dump();
}

}  // namespace

namespace {

TEST_F(ReactionSystem, ActivationSendsEveryNamedCharacterToIdleAndADroppedSystemLeavesNoRoutine) {
    pip->Probabilites = {{ReactionType::Animation, 1.0f}};
    CharacterEntity* character = Character("Pip");
    auto reaction = MakeRef<FakeReaction>();
    Give(character, ReactionType::Animation, {reaction});
    // The activation in SetUp ran before this character existed, so it takes a second one to reach
    // it.
    system->Activate();
    ASSERT_TRUE(character->hasReactionState());
    EXPECT_EQ(character->reactionState()->value, ReactionState::Idle);
    Frame();
    EXPECT_TRUE(system->HasIdleRoutine("Pip"));

    // The routine calls back into its system; dropping the system must end it.
    system.reset();
    // Steps the runtime directly, since Frame would call Execute on the system just dropped. Ten
    // seconds is well past the longest wait of 4, so a surviving routine would have fired by then.
    t.StepSeconds(10.0);
    EXPECT_TRUE(reaction->started.empty());
    EXPECT_EQ(character->reactionState()->value, ReactionState::Idle);
}

}  // namespace

namespace {

TEST_F(ReactionSystem, AOneOffReactionSetFromOutsidePlaysAndIsLetGoWhenItEnds) {
    CharacterEntity* character = Character("Pip");
    manager->_findBoxReactions = {MakeRef<game::ReactionData>()};
    manager->_findBoxReactions[0]->sequence = "Delay(1)";
    {
        // Only the character holds it, so its end drops the last owner from inside its own finish.
        const Ref<game::SequencerReaction> found = manager->GetFindBoxReaction();
        character->ReplaceReaction(found);
    }
    character->AddReactionState(ReactionState::Play);
    Frame();
    // Shows that the reaction really ran; otherwise the null checks below would also pass for one
    // that never started.
    ASSERT_TRUE(character->lastReaction()->value);
    // Slightly longer than the one second the sequence lasts.
    Seconds(1.1);
    EXPECT_EQ(character->reactionState()->value, ReactionState::Idle);
    EXPECT_EQ(character->reaction()->value, nullptr);
    EXPECT_EQ(character->lastReaction()->value, nullptr);
}

// Work ends what a minion played; once the work is over its reaction state is Idle and it waits
// for its next reaction again.
TEST_F(ReactionSystem, AMinionBackFromWorkIsIdleAndWaitsForItsNextReaction) {
    auto states = MakeRef<game::CharacterStateSystem>(contexts);
    states->Activate();
    pip->Probabilites = {{ReactionType::Animation, 1.0f}};
    CharacterEntity* character = Character("Pip");
    auto reaction = MakeRef<FakeReaction>();
    Give(character, ReactionType::Animation, {reaction});
    // The state system runs before the reaction system, so what it writes to a character can be
    // handled within the same step.
    const auto step = [&] {
        states->Execute();
        Frame();
    };
    character->ReplaceReaction(reaction);
    character->AddReactionState(ReactionState::Play);
    step();
    ASSERT_EQ(reaction->started, std::vector<std::string>{"Pip"});

    // The second argument is the state being left, so the way back to Idle below passes InWork
    // there.
    character->ReplaceState(State::InWork, State::Idle);
    step();
    EXPECT_EQ(reaction->stops, 1) << "work ends what played";
    character->ReplaceState(State::Idle, State::InWork);
    // Two steps, because a change written late in one step is handled only by Execute in the next.
    step();
    step();
    EXPECT_EQ(character->reactionState()->value, ReactionState::Idle);
    EXPECT_TRUE(system->HasIdleRoutine("Pip")) << "waiting for its next reaction";
}

}  // namespace
