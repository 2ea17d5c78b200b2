// The reaction records and their factory, the plain sequencer reaction, the bark weights, and the
// two-person dialogue with its waiting partner, on the sample mansion's mesh.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/world/SampleNavMesh.h"
#include "core/Contexts.h"
#include "core/contexts/CharacterContext.h"
#include "core/generated/CharacterEntity.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/dialogue/Lua.h"
#include "platform/dialogue/QuestLog.h"
#include "platform/dialogue/Sequencer.h"
#include "platform/dialogue/SequencerCommand.h"
#include "platform/harness/TestRuntime.h"
#include "platform/log/Log.h"
#include "platform/random/EngineRandom.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "tests/world/reactions/ReactionFakes.h"
#include "world/characters/CharacterNavigationSystem.h"
#include "world/characters/CharacterView.h"
#include "world/characters/NavigationComponent.h"
#include "world/reactions/DialogueReaction.h"
#include "world/reactions/MonologueReaction.h"
#include "world/reactions/ReactionsManager.h"
#include "world/reactions/SequencerCommandBark.h"
#include "world/reactions/SequencerReaction.h"

namespace {

using game::CharacterEntity;
using game::DialogueReaction;
using game::DialogueReactionData;
using game::IReaction;
using game::MonologueReaction;
using game::MonologueReactionData;
using game::ReactionData;
using game::ReactionDataCollection;
using game::ReactionsManager;
using game::ReactionState;
using game::ReactionType;
using game::SequencerReaction;
using game::WaitDialogueReaction;
using platform::Handle;
using platform::MakeRef;
using platform::Ref;
using platform::Vector3;
namespace dialogue = platform::dialogue;

// Builds a record from a sequence text and the chance that a reaction made from it later reports
// through GetDefaultChance. The conditions stay as the record itself creates them; the condition
// test writes into them straight away, so they have to be non-null from the start.
Ref<ReactionData> Record(const std::string& sequence, float chance = 0.0f) {
    auto data = MakeRef<ReactionData>();
    data->sequence = sequence;
    data->chance = chance;
    return data;
}

// Makes a bark record from its lines. This is not reactions_test::Barks(), which is the list of
// lines that FakeBark has already said.
Ref<MonologueReactionData> Barks(std::vector<std::string> lines) {
    auto data = MakeRef<MonologueReactionData>();
    data->tokens = std::move(lines);
    return data;
}

// Gives every test its own runtime and has FakeBark answer the Bark command, so a played sequence
// leaves entries such as "Pip: hello" in reactions_test::Barks(). Tests drive time by stepping the
// runtime, then read that list and their own count of finished runs.
class ReactionBasics : public ::testing::Test {
protected:
    void SetUp() override {
        // The list outlives a single test, so it is emptied here; otherwise a check for "nothing
        // said" would see the lines of an earlier test.
        reactions_test::Barks().clear();
        dialogue::SequencerCommands::Register<reactions_test::FakeBark>("Bark");
    }
    void TearDown() override { dialogue::SequencerCommands::Unregister("Bark"); }

    // Declared first, so the runtime exists before the log capture and before the members of
    // derived fixtures, and is destroyed after them.
    platform::harness::TestRuntime t;
    platform::LogCapture log;
};

// Two collections carry the name Pip, and the lookup stops at the first. Its result has a key just
// for the kinds that yielded reactions, so the dialogue in the second collection adds nothing and
// the count stays at 2.
TEST_F(ReactionBasics, TheFactoryMakesReactionsOfTheFirstCollectionOnlyForTypesThatHaveRecords) {
    ReactionsManager manager;
    EXPECT_EQ(manager.IdleTimeDelay(), 2.0f);
    EXPECT_EQ(manager.PathFindingRadius(), 350);
    EXPECT_EQ(manager.PathFindingMultiplier(), 0.25f);

    auto first = MakeRef<ReactionDataCollection>();
    first->CharacterID = "Pip";
    first->Animations = {Record("A"), Record("B", 30.0f)};
    first->Monologues = {Barks({"hi"})};
    auto second = MakeRef<ReactionDataCollection>();
    second->CharacterID = "Pip";
    second->Dialogues = {MakeRef<DialogueReactionData>()};
    auto empty = MakeRef<ReactionDataCollection>();
    empty->CharacterID = "Tom";
    manager.collections = {first, second, empty};

    Ref<ReactionsManager::Reactions> made;
    // The result comes back through the second argument; the return value says whether a
    // collection with that name exists, not whether it holds any records.
    ASSERT_TRUE(manager.TryToGetReactions("Pip", made));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->Count(), 2) << "Animation and Monologue only: the second Pip collection is never read";
    ASSERT_TRUE(made->ContainsKey(ReactionType::Animation));
    // Read for the last time in the comparison with the second lookup, before made is refilled for
    // Tom. A reference into the old result must not be used after that.
    const auto& animations = (*made)[ReactionType::Animation];
    ASSERT_EQ(animations.size(), 2u);
    EXPECT_EQ(animations[1]->GetDefaultChance(), 30.0f);
    // The current chance starts at 0 even for the record with 30, which shows up as the default
    // chance alone.
    for (const auto& reaction : animations) EXPECT_EQ(reaction->GetChance(), 0.0f);
    EXPECT_NE(dynamic_cast<MonologueReaction*>((*made)[ReactionType::Monologue][0].get()), nullptr);
    EXPECT_FALSE(made->ContainsKey(ReactionType::Movement)) << "no path maker: no walks";

    Ref<ReactionsManager::Reactions> again;
    ASSERT_TRUE(manager.TryToGetReactions("Pip", again));
    EXPECT_NE((*again)[ReactionType::Animation][0], animations[0]) << "fresh objects per character";

    // Tom has a collection without records: the lookup succeeds with an empty map. An unknown name
    // fails and also clears the result left over from Tom.
    ASSERT_TRUE(manager.TryToGetReactions("Tom", made));
    EXPECT_EQ(made->Count(), 0);
    EXPECT_FALSE(manager.TryToGetReactions("Nobody", made));
    EXPECT_FALSE(made);

    // Path records go through whoever builds walks.
    int asked = 0;
    // Without this hook the path records yield no Movement key at all, as checked above. The
    // counter shows that the hook is asked once per path record.
    manager.MakePathReaction = [&asked](const Ref<game::PathReactionData>&, const ReactionsManager&) {
        ++asked;
        return Ref<IReaction>(MakeRef<SequencerReaction>());
    };
    // The manager holds the same collection object, so a record added here is seen by the next
    // lookup without assigning collections again.
    first->Paths = {MakeRef<game::PathReactionData>()};
    ASSERT_TRUE(manager.TryToGetReactions("Pip", made));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ((*made)[ReactionType::Movement].size(), 1u);
}

TEST_F(ReactionBasics, FindBoxAndInjuryRecordsAreLookedUpSafely) {
    ReactionsManager manager;
    EXPECT_EQ(manager.GetFindBoxReaction(), nullptr);
    manager._findBoxReactions = {Record("one"), Record("two"), Record("three")};
    // Fixes the random draw to index 2, the last of the three records, so the expected sequence is
    // "three".
    platform::EngineRandom::ForceInt(2);
    Ref<SequencerReaction> found = manager.GetFindBoxReaction();
    ASSERT_TRUE(found);
    EXPECT_EQ(found->ReactionData()->sequence, "three");

    manager._injureReactions = {MakeRef<DialogueReactionData>(), MakeRef<DialogueReactionData>()};
    EXPECT_EQ(manager.GetInjureReaction(1), manager._injureReactions[1]);
    // With two records the valid indexes are 0 and 1. Index 2 is the first one past the end and -1
    // lies before the start; both give null instead of reading outside the list.
    for (int index : {2, -1}) EXPECT_EQ(manager.GetInjureReaction(index), nullptr) << index;
}

// All Lua conditions and quest conditions must hold. An empty set holds, while a Lua text that
// cannot run counts as false and does not pass the reaction through.
TEST_F(ReactionBasics, ConditionsHoldWhenEmptyAndFailOnALuaError) {
    dialogue::DialogueManager& manager = dialogue::DialogueManager::Instance();
    manager.lua().Run("Variable = { Ready = true }");
    // Q stays Active for the whole test. A quest condition is a mask of states: Active | Success
    // contains the current state and holds, Success alone does not.
    manager.questLog().SetQuestState("Q", dialogue::QuestState::Active);
    struct Case {
        const char* name;
        std::vector<std::string> lua;
        std::vector<game::QuestCondition> quests;
        bool holds;
    } cases[] = {
        {"empty", {}, {}, true},
        {"lua true", {"Variable['Ready'] == true"}, {}, true},
        {"lua error", {"this is not lua"}, {}, false},
        {"quest in state", {}, {{"Q", dialogue::QuestState::Active | dialogue::QuestState::Success}}, true},
        {"quest elsewhere", {}, {{"Q", dialogue::QuestState::Success}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SequencerReaction reaction(Record("Delay(1)"));
        reaction.ReactionData()->conditions->luaConditions = c.lua;
        reaction.ReactionData()->SetQuestCondition(c.quests);
        EXPECT_EQ(reaction.CheckConditions(), c.holds);
    }
    // A reaction without a record has nothing to play, so its conditions fail, unlike those of a
    // record whose conditions are empty.
    SequencerReaction withoutRecord;
    EXPECT_FALSE(withoutRecord.CheckConditions());
    auto data = Record("x");
    data->conditions = nullptr;
    // Setting a quest condition on a record whose conditions are null has to create them first,
    // which the next checks confirm.
    data->SetQuestCondition({{"Q", dialogue::QuestState::Active}});
    ASSERT_TRUE(data->conditions);
    EXPECT_TRUE(data->conditions->IsTrue());
}

// Start puts the target's name in place of Character0 and plays the text. The end of the sequence,
// or an earlier Stop, raises OnFinished once and then drops its handlers, so a caller has to
// subscribe again before each run.
TEST_F(ReactionBasics, ASequencerReactionPlaysForItsTargetAndFinishesOnce) {
    auto reaction = MakeRef<SequencerReaction>(Record("Bark(Character0, hello); Delay(2)"));
    int finished = 0;
    reaction->OnFinished() += [&finished] { ++finished; };
    reaction->Start("Pip");
    EXPECT_EQ(reaction->Command(), "Bark(Pip, hello); Delay(2)");
    EXPECT_EQ(reactions_test::Barks(), std::vector<std::string>{"Pip: hello"});
    // The delay decides the end: at 1.9 s the run is still on, at 2.1 s it is over.
    t.StepSeconds(1.9);
    EXPECT_EQ(finished, 0);
    t.StepSeconds(0.2);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(reaction->RunningSequencer().IsSet());
    EXPECT_EQ(reaction->OnFinished().Count(), 0) << "handlers are dropped after a run";

    // Stopped while it plays: the sequence closes and the run ends once.
    reaction->OnFinished() += [&finished] { ++finished; };
    reaction->Start("Pip");
    // A separate handle is kept because the reaction lets go of its own on Stop, and the closing
    // of the sequencer could not be observed afterwards.
    Handle<dialogue::Sequencer> playing = reaction->RunningSequencer();
    ASSERT_TRUE(playing);
    reaction->Stop();
    EXPECT_EQ(finished, 2);
    // The finish is raised inside Stop, but the sequencer object is gone only after a step of the
    // runtime.
    t.Step();
    EXPECT_FALSE(playing) << "closed";
    reaction->Stop();  // nothing held: nothing happens
    // Longer than the two-second delay, so a late end of the stopped sequence would show up as a
    // third finish.
    t.StepSeconds(3.0);
    EXPECT_EQ(finished, 2);
}

// The chosen line loses half its weight and the others share what it lost. With 33, 33 and 34, a
// draw of 40 passes the first 33 and picks b; b drops to 17 and its neighbours gain about 8 each,
// giving 41, 17 and 42. A single line has no one to give to and stays at 100.
TEST_F(ReactionBasics, BarkWeightsShiftAwayFromTheLineJustSaid) {
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        std::vector<int> draws;
        std::vector<int> weights;  // after the draws
        std::string lastLine;
    } cases[] = {
        {"line 1 of three", {"a", "b", "c"}, {40}, {41, 17, 42}, "b"},
        {"line 0 of three", {"a", "b", "c"}, {0}, {17, 41, 42}, "a"},
        {"one line", {"a"}, {99}, {100}, "a"},
        // 25/75, then 13/88: the first line gives back the one over 100.
        {"two lines twice", {"a", "b"}, {10, 10}, {12, 88}, "a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MonologueReaction reaction(Barks(c.lines));
        std::string line;
        // The draws run on the same reaction, so each one starts from the weights the previous one
        // left behind; just the last line is compared.
        for (int r : c.draws) line = reaction.ChooseLine(r);
        EXPECT_EQ(line, c.lastLine);
        EXPECT_EQ(reaction.Probabilities(), c.weights);
    }

    // Three lines said in turn keep their weights at 100 in all.
    MonologueReaction reaction(Barks({"a", "b", "c"}));
    // The draws cover both ends of the range, 0 and 99. Rounding could push the total off 100, and
    // then a draw might fall past the last line or never reach it.
    for (int r : {40, 0, 99, 50, 70, 10, 33, 66}) {
        reaction.ChooseLine(r);
        int sum = 0;
        for (int w : reaction.Probabilities()) {
            EXPECT_GE(w, 0);
            sum += w;
        }
        EXPECT_EQ(sum, 100) << "after drawing " << r;
    }

    // With no lines the choice is an empty text, not an access to a missing element.
    MonologueReaction silent(Barks({}));
    EXPECT_EQ(silent.ChooseLine(0), "");
}

TEST_F(ReactionBasics, ABarkSaysTheDrawnLineThroughTheBarkCommand) {
    auto reaction = MakeRef<MonologueReaction>(Barks({"Good day!", "Lovely weather"}));
    int finished = 0;
    reaction->OnFinished() += [&finished] { ++finished; };
    // Two lines start at 50 each, so a draw of 75 lands in the second half and picks "Lovely
    // weather".
    platform::EngineRandom::ForceInt(75);
    reaction->Start("Pip");
    EXPECT_EQ(reaction->Command(), "Bark(Pip, Lovely weather);");
    EXPECT_EQ(reactions_test::Barks(), std::vector<std::string>{"Pip: Lovely weather"});
    t.StepSeconds(1.1);
    EXPECT_EQ(finished, 1);
}

TEST_F(ReactionBasics, TheStandInBarkSaysTheWholeLineAndEndsAfterTwoSeconds) {
    // Replaces the fake registered in SetUp, so this test reads the log instead of
    // reactions_test::Barks().
    game::SequencerCommandBark::Register();
    dialogue::Sequencer::set_logInfo(true);
    auto reaction = MakeRef<MonologueReaction>(Barks({"Well, well, well"}));
    int finished = 0;
    reaction->OnFinished() += [&finished] { ++finished; };
    reaction->Start("Pip");
    EXPECT_TRUE(log.Contains(platform::LogType::Log, "Bark(Pip): Well, well, well")) << log.Dump();
    t.StepSeconds(1.9);
    EXPECT_EQ(finished, 0);
    t.StepSeconds(0.2);
    EXPECT_EQ(finished, 1);
    // The switch is static, so it is turned off again here to keep info messages out of later
    // tests.
    dialogue::Sequencer::set_logInfo(false);
}

// Two characters on the mansion's mesh with the navigation system carrying out their orders.
class Dialogue : public ReactionBasics {
public:
    // Builds the world in dependency order: the fake bark, the mesh, the character context, two
    // characters standing on the mesh 4 units apart, and then the system that moves them. The
    // reaction is left unstarted so that tests can first change the listener or the record.
    void SetUp() override {
        ReactionBasics::SetUp();
        mesh = game::samples::AddMansionNavMesh();
        contexts.character()->Init();
        // The order of creation fixes the indexes in walkers: 0 is the speaker and 1 the listener.
        // Tests address them by these numbers.
        speaker = Character("Vexa", {1.0f, 2.0f, 0.0f});
        listener = Character("Pip", {5.0f, 2.0f, 0.0f});
        navigation.emplace_back(platform::MakeRef<game::CharacterNavigationSystem>(game::Contexts::sharedInstance(), "Mansion"));
        data = MakeRef<DialogueReactionData>();
        data->dialogueListener = "Pip";
        data->sequence = "Bark(Character0, Hello Character1); Delay(2)";
        reaction = MakeRef<DialogueReaction>(data);
        reaction->OnFinished() += [this] { ++finished; };
    }

    // Joins a scene walker to an entity. The view needs its navigation and animator before the
    // entity gets it, and the entity starts with an Idle reaction state because the tests read and
    // replace that state without checking that it is there.
    CharacterEntity* Character(const std::string& name, Vector3 at) {
        Handle<game::Meta::Characters::NavigationComponent> walker = game::samples::BuildSampleWalker(name, at);
        Handle<game::Meta::Characters::CharacterView> view =
            walker->gameObject()->AddComponent<game::Meta::Characters::CharacterView>();
        view->navigation = walker;
        view->animator = walker->animatorComponent;
        walkers.push_back(walker);
        CharacterEntity* entity = contexts.character()->CreateEntity();
        entity->AddName(name);
        entity->AddState(game::Meta::Characters::State::Idle, game::Meta::Characters::State::Idle);
        entity->AddView(Handle<game::ObjectView>(view.Get()));
        entity->ReplaceNavigation(walker);
        entity->AddReactionState(ReactionState::Idle);
        return entity;
    }
    // The navigation system runs first, so an order given since the last frame reaches the walker
    // before the runtime moves on.
    void Frame() {
        for (auto& system : navigation) system->Execute();
        t.Step();
    }
    // Tests the condition before each frame and once more after the last. A condition that is
    // always false therefore runs exactly the given number of frames, which the stop tests use to
    // let time pass.
    bool RunUntil(const std::function<bool()>& done, int frames = 1000) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    Vector3 PositionOf(int index) const { return walkers[static_cast<size_t>(index)]->transform()->position(); }

    game::Contexts& contexts = *game::Contexts::sharedInstance();
    platform::NavMeshDataInstance mesh;
    std::vector<Handle<game::Meta::Characters::NavigationComponent>> walkers;
    std::vector<Ref<game::CharacterNavigationSystem>> navigation;
    CharacterEntity* speaker = nullptr;
    CharacterEntity* listener = nullptr;
    Ref<DialogueReactionData> data;
    Ref<DialogueReaction> reaction;
    int finished = 0;
};

// Start hands the listener a waiting reaction and sends the speaker walking; the sequence begins
// on arrival. Its text becomes "Bark(Vexa, Hello Pip)", since Character0 is the speaker and
// Character1 the listener named in the record.
TEST_F(Dialogue, TheSpeakerWalksOverWhileTheListenerWaitsThenTheyTalk) {
    EXPECT_TRUE(reaction->CheckConditions());
    // The record names Pip as listener, so Pip is the other target that fits and Vexa is not.
    EXPECT_TRUE(reaction->CheckOtherTargets("Pip"));
    EXPECT_FALSE(reaction->CheckOtherTargets("Vexa"));
    reaction->Start("Vexa");
    ASSERT_TRUE(listener->hasReaction());
    EXPECT_NE(dynamic_cast<WaitDialogueReaction*>(listener->reaction()->value.get()), nullptr);
    EXPECT_EQ(listener->reactionState()->value, ReactionState::Play);
    EXPECT_TRUE(reactions_test::Barks().empty()) << "nothing is said on the way";

    ASSERT_TRUE(RunUntil([] { return !reactions_test::Barks().empty(); }));
    EXPECT_EQ(reactions_test::Barks(), std::vector<std::string>{"Vexa: Hello Pip"});
    EXPECT_LT(Vector3::Distance(PositionOf(0), PositionOf(1)), 1.2f) << "beside the listener";
    // The 200 frames have to outlast the two-second delay of the sequence.
    ASSERT_TRUE(RunUntil([this] { return finished > 0; }, 200));
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(listener->reactionState()->value, ReactionState::Terminated) << "the listener is let go";
    EXPECT_EQ(speaker->navigationAction()->action, game::NavigationAction::Stop);
}

// In each case Start finishes the run itself, without a walk or a bark. A listener that exists is
// set to Terminated, one that is not loaded keeps its Idle state. The conditions reject a missing
// or hidden listener, but an unreachable one is noticed no earlier than Start.
TEST_F(Dialogue, AListenerThatCannotBeReachedEndsTheDialogueAtOnce) {
    struct Case {
        const char* name;
        std::function<void(Dialogue&)> arrange;
        bool listenerReleased;
        bool chosen;  // reach is only found out when it starts
    } cases[] = {
        {"not a loaded character", [](Dialogue& d) { d.data->dialogueListener = "Nobody"; }, false, false},
        {"hidden", [](Dialogue& d) { d.walkers[1]->gameObject()->SetActive(false); }, true, false},
        // Beyond the gap the path ends at the garden's edge, 2 units short; at 1.2 units from
        // the mesh's edge the last corner is still too far.
        {"1.2 units off the mesh",
         [](Dialogue& d) { d.walkers[1]->transform()->set_position({14.0f + 1.2f, 2.0f, 0.0f}); }, true, true},
        {"beyond the gap",
         [](Dialogue& d) { d.walkers[1]->transform()->set_position(game::samples::MansionPavilionCentre); }, true,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so the name, visibility, place and state of the listener
        // are put back before each case changes one of them.
        data->dialogueListener = "Pip";
        walkers[1]->gameObject()->SetActive(true);
        walkers[1]->transform()->set_position({5.0f, 2.0f, 0.0f});
        listener->ReplaceReactionState(ReactionState::Idle);
        finished = 0;
        // SetUp has already subscribed a handler. Without clearing, the first case would count its
        // single finish twice.
        reaction->OnFinished().Clear();
        reaction->OnFinished() += [this] { ++finished; };
        c.arrange(*this);
        EXPECT_EQ(reaction->CheckConditions(), c.chosen);
        reaction->Start("Vexa");
        EXPECT_EQ(finished, 1) << "finished inside Start";
        EXPECT_FALSE(reaction->RunningSequencer().IsSet());
        EXPECT_FALSE(listener->hasReaction()) << "the listener was never asked to wait";
        EXPECT_EQ(listener->reactionState()->value,
                  c.listenerReleased ? ReactionState::Terminated : ReactionState::Idle);
        // One more frame, to show that no sequence was merely put off until the next step.
        Frame();
        EXPECT_TRUE(reactions_test::Barks().empty());
    }
}

// Stop works in both phases, but what it must undo differs: on the way it halts the walk, while
// talking it closes the sequence. Either way the run ends once.
TEST_F(Dialogue, StoppingEndsTheRunOnceWhetherWalkingOrTalking) {
    reaction->Start("Vexa");
    Frame();
    reaction->Stop();
    EXPECT_EQ(finished, 1) << "stopped on the way";
    EXPECT_EQ(listener->reactionState()->value, ReactionState::Terminated);
    EXPECT_EQ(speaker->navigationAction()->action, game::NavigationAction::Stop);
    // Time enough for a walk that was not really cancelled to arrive and start talking.
    RunUntil([] { return false; }, 300);
    EXPECT_TRUE(reactions_test::Barks().empty()) << "the walk's end plays nothing";
    EXPECT_EQ(finished, 1);

    // The first Stop left the listener Terminated and dropped the handler, so both are renewed
    // before the second run.
    listener->ReplaceReactionState(ReactionState::Idle);
    reaction->OnFinished() += [this] { ++finished; };
    reaction->Start("Vexa");
    ASSERT_TRUE(RunUntil([] { return !reactions_test::Barks().empty(); }));
    Handle<dialogue::Sequencer> playing = reaction->RunningSequencer();
    ASSERT_TRUE(playing);
    reaction->Stop();
    EXPECT_EQ(finished, 2) << "stopped while talking";
    Frame();
    EXPECT_FALSE(playing);
    RunUntil([] { return false; }, 200);
    EXPECT_EQ(finished, 2);
}

// The waiting side knows its speaker by name. Stopping it sets that character to Terminated, so a
// listener called away does not leave the speaker in the dialogue.
TEST_F(Dialogue, StoppingTheWaitingListenerTerminatesTheSpeaker) {
    reaction->Start("Vexa");
    ASSERT_TRUE(listener->hasReaction());
    // Holding a reference of its own keeps the reaction alive during Stop, whatever happens to the
    // listener's component.
    const Ref<IReaction> waiting = listener->reaction()->value;
    // Puts the speaker in the state of a running reaction, so that Terminated is a visible change.
    speaker->ReplaceReactionState(ReactionState::Play);
    waiting->Stop();
    EXPECT_EQ(speaker->reactionState()->value, ReactionState::Terminated);
    WaitDialogueReaction orphan("Nobody");
    orphan.Stop();  // no such speaker: nothing to tell
}

}  // namespace
