#pragma once
// The rule of one board session: it prepares and bakes the field, announces the level, waits
// for its start and then runs the playing-mode loop, in which the subclass's pipeline stages
// decide what each mode does and which mode comes next (a stage yields the next PlayingMode).

#include <cstdint>
#include <vector>

#include "board/contents/ALiveContent.h"
#include "board/engine/BoardEnums.h"
#include "board/engine/MergeEnums.h"
#include "platform/base/Ref.h"
#include "platform/loop/Routine.h"
#include "platform/math/VectorInt.h"
#include "platform/math/Vectors.h"
#include "platform/scene/Handle.h"
#include "platform/time/DateTime.h"

namespace platform {
struct RaycastResult;
class Canvas;
}  // namespace platform

namespace game {

class CompleteBonus;
class ContentSound;
class FieldGravity;

class LevelRule : public ALiveContent {
public:
    // Seconds of idleness before a move hint is shown.
    float HintDelay = 10.0f;
    // The size of a new field in the level editor.
    platform::Vector2Int DefaultFieldSize{12, 9};
    // Match rounds of the session; contents born in a later round are spared by this one.
    int32_t MatchDate = 0;
    // The rule's own sound player, taken from its object when created; may be none.
    platform::Handle<ContentSound> Sound;

    LevelRule() = default;
    // A copy made by the pool keeps the template's settings, not its session state.
    LevelRule(const LevelRule& o)
        : ALiveContent(o), HintDelay(o.HintDelay), DefaultFieldSize(o.DefaultFieldSize) {}

    // The shared click cool-down of every board input path: input is allowed once it has run
    // below 0, so not before the first frame of a live rule.
    static void SetClickTime();
    static bool IsClickTimeAllow();
    static float ClickTime();

    // The mode, with a running booster's own mode in place of Booster when it has one.
    PlayingMode CurrentMode();
    PlayingMode Mode() const { return _mode; }
    void set_Mode(PlayingMode value) { _mode = value; }
    // The render layer name of the field's scene folder, for the rules' ray casts.
    std::string MapLayerName();

    bool IsLevelCreated() const { return _isLevelCreated; }
    // Writing true announces LevelCreated with the current session.
    void set_IsLevelCreated(bool value);
    bool IsBonusTimeStarted() const { return _isBonusTimeStarted; }
    // Writing true announces OnBonusTimeStart.
    void set_IsBonusTimeStarted(bool value);
    const platform::DateTime& StartLevelTime() const { return _startLevelTime; }
    void set_StartLevelTime(platform::DateTime value) { _startLevelTime = value; }
    bool IsDoubleReward() const { return _isDoubleReward; }
    void set_IsDoubleReward(bool value) { _isDoubleReward = value; }
    bool IsPlaying() const { return _isPlaying; }
    void set_IsPlaying(bool value) { _isPlaying = value; }

    // Takes effect only before the level is started.
    void AddOneMoreMoveBehaviour() { _isOneMoreMove = true; }
    void AddDoubleRewardBehaviour() { _isDoubleReward = true; }
    // Both act only while the rule waits for the player's move.
    void ForceBonusTime();
    void ForceFail();
    void Win();
    void Lose();

    // Starts the board's touch control loop as a routine of this rule.
    void StartControl();
    // Starts the session loop as a routine of this rule.
    void Run();
    platform::Routine MainLoop();

    // Begin play: must set IsPlaying.
    virtual void StartLevel() = 0;
    // Makes the prepared field playable.
    virtual void BakeField() = 0;
    // Called once the level is created, just before LevelReady: the screens that level readiness
    // starts are set up here.
    virtual void BeforeLevelReady() {}
    // Once, when the mode loop begins.
    virtual void OnLevelPipelineStart() = 0;
    // Called when a content enters the Static state; nothing in the base rule.
    virtual void ProcessMatching() {}
    // The finger's state in one frame of regular touch control; the point is in board space
    // and (0, 0) when nothing is pressed.
    virtual void Control(bool isBegan, bool isPress, const std::vector<platform::RaycastResult>& graphicsUnder,
                         platform::Vector2 point, bool isEnded, int32_t touchIndex) = 0;
    virtual bool IsThereAnyMoves() = 0;
    // A match-3 rule: it counts match rounds, doubles coin rewards and runs gravity.
    virtual bool IsMatch3() const { return false; }
    // The rule's gravity controller; none without gravity.
    virtual platform::Ref<FieldGravity> Gravity() const { return nullptr; }
    // Counts a user action toward the rule's records; nothing in rules that keep none.
    virtual void RegisterSuccessAction(UserAction action) { (void)action; }
    // Starts, as a routine of the host, the taking away of every move the field offers; nothing in
    // rules that look for no moves.
    virtual void StartClearingMoves(platform::Behaviour& host) { (void)host; }
    // Right after the session makes its rule: a rule kind the session keeps a typed link to
    // fills that link itself, so the session need not know the kinds.
    virtual void BindToSession(SessionInfo& session) { (void)session; }
    // The session has spent one of its moves (before its count goes down).
    virtual void OnMoveSpent() {}
    // The session's attempt number has been set.
    virtual void OnAttemptSet() {}

    void Awake() override;
    void Initialize() override;
    void LateUpdate() override;

protected:
    // The three stages of a mode's pipeline, run one after the other; a stage that yields a
    // PlayingMode other than None cuts the pipeline off and starts a fresh one for that mode.
    virtual platform::Routine PreSessionModes(PlayingMode playingMode) = 0;
    virtual platform::Routine SessionModes(PlayingMode playingMode);
    virtual platform::Routine PostSessionModes(PlayingMode playingMode) = 0;
    void OnKill() override;

    platform::Routine LevelLoop();
    // Yields what a routine driven by hand yielded, as it was yielded; yielded nested, so that the
    // value reaches whoever drives this routine.
    static platform::Routine PassOn(const platform::YieldValue& value);
    platform::Routine OneMoreMove();
    // The stage with that index (0 to 2) of the pipeline for a mode; empty past the last one.
    platform::Routine PipelineStage(int32_t index, PlayingMode playingMode);

    platform::Handle<platform::Canvas> _canvas;
    bool _isLevelCreated = false;
    platform::Handle<CompleteBonus> _bonus;
    bool _isBonusTimeStarted = false;
    platform::DateTime _startLevelTime;
    bool _isDoubleReward = false;
    bool _isOneMoreMove = false;
    bool _isPlaying = false;
    PlayingMode _mode = PlayingMode::None;
};

}  // namespace game
