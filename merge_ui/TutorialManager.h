#pragma once
// The board's tutorial coordinator: keeps the scene's scripted tutorials and starts them in
// turn, stores finished steps as flags of the running level design (so they travel with the
// merge save), tells the hub whether a step is on screen, and on match-3 levels points a finger
// at a move on planned moves.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/engine/AObject.h"
#include "board/engine/BoardEnums.h"
#include "board/engine/BoosterUnlockInfo.h"
#include "board/engine/IBoardTutorials.h"
#include "merge/IMergeTutorials.h"
#include "platform/base/Ref.h"
#include "platform/json/Record.h"
#include "platform/math/VectorInt.h"
#include "platform/scene/Handle.h"

namespace platform {
class Image;
class Sequence;
}  // namespace platform

namespace game {

class ATutorial;
class LevelDesign;
class TutorMessage;

// The move-help records have a namespace of their own: the meta tutorial's step is also
// game::TutorialStep, and one name may have only one definition in a program.
namespace board_tutorial {

// One move-help step of a level: given when the moves left reach helpOnMove.
class TutorialStep {
public:
    int32_t helpOnMove = 0;
    // Every other cell and the booster buttons are locked while the help shows.
    bool blockInput = false;

    PLAT_RECORD(TutorialStep, F(helpOnMove), F(blockInput))
};

// The move-help plan of one level.
class TutorialBlock {
public:
    int32_t levelValue = 0;
    std::vector<TutorialStep> tutorSteps;

    // The first step for that number of moves left, or none.
    TutorialStep* GetTutorOnCurrentMove(int32_t currentMove) {
        for (TutorialStep& step : tutorSteps)
            if (step.helpOnMove == currentMove) return &step;
        return nullptr;
    }

    PLAT_RECORD(TutorialBlock, F(levelValue), F(tutorSteps))
};

}  // namespace board_tutorial

class BoostersUnlockInfo {
public:
    std::vector<DetailedUnlockInfo> BoostersUnlockInfos;

    PLAT_RECORD(BoostersUnlockInfo, F(BoostersUnlockInfos))
};

class TutorialManager : public AObject, public IBoardTutorials, public IMergeTutorials {
public:
    static constexpr std::string_view TutorialPrefix = "T:";

    // The move-help finger; inactive while no help shows.
    platform::Handle<platform::Image> helpFinger;
    platform::Handle<TutorMessage> TutorMessageWindow;
    // The finger's offset from a cell: added to x, taken from y.
    float _xOffset = 1.0f;
    float _yOffset = 0.2f;
    float _animTime = 0.9f;
    float _fingerDefaultScaleValue = 0.0087f;
    float _fingerTappedScaleValue = 0.007f;
    // Designer data: the move-help plan per level, and the scene's tutorials in priority order.
    std::vector<board_tutorial::TutorialBlock> tutorOnLevels;
    std::vector<platform::Handle<ATutorial>> Tutorials;
    bool _autohide = true;
    bool MoveTutorOnCurrentLevel = false;
    // A tutorial step is on screen.
    bool hasActiveStep = false;

    void Awake() override;
    void OnDestroy() override;

    // Called by the level rule's main loop; a level with a plan keeps the help for the session.
    void Run() override;
    bool IsMoveTutorOnCurrentLvl(int32_t currentLvl) { return GetTutorLvl(currentLvl) != nullptr; }
    // The first block of that level number, or none.
    board_tutorial::TutorialBlock* GetTutorLvl(int32_t currentLvl) {
        for (board_tutorial::TutorialBlock& block : tutorOnLevels)
            if (block.levelValue == currentLvl) return &block;
        return nullptr;
    }

    // Points the finger from one cell to the other; tests override it to see the call.
    void ShowMoveHelp(platform::Vector2Int slotFrom, platform::Vector2Int slotTo) override;
    void HideHelp();
    // Raises Project.ToggleBoostersCall(!block); tests override it to see the call.
    void BlockBoosterButtons(bool block) override;
    // Activates or deactivates the message window; nothing without one.
    virtual void ShowTutorMessage(bool state);

    // The flag "T:" + id of the running session's design. Reading a missing flag leaves an
    // empty parameter behind; with no running design it reads false and writes nothing.
    bool IsTutorialComplete(const std::string& id) override;
    void MarkTutorAsCompleted(const std::string& id);
    // Marks the step, drops the tutorials it completed and asks the merge save to write.
    void CompleteTutorial(const std::string& id) override;

    // Setting it raises Project.OnTutorialShow (the merge screen blocks the HUD's raycasts).
    bool TutorStepIsActive() const { return hasActiveStep; }
    void set_TutorStepIsActive(bool value);
    bool HasActiveStep() const override { return hasActiveStep; }
    void ClearActiveStep() override { hasActiveStep = false; }
    bool PlansMoveHelp(int32_t level) override { return MoveTutorOnCurrentLevel && IsMoveTutorOnCurrentLvl(level); }
    std::optional<MoveHelpPlan> PlannedMoveHelp(int32_t level, int32_t movesLeft) override;
    // No writer in the game sets it; the dialog step reads it.
    bool IsUnlockBoosterOnCurrentLevel() const { return _isUnlockBoosterOnCurrentLevel; }
    void set_IsUnlockBoosterOnCurrentLevel(bool value) { _isUnlockBoosterOnCurrentLevel = value; }
    void ToggleTutorials(bool isOn) override { _isTutorialsDisabled = !isOn; }
    bool IsTutorialsDisabled() const override { return _isTutorialsDisabled; }
    bool TryStartChargerToolTutorial(ASpawner* target) override;

    // Takes the scene's not yet completed tutorials, only while none are taken.
    void UpdateActualTutorials();
    // Offers the start to each taken tutorial in turn, up to the first that starts.
    void TryStartTutorial();
    const std::vector<platform::Handle<ATutorial>>& ActualTutorials() const { return _actualTutorials; }

    // The running finger animation; none while no help shows.
    const platform::Ref<platform::Sequence>& HelpMoveFingerSequence() const {
        return _helpMoveFingerSequence;
    }

private:
    void AnimateMoveHelp(platform::Vector2Int from, platform::Vector2Int to);
    platform::Routine AutoStopHelping();
    // The running session's design, or none (logged) while no board runs.
    LevelDesign* FlagDesign(const std::string& id, std::string_view use);
    SessionInfo* RunningSession();

    void DialogueShowHandler(bool isStarted);
    void DialogueCompleteHandler();
    void PipelineStartHandler();
    void SessionStopHandler(MergeExitReason reason);

    platform::Ref<platform::Sequence> _helpMoveFingerSequence;
    std::vector<platform::Handle<ATutorial>> _actualTutorials;
    bool _isUnlockBoosterOnCurrentLevel = false;
    bool _isTutorialsDisabled = false;
    bool _subscribed = false;
};

// The registry's coordinator as the merge screens use it; none when it holds another kind.
platform::Handle<TutorialManager> TutorialManagerOf(const RunTime& registry);
platform::Handle<TutorialManager> TutorialManagerOf(const platform::Handle<RunTime>& registry);

}  // namespace game
