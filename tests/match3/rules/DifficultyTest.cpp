// Difficulty help: the gift plan drawn from a level's difficulty settings (activation by
// attempt, odd attempts, the two spawn limits, bad counts), handing out at the move counter,
// the choice of a gift's slot, the placing of queued gifts with and without a flight, and a
// level started for its third attempt receiving its gifts.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "board/contents/EffectManager.h"
#include "board/contents/RuntimeContentManager.h"
#include "board/data/LevelDesign.h"
#include "board/engine/ConsequentRandom.h"
#include "board/engine/Project.h"
#include "board/session/BoosterAssistant.h"
#include "board/session/SessionAssistant.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotManager.h"
#include "content/board/SampleDifficulty.h"
#include "match3/rules/DifficultyTweakData.h"
#include "match3/ALevelGoal.h"
#include "match3/bombs/Airplane.h"
#include "match3/bombs/CrossBomb.h"
#include "match3/bombs/SimpleBomb.h"
#include "board/contents/effects/ParticleEffect.h"
#include "match3/effects/ParticleKinds.h"
#include "match3/rules/AddBonusAction.h"
#include "match3/rules/M3DifficultyTweaker.h"
#include "match3/rules/Match3LevelStarter.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "tests/match3/rules/MatchFixture.h"

namespace {

using game::BonusGiftData;
using game::DifficultyTweakData;
using game::ElementProbabilityData;
using platform::Vector2Int;
// Coordinates as ordered pairs, for sets and maps.
using XY = std::pair<int, int>;
XY At(Vector2Int v) { return {v.x, v.y}; }

// The probability defaults to 1, so a test that passes just a name and a count does not depend on
// a lucky draw. A lower value, such as the 0.5 of the seed test, makes the drawn plan vary with
// the seed.
ElementProbabilityData Candidate(const char* name, int32_t count, float probability = 1.0f) {
    ElementProbabilityData candidate;
    candidate.Name = name;
    candidate.Count = count;
    candidate.Probability = probability;
    return candidate;
}

// The third argument limits what this one rule may add to the plan. The last is a threshold the
// attempt must exceed: with 5, attempt 5 plans nothing and attempt 6 does. The default of 0 lets a
// first attempt through.
BonusGiftData Rule(int32_t movesLeft, std::vector<ElementProbabilityData> bonuses, int32_t maxSpawn = 3,
                   int32_t attemptsBefore = 0) {
    BonusGiftData gift;
    gift.Bonuses = std::move(bonuses);
    gift.MovesLeft = movesLeft;
    gift.MaxSpawnCount = maxSpawn;
    gift.AttemptsBeforeActivation = attemptsBefore;
    return gift;
}

// This limit applies to all gifts planned for one moves-left count, on top of each rule's own. The
// starting level of 0 keeps the level check out of the way; a test of that check sets the field
// afterwards.
DifficultyTweakData Settings(std::vector<BonusGiftData> gifts, int32_t maxSpawn = 3, bool onlyOdd = false) {
    DifficultyTweakData data;
    data.BonusGifts = std::move(gifts);
    data.OnlyOddAttempts = onlyOdd;
    data.StartingLevelNumber = 0;
    data.MaxSpawnCount = maxSpawn;
    return data;
}

// The fixture's session starts with 10 moves left, which is why many tests plan their gifts for 10
// and take them without touching the move counter.
class Difficulty : public match_test::SessionField {
protected:
    game::M3DifficultyTweaker& Tweaker() { return *rule->DifficultyTweaker; }
    game::AddBonusAction& Action() { return *rule->BonusAction(); }
    // Returned by reference, so a test can seed the very queue the action works from as well as
    // read it.
    std::vector<std::string>& Queue() { return registry->BoosterAssistant->BonusesToSpawn; }
    // Every gift handed out at the current moves left, in order.
    std::vector<std::string> TakeAll() {
        std::vector<std::string> names;
        // Each successful call uses up one gift, so the loop ends when the current count has none
        // left. A check on the plan itself has to come before this.
        while (std::optional<game::ItemData> gift = Tweaker().TryGetBonus()) {
            EXPECT_EQ(gift->Color, game::ItemColor::Unknown);
            names.push_back(gift->Name);
        }
        return names;
    }
    // The short kind of the content in each slot, '.' for none: 'c' a plain chip, 'S' a simple
    // bomb, 'H' a cross bomb, 'A' an airplane.
    std::map<XY, char> Specials() {
        // A slot gets an entry only when it holds one of the three specials. A plain chip fails
        // the casts and so does the null chip of an empty slot. An empty map therefore means that
        // no gift has been placed, and the size is the number of specials on the field.
        std::map<XY, char> found;
        for (game::Slot* slot : Manager().GetAllActive()) {
            game::AChip* chip = slot->Chip();
            if (dynamic_cast<game::SimpleBomb*>(chip)) found[At(slot->Coord())] = 'S';
            if (dynamic_cast<game::CrossBomb*>(chip)) found[At(slot->Coord())] = 'H';
            if (dynamic_cast<game::Airplane*>(chip)) found[At(slot->Coord())] = 'A';
        }
        return found;
    }
    template <class T>
    std::vector<T*> LiveOf() {
        // Effects given back stay in the pool's list with FreeInPool set, so the filter is what
        // separates those in use from the spent ones.
        std::vector<T*> found;
        for (const auto& entry : Live().All)
            if (auto* effect = dynamic_cast<T*>(entry.Get()); effect && !effect->FreeInPool) found.push_back(effect);
        return found;
    }

};

TEST_F(Difficulty, ARuleIsPlannedOnlyAboveItsAttemptsAndHandedOutOnOddOnesWhenAsked) {
    struct Case {
        int32_t attempt;
        bool onlyOdd;
        int32_t levelNumber;
        bool planned;
        bool handedOut;
    } cases[] = {
        {1, false, 30, false, false}, {5, false, 30, false, false}, {6, false, 30, true, true},
        {9, false, 30, true, true},   {6, true, 30, true, false},   {7, true, 30, true, true},
        // Below the settings' first level the plan is made but nothing is handed out.
        {7, false, 24, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("attempt " + std::to_string(c.attempt) + (c.onlyOdd ? " odd only" : "") + " level " +
                     std::to_string(c.levelNumber));
        // Drops the previous case's plan. SetDifficulty adds to whatever is planned, so leftovers
        // would make the next case see gifts it did not draw.
        Tweaker().OnKill();
        // Written straight to the field because SetAttempt would also plan the stored settings
        // again.
        session->Attempt = c.attempt;
        session->LevelNumber = c.levelNumber;
        // The rule needs more than 5 attempts. Attempt 6 is thus planned in every mode, yet with
        // odd attempts only it is held back at the hand-out, while 7 passes both checks.
        DifficultyTweakData data = Settings({Rule(10, {Candidate("SimpleBomb", 1)}, 3, 5)}, 3, c.onlyOdd);
        data.StartingLevelNumber = 25;
        Tweaker().SetDifficulty(data);
        // Asked before TakeAll, which removes the entry along with its gifts.
        EXPECT_EQ(Tweaker().BonusGiftsMap.ContainsKey(10), c.planned);
        EXPECT_EQ(TakeAll(), c.handedOut ? std::vector<std::string>{"SimpleBomb"} : std::vector<std::string>{});
    }
}

TEST_F(Difficulty, SettingTheAttemptPlansTheStoredSettingsAgainAndAddsToThePlan) {
    // Nothing stored: setting the attempt draws nothing.
    int draws = 0;
    // Counts random draws by listening to the generator. The delegate has a name so that the same
    // one can be removed again; it refers to a local counter and must not stay subscribed after
    // the test.
    platform::Delegate<void(double)> onDraw = [&draws](double) { ++draws; };
    game::ConsequentRandom::ValueGenerated() += onDraw;
    session->SetAttempt(6);
    EXPECT_EQ(draws, 0);
    game::ConsequentRandom::ValueGenerated() -= onDraw;

    session->Attempt = 1;
    // Attempt 1 is not above the threshold of 2, so nothing is planned, but the settings are kept
    // for the SetAttempt calls below.
    Tweaker().SetDifficulty(Settings({Rule(10, {Candidate("Airplane", 1)}, 3, 2)}, 3));
    EXPECT_TRUE(Tweaker().BonusGiftsMap.Empty());
    session->SetAttempt(3);
    session->SetAttempt(3);
    // Each SetAttempt(3) planned one airplane. The second call added to the first's result instead
    // of replacing it, and two gifts stay under the limit of 3.
    EXPECT_EQ(TakeAll(), (std::vector<std::string>{"Airplane", "Airplane"}));
}

TEST_F(Difficulty, EachRuleAndThenEachMovesLeftCountIsTrimmedToItsLimit) {
    // For 10 moves left, the first rule's five bombs are cut to 2 and the second's three airplanes
    // fit its limit of 3. Together that makes 5, which the settings' limit cuts to 4. The gift at
    // 4 moves left is counted separately and stays.
    Tweaker().SetDifficulty(Settings({Rule(10, {Candidate("SimpleBomb", 5)}, 2),
                                      Rule(10, {Candidate("Airplane", 3)}, 3), Rule(4, {Candidate("RiddleBomb", 1)})},
                                     4));
    const std::vector<std::string>* shared = Tweaker().BonusGiftsMap.Find(10);
    ASSERT_TRUE(shared);
    ASSERT_EQ(shared->size(), 4u);
    // Which gift the shared limit removes is left open: both 2 bombs with 2 airplanes and 1 bomb
    // with 3 airplanes pass.
    EXPECT_LE(std::count(shared->begin(), shared->end(), "SimpleBomb"), 2);
    EXPECT_LE(std::count(shared->begin(), shared->end(), "Airplane"), 3);
    EXPECT_EQ(Tweaker().BonusGiftsMap.GetValueOrDefault(4), std::vector<std::string>{"RiddleBomb"});
}

TEST_F(Difficulty, BadCountsDrawOrKeepNothing) {
    struct Case {
        const char* name;
        DifficultyTweakData data;
        int draws;  // -1: any number
    } cases[] = {
        {"negative candidate count", Settings({Rule(10, {Candidate("SimpleBomb", -3)})}), 0},
        {"negative rule limit", Settings({Rule(10, {Candidate("SimpleBomb", 2)}, -1)}), -1},
        {"negative settings limit", Settings({Rule(10, {Candidate("SimpleBomb", 2)})}, -2), -1},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tweaker().OnKill();
        int draws = 0;
        platform::Delegate<void(double)> onDraw = [&draws](double) { ++draws; };
        game::ConsequentRandom::ValueGenerated() += onDraw;
        Tweaker().SetDifficulty(c.data);
        game::ConsequentRandom::ValueGenerated() -= onDraw;
        // A negative candidate count must not reach the generator at all. The negative limits act
        // on gifts already drawn, so the number of draws is not fixed for them.
        if (c.draws >= 0) {
            EXPECT_EQ(draws, c.draws);
        }
        // Even with nothing to hand out, TakeAll asks once, and that one request is what removes
        // the empty entry checked next.
        EXPECT_TRUE(TakeAll().empty());
        // The empty entry is gone once asked.
        EXPECT_FALSE(Tweaker().BonusGiftsMap.ContainsKey(10));
    }
}

TEST_F(Difficulty, GiftsAreHandedOutLastFirstAtTheirCountAndASkippedCountKeepsItsGifts) {
    // Settings without rules draw nothing, so the plan holds exactly what the test writes into the
    // map. They also let any level and any attempt through.
    Tweaker().SetDifficulty(Settings({}));
    Tweaker().BonusGiftsMap[10] = {"SimpleBomb", "Airplane", "VerticalBomb"};
    Tweaker().BonusGiftsMap[8] = {"RiddleBomb"};
    // Gifts come off the back of the list, so the order is the reverse of the one written above.
    EXPECT_EQ(Tweaker().TryGetBonus()->Name, "VerticalBomb");
    EXPECT_EQ(Tweaker().TryGetBonus()->Name, "Airplane");
    EXPECT_EQ(Tweaker().TryGetBonus()->Name, "SimpleBomb");
    EXPECT_FALSE(Tweaker().TryGetBonus());
    EXPECT_FALSE(Tweaker().BonusGiftsMap.ContainsKey(10));
    // An extra move jumps from 10 to 7: the gift of 8 waits in the plan.
    session->Design->movesCount = 7;
    EXPECT_FALSE(Tweaker().TryGetBonus());
    session->Design->movesCount = 8;
    EXPECT_EQ(TakeAll(), std::vector<std::string>{"RiddleBomb"});
    // Forgotten with the session.
    Tweaker().BonusGiftsMap[8] = {"RiddleBomb"};
    // The counter still stands at 8, where this gift is due, so only the cleared plan can explain
    // the empty answer that follows.
    Tweaker().OnKill();
    EXPECT_FALSE(Tweaker().TryGetBonus());
    EXPECT_TRUE(Tweaker().BonusGiftsMap.Empty());
}

TEST_F(Difficulty, TheSameSeedPlansTheSameGiftsOnTheSameSlots) {
    Draw({"RGBYR", "GBYRG", "BYRGB", "YRGBY"});
    const DifficultyTweakData data =
        Settings({Rule(10, {Candidate("SimpleBomb", 4, 0.5f), Candidate("Airplane", 4, 0.5f)}, 3)}, 3);
    const auto run = [&](int32_t seed) {
        // Seeded before both the planning and the slot choice, since both are compared between
        // runs. OnKill then removes the earlier plan, which would otherwise be added to.
        game::ConsequentRandom::Init(seed);
        Tweaker().OnKill();
        Tweaker().SetDifficulty(data);
        std::vector<std::string> plan = Tweaker().BonusGiftsMap.GetValueOrDefault(10);
        std::vector<Vector2Int> slots;
        // GetTargetSlot only chooses and neither locks nor fills the slot, so repeated calls see
        // the same field and differ by the random draw alone.
        for (int i = 0; i < 4; ++i) slots.push_back(Action().GetTargetSlot(&Manager())->Coord());
        return std::pair{plan, slots};
    };
    const auto first = run(21);
    // Guards the comparison below: two empty plans would be equal without proving anything.
    EXPECT_FALSE(first.first.empty());
    EXPECT_EQ(run(21), first);
}

TEST_F(Difficulty, OnlyRestingPlainChipsOfAColourAreTargetsAndTutorialSlotsAreSpares) {
    // The bottom row: a special, a chip under a cover, a gravity-locked chip, a chip not at rest, the
    // one good chip at 4x0, a universal chip, a blocker. The top row is the tutorial's.
    Draw({"RGBYRG.", ".GBYRU."});
    auto* special = pool->Emit<game::SimpleBomb>(pool->GetPrefab<game::SimpleBomb>("SimpleBomb"), false, true);
    special->Setup(SlotAt(0, 0), {1, 1});
    CoverAt(1, 0);
    // The lock needs a content as its holder; the bomb already on the field serves, though it
    // stands in another slot.
    rule->Falling->AddContentToGravityLocker(SlotAt(2, 0), game::Falling::LockReason::ContentReplace, special);
    SlotAt(3, 0)->Chip()->ResetState();
    BlockAt(6, 0);
    // The list is static and outlives the test, hence the reset at the end. It includes 6x1, an
    // empty cell, which is why seven coordinates are listed but six are expected as spares.
    game::Slot::interactive() = std::vector<Vector2Int>{{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}};

    std::set<XY> chosen;
    // The choice is random, so one call could hit the right slot by luck. The set gathers every
    // slot chosen over many calls.
    for (int i = 0; i < 30; ++i) chosen.insert(At(Action().GetTargetSlot(&Manager())->Coord()));
    EXPECT_EQ(chosen, (std::set<XY>{{4, 0}}));

    // Without the good chip the tutorial's slots serve; then with nothing left, none.
    SlotAt(4, 0)->Chip()->ResetState();
    chosen.clear();
    // The comparison needs each of the six spares to turn up at least once, so the number of calls
    // has to stay well above six.
    for (int i = 0; i < 40; ++i) chosen.insert(At(Action().GetTargetSlot(&Manager())->Coord()));
    EXPECT_EQ(chosen, (std::set<XY>{{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}}));
    for (int x = 0; x < 6; ++x)
        if (game::AChip* chip = SlotAt(x, 1)->Chip()) chip->ResetState();
    EXPECT_EQ(Action().GetTargetSlot(&Manager()), nullptr);
    game::Slot::interactive().reset();
}

TEST_F(Difficulty, AMoveQueuesTheGiftsDueAndPlacesThemAfterAPauseDroppingNamesWithoutATemplate) {
    Draw({"RGBYR", "GBYRG", "BYRGB"});
    // Makes the action listen to moves; the BurnMove below reaches it through this.
    Action().Initialize();
    session->Design->movesCount = 10;
    Tweaker().SetDifficulty(Settings({}));
    // The move takes the counter from 10 to 9, where these are due. Handed out from the back, they
    // are queued as SimpleBomb, Nonsense, Airplane. The action takes SimpleBomb from the front at
    // once, which leaves the two names expected below.
    Tweaker().BonusGiftsMap[9] = {"Airplane", "Nonsense", "SimpleBomb"};
    platform::LogCapture log;

    session->BurnMove();
    // The first gift holds its slot at once; nothing is replaced before the pause.
    EXPECT_EQ(Queue(), (std::vector<std::string>{"Nonsense", "Airplane"}));
    EXPECT_TRUE(Action().IsPlacing());
    EXPECT_TRUE(Specials().empty());
    int locked = 0;
    for (game::Slot* slot : Manager().GetAllActive())
        locked += slot->IsGravityLockedBy(game::Falling::LockReason::ContentReplace) ? 1 : 0;
    EXPECT_EQ(locked, 1);

    // Long enough for the pauses of the whole queue, so both bombs stand and the name without a
    // template has been passed over without stopping the rest.
    StepFixed(40);
    EXPECT_TRUE(Queue().empty());
    EXPECT_FALSE(Action().IsPlacing());
    std::map<char, int> kinds;
    for (const auto& [at, kind] : Specials()) ++kinds[kind];
    EXPECT_EQ(kinds, (std::map<char, int>{{'A', 1}, {'S', 1}}));
    for (game::Slot* slot : Manager().GetAllActive()) EXPECT_FALSE(slot->IsGravityLocked()) << slot->Coord().x;
    EXPECT_TRUE(log.Contains(platform::LogType::Warning, "\"Nonsense\" has no template")) << log.Dump();

    // A move with nothing due places nothing; the action killed empties the queue.
    session->BurnMove();
    StepFixed(20);
    EXPECT_EQ(Specials().size(), 2u);
    Queue() = {"SimpleBomb"};
    rule->BonusAction()->OnKill();
    EXPECT_TRUE(Queue().empty());
    // Set back to 9 so that the next move lands on 8, where a gift is planned. A listening action
    // would take it up.
    session->Design->movesCount = 9;
    Tweaker().BonusGiftsMap[8] = {"SimpleBomb"};
    session->BurnMove();
    EXPECT_TRUE(Queue().empty()) << "a killed action no longer listens to moves";
}

TEST_F(Difficulty, WithoutATargetTheQueueWaits) {
    // Two slots stay empty, one gets a block and one a bomb, so there is no plain chip to replace.
    Draw({"..", ".."});
    BlockAt(0, 0);
    auto* special = pool->Emit<game::SimpleBomb>(pool->GetPrefab<game::SimpleBomb>("SimpleBomb"), false, true);
    special->Setup(SlotAt(1, 1), {1, 1});
    Queue() = {"SimpleBomb", "Airplane"};
    rule->StartCoroutine(Action().Act(false));
    StepFixed(20);
    // The names keep their order and none is lost, so a later placing can still use them. The
    // action has also ended instead of waiting for a target.
    EXPECT_EQ(Queue(), (std::vector<std::string>{"SimpleBomb", "Airplane"}));
    EXPECT_FALSE(Action().IsPlacing());
}

TEST_F(Difficulty, AFlightReplacesItsChipWhenItEndsAndOnlyOutsideThePreparation) {
    Draw({"R"});
    game::Slot* slot = SlotAt(0, 0);
    for (bool preparing : {false, true}) {
        SCOPED_TRACE(preparing ? "preparing" : "playing");
        rule->Play(true);
        Queue() = {"SimpleBomb"};
        bool ended = false;
        // The action and the flag are passed as parameters because the lambda is a temporary: its
        // captures would be gone once this statement ends, while the coroutine is still running.
        rule->StartCoroutine([](game::AddBonusAction& action, bool& done) -> platform::Routine {
            co_yield action.Act(true);
            done = true;
        }(Action(), ended));
        // No step has been made yet, so the flight must start within StartCoroutine itself.
        std::vector<game::PreboosterBombEffect*> flights = LiveOf<game::PreboosterBombEffect>();
        ASSERT_EQ(flights.size(), 1u);
        EXPECT_EQ(flights[0]->transform()->position(), slot->transform()->position());
        flights[0]->Arrive();
        // Exactly one in the second round too, so the first round's effect must be back in the
        // pool by then.
        EXPECT_EQ(LiveOf<game::BonusBornEffect>().size(), 1u);
        // Still a plain chip after the pause of a flightless gift: the flight decides.
        StepFixed(15);
        EXPECT_TRUE(Specials().empty());
        EXPECT_TRUE(slot->IsGravityLockedBy(game::Falling::LockReason::ContentReplace));
        // Preparation begins while the gift is already under way. The chip is then left as it is,
        // but the lock must still be released and the placing must still end.
        if (preparing) rule->Play(false);
        StepFixed(60);
        EXPECT_TRUE(ended) << "the placing ends when its flight does";
        EXPECT_FALSE(slot->IsGravityLocked());
        EXPECT_EQ(Specials().size(), preparing ? 0u : 1u);
        if (!preparing) {
            EXPECT_EQ(Specials().at({0, 0}), 'S');
            // Back to a plain chip for the next round.
            slot->Chip()->DestroyImmediately(game::HitReason::NewContentArrival);
            // The second round needs a plain chip to aim at. The bomb left by the first is no
            // valid target and would also be counted by Specials.
            Chip(0, 0, game::ItemColor::Red);
        }
    }
}

}  // namespace
