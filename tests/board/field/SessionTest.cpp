// Board sessions: creation, the level's announcements frame by frame, start and stop, a
// replaced session, the developer time; and touch control reaching the rule or the click
// listeners once play has held for 0.2 s.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/data/LevelDesign.h"
#include "board/data/LevelGoalInfo.h"
#include "board/data/SlotSettings.h"
#include "board/engine/ConsequentRandom.h"
#include "board/engine/Project.h"
#include "board/session/ControlAssistant.h"
#include "board/session/FieldAssistant.h"
#include "board/session/SessionAssistant.h"
#include "match3/ALevelGoal.h"
#include "merge/rule/MergeDragRule.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/loop/Time.h"
#include "platform/prefs/Prefs.h"
#include "tests/board/slots/SlotsFixture.h"

namespace {

using game::MergeExitReason;
using game::Project;
using game::SessionAssistant;
using platform::GameObject;
using platform::Ref;
using platform::Vector2;

struct ControlCall {
    bool began, press, ended;
    Vector2 point;
};

class CountingGoal : public game::ALevelGoal {
public:
    bool complete = false;
    game::SessionInfo* session = nullptr;
    bool IsComplete() override { return complete; }
    void SetInfo(Ref<game::LevelGoalInfo> info, game::SessionInfo* s, game::LevelDesign* design) override {
        ALevelGoal::SetInfo(std::move(info), s, design);
        session = s;
    }
};

// Starts its level itself and waits for the player frame by frame.
class RecordingRule : public game::LevelRule {
public:
    std::vector<ControlCall> calls;
    void Control(bool isBegan, bool isPress, const std::vector<platform::RaycastResult>&, Vector2 point,
                 bool isEnded, int32_t) override {
        calls.push_back({isBegan, isPress, isEnded, point});
    }
    void StartLevel() override {
        _isPlaying = true;
        if (auto keeper = SessionAssistant()) keeper->StartLevel();
    }
    void BakeField() override {}
    void OnLevelPipelineStart() override {}
    bool IsThereAnyMoves() override { return true; }

protected:
    platform::Routine PreSessionModes(game::PlayingMode) override { co_yield game::PlayingMode::Wait; }
    platform::Routine PostSessionModes(game::PlayingMode) override { co_return; }
};

constexpr std::string_view RuleName = "RecordingRule";

class SessionTest : public slots_test::BoardScene {
protected:
    void SetUp() override {
        BoardScene::SetUp();
        UseFreshPrefs("board_field_prefs");
        AddRuleTemplate<RecordingRule>(RuleName);
        auto goal = GameObject::Create("CountingGoal");
        goal->AddComponent<CountingGoal>();
        pool->Items.push_back({goal->GetComponent<game::ALiveContent>(), "Goals"});
        pool->RefreshContents();
        control = GameObject::Create("Control")->AddComponent<game::ControlAssistant>();
        registry->ControlAssistant = control;
        Project::OnSessionCreated() += created;
        Project::FieldCreated() += field;
        Project::OnLevelStart() += levelStart;
        Project::LevelCreated() += levelCreated;
        Project::LevelReady() += ready;
        Project::LevelStarted() += started;
        Project::OnSessionStop() += stopped;
    }
    void TearDown() override {
        Project::ClearDelegates();
        BoardScene::TearDown();
    }

    Ref<game::LevelDesign> Design() {
        auto design = platform::MakeRef<game::LevelDesign>();
        design->RulePrefabName = std::string(RuleName);
        for (int x = 0; x < 3; ++x) {
            auto settings = platform::MakeRef<game::SlotSettings>(platform::Vector2Int{x, 0});
            settings->Content.push_back(
                platform::MakeRef<game::SlotContent>(std::string(game::samples::ChipName), game::SlotContent::Type::Chip));
            design->slots.push_back(settings);
        }
        return design;
    }
    SessionAssistant& Keeper() { return *registry->SessionAssistant; }
    RecordingRule* Rule() { return dynamic_cast<RecordingRule*>(Keeper().CurrentSession()->Rule.Get()); }
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            StepFixed(1);
            ++frame;
        }
    }
    // Creates a session, runs its rule and steps until the level has started.
    void StartPlaying() {
        Keeper().CreateSession(false, 0, Design());
        Rule()->Run();
        for (int i = 0; i < 300 && !Keeper().IsLevelStarted(); ++i) Step();
        ASSERT_TRUE(Keeper().IsLevelStarted());
    }

    platform::Handle<game::ControlAssistant> control;
    std::vector<std::string> events;
    int frame = 0;

private:
    void Note(const char* name) { events.push_back(std::string(name) + "@" + std::to_string(frame)); }
    platform::Delegate<void(game::SessionInfo*)> created = [this](game::SessionInfo*) { Note("created"); };
    platform::Delegate<void()> field = [this] { Note("field"); };
    platform::Delegate<void(game::LevelRule*)> levelStart = [this](game::LevelRule*) { Note("levelStart"); };
    platform::Delegate<void(game::SessionInfo*)> levelCreated = [this](game::SessionInfo*) { Note("levelCreated"); };
    platform::Delegate<void()> ready = [this] { Note("ready"); };
    platform::Delegate<void(game::SessionInfo*)> started = [this](game::SessionInfo*) { Note("started"); };
    platform::Delegate<void(MergeExitReason)> stopped = [this](MergeExitReason r) {
        Note(r == MergeExitReason::ExitButton ? "stop:exit" : "stop:other");
    };
};

TEST_F(SessionTest, CreatedStartedAndStoppedWithTheHubEventsInFrameOrder) {
    auto session = Keeper().CreateSession(false, 0, Design());
    ASSERT_EQ(Keeper().CurrentSession(), session);
    ASSERT_NE(Rule(), nullptr);
    EXPECT_FALSE(session->Match3Rule);
    EXPECT_FALSE(session->MergeRule);
    EXPECT_FALSE(Keeper().IsLevelStarted());
    Rule()->Run();
    for (int i = 0; i < 300 && !Keeper().IsLevelStarted(); ++i) Step();
    ASSERT_TRUE(Keeper().IsLevelStarted());
    EXPECT_TRUE(session->IsPlaying());
    ASSERT_GE(events.size(), 6u);
    // Field preparation takes its own frames; from there one announcement per frame.
    const int f = std::stoi(events[1].substr(events[1].find('@') + 1));
    EXPECT_EQ(events[0], "created@0");
    EXPECT_EQ(events, (std::vector<std::string>{"created@0", "field@" + std::to_string(f),
                                                "levelStart@" + std::to_string(f + 1),
                                                "levelCreated@" + std::to_string(f + 2),
                                                "ready@" + std::to_string(f + 3), "started@" + std::to_string(f + 4)}));
    EXPECT_EQ(Manager().GetAllActive().size(), 3u);

    auto* playing = Rule();
    Keeper().StopSession(MergeExitReason::ExitButton, false);
    EXPECT_EQ(events.back(), "stop:exit@" + std::to_string(frame));
    EXPECT_EQ(Keeper().CurrentSession(), nullptr);
    // Only the next session clears it.
    EXPECT_TRUE(Keeper().IsLevelStarted());
    EXPECT_FALSE(playing->IsPlaying());
    EXPECT_FALSE(registry->FieldAssistant->IsContentPrepared());
    EXPECT_EQ(Project::SwapCompleted().Count(), 0);
    // Stopping again without a session does nothing.
    Keeper().StopSession(MergeExitReason::ExitButton, true);
    EXPECT_EQ(events.back(), "stop:exit@" + std::to_string(frame));
}

TEST_F(SessionTest, TheDesignsGoalsLiveOnTheBoard) {
    auto design = Design();
    design->goals = std::vector<Ref<game::LevelGoalInfo>>{platform::MakeRef<game::LevelGoalInfo>("CountingGoal"),
                                                          platform::MakeRef<game::LevelGoalInfo>("NoSuchGoal"),
                                                          platform::MakeRef<game::LevelGoalInfo>("CountingGoal")};
    auto session = Keeper().CreateSession(false, 0, design);
    Rule()->Run();
    for (int i = 0; i < 300 && !Keeper().IsLevelStarted(); ++i) Step();
    ASSERT_EQ(session->Goals.size(), 2u);
    auto* goal = dynamic_cast<CountingGoal*>(session->Goals[0].Get());
    ASSERT_NE(goal, nullptr);
    EXPECT_EQ(goal->session, session.get());
    EXPECT_EQ(goal->Info(), (*design->goals)[0]);
    EXPECT_EQ(goal->transform()->parent(), registry->FieldAssistant->SceneFolder());
    EXPECT_FALSE(session->IsAllTargetsComplete());
    goal->complete = true;
    dynamic_cast<CountingGoal*>(session->Goals[1].Get())->complete = true;
    EXPECT_TRUE(session->IsAllTargetsComplete());
    // Once complete, it stays complete.
    goal->complete = false;
    EXPECT_TRUE(session->IsAllTargetsComplete());
}

TEST_F(SessionTest, StartingTwiceIsLoggedAndChangesNothing) {
    StartPlaying();
    const auto count = events.size();
    platform::LogCapture log;
    Keeper().StartLevel();
    EXPECT_TRUE(log.Contains(platform::LogType::Error, "Level already started!"));
    EXPECT_EQ(events.size(), count);
}

TEST_F(SessionTest, AReplacedSessionNoLongerListensToSwaps) {
    auto first = Keeper().CreateSession(false, 0, Design());
    EXPECT_EQ(Project::SwapCompleted().Count(), 1);
    auto second = Keeper().CreateSession(false, 0, Design());
    EXPECT_EQ(Keeper().CurrentSession(), second);
    EXPECT_EQ(Project::SwapCompleted().Count(), 1);
    second->OnKill();
    EXPECT_EQ(Project::SwapCompleted().Count(), 0);
}

TEST_F(SessionTest, DeveloperTimeBelowOrAtZeroIsTakenAsOne) {
    struct Case {
        float stored, expected;
        bool logged;
    };
    for (const Case& c : std::vector<Case>{{2.5f, 2.5f, false}, {0.0f, 1.0f, true}, {-3.0f, 1.0f, true}}) {
        platform::PlayerPrefs::SetFloat(std::string(game::SessionInfo::DevTimeKey), c.stored);
        platform::LogCapture log;
        auto session = Keeper().CreateSession(false, 0, Design());
        EXPECT_EQ(session->DevtimeMultiplier, c.expected) << c.stored;
        EXPECT_EQ(log.Count(platform::LogType::Error) > 0, c.logged) << c.stored;
        session->SetDevTime(c.stored);
        EXPECT_EQ(session->DevtimeMultiplier, c.expected) << c.stored;
    }
    platform::PlayerPrefs::DeleteKey(std::string(game::SessionInfo::DevTimeKey));
}

TEST_F(SessionTest, MovesAndTargets) {
    auto session = Keeper().CreateSession(false, 0, Design());
    session->Design->movesCount = 0;
    EXPECT_TRUE(session->NoMovesLeft());
    session->SetEndlessMoves();
    EXPECT_FALSE(session->NoMovesLeft());
    EXPECT_EQ(session->GetMovesCount(), 10);
    EXPECT_EQ(session->Design->movesCount, 10);
    EXPECT_TRUE(session->IsAllTargetsComplete());
    EXPECT_EQ(game::SessionInfo::GetColor({}, {1, 1}), game::ItemColor::Unknown);
    int told = -1;
    platform::Delegate<void(int32_t, int32_t)> listener = [&](int32_t count, int32_t) { told = count; };
    session->set_CumulitiveBonuseKilledChips(3);
    EXPECT_EQ(told, -1);
    session->CumulitiveBonuseKilledChipsChanged += listener;
    session->set_CumulitiveBonuseKilledChips(4);
    EXPECT_EQ(told, 4);
}

TEST_F(SessionTest, ColourQueriesOverTheDesignColours) {
    auto design = Design();
    design->colorsToGenerate = std::vector<game::ItemColor>{game::ItemColor::Blue, game::ItemColor::Red,
                                                             game::ItemColor::Green};
    Keeper().CreateSession(false, 0, design);
    game::FieldAssistant& board = *registry->FieldAssistant;
    using slots_test::SampleChip;
    int draws = 0;
    platform::Delegate<void(double)> count = [&](double) { ++draws; };
    game::ConsequentRandom::ValueGenerated() += count;
    // Before preparation there are no chips: Red without a draw, Unknown for the most frequent.
    EXPECT_EQ(board.GetRandomColorFromChipsOnTheField<SampleChip>(), game::ItemColor::Red);
    EXPECT_EQ(draws, 0);
    EXPECT_EQ(board.GetColorForLargestAmountChipsOnTheField<SampleChip>(), game::ItemColor::Unknown);

    Rule()->Run();
    for (int i = 0; i < 300 && !Keeper().IsLevelStarted(); ++i) Step();
    const game::ItemColor colours[] = {game::ItemColor::Green, game::ItemColor::Green, game::ItemColor::Red};
    for (int x = 0; x < 3; ++x) dynamic_cast<SampleChip*>(Manager().GetSlot({x, 0})->Chip())->color = colours[x];
    EXPECT_EQ(board.GetColoredChips<SampleChip>(game::ItemColor::Green).size(), 2u);
    EXPECT_EQ(board.GetColorForLargestAmountChipsOnTheField<SampleChip>(), game::ItemColor::Green);
    draws = 0;
    const game::ItemColor drawn = board.GetRandomColorFromChipsOnTheField<SampleChip>();
    EXPECT_TRUE(drawn == game::ItemColor::Red || drawn == game::ItemColor::Green);
    EXPECT_EQ(draws, 1);
    game::ConsequentRandom::ValueGenerated() -= count;
    EXPECT_EQ(board.CountActive<SampleChip>(game::ItemColor::Green), 2);
    EXPECT_EQ(board.Count<SampleChip>(), 3);
}

// Touch control.

TEST_F(SessionTest, InputReachesTheRuleOnlyAfterPlayHeldForTheSteadyDelay) {
    StartPlaying();
    platform::InputScript::PressFinger(0, {1.5f, 0.5f});
    // 0.2 s at 60 frames a second is twelve frames; before that nothing is read.
    Step(10);
    EXPECT_TRUE(Rule()->calls.empty());
    Step(4);
    ASSERT_FALSE(Rule()->calls.empty());
    EXPECT_TRUE(Rule()->calls.back().press);
    EXPECT_EQ(Rule()->calls.back().point, (Vector2{1.5f, 0.5f}));

    // A pause breaks control; it comes back only after another unbroken 0.2 s.
    platform::Time::set_timeScale(0.0f);
    Step(2);
    Rule()->calls.clear();
    platform::Time::set_timeScale(1.0f);
    Step(10);
    EXPECT_TRUE(Rule()->calls.empty());
    Step(4);
    EXPECT_FALSE(Rule()->calls.empty());

    // The frame the finger lifts passes ended, not pressed, and the point (0, 0).
    platform::InputScript::ReleaseFinger(0);
    Step(1);
    const ControlCall last = Rule()->calls.back();
    EXPECT_TRUE(last.ended);
    EXPECT_FALSE(last.press);
    EXPECT_EQ(last.point, (Vector2{0, 0}));
}

TEST_F(SessionTest, MultitouchReadsTheFirstFingerThatIsNotResting) {
    for (bool multitouch : {true, false}) {
        control->_multitouch = multitouch;
        platform::InputScript::PressFinger(0, {1, 1});
        platform::InputScript::PressFinger(1, {2, 2});
        Step(2);
        platform::InputScript::MoveFinger(1, {3, 3});
        Step(1);
        const platform::Touch touch = control->GetTouch();
        EXPECT_EQ(control->TouchIndex(), multitouch ? 1 : 0) << multitouch;
        EXPECT_EQ(touch.position, multitouch ? (Vector2{3, 3}) : (Vector2{1, 1})) << multitouch;
        platform::InputScript::ReleaseFinger(0);
        platform::InputScript::ReleaseFinger(1);
        Step(2);
    }
}

TEST_F(SessionTest, AutopilotReadsNothing) {
    StartPlaying();
    control->ChangeMode(game::ControlAssistant::ControlMode::Autopilot);
    platform::InputScript::PressFinger(0, {1.5f, 0.5f});
    Step(30);
    EXPECT_TRUE(Rule()->calls.empty());
}

TEST_F(SessionTest, ClickModeTurnsAPressIntoAClickAndATap) {
    StartPlaying();
    control->ChangeMode(game::ControlAssistant::ControlMode::Click);
    std::vector<game::Slot*> clicks;
    int taps = 0;
    platform::Delegate<void(game::Slot*)> onClick = [&](game::Slot* s) { clicks.push_back(s); };
    platform::Delegate<void()> onTap = [&] { ++taps; };
    control->OnClick += onClick;
    game::ControlAssistant::OnTap() += onTap;
    Step(15);
    // Outside every cell.
    platform::InputScript::PressFinger(0, {-5.0f, -5.0f});
    Step(1);
    platform::InputScript::ReleaseFinger(0);
    Step(1);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0], nullptr);
    EXPECT_EQ(taps, 1);
    EXPECT_TRUE(Rule()->calls.empty());

    // On an active cell, wherever centring put the field.
    platform::InputScript::PressFinger(0, registry->FieldAssistant->CoordToPos({1, 0}));
    Step(1);
    platform::InputScript::ReleaseFinger(0);
    Step(1);
    ASSERT_EQ(clicks.size(), 2u);
    ASSERT_NE(clicks[1], nullptr);
    EXPECT_EQ(clicks[1]->Coord(), (platform::Vector2Int{1, 0}));
    EXPECT_EQ(taps, 2);
    game::ControlAssistant::OnTap() -= onTap;

    control->SimulateClick({2, 0});
    EXPECT_EQ(clicks.back(), Manager().GetSlot({2, 0}));
}

}  // namespace
