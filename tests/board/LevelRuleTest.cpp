// The level rule: the session loop's frames, the playing-mode loop and its pipelines, the end
// of a level, the forcing operations, the shared click cool-down and the reset for the pool.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "board/data/LevelDesign.h"
#include "board/data/SlotSettings.h"
#include "board/engine/Project.h"
#include "board/session/BoosterAssistant.h"
#include "board/session/FieldAssistant.h"
#include "board/session/SessionAssistant.h"
#include "board/session/SessionInfo.h"
#include "board/session/LevelRule.h"
#include "platform/base/EnumInfo.h"
#include "platform/log/Log.h"
#include "platform/loop/Time.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Layers.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "tests/board/slots/SlotsFixture.h"

namespace {

using game::LevelRule;
using game::PlayingMode;
using game::Project;
using platform::GameObject;
using platform::Ref;

// Each stage notes "<stage>:<mode>" and runs the test's script for that stage and mode; the
// script's values are yielded one by one. Without a script the stage ends at once.
class ScriptedRule : public LevelRule {
public:
    using Script = std::function<std::vector<PlayingMode>(const std::string& stage, PlayingMode mode)>;
    std::vector<std::string>* log = nullptr;
    Script script;
    // When false, StartLevel still marks the rule as playing but leaves the session's level
    // unstarted, so the loop has to wait until a test starts it through the session assistant.
    bool startsItsLevel = true;
    // Tells the tests when preparation is over and the level loop has begun; a count above 1 would
    // mean that the loop was started again.
    int pipelineStarts = 0;

    void StartLevel() override {
        _isPlaying = true;
        if (startsItsLevel)
            if (auto keeper = SessionAssistant()) keeper->StartLevel();
    }
    void BakeField() override { Note("bake"); }
    void OnLevelPipelineStart() override {
        ++pipelineStarts;
        Note("pipelineStart");
    }
    void Control(bool, bool, const std::vector<platform::RaycastResult>&, platform::Vector2, bool, int32_t) override {}
    bool IsThereAnyMoves() override { return true; }
    void Note(const std::string& text) {
        if (log) log->push_back(text);
    }

protected:
    platform::Routine PreSessionModes(PlayingMode mode) override { return Stage("pre", mode); }
    platform::Routine PostSessionModes(PlayingMode mode) override { return Stage("post", mode); }
    // The middle stage is not scripted: it notes the call and returns the base rule's own routine,
    // so the real session stage runs between the two scripted ones.
    platform::Routine SessionModes(PlayingMode mode) override {
        Note("session:" + platform::EnumInfo<PlayingMode>::ToString(mode));
        return LevelRule::SessionModes(mode);
    }

private:
    // The stage name is taken by value because the coroutine outlives the call that created it; a
    // reference to the temporary string made from "pre" or "post" would dangle after the first
    // suspension.
    platform::Routine Stage(std::string stage, PlayingMode mode) {
        Note(stage + ":" + platform::EnumInfo<PlayingMode>::ToString(mode));
        const std::vector<PlayingMode> values = script ? script(stage, mode) : std::vector<PlayingMode>{};
        for (PlayingMode value : values) {
            // The note after the yield is written only if the pipeline resumes this stage, which
            // proves that None does not cut it off. Any other mode is yielded without such a mark.
            if (value == PlayingMode::None) {
                co_yield PlayingMode::None;
                Note(stage + ":after-none");
            } else {
                co_yield value;
            }
        }
    }
};

constexpr std::string_view RuleName = "ScriptedRule";

// Collects the rule's own notes and the project's announcements in one list, so a test can compare
// their order across both sources. Each test creates a session with a scripted rule, runs it and
// steps fixed frames by hand.
class LevelRuleTest : public slots_test::BoardScene {
protected:
    void SetUp() override {
        BoardScene::SetUp();
        UseFreshPrefs("match3_rule_prefs");
        // The template is added before the pool refreshes its contents, since sessions ask for the
        // rule by this name.
        AddRuleTemplate<ScriptedRule>(RuleName);
        pool->RefreshContents();
        Project::OnLevelPipelineComplete() += complete;
        Project::OnLevelWin() += win;
        Project::WinShowed() += winShowed;
        Project::OnLevelEnd() += end;
        Project::OnLevelFailed() += failed;
        Project::SoundCall() += sound;
        Project::LevelCreated() += created;
        Project::OnBonusTimeStart() += bonus;
    }
    void TearDown() override {
        // The project's events are static while the handlers capture this fixture, so they are
        // cleared first; otherwise an event raised during the base teardown or in a later test
        // could reach a destroyed object.
        Project::ClearDelegates();
        BoardScene::TearDown();
    }

    // Builds the smallest level used here, one slot at (0,0) with one chip and 5 moves. Each call
    // makes a new design, so a test that changes movesCount does not affect the next session.
    Ref<game::LevelDesign> Design() {
        auto design = platform::MakeRef<game::LevelDesign>();
        design->RulePrefabName = std::string(RuleName);
        design->movesCount = 5;
        auto settings = platform::MakeRef<game::SlotSettings>(platform::Vector2Int{0, 0});
        settings->Content.push_back(platform::MakeRef<game::SlotContent>(std::string(game::samples::ChipName),
                                                                         game::SlotContent::Type::Chip));
        design->slots.push_back(settings);
        return design;
    }
    game::SessionAssistant& Keeper() { return *registry->SessionAssistant; }
    // Gives null when the session's rule is of another type; Create dereferences the result
    // unchecked and relies on the template name in the design.
    ScriptedRule* Rule() { return dynamic_cast<ScriptedRule*>(Keeper().CurrentSession()->Rule.Get()); }
    // The rule may be a reused one, so all four test fields are set again, including any a
    // previous test changed. The base rule's flags are deliberately not touched, as their reset is
    // itself under test. The log is attached only after CreateSession, so notes made during
    // creation do not go to it on a new rule.
    ScriptedRule* Create(ScriptedRule::Script script) {
        Keeper().CreateSession(false, 0, Design());
        ScriptedRule* r = Rule();
        r->log = &events;
        r->script = std::move(script);
        r->startsItsLevel = true;
        r->pipelineStarts = 0;
        return r;
    }
    // Steps until the level loop has begun.
    void RunUntilPipeline(ScriptedRule* r) {
        r->Run();
        // The limit of 300 frames keeps a start that never reaches the pipeline from hanging the
        // run.
        for (int i = 0; i < 300 && r->pipelineStarts == 0; ++i) StepFixed(1);
        // A failed ASSERT leaves only this helper, not the calling test, which then carries on.
        ASSERT_EQ(r->pipelineStarts, 1);
    }
    // Steps until the rule's mode is None again (its main loop has ended), at most n frames.
    bool RunUntilNone(ScriptedRule* r, int n = 100) {
        // The mode is checked before each step and once more after the last, so with n = 5 a None
        // reached by the fifth step still counts, and a rule already at None uses no frame.
        for (int i = 0; i < n; ++i) {
            if (r->Mode() == PlayingMode::None) return true;
            StepFixed(1);
        }
        return r->Mode() == PlayingMode::None;
    }
    // A rule that waits for the player every frame, started and in Wait.
    ScriptedRule* Waiting() {
        // Yields Wait from the first stage whatever the mode is, so every pipeline is cut off
        // there and restarts in Wait.
        ScriptedRule* r = Create([](const std::string& stage, PlayingMode) {
            return stage == "pre" ? std::vector<PlayingMode>{PlayingMode::Wait} : std::vector<PlayingMode>{};
        });
        RunUntilPipeline(r);
        // The loop begins in Gravity and a yielded mode takes effect a frame later, so Wait needs
        // steps after the pipeline start.
        StepFixed(2);
        EXPECT_EQ(r->Mode(), PlayingMode::Wait);
        // Drops the start-up entries, so a test compares only what it causes itself.
        events.clear();
        return r;
    }

    std::vector<std::string> events;

private:
    platform::Delegate<void()> complete = [this] { events.push_back("complete"); };
    platform::Delegate<void(LevelRule*)> win = [this](LevelRule*) { events.push_back("win"); };
    platform::Delegate<void(LevelRule*)> winShowed = [this](LevelRule*) { events.push_back("winShowed"); };
    platform::Delegate<void()> end = [this] { events.push_back("end"); };
    platform::Delegate<void(LevelRule*)> failed = [this](LevelRule*) { events.push_back("failed"); };
    platform::Delegate<void(const std::string&)> sound = [this](const std::string& s) { events.push_back("sound:" + s); };
    platform::Delegate<void(game::SessionInfo*)> created = [this](game::SessionInfo*) { events.push_back("created"); };
    platform::Delegate<void()> bonus = [this] { events.push_back("bonusStart"); };
};

TEST_F(LevelRuleTest, AYieldedModeRestartsThePipelineInItAndAPipelineWithoutOneEndsTheLoop) {
    // Gravity cuts itself off with Wait; Wait goes on past a yielded None and hands over to
    // Matching from its last stage; Matching ends without a mode.
    ScriptedRule* r = Create([](const std::string& stage, PlayingMode mode) -> std::vector<PlayingMode> {
        // Bonus stands behind Wait to show that nothing after the first real mode is taken: the
        // expected list has no Bonus entry, and no session or post entry for Gravity either.
        if (mode == PlayingMode::Gravity && stage == "pre") return {PlayingMode::Wait, PlayingMode::Bonus};
        if (mode == PlayingMode::Wait && stage == "pre") return {PlayingMode::None};
        if (mode == PlayingMode::Wait && stage == "post") return {PlayingMode::Matching};
        return {};
    });
    RunUntilPipeline(r);
    EXPECT_TRUE(r->IsLevelCreated());
    ASSERT_TRUE(RunUntilNone(r));
    const std::vector<std::string> expected{"bake",         "created",      "pipelineStart", "pre:Gravity",
                                            "pre:Wait",     "pre:after-none", "session:Wait", "post:Wait",
                                            "pre:Matching", "session:Matching", "post:Matching", "complete"};
    EXPECT_EQ(events, expected);
    EXPECT_EQ(r->pipelineStarts, 1);
    // Running out of modes completes the pipeline but does not end the level, so the rule still
    // counts as playing.
    EXPECT_TRUE(r->IsPlaying());
}

TEST_F(LevelRuleTest, TheModeChangesOnlyOnTheFrameAfterItWasYielded) {
    ScriptedRule* r = Create([](const std::string& stage, PlayingMode mode) -> std::vector<PlayingMode> {
        if (stage == "pre" && mode == PlayingMode::Gravity) return {PlayingMode::Reaction};
        if (stage == "pre") return {PlayingMode::Wait};
        return {};
    });
    r->Run();
    // Four entries are bake, created, pipelineStart and pre:Gravity, so stepping stops on the very
    // frame in which Gravity yields.
    for (int i = 0; i < 300 && events.size() < 4; ++i) StepFixed(1);
    // The Gravity pipeline has yielded Reaction and the loop waits its frame.
    ASSERT_EQ(events.back(), "pre:Gravity");
    EXPECT_EQ(r->Mode(), PlayingMode::Gravity);
    StepFixed(1);
    EXPECT_EQ(r->Mode(), PlayingMode::Reaction);
    EXPECT_EQ(events.back(), "pre:Reaction");
    // Reaction's first stage yielded Wait on the frame it was entered, so one more step is enough
    // for the next change.
    StepFixed(1);
    EXPECT_EQ(r->Mode(), PlayingMode::Wait);
}

TEST_F(LevelRuleTest, WinAndLoseAnnounceInOrderAndStopTheLoopWithoutItsCompletion) {
    struct Case {
        const char* name;
        std::function<void(LevelRule&)> end;
        std::vector<std::string> expected;
    };
    // A win is announced before and after its sound and closes with the level's end. A loss plays
    // its sound first, then announces the failure, and raises no end event.
    const std::vector<Case> cases{
        {"win", [](LevelRule& r) { r.Win(); }, {"win", "sound:YouWin", "winShowed", "end"}},
        {"lose", [](LevelRule& r) { r.Lose(); }, {"sound:YouLose", "failed"}},
        {"force fail in Wait", [](LevelRule& r) { r.ForceFail(); }, {"sound:YouLose", "failed"}},
    };
    for (const Case& c : cases) {
        ScriptedRule* r = Waiting();
        c.end(*r);
        // The flag and the announcements are due inside the call itself, before any frame has run;
        // only the loop needs further steps to reach None.
        EXPECT_FALSE(r->IsPlaying()) << c.name;
        EXPECT_EQ(events, c.expected) << c.name;
        EXPECT_TRUE(RunUntilNone(r, 5)) << c.name;
        // The loop takes one more step of its pipeline before it sees the level is over.
        std::erase_if(events, [](const std::string& e) { return e.starts_with("pre:"); });
        EXPECT_EQ(events, c.expected) << c.name << ": no pipeline completion";
        // Closes the session so that the next case builds its own and reaches Wait anew.
        Keeper().StopSession(game::MergeExitReason::ExitButton, false);
    }
}

TEST_F(LevelRuleTest, ForcingActsOnlyInWait) {
    ScriptedRule* r = Create([](const std::string& stage, PlayingMode mode) -> std::vector<PlayingMode> {
        // Gravity lasts a while; Wait stays until something else is forced on it.
        if (stage == "pre" && mode == PlayingMode::Gravity)
            return {PlayingMode::None, PlayingMode::None, PlayingMode::None, PlayingMode::Wait};
        if (stage == "pre" && mode == PlayingMode::Wait)
            return {PlayingMode::None, PlayingMode::None, PlayingMode::None, PlayingMode::None};
        return {};
    });
    RunUntilPipeline(r);
    ASSERT_EQ(r->Mode(), PlayingMode::Gravity);
    // Neither call may do anything while the mode is Gravity, and neither is remembered: the rule
    // later reaches Wait still playing.
    r->ForceBonusTime();
    r->ForceFail();
    EXPECT_EQ(r->Mode(), PlayingMode::Gravity);
    EXPECT_TRUE(r->IsPlaying());
    for (int i = 0; i < 20 && r->Mode() != PlayingMode::Wait; ++i) StepFixed(1);
    ASSERT_EQ(r->Mode(), PlayingMode::Wait);
    r->ForceBonusTime();
    // A forced mode shows at once, without a step, unlike a yielded one, which shows on the
    // following frame.
    EXPECT_EQ(r->Mode(), PlayingMode::Bonus);
    // Bonus is not Wait: failing is no longer forced.
    r->ForceFail();
    EXPECT_TRUE(r->IsPlaying());
    // Setting the flag announces the bonus time; clearing it does not.
    r->set_IsBonusTimeStarted(true);
    r->set_IsBonusTimeStarted(false);
    // The count covers the whole test, so exactly one entry also shows that ForceBonusTime
    // announced nothing by itself.
    EXPECT_EQ(std::count(events.begin(), events.end(), "bonusStart"), 1);
}

TEST_F(LevelRuleTest, OneMoreMoveAddsExactlyOneMoveBeforeTheFirstPipeline) {
    // -1 marks that no stage has run yet, so only the first stage's reading is kept.
    int32_t movesAtFirstStage = -1;
    ScriptedRule* r = Create([&](const std::string&, PlayingMode) {
        if (movesAtFirstStage < 0) movesAtFirstStage = Keeper().CurrentSession()->Design->movesCount;
        return std::vector<PlayingMode>{};
    });
    r->AddOneMoreMoveBehaviour();
    r->Run();
    int startedAt = -1, frame = 0;
    for (; frame < 300 && r->pipelineStarts == 0; ++frame) {
        // Read before the step, so startedAt is the first frame on which the level is already seen
        // as started.
        if (startedAt < 0 && Keeper().IsLevelStarted()) startedAt = frame;
        StepFixed(1);
    }
    ASSERT_EQ(r->pipelineStarts, 1);
    EXPECT_EQ(movesAtFirstStage, 6);
    // The extra move delays the loop: at least 0.4 s worth of fixed frames must lie between the
    // level's start and the first pipeline.
    EXPECT_GE(frame - startedAt, platform::Time::SecondsAsFixedFrames(0.4f));
    RunUntilNone(r);
    // The 5 designed moves plus 1. Checked again once the loop has ended, so a move added per
    // pipeline would be caught.
    EXPECT_EQ(Keeper().CurrentSession()->Design->movesCount, 6);
}

TEST_F(LevelRuleTest, ALevelThatIsNotStartedWaitsForItsStarter) {
    ScriptedRule* r = Create(nullptr);
    // Has to follow Create, which sets the flag back to true.
    r->startsItsLevel = false;
    r->Run();
    StepFixed(30);
    EXPECT_TRUE(r->IsPlaying());
    EXPECT_EQ(r->pipelineStarts, 0);
    // Gravity is already the mode while the loop is still waiting, so the mode alone does not tell
    // that the pipeline runs; pipelineStarts does.
    EXPECT_EQ(r->Mode(), PlayingMode::Gravity);
    // Starting through the session assistant is what releases the loop, and a single step is then
    // enough.
    Keeper().StartLevel();
    StepFixed(1);
    EXPECT_EQ(r->pipelineStarts, 1);
}

TEST_F(LevelRuleTest, AFieldPreparedAheadIsNotPreparedAgain) {
    auto session = Keeper().CreateSession(false, 0, Design());
    // Prepares the field by hand and waits for it to finish, so Run finds the content ready.
    registry->FieldAssistant->StartCoroutine(registry->FieldAssistant->Prepare(session->Design));
    for (int i = 0; i < 300 && !registry->FieldAssistant->IsContentPrepared(); ++i) StepFixed(1);
    ASSERT_TRUE(registry->FieldAssistant->IsContentPrepared());
    ScriptedRule* r = Rule();
    r->log = &events;
    bool fieldOnFirstFrame = false;
    platform::Delegate<void()> field = [&] { fieldOnFirstFrame = true; };
    Project::FieldCreated() += field;
    platform::LogCapture log;
    r->Run();
    // This is the error that a second preparation of the same design would log.
    EXPECT_FALSE(log.Contains(platform::LogType::Error, "Design already prepared!"));
    // The whole first step runs inside Run's start: baking and the field's announcement.
    EXPECT_TRUE(fieldOnFirstFrame);
    // No step follows Run, so the list holds bake alone; the level's creation and the pipeline
    // start belong to later frames.
    EXPECT_EQ(events, std::vector<std::string>{"bake"});
}

TEST_F(LevelRuleTest, TheClickCoolDownRunsDownInFixedStepsOncePerLiveRuleAndFrame) {
    // The cool-down starts at 0, and 0 is not yet allowed: clicks pass only once the value has
    // dropped below it.
    EXPECT_FALSE(LevelRule::IsClickTimeAllow());
    const float dt = platform::Time::fixedDeltaTime();
    // The template is a live rule too until a session emits its copy.
    StepFixed(1);
    EXPECT_FLOAT_EQ(LevelRule::ClickTime(), -dt);
    EXPECT_TRUE(LevelRule::IsClickTimeAllow());
    // Below 0 it no longer runs down.
    StepFixed(3);
    EXPECT_FLOAT_EQ(LevelRule::ClickTime(), -dt);
    LevelRule::SetClickTime();
    EXPECT_FALSE(LevelRule::IsClickTimeAllow());
    StepFixed(1);
    // SetClickTime puts 0.25 s on the clock, and with only the template alive one frame takes off
    // one fixed step.
    EXPECT_FLOAT_EQ(LevelRule::ClickTime(), 0.25f - dt);
    Create(nullptr);
    int frames = 0;
    while (!LevelRule::IsClickTimeAllow() && frames < 1000) {
        StepFixed(1);
        ++frames;
    }
    // Template and copy: twice a fixed step a frame.
    EXPECT_GT(0.25f - dt - static_cast<float>(frames) * 2.0f * dt, -2.0f * dt - 1e-5f);
    EXPECT_LT(0.25f - dt - static_cast<float>(frames) * 2.0f * dt, 1e-5f);
}

TEST_F(LevelRuleTest, CurrentModeShowsARunningBoostersOwnMode) {
    ScriptedRule* r = Create(nullptr);
    r->set_Mode(PlayingMode::Booster);
    // With no booster assistant registered, the rule's own mode is the answer.
    EXPECT_EQ(r->CurrentMode(), PlayingMode::Booster);
    auto boosters = GameObject::Create("Boosters")->AddComponent<game::BoosterAssistant>();
    registry->BoosterAssistant = boosters;
    // A new assistant's own mode gives the same result, so registering it changes nothing until
    // BoosterMode is set.
    EXPECT_EQ(r->CurrentMode(), PlayingMode::Booster);
    boosters->BoosterMode = PlayingMode::Matching;
    EXPECT_EQ(r->CurrentMode(), PlayingMode::Matching);
    // CurrentMode only substitutes the booster's mode in its answer; the stored mode stays
    // Booster.
    EXPECT_EQ(r->Mode(), PlayingMode::Booster);
    // Outside Booster the booster's mode is not looked at.
    r->set_Mode(PlayingMode::Wait);
    EXPECT_EQ(r->CurrentMode(), PlayingMode::Wait);
}

TEST_F(LevelRuleTest, AReusedRuleStartsWithModeNoneAndAllFlagsClear) {
    ScriptedRule* r = Waiting();
    r->AddDoubleRewardBehaviour();
    r->AddOneMoreMoveBehaviour();
    r->set_IsBonusTimeStarted(true);
    r->MatchDate = 7;
    // Drops the bonusStart raised just above, so the empty-list check further down covers the
    // stop, the reset and the write of false.
    events.clear();
    Keeper().StopSession(game::MergeExitReason::ExitButton, false);
    Create(nullptr);
    // The checks below mean something only if the pool returned the same object; a new rule would
    // have clear flags anyway.
    ASSERT_EQ(Rule(), r);
    EXPECT_EQ(r->Mode(), PlayingMode::None);
    EXPECT_FALSE(r->IsPlaying());
    EXPECT_FALSE(r->IsLevelCreated());
    EXPECT_FALSE(r->IsBonusTimeStarted());
    EXPECT_FALSE(r->IsDoubleReward());
    // The match date is the session's count and is not reset.
    EXPECT_EQ(r->MatchDate, 7);
    // The reset announced nothing; writing false announces nothing either.
    r->set_IsLevelCreated(false);
    EXPECT_TRUE(events.empty());
    // Without one more move the moves stay as designed.
    r->Run();
    StepFixed(40);
    EXPECT_EQ(Keeper().CurrentSession()->Design->movesCount, 5);
}

TEST_F(LevelRuleTest, TemplateSettingsDefaultsAndTheFieldsLayer) {
    ScriptedRule* r = Create(nullptr);
    EXPECT_EQ(r->HintDelay, 10.0f);
    EXPECT_EQ(r->DefaultFieldSize, (platform::Vector2Int{12, 9}));
    // The rule reports a name, not a number: it is looked up from the layer of the field's scene
    // folder, so layer 9 needs a name before the call.
    platform::LayerMask::SetLayerName(9, "Map");
    registry->FieldAssistant->SceneFolder()->gameObject()->set_layer(9);
    EXPECT_EQ(r->MapLayerName(), "Map");
}

}  // namespace
