// The match-3 turn: the modes a turn passes through from the level's start and from a move,
// the reaction phase and its lists, shuffle and its losses, goals reached and bonus time, the
// out-of-moves state, and the session's move counter.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "board/contents/Reaction.h"
#include "board/data/LevelDesign.h"
#include "board/engine/Project.h"
#include "board/engine/RunTime.h"
#include "board/session/Info.h"
#include "board/session/SessionAssistant.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "board/session/BoosterAssistant.h"
#include "board/session/ABooster.h"
#include "features/boosters/MoveCounterUI.h"
#include "match3/ALevelGoal.h"
#include "match3/BombsBonus.h"
#include "match3/Falling.h"
#include "match3/Match3SwapRule.h"
#include "board/contents/TapToContinue.h"
#include "merge_ui/TutorialManager.h"
#include "platform/base/EnumInfo.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/GameObject.h"
#include "tests/board/slots/SlotsFixture.h"
#include "tests/support/TestFolder.h"

namespace {

using game::PlayingMode;
using game::Project;
using game::ReactionResult;
using game::ReactionType;
using platform::GameObject;

// Points at the running fixture's log, so that the reaction, rule, bonus and booster classes
// below, which hold no link to the fixture, write into the same list as the Project listeners. One
// list for both is what lets the tests compare the order of events and not just their number.
std::vector<std::string>* gLog = nullptr;

// Without a fixture the entry is dropped. TearDown clears the pointer, so code that still runs
// during the scene's own teardown can't write to the log.
void Note(const std::string& text) {
    if (gLog) gLog->push_back(text);
}

// Notes its run, waits the fixed steps it is given, then reports its result (none for Complete
// without a report). With repeatOnce its first run asks to be run again.
class ScriptedReaction : public game::Reaction {
public:
    ScriptedReaction(std::string name, ReactionType type, ReactionResult result, int waits = 0, bool repeatOnce = false)
        : Reaction(nullptr), _name(std::move(name)), _type(type), _result(result), _waits(waits), _repeat(repeatOnce) {}
    int32_t GetPriority() override { return 0; }
    ReactionType GetReactionType() override { return _type; }
    // The run is counted and noted before the first wait, so the log shows when the reaction was
    // started, not when it ended. With repeatOnce and Complete, run 1 yields GravityAndRepeat and
    // run 2 falls past both branches and ends.
    platform::Routine React(game::SlotManager*) override {
        ++runs;
        Note("react:" + _name);
        for (int i = 0; i < _waits; ++i) co_yield platform::WaitForFixedUpdate{};
        // The repeat is tied to the first run. Asking for it on every run would send the phase
        // round without end.
        if (_repeat && runs == 1) {
            co_yield ReactionResult::GravityAndRepeat;
        } else if (_result != ReactionResult::Complete) {
            // Complete is never yielded: the routine just ends, so the tests also cover a reaction
            // that gives no result. The turn must take that as finished and go on to the next one.
            co_yield _result;
        }
    }
    int runs = 0;

private:
    std::string _name;
    ReactionType _type;
    ReactionResult _result;
    int _waits;
    bool _repeat;
};

// Runs the real swap rule, but lets the test answer the two questions that depend on the board:
// whether a move exists and whether a shuffle works. The other overrides add a log entry and hand
// over to the base.
class TurnRule : public game::Match3SwapRule {
public:
    bool moves = true;
    bool shuffleResult = true;
    int shuffles = 0;

    // The mode is set before the loop starts, so the loop finds Gravity on its first step. Tests
    // call this after they have set goals, flags and reactions, since those are read while the
    // loop runs.
    void Begin() {
        set_Mode(PlayingMode::Gravity);
        StartCoroutine(LevelLoop());
    }
    // Replaces the whole list. All scripted reactions have priority 0, and the tests expect them
    // to run in the order given here.
    void SetReactions(std::vector<platform::Ref<game::Reaction>> reactions) { _reactions = std::move(reactions); }
    // The answer comes from the flag alone, so the contents of the 3 by 3 grid don't decide
    // whether a turn ends in a shuffle.
    bool IsThereAnyMoves() override { return moves; }
    void ProcessMatching() override {
        Note("match");
        Match3SwapRule::ProcessMatching();
    }
    game::CompleteBonus* Bonus() const { return _bonus.Get(); }

protected:
    // This is a plain function that returns the base's routine, not a coroutine, so the entry is
    // written when the pipeline is asked for. One "gravity" entry therefore means one pipeline,
    // however many steps it takes.
    platform::Routine SessionModes(PlayingMode mode) override {
        if (mode == PlayingMode::Gravity) Note("gravity");
        return Match3SwapRule::SessionModes(mode);
    }
    // A shuffle that works also makes moves available; otherwise IsThereAnyMoves would still
    // report none on the next check. A failed one leaves the flag as it was.
    bool ShuffleField() override {
        ++shuffles;
        if (shuffleResult) moves = true;
        return shuffleResult;
    }
};

// Serves as the session's goal, and in the busy-content test as an ordinary live content. Both
// flags start false, so a level doesn't end until a test says so.
class TestGoal : public game::ALevelGoal {
public:
    bool complete = false;
    bool flying = false;
    bool IsComplete() override { return complete; }
    bool HasFlyingItems() override { return flying; }
};

class TestTap : public game::TapToContinue {
public:
    // Keeps each value passed in, in order, so a test can tell one call with true from repeated
    // calls or a later hide.
    std::vector<bool> shown;
    void ToggleGUI(bool show) override { shown.push_back(show); }
};

// Completes after its logic has run the given number of times; the tap is on its own object.
class TestBonus : public game::BombsBonus {
public:
    int runsToComplete = 2;
    int runs = 0;
    // The base runs first and the tap is set after it, so the base can't overwrite it. The lookup
    // is on the same object, which is why the tests add TestTap before TestBonus.
    void Awake() override {
        BombsBonus::Awake();
        _forceComplete = GetComponent<TestTap>();
    }
    // The run is counted after the wait, so IsComplete can't turn true while a pass is still under
    // way. With the default of 2 the log gets "bonusLogic" twice before the win.
    platform::Routine Logic() override {
        Note("bonusLogic");
        co_yield platform::WaitForFixedUpdate{};
        ++runs;
    }
    bool IsComplete() override { return runs >= runsToComplete; }
};

// Turns each call into a string, so that one comparison checks the values and the order of the
// calls together. The ":endless" ending appears just for endless moves.
class FakeCounter : public game::MoveCounterUI {
public:
    std::vector<std::string> calls;
    void SetAmount(int moves, bool endless) override {
        calls.push_back("amount:" + std::to_string(moves) + (endless ? ":endless" : ""));
    }
    void MovesFX(int amount) override { calls.push_back("fx:" + std::to_string(amount)); }
};

// Acts for a few fixed steps, cancelled or not as the test says.
class TurnBooster : public game::ABooster {
public:
    // Static, so the choice holds for whichever instance is run, not just the one the test put in
    // the pool. It keeps its value between cases, so each case sets it before use.
    static inline bool cancel = false;
    platform::Routine Logic() override {
        Note("booster");
        // Three waits keep the booster busy past the two steps after which the test looks at the
        // mode.
        for (int i = 0; i < 3; ++i) co_yield platform::WaitForFixedUpdate{};
        // The flag is written at the very end, so the turn has to read it after the booster's
        // routine is over, not when it starts.
        if (auto boosters = BoosterAssistant()) boosters->LastBoosterWasCanceled = cancel;
    }
};

class TutorialStandIn : public game::TutorialManager {};

// Gives each test a 3 by 3 grid, five moves, one unfinished goal and a level that is started but
// whose loop isn't running yet. SetUp and TearDown can be called again in pairs, which the table
// tests use to start every case afresh.
class TurnTest : public slots_test::BoardScene {
protected:
    void SetUp() override {
        BoardScene::SetUp();
        log.clear();
        gLog = &log;
        MakeGrid(3, 3);
        turn = GameObject::Create("Rule")->AddComponent<TurnRule>();
        session = platform::MakeRef<game::SessionInfo>();
        // The session reaches its rule through two fields. Both must name the same object, or
        // calls made through one would miss the state the test looks at.
        session->Rule = turn;
        session->Match3Rule = turn;
        session->Design = platform::MakeRef<game::LevelDesign>();
        // Explains the numbers in the expected lists: the first moves check reports 5 and the one
        // after Move() reports 4.
        session->Design->movesCount = 5;
        registry->SessionAssistant->set_CurrentSession(session);
        goal = GameObject::Create("Goal")->AddComponent<TestGoal>();
        session->Goals.emplace_back(goal.Get());
        turn->Initialize();
        turn->StartLevel();
        // Listening starts last, so events raised by Initialize and StartLevel stay out of the
        // log.
        Listen();
    }
    void TearDown() override {
        // The listeners capture this fixture, so they must go before it does. Since the table
        // tests call SetUp again, listeners left behind would also log every event twice.
        Project::ClearDelegates();
        gLog = nullptr;
        BoardScene::TearDown();
    }

    void Listen() {
        Project::OnFirstMatch() += [this] { log.push_back("firstMatch"); };
        Project::OnBeforeWaitingNextMove() += [this] { log.push_back("beforeMove"); };
        Project::OnStartWaitingNextMove() += [this] { log.push_back("wait"); };
        Project::OnShuffle() += [this] { log.push_back("shuffle"); };
        Project::OnMovesCheck() += [this](int32_t n) { log.push_back("moves:" + std::to_string(n)); };
        Project::OnOutOfMoves() += [this](game::ALiveContent*) { log.push_back("outOfMoves"); };
        Project::OnAllTargetsIsReached() += [this] { log.push_back("targetsReached"); };
        Project::OnBonusTimeStart() += [this] { log.push_back("bonusStart"); };
        Project::OnLevelWin() += [this](game::LevelRule*) { log.push_back("win"); };
        Project::OnLevelFailed() += [this](game::LevelRule*) { log.push_back("lose"); };
        // Other sounds are ignored, so the expected lists don't depend on them.
        Project::SoundCall() += [this](const std::string& s) {
            if (s == "TargetIsReached") log.push_back("sound:" + s);
        };
    }

    // Steps until the rule waits for the player (or stops playing), at most n frames.
    bool RunUntilWait(int n = 300) {
        for (int i = 0; i < n; ++i) {
            StepFixed(1);
            // The mode alone isn't enough: it can be Wait before the waiting has begun, as when a
            // test sets it from outside. An entry from an earlier turn also counts, so a test that
            // needs a new one clears the log first.
            if (turn->Mode() == PlayingMode::Wait && Has("wait")) return true;
            if (!turn->IsPlaying()) return false;
        }
        return false;
    }
    // Returns true at once when the rule has already stopped. The limit on steps turns a turn that
    // hangs into a failed assertion.
    bool RunUntilStopped(int n = 300) {
        for (int i = 0; i < n && turn->IsPlaying(); ++i) StepFixed(1);
        return !turn->IsPlaying();
    }
    bool Has(const std::string& entry) const { return std::find(log.begin(), log.end(), entry) != log.end(); }
    int Count(const std::string& entry) const {
        return static_cast<int>(std::count(log.begin(), log.end(), entry));
    }
    // A kept swap: the move is spent and gravity starts.
    void Move() {
        // The burn comes first, so the turn that follows sees the lower count. It also clears the
        // rule's BlockReactionsBeforeMove, as the last test checks, which lets the before-move
        // activities run again.
        session->BurnMove();
        turn->set_Mode(PlayingMode::Gravity);
    }
    // Keeps the run order but drops everything else, for tests that care which reactions ran and
    // not what happened between them.
    std::vector<std::string> Reacts() const {
        std::vector<std::string> out;
        for (const auto& e : log)
            if (e.rfind("react:", 0) == 0) out.push_back(e);
        return out;
    }
    static platform::Ref<game::Reaction> R(const char* name, ReactionType type,
                                           ReactionResult result = ReactionResult::Complete, int waits = 0,
                                           bool repeatOnce = false) {
        return platform::MakeRef<ScriptedReaction>(name, type, result, waits, repeatOnce);
    }

    std::vector<std::string> log;
    platform::Handle<TurnRule> turn;
    platform::Ref<game::SessionInfo> session;
    platform::Handle<TestGoal> goal;
};

TEST_F(TurnTest, AMoveRunsItsBeforeMoveActivitiesOnceThenSettlesAndMatchesBeforeTheReactions) {
    turn->SetReactions({R("pre", ReactionType::Presession), R("move", ReactionType::Move),
                        R("match", ReactionType::Match)});
    turn->Begin();
    ASSERT_TRUE(RunUntilWait());
    // The level's start lists only the pre-level reactions, and no move was made.
    EXPECT_EQ(Reacts(), (std::vector<std::string>{"react:pre"}));
    // The before-move event belongs to a move, so the settling at the level's start must not raise
    // it.
    EXPECT_EQ(Count("beforeMove"), 0);
    EXPECT_EQ(Count("firstMatch"), 1);
    EXPECT_TRUE(Has("moves:5"));

    log.clear();
    Move();
    ASSERT_TRUE(RunUntilWait());
    // The swap's own fall and match come first, then the before-move event, then a second fall and
    // match for whatever that event changed. The reactions see a settled field, and the moves
    // check follows them.
    const std::vector<std::string> expected{"gravity",    "match",      "beforeMove",  "gravity", "match",
                                            "react:pre", "react:move", "react:match", "moves:4", "wait"};
    EXPECT_EQ(log, expected);
}

TEST_F(TurnTest, MoveReactionsRunOnlyInPhasesThatFollowAMove) {
    struct Case {
        const char* name;
        bool moveMade;
        std::vector<std::string> reacts;
    };
    const std::vector<Case> cases{
        {"after a move", true, {"react:move", "react:match", "react:pre"}},
        // A booster or mix that burns no move leaves the move reactions out.
        {"without a move", false, {"react:match", "react:pre"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh board. The framework's own SetUp and TearDown enclose the whole
        // loop, so closing first and opening next keeps the calls in pairs.
        TearDown();
        SetUp();
        turn->SetReactions({R("move", ReactionType::Move), R("match", ReactionType::Match),
                            R("pre", ReactionType::Presession)});
        turn->Begin();
        ASSERT_TRUE(RunUntilWait());
        // The opening turn has already run "react:pre", which would otherwise be counted with the
        // turn under test.
        log.clear();
        if (c.moveMade) {
            Move();
        } else {
            // The same mode change as Move() but without BurnMove, so nothing tells the rule that
            // a move was made.
            turn->set_Mode(PlayingMode::Gravity);
        }
        ASSERT_TRUE(RunUntilWait());
        EXPECT_EQ(Reacts(), c.reacts);
    }
}

TEST_F(TurnTest, AReactionEndingInGravityDefersTheReactorsAfterItToASettledField) {
    struct Case {
        const char* name;
        // Made once with the table and used by a single case, so its run count is still 0 when
        // that case begins. The repeat case depends on this.
        platform::Ref<game::Reaction> first;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases{
        {"gravity", R("a", ReactionType::Match, ReactionResult::Gravity, 2),
         {"react:a", "gravity", "match", "react:b", "moves:4", "wait"}},
        // Asked again from its start after the field has settled, then the next one.
        {"gravity and repeat", R("a", ReactionType::Match, ReactionResult::Complete, 0, true),
         {"react:a", "gravity", "match", "react:a", "react:b", "moves:4", "wait"}},
        {"complete", R("a", ReactionType::Match, ReactionResult::Complete, 2),
         {"react:a", "react:b", "moves:4", "wait"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        turn->SetReactions({c.first, R("b", ReactionType::Match)});
        turn->Begin();
        ASSERT_TRUE(RunUntilWait());
        log.clear();
        Move();
        ASSERT_TRUE(RunUntilWait());
        // Every case opens the same way, up to the start of the reaction phase. In the gravity
        // case "a" then ends with Gravity, the field falls and matches once more, and "b" runs
        // without "a" being asked again or "beforeMove" coming back.
        std::vector<std::string> expected{"gravity", "match", "beforeMove", "gravity", "match"};
        expected.insert(expected.end(), c.expected.begin(), c.expected.end());
        EXPECT_EQ(log, expected);
    }
}

TEST_F(TurnTest, TheWaitLetsTheFieldSettleAfterBusyContentsBeforeTheMove) {
    struct Case {
        const char* name;
        bool destroyed;
    };
    // A busy content that is killed instead of taking itself off the list must not hold the turn.
    const std::vector<Case> cases{{"released", false}, {"destroyed while busy", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        auto busy = GameObject::Create("Busy")->AddComponent<TestGoal>();
        turn->BeforePlayerMoveContentActivity.emplace_back(busy.Get());
        // Asks for one more round of gravity once the busy contents are done.
        turn->NeedProcessGravityBeforePlayerMove = true;
        turn->Begin();
        // Sixty steps pass with the content still listed. The turn must neither reach the wait nor
        // start the extra round of gravity in that time.
        StepFixed(60);
        EXPECT_FALSE(Has("wait"));
        EXPECT_EQ(Count("gravity"), 1);
        if (c.destroyed) {
            // Only the object dies; its entry stays in the list. A rule that waited for the list
            // to become empty would never go on.
            platform::Object::DestroyImmediate(busy->gameObject());
        } else {
            turn->BeforePlayerMoveContentActivity.clear();
        }
        ASSERT_TRUE(RunUntilWait());
        // The rule itself takes the flag down when it has done the extra round, so the next turn
        // doesn't repeat it.
        EXPECT_FALSE(turn->NeedProcessGravityBeforePlayerMove);
        EXPECT_EQ(Count("gravity"), 2);
        // The extra round passes through the moves check again. No move was spent, so both entries
        // say 5.
        EXPECT_EQ(Count("moves:5"), 2);
    }
}

TEST_F(TurnTest, ABoosterRunsToItsEndThenTheTurnGoesOnOrBackToWaiting) {
    struct Case {
        const char* name;
        bool cancel;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases{
        {"used", false, {"booster", "gravity", "match", "moves:5", "wait"}},
        // Nothing fell or matched for a cancelled booster.
        {"cancelled", true, {"booster", "wait"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        auto boosters = GameObject::Create("Boosters")->AddComponent<game::BoosterAssistant>();
        registry->BoosterAssistant = boosters;
        auto root = GameObject::Create("TurnBooster");
        auto booster = root->AddComponent<TurnBooster>();
        pool->Items.push_back({booster.Get(), "Boosters"});
        // The pool is refreshed after its items change, here as after the template changes in the
        // bonus tests.
        pool->RefreshContents();
        TurnBooster::cancel = c.cancel;
        turn->Begin();
        ASSERT_TRUE(RunUntilWait());
        log.clear();
        boosters->Use(booster.Get());
        // Two steps in, the booster has not used up its three waits, so the Booster mode can still
        // be seen.
        StepFixed(2);
        EXPECT_EQ(turn->Mode(), PlayingMode::Booster);
        ASSERT_TRUE(RunUntilWait());
        // A used booster sends the turn through gravity and the moves check, but the count stays 5
        // because it burns no move.
        EXPECT_EQ(log, c.expected);
    }
}

TEST_F(TurnTest, AnActiveTutorialStepSkipsTheReactionPhase) {
    auto tutorials = GameObject::Create("Tutorials")->AddComponent<TutorialStandIn>();
    tutorials->hasActiveStep = true;
    registry->TutorialManager = tutorials;
    turn->SetReactions({R("pre", ReactionType::Presession), R("match", ReactionType::Match)});
    turn->Begin();
    ASSERT_TRUE(RunUntilWait());
    Move();
    ASSERT_TRUE(RunUntilWait());
    // The log isn't cleared after the start, so this covers the phase at the level's start as well
    // as the one after the move.
    EXPECT_TRUE(Reacts().empty());
}

TEST_F(TurnTest, GravityRunsInsideItsModeWithoutRestartingThePipeline) {
    // A held cell keeps the field active: gravity waits it out in one pipeline.
    game::Slot* slot = SlotAt(1, 1);
    // The lock is named by slot, reason and owner. The release below passes the same three.
    turn->Falling->AddContentToGravityLocker(slot, game::Falling::LockReason::Destroying, turn.Get());
    turn->Begin();
    StepFixed(30);
    EXPECT_EQ(turn->Mode(), PlayingMode::Gravity);
    // After 30 steps there is still one pipeline and no matching, so the held cell made gravity
    // wait and didn't start it over.
    EXPECT_EQ(Count("gravity"), 1);
    EXPECT_EQ(Count("match"), 0);
    turn->Falling->RemoveContentFromGravityLocker(slot, game::Falling::LockReason::Destroying, turn.Get());
    ASSERT_TRUE(RunUntilWait());
    EXPECT_EQ(Count("gravity"), 1);
    EXPECT_EQ(Count("match"), 1);
}

TEST_F(TurnTest, AFieldWithoutMovesIsShuffledOrLost) {
    struct Case {
        const char* name;
        bool shuffleDisabled;
        bool shuffleResult;
        bool lost;
        int shuffles;
    };
    const std::vector<Case> cases{
        {"shuffled", false, true, false, 1},
        {"shuffle fails", false, false, true, 1},
        {"shuffle disabled", true, true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        turn->moves = false;
        turn->shuffleDisabled = c.shuffleDisabled;
        turn->shuffleResult = c.shuffleResult;
        turn->Begin();
        if (c.lost) {
            ASSERT_TRUE(RunUntilStopped());
            // A few more steps give a second loss or a late wait time to show up in the log.
            StepFixed(5);
            EXPECT_EQ(Count("lose"), 1);
            EXPECT_FALSE(Has("wait"));
        } else {
            ASSERT_TRUE(RunUntilWait());
            EXPECT_FALSE(Has("lose"));
        }
        EXPECT_EQ(turn->shuffles, c.shuffles);
        // The event is raised for a shuffle that fails too, so its count equals the number of
        // attempts: 1, 1 and 0 for the three cases.
        EXPECT_EQ(Count("shuffle"), c.shuffles);
    }
}

TEST_F(TurnTest, CompletedGoalsAreAnnouncedOnceThenBonusTimeWins) {
    struct Case {
        const char* name;
        bool bonusTimeDisabled;
        bool bonusTemplate;
        std::vector<std::string> tail;
    };
    const std::vector<Case> cases{
        {"bonus time disabled", true, false, {"sound:TargetIsReached", "targetsReached", "win"}},
        {"no bonus template", false, false, {"sound:TargetIsReached", "targetsReached", "bonusStart", "win"}},
        {"bonus played", false, true,
         {"sound:TargetIsReached", "targetsReached", "bonusStart", "bonusLogic", "bonusLogic", "win"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        if (c.bonusTemplate) {
            auto root = GameObject::Create("BombsBonus");
            root->AddComponent<TestTap>();
            root->AddComponent<TestBonus>();
            UseTemplate(root);
            pool->RefreshContents();
        } else {
            // The pool's samples hold a bonus of their own.
            DropTemplate("BombsBonus");
            pool->RefreshContents();
        }
        goal->complete = true;
        turn->bonusTimeDisabled = c.bonusTimeDisabled;
        turn->Begin();
        ASSERT_TRUE(RunUntilStopped());
        StepFixed(5);
        std::vector<std::string> tail;
        // Drops the settling entries, whose number isn't the point here. Anything else unexpected,
        // such as "wait" or "beforeMove", stays in and fails the comparison.
        for (const auto& e : log)
            if (e != "gravity" && e != "match" && e != "firstMatch") tail.push_back(e);
        EXPECT_EQ(tail, c.tail);
        if (c.bonusTemplate) {
            // The tap is looked up on the bonus the rule holds, not on the template object built
            // above. Without a bonus the pointer is null and the assertion below reports it.
            auto* tap = turn->Bonus() ? turn->Bonus()->GetComponent<TestTap>().Get() : nullptr;
            ASSERT_NE(tap, nullptr);
            EXPECT_EQ(tap->shown, std::vector<bool>{true});
        }
    }
}

TEST_F(TurnTest, BonusTimeWaitsForFlightsInTheAir) {
    goal->complete = true;
    goal->flying = true;
    auto root = GameObject::Create("BombsBonus");
    root->AddComponent<TestTap>();
    // One pass is enough to complete this bonus, so after that the flight alone can hold back the
    // win.
    root->AddComponent<TestBonus>()->runsToComplete = 1;
    UseTemplate(root);
    pool->RefreshContents();
    turn->Begin();
    StepFixed(60);
    EXPECT_TRUE(turn->IsPlaying());
    EXPECT_TRUE(turn->IsBonusTimeStarted());
    EXPECT_EQ(Count("bonusStart"), 1);
    // The logic has had its one pass and isn't run again while the goal still reports items in
    // flight.
    EXPECT_EQ(Count("bonusLogic"), 1);
    goal->flying = false;
    ASSERT_TRUE(RunUntilStopped());
    EXPECT_EQ(Count("win"), 1);
}

TEST_F(TurnTest, OutOfMovesHoldsUntilTheModeIsChangedFromOutside) {
    // Set before the loop starts, so the first moves check already finds none left and no move has
    // to be made.
    session->Design->movesCount = 0;
    turn->Begin();
    StepFixed(100);
    EXPECT_EQ(turn->Mode(), PlayingMode::OutOfMoves);
    EXPECT_EQ(Count("outOfMoves"), 1);
    EXPECT_FALSE(Has("wait"));
    EXPECT_TRUE(turn->IsPlaying());
    // More moves were bought.
    session->Design->movesCount = 3;
    // Raising the count alone isn't what this test relies on: the mode change from outside is what
    // takes the turn out of its hold.
    turn->set_Mode(PlayingMode::Wait);
    ASSERT_TRUE(RunUntilWait());
    EXPECT_EQ(Count("outOfMoves"), 1);
}

TEST_F(TurnTest, SpentAndGainedMovesReachTheCounterAndReopenTheBeforeMoveActivities) {
    auto info = GameObject::Create("Info")->AddComponent<game::Info>();
    auto counter = GameObject::Create("Counter")->AddComponent<FakeCounter>();
    info->MoveCounterUI = counter;
    registry->Info = info;
    const auto prefs = test_support::FreshTestFolder("match3_turn_prefs");
    // Stored values go to a fresh folder, so nothing saved by another run can reach this test.
    platform::PlayerPrefs::Use(prefs.string());
    auto design = platform::MakeRef<game::LevelDesign>();
    design->movesCount = 1;
    game::SessionInfo record(registry->SessionAssistant, 1, design, false);
    record.Match3Rule = turn;
    record.Rule = turn;
    // Raised by hand so that the burn has something to clear.
    turn->BlockReactionsBeforeMove = true;
    record.BurnMove();
    EXPECT_FALSE(turn->BlockReactionsBeforeMove);
    // None left: the flag still clears, the counter is left alone.
    turn->BlockReactionsBeforeMove = true;
    record.BurnMove();
    EXPECT_FALSE(turn->BlockReactionsBeforeMove);
    record.AddMove(3);
    // The first entry shows the starting count of 1 and the first burn gives "amount:0". The
    // second burn adds nothing, and AddMove(3) sends the new total before its effect.
    EXPECT_EQ(counter->calls, (std::vector<std::string>{"amount:1", "amount:0", "amount:3", "fx:3"}));
    EXPECT_EQ(design->movesCount, 3);
    std::error_code ignored;
    // The error goes into a variable, so a folder that can't be removed doesn't throw and fail a
    // test that has passed.
    std::filesystem::remove_all(prefs, ignored);
}

}  // namespace
