/*
 * Checks how reactions are registered, ordered and run, using small test reactions that write each
 * step to a shared journal. Reaction::GetReactions hands out the suitable ones, and a Reactor
 * turns one into a routine that a test advances with MoveNext, either by hand to look at the state
 * between yields or through a loop that keeps the last result. The booster tests go through the
 * session's count, the panel and the character whose give animation the booster waits for. The
 * flight tests add a booster object and run its movement as a coroutine while the board is
 * stepped.
 */
#include "tests/board/slots/SlotsFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "features/boosters/CumulitiveBoosterReaction.h"
#include "board/contents/Reaction.h"
#include "board/data/LevelDesign.h"
#include "board/data/LevelParameter.h"
#include "board/session/Info.h"
#include "features/CumulitiveBooster.h"
#include "features/boosters/CumulitiveBusterDecorations.h"
#include "platform/base/StaticState.h"
#include "platform/log/Log.h"
#include "platform/scene/Transform.h"

namespace {

using game::CumulativeBoosterCharacterController;
using game::Reaction;
using game::ReactionResult;
using game::ReactionType;
using game::Reactor;
using platform::GameObject;

// What the test reactions did, in order; reset with every test.
struct Journal {
    std::vector<std::string> entries;
    // An unsuitable reaction is not run and so leaves no entry; this counter shows that it was
    // asked at all.
    int unsuitableAsked = 0;
};
Journal& Log() {
    return platform::StaticState<Journal>::Get();
}

class LateReaction : public Reaction {
public:
    using Reaction::Reaction;
    int32_t GetPriority() override { return 0; }
    ReactionType GetReactionType() override { return ReactionType::Match; }
    platform::Routine React(game::SlotManager*) override {
        Log().entries.push_back("late");
        co_yield ReactionResult::Complete;
    }
};

// It has the same priority as its base, which puts the order of equals to the test. It yields no
// result, so a run of it falls back to the default; the co_return is what still makes the function
// a coroutine.
class SecondLateReaction : public LateReaction {
public:
    using LateReaction::LateReaction;
    platform::Routine React(game::SlotManager*) override {
        Log().entries.push_back("second late");
        co_return;
    }
};

// Its priority of -1000 would put it ahead of the booster's -600, so its absence from the list can
// come from IsSuitable alone.
class UnsuitableReaction : public LateReaction {
public:
    using LateReaction::LateReaction;
    int32_t GetPriority() override { return -1000; }
    bool IsSuitable() override {
        ++Log().unsuitableAsked;
        return false;
    }
};

// The entry is written before the base class starts, so the journal shows a run even when the base
// ends at once for lack of charge.
class TestCharacterBooster : public game::CumulitiveBoosterReaction {
public:
    using CumulitiveBoosterReaction::CumulitiveBoosterReaction;
    platform::Routine React(game::SlotManager* slotManager) override {
        Log().entries.push_back("booster");
        // The base's routine is yielded as a nested one, and the values it yields reach whoever
        // steps the outer routine.
        co_yield CumulitiveBoosterReaction::React(slotManager);
    }
    platform::Routine Action() override {
        Log().entries.push_back("action");
        // A string is easy to tell from a ReactionResult: a test can see it pass through, and the
        // loop that collects results skips it.
        co_yield std::string("acting");
    }
};

// The booster is registered second but comes out first by priority. The two reactions of priority
// 0 come out in the order they stand here.
REGISTER_REACTION(LateReaction);
REGISTER_REACTION(TestCharacterBooster);
REGISTER_REACTION(UnsuitableReaction);
REGISTER_REACTION(SecondLateReaction);

// Runs a reactor as the match-3 rule does: every value it yields passes on, and the last
// ReactionResult decides; Complete when it yields none.
ReactionResult RunAsTheRule(Reactor& reactor) {
    ReactionResult last = ReactionResult::Complete;
    // The guard keeps a routine that never finishes from hanging the test; after 100 steps the
    // last result seen is returned. A reactor that was already stepped goes on from where it
    // stands.
    for (int guard = 0; guard < 100 && reactor.Logic().MoveNext(); ++guard)
        if (const auto* result = reactor.Logic().Current().As<ReactionResult>()) last = *result;
    return last;
}

class Reactions : public slots_test::BoardScene {
protected:
    void SetUp() override {
        BoardScene::SetUp();
        StartSession(true);
        // The session exists once StartSession has run, and this raw pointer does not own it.
        session = registry->SessionAssistant->CurrentSession().get();
        session->Design = platform::MakeRef<game::LevelDesign>();
        registry->Info = GameObject::Create("Info")->AddComponent<game::Info>();
        panel = GameObject::Create("Panel")->AddComponent<game::CumulitiveBusterDecorations>();
        // Info holds the panel and the panel holds the character, so a test can take the character
        // away by clearing the panel's field.
        registry->Info->CumulitiveUI = panel;
        character = GameObject::Create("Character")->AddComponent<CumulativeBoosterCharacterController>();
        panel->CharacterController = character;
        Reaction::OnCumulativeBoosterFeel() += [] { Log().entries.push_back("feel"); };
        Reaction::OnCumulativeBoosterUsed() += [] { Log().entries.push_back("used"); };
        // Sound ids go into the same journal as the reactions' entries, so their order relative to
        // each other can be checked.
        game::Project::SoundCall() += sound;
    }
    void TearDown() override {
        game::Project::SoundCall() -= sound;
        BoardScene::TearDown();
    }

    // The first number is the count needed and the second the count reached: (3, 2) is one short,
    // (4, 5) is one over. An amount of 0 leaves the level's item untouched.
    void Charge(int amount, int collected) {
        if (amount) session->Design->Item("CumulitiveAmount")->set_Int(amount);
        session->set_CumulitiveBonuseKilledChips(collected);
    }
    // The lambda holds its own reference, so a reaction passed as a temporary lives as long as the
    // reactor. It is a factory and not a finished routine because Reset has to start the reaction
    // afresh.
    Reactor Make(const platform::Ref<Reaction>& reaction) {
        return Reactor(
            &Manager(), [reaction](game::SlotManager* m) { return reaction->React(m); }, reaction);
    }
    platform::Ref<TestCharacterBooster> Booster() {
        return platform::MakeRef<TestCharacterBooster>(static_cast<game::AObject*>(rule.Get()));
    }

    game::SessionInfo* session = nullptr;
    platform::Handle<CumulativeBoosterCharacterController> character;
    platform::Handle<game::CumulitiveBusterDecorations> panel;
    // Kept as a member so that TearDown can remove the same delegate that SetUp added.
    platform::Delegate<void(const std::string&)> sound = [](const std::string& id) {
        Log().entries.push_back(id);
    };
};

TEST_F(Reactions, OneOfEachSuitableClassLowestPriorityFirst) {
    const auto reactions = Reaction::GetReactions(rule.Get());
    ASSERT_EQ(reactions.size(), 3u);
    EXPECT_NE(dynamic_cast<TestCharacterBooster*>(reactions[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<LateReaction*>(reactions[1].get()), nullptr);
    EXPECT_NE(dynamic_cast<SecondLateReaction*>(reactions[2].get()), nullptr);
    // Read before GetReactions is called again below, since another call could raise the count.
    EXPECT_EQ(Log().unsuitableAsked, 1);
    EXPECT_EQ(reactions[0]->GetPriority(), -600);
    EXPECT_EQ(reactions[0]->GetReactionType(), ReactionType::Move | ReactionType::Match);
    // Each call makes new reaction objects, so no state carries over from one list to the next.
    EXPECT_NE(Reaction::GetReactions(rule.Get())[0], reactions[0]);
    EXPECT_THROW(Reaction::Register("LateReaction", &Reaction::Make<LateReaction>), platform::MisuseError);
}

TEST_F(Reactions, AShortCountEndsAtOnceWithoutAResultAndTheNextRuns) {
    Charge(3, 2);
    std::vector<ReactionResult> results;
    for (const auto& reaction : Reaction::GetReactions(rule.Get())) {
        Reactor reactor = Make(reaction);
        results.push_back(RunAsTheRule(reactor));
    }
    // Only the late reaction yields Complete itself; the other two yield no result and get the
    // loop's default.
    EXPECT_EQ(results, std::vector<ReactionResult>(3, ReactionResult::Complete));
    EXPECT_EQ(Log().entries, (std::vector<std::string>{"booster", "late", "second late"}));
    // A count that falls short is kept for later, not reset.
    EXPECT_EQ(session->CumulitiveBonuseKilledChips(), 2);
}

TEST_F(Reactions, AChargedBoosterWaitsForTheGiveAnimationThenActsAsANewMatch) {
    Charge(4, 5);
    rule->MatchDate = 7;
    auto booster = Booster();
    Reactor reactor = Make(booster);
    platform::Routine& run = reactor.Logic();

    ASSERT_TRUE(run.MoveNext());
    EXPECT_EQ(Log().entries, (std::vector<std::string>{"booster", "feel", "CharacterBooster"}));
    // The charge is spent as soon as the run starts. It drops from 5 to 0, not to 1, so chips
    // beyond the needed 4 are not carried over.
    EXPECT_EQ(session->CumulitiveBonuseKilledChips(), 0);
    ASSERT_TRUE(run.MoveNext());
    EXPECT_EQ(character->OnGiveObjectAnimationEnd.Count(), 1);
    // The new match begins with the action, so the date stays at 7 for as long as the booster
    // waits.
    EXPECT_EQ(rule->MatchDate, 7);

    // This ends the wait. The next step leaves the character's event, raises the date to 8 and
    // reaches the first yield of the action.
    character->GiveObject();
    ASSERT_TRUE(run.MoveNext());
    ASSERT_NE(run.Current().As<std::string>(), nullptr);  // the action's yields pass through
    EXPECT_EQ(*run.Current().As<std::string>(), "acting");
    EXPECT_EQ(rule->MatchDate, 8);
    EXPECT_EQ(character->OnGiveObjectAnimationEnd.Count(), 0);
    ASSERT_TRUE(run.MoveNext());
    ASSERT_NE(run.Current().As<ReactionResult>(), nullptr);
    EXPECT_EQ(*run.Current().As<ReactionResult>(), ReactionResult::Gravity);
    EXPECT_FALSE(run.MoveNext());
    EXPECT_EQ(Log().entries.back(), "used");

    // Reset asks the reaction again from the start; the count is spent.
    Log().entries.clear();
    reactor.Reset(nullptr);
    EXPECT_EQ(RunAsTheRule(reactor), ReactionResult::Complete);
    EXPECT_EQ(Log().entries, std::vector<std::string>{"booster"});
}

TEST_F(Reactions, WithAnAmountOfZeroTheBoosterActsAtEveryRun) {
    auto booster = Booster();
    for (int run = 0; run < 2; ++run) {
        Reactor reactor = Make(booster);
        // The first step makes the run listen to the character, so it must come before GiveObject.
        reactor.Logic().MoveNext();
        character->GiveObject();
        EXPECT_EQ(RunAsTheRule(reactor), ReactionResult::Gravity);
    }
    EXPECT_EQ(std::count(Log().entries.begin(), Log().entries.end(), "used"), 2);
    // No charge was set up, so 0 collected chips meet an amount of 0 in both runs, and each run
    // counts as one new match.
    EXPECT_EQ(rule->MatchDate, 2);
}

TEST_F(Reactions, WithoutACharacterTheBoosterActsWithoutWaiting) {
    panel->CharacterController = nullptr;
    // Capturing starts before the run so that the single error about the absent character is
    // counted.
    platform::LogCapture log;
    Reactor reactor = Make(Booster());
    EXPECT_EQ(RunAsTheRule(reactor), ReactionResult::Gravity);
    EXPECT_EQ(log.Count(platform::LogType::Error), 1);

    // A character taken away while it gives ends the wait too.
    panel->CharacterController = character;
    Reactor waiting = Make(Booster());
    waiting.Logic().MoveNext();
    // The run is already waiting at this point; the object goes immediately, so the following
    // steps have to notice the loss instead of waiting on.
    platform::Object::DestroyImmediate(platform::Handle<platform::Object>(character->gameObject()));
    EXPECT_EQ(RunAsTheRule(waiting), ReactionResult::Gravity);
}

TEST_F(Reactions, ADroppedRunStopsListeningToTheCharacter) {
    {
        Reactor reactor = Make(Booster());
        reactor.Logic().MoveNext();
        // The reactor is destroyed at the end of this scope with its routine half done, and the
        // subscription has to go with it.
        EXPECT_EQ(character->OnGiveObjectAnimationEnd.Count(), 1);
    }
    EXPECT_EQ(character->OnGiveObjectAnimationEnd.Count(), 0);
    character->GiveObject();
}

TEST_F(Reactions, ClearingTheBoosterUsersDropsOnlyTheFeelListeners) {
    Reaction::ClearCumulativeBoosterUser();
    // SetUp added one listener to each event, so the counts of 0 and 1 show which of them was
    // cleared.
    EXPECT_EQ(Reaction::OnCumulativeBoosterFeel().Count(), 0);
    EXPECT_EQ(Reaction::OnCumulativeBoosterUsed().Count(), 1);
}

class Flights : public Reactions {
protected:
    void SetUp() override {
        Reactions::SetUp();
        booster = GameObject::Create("Booster")->AddComponent<game::CumulitiveBooster>();
        booster->BoosterObject = GameObject::Create("Object");
        booster->TrailEffect = GameObject::Create("Trail");
        // The trail starts switched off, so finding it active later proves that the flight turned
        // it on.
        booster->TrailEffect->SetActive(false);
        session->CumulitiveBooster = booster;
    }
    platform::Transform& Flying() { return *booster->BoosterObject->transform(); }

    platform::Handle<game::CumulitiveBooster> booster;
};

TEST_F(Flights, TheObjectBendsLeftOnItsWayHidesAndThenTheActionRuns) {
    auto reaction = Booster();
    int actions = 0;
    platform::Coroutine flight = rule->StartCoroutine(reaction->FlyBooster({4, 0, 0}, [&] { ++actions; }));
    EXPECT_TRUE(booster->TrailEffect->activeSelf());
    // The target lies straight along x, so any height at this point comes from the bend alone.
    // After 25 steps the flight is still running; 30 more take it past its end, where y is back at
    // 0.
    StepFixed(25);
    EXPECT_GT(Flying().position().y, 0.5f);
    EXPECT_TRUE(flight);
    StepFixed(30);
    EXPECT_FALSE(flight);
    EXPECT_EQ(actions, 1);
    EXPECT_FALSE(booster->BoosterObject->activeSelf());
    EXPECT_NEAR(Flying().position().x, 4.0f, 1e-4f);
    EXPECT_NEAR(Flying().position().y, 0.0f, 1e-4f);
}

TEST_F(Flights, WithoutAnActionTheObjectIsStillHidden) {
    auto reaction = Booster();
    platform::Coroutine flight = rule->StartCoroutine(reaction->FlyBooster({0, 3, 0}, nullptr));
    StepFixed(55);
    EXPECT_FALSE(flight);
    EXPECT_FALSE(booster->BoosterObject->activeSelf());
}

TEST_F(Flights, AnObjectDestroyedInFlightEndsTheWait) {
    auto reaction = Booster();
    platform::Coroutine flight = rule->StartCoroutine(reaction->FlyBooster({4, 0, 0}, nullptr));
    StepFixed(5);
    // Destroy is deferred, hence the few steps that follow. Only 5 steps have passed, far fewer
    // than a whole flight takes, so the coroutine can have ended only through the loss of the
    // object.
    platform::Object::Destroy(platform::Handle<platform::Object>(booster->BoosterObject.Get()));
    StepFixed(3);
    EXPECT_FALSE(flight);
}

TEST_F(Flights, WithoutAnObjectTheActionRunsAtOnce) {
    booster->BoosterObject = nullptr;
    platform::LogCapture log;
    int actions = 0;
    // A temporary reaction is enough here because the routine finishes inside StartCoroutine; the
    // tests with a longer flight keep theirs in a variable.
    platform::Coroutine flight = rule->StartCoroutine(Booster()->FlyBooster({4, 0, 0}, [&] { ++actions; }));
    EXPECT_FALSE(flight);
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(log.Count(platform::LogType::Error), 1);
}

}  // namespace
