/*
 * Runs a level from preparing the field to the end of play. Run starts MainLoop, which readies the
 * field, announces each step through Project events with frames between them, waits for the
 * session keeper and then enters LevelLoop. LevelLoop steps three stage routines under one playing
 * mode and begins again at the first whenever a stage yields a new mode. Win and Lose end play by
 * clearing _isPlaying, which LevelLoop tests after each yielded value.
 */
#include "board/session/LevelRule.h"

#include <any>
#include <utility>

#include "board/contents/CompleteBonus.h"
#include "board/contents/Presentation.h"
#include "board/engine/Project.h"
#include "board/engine/RunTime.h"
#include "board/session/BoosterAssistant.h"
#include "board/session/ControlAssistant.h"
#include "board/session/FieldAssistant.h"
#include "board/session/SessionAssistant.h"
#include "board/session/SessionInfo.h"
#include "board/engine/GameCamera.h"
#include "board/contents/TapToContinue.h"
#include "platform/base/StaticState.h"
#include "platform/loop/Time.h"
#include "platform/render/Layers.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"

namespace game {
namespace {

struct ClickTimer {
    float value = 0.0f;
};

// One timer serves every rule, so the static methods work without knowing which rule is live.
float& SharedClickTime() { return platform::StaticState<ClickTimer>::Get().value; }

constexpr float ClickCoolDown = 0.25f;
constexpr float OneMoreMoveDelay = 0.4f;

// Does nothing when the rule has no bonus or the bonus has no tap prompt.
void HideForcedCompletion(const platform::Handle<CompleteBonus>& bonus) {
    if (!bonus) return;
    if (const platform::Handle<TapToContinue>& tap = bonus->ForceCompletion())
        tap->gameObject()->SetActive(false);
}

}  // namespace

void LevelRule::SetClickTime() { SharedClickTime() = ClickCoolDown; }

bool LevelRule::IsClickTimeAllow() { return SharedClickTime() < 0.0f; }

float LevelRule::ClickTime() { return SharedClickTime(); }

// Counted in fixed steps, not frame time, and once per live rule in a frame.
void LevelRule::LateUpdate() {
    float& clickTime = SharedClickTime();
    // Zero is included because clicks are allowed only below it. With a step of 0.02 s, 0.25 is
    // down to 0.01 after 12 passes and to -0.01 after the 13th, where it stays.
    if (clickTime >= 0.0f) clickTime -= platform::Time::fixedDeltaTime();
}

PlayingMode LevelRule::CurrentMode() {
    // The result can differ from _mode: under Booster the assistant's own mode is reported if it
    // has one, and _mode stays as it is.
    if (_mode == PlayingMode::Booster) {
        if (platform::Handle<game::BoosterAssistant> boosters = BoosterAssistant(); boosters && boosters->BoosterMode)
            return *boosters->BoosterMode;
    }
    return _mode;
}

std::string LevelRule::MapLayerName() {
    platform::Handle<game::FieldAssistant> field = FieldAssistant();
    // Asking for the folder can create it, so this is more than a plain read.
    platform::Transform* folder = field ? field->SceneFolder() : nullptr;
    return folder ? platform::LayerMask::LayerToName(folder->gameObject()->layer()) : std::string();
}

void LevelRule::set_IsLevelCreated(bool value) {
    _isLevelCreated = value;
    // Raised on every call with true, even if the flag was already set.
    if (value) Project::LevelCreated().Invoke(Current());
}

void LevelRule::set_IsBonusTimeStarted(bool value) {
    _isBonusTimeStarted = value;
    if (value) Project::OnBonusTimeStart().Invoke();
}

void LevelRule::ForceBonusTime() {
    // Changes the member only. LevelLoop works from its own copy of the mode, so the running
    // stages go on until one of them yields a mode, which then overwrites this one.
    if (_mode == PlayingMode::Wait) _mode = PlayingMode::Bonus;
}

void LevelRule::ForceFail() {
    if (_mode == PlayingMode::Wait) Lose();
}

void LevelRule::Win() {
    // LevelLoop notices this only when its stage next yields; it then returns without passing that
    // value on and without raising OnLevelPipelineComplete.
    _isPlaying = false;
    HideForcedCompletion(_bonus);
    Project::OnLevelWin().Invoke(this);
    Project::SoundCall().Invoke("YouWin");
    Project::WinShowed().Invoke(this);
    Project::OnLevelEnd().Invoke();
}

void LevelRule::Lose() {
    _isPlaying = false;
    HideForcedCompletion(_bonus);
    Project::SoundCall().Invoke("YouLose");
    Project::OnLevelFailed().Invoke(this);
}

void LevelRule::Awake() {
    ALiveContent::Awake();
    Sound = GetComponent<ContentSound>();
    _canvas = GetComponentInChildren<platform::Canvas>(true);
}

void LevelRule::Initialize() {
    ALiveContent::Initialize();
    platform::Handle<RunTime> runtime = RunTimeInstance();
    if (Sound) Sound->Inject(runtime.Get());
    if (_canvas && runtime && runtime->GameCamera) _canvas->worldCamera = runtime->GameCamera->Camera;
}

// The board's touch loop runs as a routine of the rule, so it ends with the rule's object.
void LevelRule::StartControl() {
    auto control = ControlAssistant();
    if (control) StartCoroutine(control->ControlRoutine(platform::Handle<LevelRule>(this)));
}

void LevelRule::Run() { StartCoroutine(MainLoop()); }

platform::Routine LevelRule::MainLoop() {
    SessionInfo* session = Current();
    auto field = FieldAssistant();
    if (!session || !field) co_return;
    // Contents prepared earlier are used as they are. Otherwise the nested routine has to finish
    // first, because RunContents below registers what it makes.
    if (!field->IsContentPrepared()) co_yield field->Prepare(session->Design);
    // Fetched again, since preparation is spread over frames and the session may have changed
    // meanwhile.
    if (SessionInfo* current = Current()) current->AddGoals();
    BakeField();
    if (platform::Handle<IBoardTutorials> tutorials = BoardTutorials()) tutorials->Run();
    _isBonusTimeStarted = false;
    _startLevelTime = platform::DateTime::Now();
    field->RunContents();
    Project::FieldCreated().Invoke();
    co_yield nullptr;
    Project::OnLevelStart().Invoke(this);
    co_yield nullptr;
    set_IsLevelCreated(true);
    // LevelLoop takes its first mode from this member, so it has to be set before the loop is
    // entered.
    _mode = PlayingMode::Gravity;
    co_yield nullptr;
    BeforeLevelReady();
    Project::LevelReady().Invoke();
    co_yield nullptr;
    StartLevel();
    auto keeper = SessionAssistant();
    while (keeper && !keeper->IsLevelStarted()) co_yield nullptr;
    // The extra move is added before the first stage runs, so the pipeline starts with it already
    // counted.
    if (_isOneMoreMove) co_yield OneMoreMove();
    co_yield LevelLoop();
    _mode = PlayingMode::None;
}

platform::Routine LevelRule::OneMoreMove() {
    co_yield WaitForSecondsAsFixedFrames(OneMoreMoveDelay);
    if (SessionInfo* session = Current()) session->AddMove(1);
    co_yield nullptr;
}

platform::Routine LevelRule::SessionModes(PlayingMode playingMode) {
    (void)playingMode;
    co_yield platform::WaitForFixedUpdate{};
}

platform::Routine LevelRule::PipelineStage(int32_t index, PlayingMode playingMode) {
    switch (index) {
        case 0: return PreSessionModes(playingMode);
        case 1: return SessionModes(playingMode);
        case 2: return PostSessionModes(playingMode);
        // Reached with index 3 once the last stage has ended; the empty routine takes its place
        // and is never stepped.
        default: return {};
    }
}

// The stages are driven by hand so that every value they yield reaches this loop: a mode
// switches the loop, anything else is handed on to the engine as it was yielded. A routine
// a stage runs nested is stepped through here as well, so its values arrive the same way.
platform::Routine LevelRule::LevelLoop() {
    OnLevelPipelineStart();
    PlayingMode mode = _mode;
    int32_t stageIndex = 0;
    platform::Routine stage = PipelineStage(stageIndex, mode);
    while (true) {
        bool yielded = false;
        while (stageIndex < 3) {
            if (stage && stage.MoveNext()) {
                yielded = true;
                break;
            }
            // The next stage is made only once the one before has ended.
            ++stageIndex;
            stage = PipelineStage(stageIndex, mode);
        }
        // The last stage has ended and no mode was yielded since the pipeline last began, so there
        // is nothing left to run.
        if (!yielded) {
            Project::OnLevelPipelineComplete().Invoke();
            co_return;
        }
        if (!_isPlaying) co_return;

        // Refers to the stage's latest yield, so it must be used before the stage is stepped again
        // or replaced.
        const platform::YieldValue& value = stage.Current();
        PlayingMode next = PlayingMode::None;
        if (const PlayingMode* yieldedMode = value.As<PlayingMode>()) {
            next = *yieldedMode;
            co_yield next;
        } else {
            co_yield PassOn(value);
        }
        // A yielded None is handed on but restarts nothing. If SessionModes under Gravity yields
        // Bonus, PostSessionModes(Gravity) is skipped and PreSessionModes(Bonus) comes next;
        // yielding the current mode restarts the pipeline too.
        if (next != PlayingMode::None) {
            // The rest of the old pipeline never runs.
            _mode = next;
            mode = next;
            stageIndex = 0;
            stage = PipelineStage(stageIndex, mode);
        }
    }
}

// The value is copied into this routine's own yield on its first step, which runs at once when
// it is yielded nested, while the value it refers to is still the driven routine's last yield.
platform::Routine LevelRule::PassOn(const platform::YieldValue& value) {
    switch (value.kind) {
        case platform::YieldValue::Kind::Seconds: co_yield platform::WaitForSeconds{value.seconds}; break;
        case platform::YieldValue::Kind::SecondsRealtime: co_yield platform::WaitForSecondsRealtime{value.seconds}; break;
        case platform::YieldValue::Kind::FixedUpdate: co_yield platform::WaitForFixedUpdate{}; break;
        case platform::YieldValue::Kind::EndOfFrame: co_yield platform::WaitForEndOfFrame{}; break;
        case platform::YieldValue::Kind::Until: co_yield platform::WaitUntil(value.predicate); break;
        case platform::YieldValue::Kind::While: co_yield platform::WaitWhile(value.predicate); break;
        case platform::YieldValue::Kind::Custom: co_yield value.custom; break;
        case platform::YieldValue::Kind::Async: co_yield value.async; break;
        case platform::YieldValue::Kind::Routine: co_yield value.coroutine; break;
        case platform::YieldValue::Kind::Value: co_yield std::any(value.value); break;
        // Kinds without a case of their own become a plain one-frame wait.
        default: co_yield nullptr; break;
    }
}

void LevelRule::OnKill() {
    // Clears the rule's own state before the base class completes the kill, so no flag carries
    // over into another run; the shared click time is left alone.
    _bonus = nullptr;
    _mode = PlayingMode::None;
    _isLevelCreated = false;
    _isBonusTimeStarted = false;
    _isDoubleReward = false;
    _isOneMoreMove = false;
    _isPlaying = false;
    ALiveContent::OnKill();
}

}  // namespace game
