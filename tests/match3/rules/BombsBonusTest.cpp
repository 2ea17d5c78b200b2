// The end-of-level bombs bonus on a live field under a playing match-3 rule: moves turned into
// specials run by run until the level is won, the slots that take them, the pacing of the
// detonations, and the bonuses that end without turning moves.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "board/contents/StoneChip.h"
#include "board/data/LevelDesign.h"
#include "board/engine/ConsequentRandom.h"
#include "board/engine/Project.h"
#include "board/session/CoinsAssistant.h"
#include "board/session/Info.h"
#include "board/session/SessionAssistant.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "content/board/SampleBonus.h"
#include "content/board/SampleGoals.h"
#include "content/board/SampleObstacles.h"
#include "features/boosters/MoveCounterUI.h"
#include "board/contents/SimpleChip.h"
#include "match3/BombsBonus.h"
#include "match3/Falling.h"
#include "match3/Match3SwapRule.h"
#include "board/contents/TapToContinue.h"
#include "board/contents/effects/CollectionEffect.h"
#include "platform/content/Content.h"
#include "platform/log/Log.h"
#include "platform/loop/Time.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "tests/board/slots/SlotsFixture.h"
#include "tests/match3/rules/MatchFixture.h"

namespace {

using game::PlayingMode;
using platform::GameObject;
using platform::Vector2Int;

struct Detonation {
    int64_t step;
    game::HitReason reason;
};

// A special that leaves the field one fixed step after it is set off.
class BonusSpecial : public match_test::TestBomb {
public:
    // Static because specials are emitted from the pool, and so each copy reports to the running
    // test without being wired up. The pointers are null outside a test, and each use checks for
    // that.
    static inline std::vector<Detonation>* detonations = nullptr;
    static inline std::vector<Vector2Int>* placed = nullptr;
    static inline const platform::Runtime* clock = nullptr;

    void Setup(game::Slot* slot, Vector2Int size) override {
        // A null slot is not a placement and is not recorded. Any Setup with a slot counts,
        // including one a test calls by hand.
        if (placed && slot) placed->push_back(slot->Coord());
        TestBomb::Setup(slot, size);
    }
    // The base class's Explode is not called, so a detonation here affects no neighbours and the
    // recorded count stays equal to the specials set off.
    void Explode(game::HitReason reason) override {
        if (detonations) detonations->push_back({clock ? clock->FixedStepCount() : 0, reason});
        // The reason is set before Destroy so that it is already in place while the special is
        // being removed.
        set_HitReason(reason);
        Destroy();
    }
};

// Lets a test enter bonus time without playing a level to its end.
class BonusRule : public game::Match3SwapRule {
public:
    void Begin() {
        // The mode has to be set before the loop starts, so that its first pass already finds
        // bonus time.
        set_Mode(PlayingMode::Bonus);
        StartCoroutine(LevelLoop());
    }
    // Answers yes whatever the field holds, so the outcome of a test does not depend on whether
    // its colours happen to leave a swap.
    bool IsThereAnyMoves() override { return true; }
    game::CompleteBonus* Bonus() const { return _bonus.Get(); }
};

// Notes the moves each run burnt and the specials it set off.
class WatchedBonus : public game::BombsBonus {
public:
    std::vector<int32_t> burnt;
    std::vector<size_t> setOff;
    // Takes readings on both sides of the real routine and stores the differences, leaving the
    // behaviour of the run itself alone.
    platform::Routine Logic() override {
        game::SessionInfo* session = Current();
        const int32_t before = session ? session->GetMovesCount() : 0;
        const size_t detonated = Detonated();
        // Suspends until the base routine has ended, which can take many frames.
        co_yield BombsBonus::Logic();
        // Asked for again because the session may have changed while the routine was suspended; a
        // missing one counts as 0 moves.
        session = Current();
        const int32_t used = before - (session ? session->GetMovesCount() : 0);
        // Runs that burn no move or set nothing off leave no entry, so the lists hold just the
        // runs that did something, such as 8, 8, 4.
        if (used > 0) burnt.push_back(used);
        if (Detonated() > detonated) setOff.push_back(Detonated() - detonated);
    }

private:
    static size_t Detonated() { return BonusSpecial::detonations ? BonusSpecial::detonations->size() : 0; }
};

// Owns the records that the static hooks point to. SetUp can run several times on one object, so
// it resets each of them by hand.
class BombsBonusTest : public slots_test::BoardScene {
protected:
    void SetUp() override {
        BoardScene::SetUp();
        // Seeded before anything draws, so the slots picked are the same from run to run.
        game::ConsequentRandom::Init(5);
        // Falling chips ask the hub for their acceleration.
        GameObject::Create("Hub")->AddComponent<game::Project>()->AccelerationCurve =
            platform::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 2.0f);
        wins = 0;
        wonAtRest = false;
        detonations.clear();
        placed.clear();
        // The hooks are connected before the template exists, so no special can be placed
        // unrecorded.
        BonusSpecial::detonations = &detonations;
        BonusSpecial::placed = &placed;
        BonusSpecial::clock = &*runtime;
        auto specialRoot = GameObject::Create("BonusSpecial");
        special = specialRoot->AddComponent<BonusSpecial>();
        // Its picture is what a flight shows.
        specialRoot->AddComponent<platform::SpriteRenderer>();
        UseTemplate(specialRoot);
        // The watched bonus takes the sample's name, under which the rule's bonus is found, so
        // bonus time runs the watched one.
        auto bonusRoot = GameObject::Create(std::string(game::samples::BombsBonusName));
        bonusTemplate = bonusRoot->AddComponent<WatchedBonus>();
        // With a single entry in the list, each move turned into a special yields one that records
        // itself.
        bonusTemplate->bombTypes = {platform::Handle<game::AChip>(special.Get())};
        UseTemplate(bonusRoot);
        // Comes last, once both templates have been added, so the refreshed pool knows them.
        pool->RefreshContents();
    }
    void TearDown() override {
        // Cleared before the base tears the board down, so that specials removed there do not
        // write into the records.
        BonusSpecial::detonations = nullptr;
        BonusSpecial::placed = nullptr;
        BonusSpecial::clock = nullptr;
        // The win handler added by StartRule captures this fixture. Left registered, it would
        // count wins twice in the next row or run on a dead object.
        game::Project::ClearDelegates();
        BoardScene::TearDown();
    }

    // Plain chips of cycling colours on every cell of the grid.
    void PlainField(int width, int height) {
        // Colours step by 1 along a row and by 2 up a column: row 0 runs red, green, blue, yellow,
        // and column 0 alternates red and blue. No three in line ever match, so the field starts
        // at rest.
        MakeGrid(width, height);
        const game::ItemColor colors[] = {game::ItemColor::Red, game::ItemColor::Green, game::ItemColor::Blue,
                                          game::ItemColor::Yellow};
        for (int x = 0; x < width; ++x)
            for (int y = 0; y < height; ++y) PlainChip(x, y, colors[(x + 2 * y) % 4]);
    }
    game::SimpleChip* PlainChip(int x, int y, game::ItemColor color) {
        auto* chip = pool->Emit<game::SimpleChip>(
            pool->GetPrefab<game::SimpleChip>(game::samples::SimpleChipName), false, true);
        chip->set_Color(color);
        chip->Setup(SlotAt(x, y), {1, 1});
        chip->TryMatch();
        return chip;
    }
    // Builds the session completely and makes it current before the rule initialises, because the
    // rule and the bonus look up their moves through it. The grid has to be in place already.
    void StartRule(int32_t moves) {
        rule = GameObject::Create("Rule")->AddComponent<BonusRule>();
        session = platform::MakeRef<game::SessionInfo>();
        session->Rule = rule;
        session->Match3Rule = rule;
        session->Design = platform::MakeRef<game::LevelDesign>();
        session->Design->movesCount = moves;
        registry->SessionAssistant->set_CurrentSession(session);
        rule->Initialize();
        rule->StartLevel();
        // The state of the field is sampled inside the win event, since it could have changed by
        // the time the test looks. Without a watched bonus the flag stays false.
        game::Project::OnLevelWin() += [this](game::LevelRule*) {
            ++wins;
            wonAtRest = !rule->Falling->IsFieldActive() && Bonus() && Bonus()->FindPowerups().empty();
        };
    }
    // The moves counter whose second label stands above the field.
    void MovesCounter(bool labelShown) {
        // With the label inactive the counter is still registered, which separates a hidden label
        // from a missing counter.
        registry->Info = GameObject::Create("Info")->AddComponent<game::Info>();
        auto counter = GameObject::Create("Moves")->AddComponent<game::MoveCounterUI>();
        auto label = GameObject::Create("Counter2");
        label->transform()->SetParent(counter->transform(), false);
        label->transform()->set_position({2.0f, 9.0f, 0.0f});
        counter->Counter2 = label->AddComponent<platform::TextLabel>();
        label->SetActive(labelShown);
        registry->Info->MoveCounterUI = counter;
    }
    // Null before StartRule, before bonus time has made a bonus, and also when the bonus is not
    // the watched kind. The sample bonus test therefore asks the rule directly.
    WatchedBonus* Bonus() const { return rule ? dynamic_cast<WatchedBonus*>(rule->Bonus()) : nullptr; }
    // A bonus of the template outside bonus time, for its routines alone.
    WatchedBonus* LooseBonus() { return pool->Emit<WatchedBonus>(bonusTemplate.Get(), false, true); }
    // Steps until the routine has ended; false when it does not within the limit.
    bool RunToEnd(game::BombsBonus* bonus, platform::Routine routine, int limit = 1000) {
        // Shared: a routine that outruns the limit still writes it later.
        auto done = std::make_shared<bool>(false);
        // The routine runs on the bonus itself, so it advances with the fixed steps below.
        bonus->StartCoroutine(Drive(std::move(routine), done));
        for (int i = 0; i < limit && !*done; ++i) StepFixed(1);
        return *done;
    }
    // Both parameters are taken by value and so live in the coroutine's frame, where they survive
    // the return of RunToEnd.
    static platform::Routine Drive(platform::Routine routine, std::shared_ptr<bool> done) {
        co_yield std::move(routine);
        *done = true;
    }
    bool RunUntilStopped(int limit = 3000) {
        // The limit turns a bonus that never ends into a failed check instead of a hang.
        for (int i = 0; i < limit && rule->IsPlaying(); ++i) StepFixed(1);
        return !rule->IsPlaying();
    }

    std::vector<Detonation> detonations;
    std::vector<Vector2Int> placed;
    platform::Handle<BonusSpecial> special;
    platform::Handle<WatchedBonus> bonusTemplate;
    platform::Handle<BonusRule> rule;
    platform::Ref<game::SessionInfo> session;
    int wins = 0;
    bool wonAtRest = false;
};

TEST_F(BombsBonusTest, TwentyMovesBecomeRunsOfEightEightAndFourThenTheLevelIsWon) {
    struct Case {
        const char* name;
        bool flightTemplate;
        bool labelShown;
        bool flown;
    };
    const Case cases[] = {
        {"no flight template: placed at once", false, true, false},
        {"flown from the moves counter", true, true, true},
        {"the counter's label hidden: placed at once", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // GoogleTest has already called SetUp once, so a row first clears that board and then
        // builds its own. The last row is cleared by the framework.
        TearDown();
        SetUp();
        // Opened after SetUp, so only what the row itself logs is counted.
        platform::LogCapture log;
        PlainField(5, 5);
        StartRule(20);
        MovesCounter(c.labelShown);
        if (c.flightTemplate)
            bonusTemplate->nodeEffect = pool->GetPrefab<game::CollectionEffect>(game::samples::BombsBonusFlightName);
        rule->Begin();
        // How far the burnt moves ran ahead of the specials in their slots.
        int64_t ahead = 0;
        // Written out here instead of calling RunUntilStopped because the lead has to be measured
        // after each step.
        for (int i = 0; i < 3000 && rule->IsPlaying(); ++i) {
            StepFixed(1);
            // Moves burnt minus specials placed: with 17 moves left and 1 special in its slot the
            // lead is 3 - 1 = 2. The 20 must equal the number given to StartRule.
            ahead = std::max<int64_t>(ahead, (20 - session->Design->movesCount) - static_cast<int64_t>(placed.size()));
        }
        ASSERT_FALSE(rule->IsPlaying()) << "bonus time did not end";
        ASSERT_NE(Bonus(), nullptr);
        // The 20 moves split into runs of at most 8, and the last run takes the remaining 4.
        EXPECT_EQ(Bonus()->burnt, (std::vector<int32_t>{8, 8, 4}));
        EXPECT_EQ(Bonus()->setOff, (std::vector<size_t>{8, 8, 4})) << "a run went on before its specials were in";
        EXPECT_EQ(session->Design->movesCount, 0);
        EXPECT_EQ(placed.size(), 20u);
        EXPECT_EQ(detonations.size(), 20u);
        EXPECT_TRUE(std::all_of(detonations.begin(), detonations.end(),
                                [](const Detonation& d) { return d.reason == game::HitReason::Reaction; }));
        EXPECT_EQ(wins, 1);
        EXPECT_TRUE(wonAtRest) << "won before the field came to rest";
        if (c.flown) {
            // A flight keeps a burnt move ahead of its special for a while. Direct placement
            // closes the gap within the same step, so the lead must be exactly 0.
            EXPECT_GT(ahead, 0) << "the specials did not wait for their flights";
        } else {
            EXPECT_EQ(ahead, 0) << "a special placed at once came after its move";
        }
        EXPECT_EQ(log.Count(platform::LogType::Error), 0) << log.Dump();
    }
}

TEST_F(BombsBonusTest, OnlyPlainChipsOutsideCoversAndBlocksTakeSpecialsAndTheMovesLeftWaitForTheNextRuns) {
    // Top row: two plain chips and a stone; bottom row: a covered chip, a block, and a special
    // already on the field, which this run sets off with the new ones.
    MakeGrid(3, 2);
    PlainChip(0, 1, game::ItemColor::Red);
    PlainChip(1, 1, game::ItemColor::Green);
    Make<game::StoneChip>(game::samples::StoneName, "stone")->Setup(SlotAt(2, 1), {1, 1});
    PlainChip(0, 0, game::ItemColor::Blue);
    CoverAt(0, 0);
    BlockAt(1, 0);
    auto* old = pool->Emit<BonusSpecial>(special.Get(), false, true);
    old->Setup(SlotAt(2, 0), {1, 1});
    // Setting up the old special recorded its cell too; cleared so that the list holds the bonus's
    // own choices.
    placed.clear();
    // Three moves for two eligible chips, so exactly one move must be left over.
    StartRule(3);
    WatchedBonus* bonus = LooseBonus();

    ASSERT_TRUE(RunToEnd(bonus, bonus->Logic()));
    // The order in which slots are picked is not part of the check. Both expected cells are in the
    // top row, so sorting by x is enough.
    std::sort(placed.begin(), placed.end(), [](Vector2Int a, Vector2Int b) { return a.x < b.x; });
    EXPECT_EQ(placed, (std::vector<Vector2Int>{{0, 1}, {1, 1}}));
    EXPECT_EQ(session->Design->movesCount, 1);
    EXPECT_EQ(detonations.size(), 3u) << "the new specials and the one already there";
    EXPECT_FALSE(bonus->IsComplete()) << "a move is left";

    // The field refills one cell; the next run takes the last move there.
    for (int i = 0; i < 20 && SlotAt(0, 1)->Chip(); ++i) StepFixed(1);
    ASSERT_EQ(SlotAt(0, 1)->Chip(), nullptr);
    PlainChip(0, 1, game::ItemColor::Yellow);
    placed.clear();
    ASSERT_TRUE(RunToEnd(bonus, bonus->Logic()));
    EXPECT_EQ(placed, (std::vector<Vector2Int>{{0, 1}}));
    EXPECT_EQ(session->Design->movesCount, 0);
    // Gives the last special time to leave the field, as the bonus is not complete while one is
    // still there.
    StepFixed(5);
    EXPECT_TRUE(bonus->IsComplete());

    // Complete again only once a coin in flight has been counted.
    auto coins = GameObject::Create("Coins")->AddComponent<game::CoinsAssistant>();
    coins->collectionEffect = pool->GetPrefab<game::CollectionEffect>(game::samples::GoalFlightName);
    registry->CoinsAssistant = coins;
    coins->AddCoinsToPool(1, SlotAt(2, 1)->Chip());
    // No moves or specials are left, so the coin in flight is the one thing holding completion
    // back.
    EXPECT_FALSE(bonus->IsComplete());
    for (int i = 0; i < 300 && !bonus->IsComplete(); ++i) StepFixed(1);
    EXPECT_TRUE(bonus->IsComplete());
    EXPECT_EQ(coins->CoinsRewardPool, 1);
}

TEST_F(BombsBonusTest, DetonationsArePacedByTheExplosionDelayAndTheGroupPause) {
    // Converted with the engine's own function, so the expected gaps follow the fixed step length
    // instead of assuming one.
    const int32_t e = platform::Time::SecondsAsFixedFrames(0.1f);
    const int32_t g = platform::Time::SecondsAsFixedFrames(0.5f);
    struct Case {
        const char* name;
        // One less than the size of a group: 4 gives groups of five and 2 gives groups of three,
        // while 0 turns the pauses off.
        int32_t groupMembers;
        float explosionDelay;
        // The fixed steps between one detonation and the next, for 12 specials.
        std::vector<int64_t> gaps;
    };
    // Twelve specials give eleven gaps. In groups of three the pause falls on every third gap and
    // adds to the delay, e + g; with no delay the members of a group go off in the same step.
    const Case cases[] = {
        {"defaults: groups of five", 4, 0.0f, {0, 0, 0, 0, g, 0, 0, 0, 0, g, 0}},
        {"no group pauses", 0, 0.1f, {e, e, e, e, e, e, e, e, e, e, e}},
        {"groups of three", 2, 0.1f, {e, e, e + g, e, e, e + g, e, e, e + g, e, e}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        MakeGrid(4, 3);
        for (int x = 0; x < 4; ++x)
            for (int y = 0; y < 3; ++y) pool->Emit<BonusSpecial>(special.Get(), false, true)->Setup(SlotAt(x, y), {1, 1});
        StartRule(0);
        WatchedBonus* bonus = LooseBonus();
        // Set on the emitted bonus and not on the template, before its routine starts.
        bonus->_groupMembers = c.groupMembers;
        bonus->_explosionDelay = c.explosionDelay;
        ASSERT_EQ(bonus->FindPowerups().size(), 12u);

        // Runs just the detonations, so neither moves nor placement can shift the steps being
        // measured.
        ASSERT_TRUE(RunToEnd(bonus, bonus->CollapseAllPowerups()));
        ASSERT_EQ(detonations.size(), 12u);
        std::vector<int64_t> gaps;
        // Differences between neighbours make the check independent of the step at which the first
        // one went off.
        for (size_t i = 1; i < detonations.size(); ++i) gaps.push_back(detonations[i].step - detonations[i - 1].step);
        EXPECT_EQ(gaps, c.gaps);
    }
}

TEST_F(BombsBonusTest, ABonusThatCannotTurnMovesEndsAtOnceAndTheLevelIsWon) {
    struct Case {
        const char* name;
        bool noSpecials;
        bool plainChips;
        // Null means the row makes no claim about warnings.
        const char* warning;
    };
    const Case cases[] = {
        {"an empty list of specials", true, true, nullptr},
        {"no plain chip on a field at rest", false, false, "no plain chip to turn the 5 moves left"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        platform::LogCapture log;
        MakeGrid(3, 3);
        for (int x = 0; x < 3; ++x)
            for (int y = 0; y < 3; ++y) {
                PlainChip(x, y, game::ItemColor::Red);
                // A cover on each cell leaves chips on the field but none that may be turned,
                // which is the second row's case.
                if (!c.plainChips) CoverAt(x, y);
            }
        // Changed on the template, and before Begin, because the rule makes its bonus from it.
        if (c.noSpecials) bonusTemplate->bombTypes.clear();
        StartRule(5);
        rule->Begin();
        ASSERT_TRUE(RunUntilStopped(600)) << "bonus time did not end";
        EXPECT_EQ(wins, 1);
        EXPECT_EQ(session->Design->movesCount, 5) << "moves were burnt with nothing to show for them";
        EXPECT_TRUE(placed.empty());
        if (c.warning) {
            EXPECT_EQ(log.CountContaining(platform::LogType::Warning, c.warning), 1) << log.Dump();
        }
        EXPECT_EQ(log.Count(platform::LogType::Error), 0) << log.Dump();
    }
}

TEST_F(BombsBonusTest, TheSampleBonusShowsItsTapToContinueWhichEndsBonusTimeWithTheEstimatedCoins) {
    // The pool's own sample, not the watched one.
    DropTemplate(game::samples::BombsBonusName);
    // Puts the sample's own template into the pool under the name just freed. This has to happen
    // before the rule starts and looks for its bonus.
    pool->Items.push_back(
        {platform::Content::GetTemplate(game::samples::BombsBonusName)->GetComponent<game::ALiveContent>(), "Samples"});
    pool->RefreshContents();
    PlainField(5, 5);
    StartRule(12);
    // Registered before bonus time begins, so there is a pool to receive the estimate.
    auto* coins = GameObject::Create("Coins")->AddComponent<game::CoinsAssistant>().Get();
    registry->CoinsAssistant = coins;
    rule->Begin();
    StepFixed(2);
    // These checks are fatal because the following lines dereference the bonus, its completion
    // object and the button.
    ASSERT_NE(rule->Bonus(), nullptr);
    ASSERT_TRUE(rule->Bonus()->ForceCompletion());
    platform::Button* button = rule->Bonus()->ForceCompletion()->_tapToContinueButton.Get();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->gameObject()->activeInHierarchy()) << "not shown when bonus time started";
    EXPECT_TRUE(rule->IsPlaying());

    button->Press();
    // Checked without stepping, so the press itself must end the level and raise the win, with
    // moves still unspent.
    EXPECT_FALSE(rule->IsPlaying());
    EXPECT_EQ(wins, 1);
    // The estimate: at least 1.2 coins for each move left, plus one.
    EXPECT_GE(coins->CoinsRewardPool, 13);
}

}  // namespace
