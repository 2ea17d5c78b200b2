// Pre-level boosters and bonus gifts: the line bomb's direction fixed by the seed, each booster in
// use placing its own specials, the designer's and tutorial's slots taken last, missing templates
// leaving no held slot, bombs not placed while the board is prepared, gifts one by one at fresh
// slots, a field without a target, the registry's order and the difficulty records' JSON.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "board/contents/RuntimeContentManager.h"
#include "board/data/LevelDesign.h"
#include "board/data/SlotSettings.h"
#include "board/engine/ConsequentRandom.h"
#include "board/session/BoosterAssistant.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotManager.h"
#include "features/boosters/BonusGiftReaction.h"
#include "match3/rules/DifficultyTweakData.h"
#include "features/boosters/PresessionBoosterReaction.h"
#include "match3/bombs/Airplane.h"
#include "match3/bombs/CrossBomb.h"
#include "match3/bombs/PuzzleEffect.h"
#include "match3/bombs/RiddleBomb.h"
#include "match3/bombs/SimpleBomb.h"
#include "board/contents/effects/ParticleEffect.h"
#include "match3/effects/ParticleKinds.h"
#include "match3/rules/M3DifficultyTweaker.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/loop/Time.h"
#include "platform/scene/GameObject.h"
#include "tests/match3/rules/MatchFixture.h"

namespace {

using game::M3BoosterType;
using game::ReactionResult;
using platform::Vector2Int;
using XY = std::pair<int, int>;
// A pair has an ordering, so coordinates in this form can be set members and map keys.
XY At(Vector2Int v) { return {v.x, v.y}; }

// How one run of a reaction ended.
struct Outcome {
    // Becomes true only when the routine has run to its end; a run stopped by the frame limit
    // leaves it false.
    bool ended = false;
    // Empty when the routine ended without reporting, which is different from reporting Gravity.
    // If it reports more than once, the last report stays.
    std::optional<ReactionResult> result;
};

// The rule's pass-on of a hand-driven routine's yields.
struct Relay : game::LevelRule {
    using game::LevelRule::PassOn;
};

// Wraps a reaction's routine so that a test can run it as the rule would. Reported results are
// kept in the outcome and take no frame, while other yields, such as waits, are handed on to the
// rule. An empty routine counts as ended at once.
platform::Routine Drive(platform::Routine logic, Outcome& out) {
    while (logic && logic.MoveNext()) {
        const platform::YieldValue& value = logic.Current();
        if (const ReactionResult* reported = value.As<ReactionResult>())
            out.result = *reported;
        else
            co_yield Relay::PassOn(value);
    }
    out.ended = true;
}

// Fixture for running reactions on a drawn board within a session. Tests draw the board, say which
// boosters or gifts are waiting, run a reaction and then look at the contents, the locks and what
// is left in the assistant's lists.
class PreLevel : public match_test::SessionField {
protected:
    // The rule has to be in play, because bombs whose flight ends outside play are not placed.
    void SetUp() override {
        SessionField::SetUp();
        rule->Play(true);
    }
    // The tutorial's slots are static state, so they are cleared here; otherwise one test or round
    // would restrict the slots of the next.
    void TearDown() override {
        game::Slot::interactive().reset();
        SessionField::TearDown();
    }

    game::BoosterAssistant& Boosters() { return *registry->BoosterAssistant; }
    // A slot of the design whose chip has that colour value.
    void DesignerSlot(Vector2Int at, int32_t color) {
        // This goes into the session's design only. The chip on the board still comes from Draw,
        // and the two need not agree in colour.
        auto settings = platform::MakeRef<game::SlotSettings>(at);
        auto chip = platform::MakeRef<game::SlotContent>("SimpleChip", game::SlotContent::Type::Chip);
        chip->Item("color")->set_Int(color);
        settings->set_Chip(chip);
        session->Design->slots.push_back(settings);
    }
    // Runs the reaction's routine on the rule until it ends, at most `frames` frames.
    Outcome Run(game::Reaction& reaction, int frames = 200) {
        Outcome out;
        // Starts the reaction and steps frames until the wrapper marks the end or the limit is
        // reached. Callers check ended to tell the two apart.
        rule->StartCoroutine(Drive(reaction.React(&Manager()), out));
        runtime->RunUntil([&] { return out.ended; }, frames);
        return out;
    }
    // The template name of every slot's content that is not a plain chip.
    std::map<XY, std::string> Specials() {
        // Keyed by coordinate, so a test can follow where a special appears as well as which kind
        // it is. A content that has no template to name is listed as "?", so it still shows in a
        // comparison.
        std::map<XY, std::string> found;
        for (game::Slot* slot : Manager().GetAllActive()) {
            game::AChip* chip = slot->Chip();
            if (!chip || dynamic_cast<game::SimpleChip*>(chip)) continue;
            found[At(slot->Coord())] = chip->Original ? chip->Original->gameObject()->name() : "?";
        }
        return found;
    }
    // Counts the effects of one type that are in use. Those handed back to the pool stay in the
    // list with FreeInPool set and are skipped, and an entry of another type, or an empty one,
    // fails the cast.
    template <class T>
    size_t LiveCount() {
        size_t n = 0;
        for (const auto& entry : Live().All)
            if (auto* effect = dynamic_cast<T*>(entry.Get()); effect && !effect->FreeInPool) ++n;
        return n;
    }
    // A slot is locked while a bomb flies towards it, so a lock left over after a run means a
    // flight did not release its target.
    bool AnyLocked() {
        for (game::Slot* slot : Manager().GetAllActive())
            if (slot->IsGravityLocked()) return true;
        return false;
    }

};

// The same seed must give the same line bomb, and a booster that is not in use must not shift the
// random stream for whatever draws after it.
TEST_F(PreLevel, TheLineBombIsDrawnOnceFromTheSeedAndALevelWithoutTheBoosterDrawsNothing) {
    std::set<std::string> seen;
    // Each seed is played twice and compared; the twelve seeds together must bring up both line
    // directions.
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        std::vector<std::string> drawn[2];
        for (std::vector<std::string>& names : drawn) {
            game::ConsequentRandom::Init(seed);
            // Each pass needs a new reaction, because one that has drawn does not draw again.
            // Emptying its list and calling DrawNames once more shows that: the list stays empty.
            game::CrossWithBombPresessionBoosterReaction cross(rule.Get());
            cross.DrawNames();
            names = cross._boostersToSpawn;
            cross._boostersToSpawn.clear();
            cross.DrawNames();
            EXPECT_TRUE(cross._boostersToSpawn.empty()) << "drawn once per rule";
        }
        // Two names are drawn: the line bomb first, whose direction varies, then the SimpleBomb,
        // which is fixed.
        ASSERT_EQ(drawn[0].size(), 2u);
        EXPECT_EQ(drawn[0], drawn[1]) << "seed " << seed;
        EXPECT_EQ(drawn[0][1], "SimpleBomb");
        seen.insert(drawn[0][0]);
    }
    EXPECT_EQ(seen, (std::set<std::string>{"HorizontalBomb", "VerticalBomb"}));

    // Not in use: making and running the reaction leaves the stream alone.
    int draws = 0;
    platform::Delegate<void(double)> onDraw = [&draws](double) { ++draws; };
    // Listening begins before the reaction is constructed, so a draw in the constructor would be
    // counted too.
    game::ConsequentRandom::ValueGenerated() += onDraw;
    game::CrossWithBombPresessionBoosterReaction cross(rule.Get());
    EXPECT_TRUE(Run(cross).ended);
    // The event outlives this test while the callback refers to a local counter, so it has to be
    // taken off again.
    game::ConsequentRandom::ValueGenerated() -= onDraw;
    EXPECT_EQ(draws, 0);
}

// The three boosters are in use together, but each reaction must use up only its own: the riddle
// still finds its entry after the cross has run, and the planes find theirs after the riddle.
TEST_F(PreLevel, EachBoosterInUsePlacesItsOwnSpecialsOnceAndIsUsedUp) {
    Draw({"RGB", "GBR", "BRG"});
    game::CrossWithBombPresessionBoosterReaction cross(rule.Get());
    game::RiddlePresessionBoosterReaction riddle(rule.Get());
    game::TwoAirplanesPresessionBoosterReaction planes(rule.Get());
    // Drawing ahead of the run reveals which line bomb to expect. The run keeps these names, since
    // a reaction draws only once.
    cross.DrawNames();
    const std::string line = cross._boostersToSpawn.front();
    Boosters().UsingPreBoosters = {M3BoosterType::CrossWithBombPrebooster, M3BoosterType::RiddlePrebooster,
                                   M3BoosterType::TwoAirplanes};

    const Outcome crossed = Run(cross);
    ASSERT_TRUE(crossed.ended) << "the bombs land when their flights end";
    EXPECT_EQ(crossed.result, ReactionResult::Gravity);
    EXPECT_EQ(LiveCount<game::BonusBornEffect>(), 2u) << "each flight shows a born burst as its clip arrives";
    const Outcome riddled = Run(riddle);
    EXPECT_EQ(riddled.result, ReactionResult::Gravity);
    // The airplanes booster ends without reporting a result and leaves no content on the board;
    // its one effect shows that it ran.
    const Outcome doubled = Run(planes);
    EXPECT_TRUE(doubled.ended);
    EXPECT_FALSE(doubled.result);
    EXPECT_EQ(LiveCount<game::DoubleKiteEffect>(), 1u);

    // Kinds are compared without their places, because the target slots are drawn. A multiset
    // would also show a bomb placed twice.
    std::multiset<std::string> kinds;
    for (const auto& [at, name] : Specials()) kinds.insert(name);
    EXPECT_EQ(kinds, (std::multiset<std::string>{line, "SimpleBomb", "RiddleBomb"}));
    EXPECT_TRUE(Boosters().UsingPreBoosters.empty());
    EXPECT_FALSE(AnyLocked());

    // Not in use any more: a second round places nothing and reports nothing.
    for (game::Reaction* reaction : std::vector<game::Reaction*>{&cross, &riddle, &planes}) {
        // The boosters were used up in the first round, so the same reactions now find nothing to
        // do and the board keeps its three specials.
        const Outcome again = Run(*reaction);
        EXPECT_TRUE(again.ended);
        EXPECT_FALSE(again.result);
    }
    EXPECT_EQ(Specials().size(), 3u);
}

// Compares the full set of slots each kind of reaction can choose. Slots of the designer or the
// tutorial drop out as long as another one is eligible and come back when they are the last.
TEST_F(PreLevel, DesignerAndTutorialSlotsAreTakenOnlyWhenNothingElseIsLeft) {
    // In the rows "RG" the first letter is slot (0, 0) and the second (1, 0). With the designer's
    // chip at (0, 0) only (1, 0) may be taken; with (1, 0) blocked as well, the designer's slot is
    // the only one left and is taken after all.
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        std::vector<std::pair<Vector2Int, int32_t>> designer;  // coordinate, colour value
        std::vector<Vector2Int> tutorial;
        std::vector<Vector2Int> blocked;
        std::set<XY> preLevel;  // the slots a pre-level booster may take
        std::set<XY> gift;      // the slots a gift may take
    } cases[] = {
        {"designer slot avoided", {"RG"}, {{{0, 0}, 0}}, {}, {}, {{1, 0}}, {{1, 0}}},
        {"a colour left Unknown is no designer's", {"RG"}, {{{0, 0}, 100}}, {}, {}, {{0, 0}, {1, 0}}, {{0, 0}, {1, 0}}},
        {"tutorial slot avoided", {"RG"}, {}, {{1, 0}}, {}, {{0, 0}}, {{0, 0}}},
        {"only the designer's left", {"RG"}, {{{0, 0}, 0}}, {}, {{1, 0}}, {{0, 0}}, {{0, 0}}},
        {"only the tutorial's left", {"RG"}, {}, {{0, 0}}, {{1, 0}}, {{0, 0}}, {{0, 0}}},
        // A gift also takes an empty slot, and prefers it to a designer's chip.
        {"empty slot", {"R."}, {{{0, 0}, 2}}, {}, {}, {{0, 0}}, {{1, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Draw(c.rows);
        for (const auto& [at, color] : c.designer) DesignerSlot(at, color);
        // An empty list is not stored: cases without a tutorial run with the value unset, as
        // TearDown leaves it.
        if (!c.tutorial.empty()) game::Slot::interactive() = c.tutorial;
        for (Vector2Int at : c.blocked) {
            // The drawn chip is removed first, so the block goes into an empty slot.
            SlotAt(at.x, at.y)->Chip()->DestroyImmediately(game::HitReason::NewContentArrival);
            BlockAt(at.x, at.y);
        }
        game::RiddlePresessionBoosterReaction preLevel(rule.Get());
        game::BonusGiftReaction gift(rule.Get());
        std::set<XY> preLevelPicks;
        std::set<XY> giftPicks;
        // The choice among eligible slots is random, so one call shows only one of them; 24 calls
        // gather the whole set. A null slot is left out and would show as a missing entry.
        for (int draw = 0; draw < 24; ++draw) {
            if (game::Slot* slot = preLevel.GetTargetSlot(&Manager())) preLevelPicks.insert(At(slot->Coord()));
            if (game::Slot* slot = gift.GetTargetSlot(&Manager())) giftPicks.insert(At(slot->Coord()));
        }
        EXPECT_EQ(preLevelPicks, c.preLevel);
        EXPECT_EQ(giftPicks, c.gift);
    }
}

// A name without a template must not stop the run: the other bombs are still placed, the reaction
// ends with Gravity, and no slot stays locked for the bomb that never came.
TEST_F(PreLevel, AMissingTemplateIsDroppedWithALogAndHoldsNoSlot) {
    struct Case {
        const char* name;
        M3BoosterType type;
        std::multiset<std::string> placed;
    } cases[] = {
        {"cross", M3BoosterType::CrossWithBombPrebooster, {"SimpleBomb"}},
        {"riddle", M3BoosterType::RiddlePrebooster, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // Both templates go in both cases, and the pool's contents are refreshed afterwards so
        // that the names are no longer found.
        DropTemplate("VerticalBomb");
        DropTemplate("RiddleBomb");
        pool->RefreshContents();
        Draw({"RGB", "GBR"});
        platform::LogCapture log;
        game::CrossWithBombPresessionBoosterReaction cross(rule.Get());
        // The names are set by hand, so the missing line bomb is part of the case whatever the
        // seed would have drawn.
        cross._boostersToSpawn = {"VerticalBomb", "SimpleBomb"};
        game::RiddlePresessionBoosterReaction riddle(rule.Get());
        Boosters().UsingPreBoosters = {c.type};
        // The casts give both branches the common base type, which the conditional needs to yield
        // one reference.
        game::Reaction& reaction = c.type == M3BoosterType::RiddlePrebooster
                                       ? static_cast<game::Reaction&>(riddle)
                                       : static_cast<game::Reaction&>(cross);
        const Outcome out = Run(reaction);
        ASSERT_TRUE(out.ended) << "an unknown name is not searched for again and again";
        EXPECT_EQ(out.result, ReactionResult::Gravity);
        EXPECT_FALSE(AnyLocked());
        std::multiset<std::string> kinds;
        for (const auto& [at, name] : Specials()) kinds.insert(name);
        EXPECT_EQ(kinds, c.placed);
        EXPECT_TRUE(log.Contains(platform::LogType::Error,
                                 c.type == M3BoosterType::RiddlePrebooster ? "RiddleBomb" : "VerticalBomb"))
            << log.Dump();
        // A missing template still uses the booster up. That differs from a board with no eligible
        // slot, where the booster stays for later.
        EXPECT_TRUE(Boosters().UsingPreBoosters.empty()) << "the booster is spent all the same";
    }
}

// Play is switched off while the bomb is in the air. The reaction must still end and release the
// slot, but without placing the bomb.
TEST_F(PreLevel, AFlightEndingWhileTheBoardIsPreparedPlacesNothingAndFreesItsSlot) {
    // With a single chip on the board, (0, 0) is the only slot the bomb can fly to.
    Draw({"R"});
    game::CrossWithBombPresessionBoosterReaction cross(rule.Get());
    cross._boostersToSpawn = {"SimpleBomb"};
    Boosters().UsingPreBoosters = {M3BoosterType::CrossWithBombPrebooster};
    Outcome out;
    // The routine is started directly and not through Run, since the test has to step in during
    // the flight. The lock is already there before the first frame is stepped.
    rule->StartCoroutine(Drive(cross.React(&Manager()), out));
    EXPECT_TRUE(SlotAt(0, 0)->IsGravityLocked()) << "held while its bomb flies in";
    rule->Play(false);
    runtime->RunUntil([&] { return out.ended; }, 200);
    EXPECT_TRUE(out.ended) << "the wait for the flight ends";
    EXPECT_FALSE(AnyLocked());
    EXPECT_TRUE(Specials().empty());
}

// Covers both sources of gifts, the assistant's queue and the tweaker's map, together with the
// timing between them.
TEST_F(PreLevel, GiftsComeATenthOfASecondApartEachAtAFreshSlot) {
    Draw({"RGB", "GBR", "BRG"});
    rule->DifficultyTweaker->SetDifficulty(game::DifficultyTweakData{});
    // Level 30 lies above the default StartingLevelNumber of 25.
    session->LevelNumber = 30;
    // These are handed out from the back: HorizontalBomb, then the unknown name, then Airplane.
    // With the queue's SimpleBomb ahead of them, that makes four turns and three placed gifts.
    rule->DifficultyTweaker->BonusGiftsMap[10] = {"Airplane", "Nonsense", "HorizontalBomb"};
    Boosters().BonusesToSpawn = {"SimpleBomb"};
    game::BonusGiftReaction gift(rule.Get());
    platform::LogCapture log;

    Outcome out;
    rule->StartCoroutine(Drive(gift.React(&Manager()), out));
    std::vector<double> times;
    std::set<XY> slots;
    // The board is read before every step, and the time is noted when a slot holds a special for
    // the first time. Three times therefore mean three different slots.
    for (int frame = 0; frame < 200 && !out.ended; ++frame) {
        const std::map<XY, std::string> specials = Specials();
        for (const auto& [at, name] : specials)
            if (slots.insert(at).second) times.push_back(platform::Time::timeAsDouble());
        StepFixed(1);
    }
    ASSERT_TRUE(out.ended);
    EXPECT_EQ(out.result, ReactionResult::Gravity);
    // The queue first, then the tweaker's gifts as it hands them out, last first.
    std::multiset<std::string> kinds;
    for (const auto& [at, name] : Specials()) kinds.insert(name);
    EXPECT_EQ(kinds, (std::multiset<std::string>{"SimpleBomb", "HorizontalBomb", "Airplane"}));
    ASSERT_EQ(times.size(), 3u) << "one slot per gift";
    // A wait counted in fixed steps lasts at least its time and at most one step more.
    const double gap = times[1] - times[0];
    // The small tolerance takes up rounding in the summed step times. The upper bound allows one
    // whole fixed step more, as the wait can only end on a step.
    EXPECT_GE(gap, game::BonusGiftReaction::GiftInterval - 1e-4);
    EXPECT_LE(gap, game::BonusGiftReaction::GiftInterval + platform::Time::fixedDeltaTime() + 1e-4);
    // The unknown name is dropped but still takes its turn.
    EXPECT_NEAR(times[2] - times[1], 2 * gap, 1e-4);
    EXPECT_TRUE(Boosters().BonusesToSpawn.empty());
    // One start effect for each gift that was placed; the unknown name gets none.
    EXPECT_EQ(LiveCount<game::RocketStart>(), 3u);
    EXPECT_FALSE(AnyLocked());
    EXPECT_TRUE(log.Contains(platform::LogType::Warning, "\"Nonsense\" has no template")) << log.Dump();
}

// When nothing can be placed, the reaction must give the turn back and keep its names and boosters
// for a later try, rather than wait for a slot or lose them.
TEST_F(PreLevel, WithoutAnEligibleSlotTheNamesWaitAndTheRunEndsWithGravity) {
    // Gifts may also go to empty slots, so an empty board is not enough: one slot is blocked and
    // the other locked.
    Draw({".."});
    BlockAt(0, 0);
    // Naming the reason adds the lock; no value has to be assigned.
    SlotAt(1, 0)->GravityLockers[game::Falling::LockReason::Swapping];
    game::BonusGiftReaction gift(rule.Get());
    game::CrossWithBombPresessionBoosterReaction cross(rule.Get());
    cross.DrawNames();
    const std::vector<std::string> names = cross._boostersToSpawn;
    Boosters().BonusesToSpawn = {"SimpleBomb", "Airplane"};
    Boosters().UsingPreBoosters = {M3BoosterType::CrossWithBombPrebooster};

    // The limit of 30 frames makes a reaction that waits for the field to change fail the
    // assertion below.
    const Outcome gifted = Run(gift, 30);
    ASSERT_TRUE(gifted.ended) << "an unchanging field does not hold the turn";
    EXPECT_EQ(gifted.result, ReactionResult::Gravity);
    // The queue must be the same in order as well as in content.
    EXPECT_EQ(Boosters().BonusesToSpawn, (std::vector<std::string>{"SimpleBomb", "Airplane"}));

    const Outcome crossed = Run(cross, 30);
    ASSERT_TRUE(crossed.ended);
    EXPECT_EQ(crossed.result, ReactionResult::Gravity);
    EXPECT_EQ(cross._boostersToSpawn, names);
    EXPECT_EQ(Boosters().UsingPreBoosters, std::vector<M3BoosterType>{M3BoosterType::CrossWithBombPrebooster})
        << "not used while nothing was placed";
}

// Registers twice on purpose: every reaction must still appear once, in the order cross, riddle,
// planes, gift.
TEST_F(PreLevel, TheRuleGathersTheBoosterReactionsInTheirFixedOrder) {
    game::RegisterBoosterReactions();
    game::RegisterBoosterReactions();
    std::vector<std::string> order;
    // Reactions of other kinds may be in the list; they match none of the casts and do not affect
    // the order compared below.
    for (const platform::Ref<game::Reaction>& reaction : game::Reaction::GetReactions(rule.Get())) {
        if (dynamic_cast<game::CrossWithBombPresessionBoosterReaction*>(reaction.get())) order.push_back("cross");
        if (dynamic_cast<game::RiddlePresessionBoosterReaction*>(reaction.get())) order.push_back("riddle");
        if (dynamic_cast<game::TwoAirplanesPresessionBoosterReaction*>(reaction.get())) order.push_back("planes");
        if (dynamic_cast<game::BonusGiftReaction*>(reaction.get())) {
            order.push_back("gift");
            EXPECT_EQ(reaction->GetReactionType(), game::ReactionType::Move);
        }
    }
    EXPECT_EQ(order, (std::vector<std::string>{"cross", "riddle", "planes", "gift"}));
}

// Reads a file below the test's source folder. One that cannot be opened raises no error here and
// gives an empty text, so it is up to the caller's checks to notice.
std::string ReadSample(const char* relative) {
    std::ifstream in(std::string(FEATURES_TEST_SOURCE_DIR) + "/" + relative);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The written text is compared as a whole, so the order of the keys counts as well as the default
// values.
TEST(DifficultyRecords, WriteInFieldOrderWithTheirDefaultsAndReadBack) {
    EXPECT_EQ(platform::JsonUtility::ToJson(game::DifficultyTweakData{}),
              R"({"BonusGifts":[],"OnlyOddAttempts":true,"StartingLevelNumber":25,"MaxSpawnCount":3})");
    EXPECT_EQ(platform::JsonUtility::ToJson(game::BonusGiftData{}),
              R"({"Bonuses":[],"MovesLeft":0,"MaxSpawnCount":3,"AttemptsBeforeActivation":5})");

    // For texts that do not read, the rules and startingLevel columns are only fillers: the loop
    // moves on before comparing them.
    struct Case {
        const char* name;
        std::string json;
        bool reads;
        size_t rules;
        int32_t startingLevel;
        const char* logged;  // nullptr: nothing logged
    } cases[] = {
        {"empty object keeps the defaults", "{}", true, 0, 25, nullptr},
        {"one rule, missing keys default", R"({"BonusGifts":[{"Bonuses":[{"Name":"SimpleBomb","Count":1,"Probability":1}]}],"StartingLevelNumber":3})",
         true, 1, 3, nullptr},
        {"a value of the wrong kind", R"({"StartingLevelNumber":"soon"})", true, 0, 25, "StartingLevelNumber"},
        {"malformed", R"({"BonusGifts":[)", false, 0, 0, "does not read"},
        {"blank", "  ", false, 0, 0, "empty"},
        {"the sample file", ReadSample("content/DifficultyTweakData.json"), true, 1, 25, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case, so an error logged by one text is not found in the next.
        platform::LogCapture log;
        // A single value of the wrong kind is logged but does not reject the record: "soon" leaves
        // the starting level at its default of 25. Malformed or blank text gives no record at all.
        const std::optional<game::DifficultyTweakData> data = game::DifficultyTweakData::Load(c.json);
        ASSERT_EQ(data.has_value(), c.reads);
        if (c.logged)
            EXPECT_TRUE(log.Contains(platform::LogType::Error, c.logged)) << log.Dump();
        else
            EXPECT_EQ(log.Count(platform::LogType::Error), 0) << log.Dump();
        if (!data) continue;
        EXPECT_EQ(data->BonusGifts.size(), c.rules);
        EXPECT_EQ(data->StartingLevelNumber, c.startingLevel);
        EXPECT_TRUE(data->OnlyOddAttempts);
        // The rule written in the cases does not give this key, so the 5 comes from the default of
        // the nested record.
        for (const game::BonusGiftData& gift : data->BonusGifts) EXPECT_EQ(gift.AttemptsBeforeActivation, 5);
        // What reads writes back the same.
        EXPECT_EQ(platform::JsonUtility::ToJson(*game::DifficultyTweakData::Load(platform::JsonUtility::ToJson(*data))),
                  platform::JsonUtility::ToJson(*data));
    }
}

}  // namespace
