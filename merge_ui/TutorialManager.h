#pragma once
// The in-level tutorial engine as the level rule, the move hint and the merge screen see it so
// far: it notes, once per level, whether the level has a move tutorial, keeps the move-help
// plan per level, whether a board tutorial step runs, and which board tutorials are complete.
// With no tutorial data loaded no level has one.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/HashSet.h"
#include "platform/math/VectorInt.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace game {

class TutorMessage;

// One move-help step of a level: given when the moves left reach helpOnMove.
struct TutorialStep {
    int32_t helpOnMove = 0;
    // Every other cell and the booster buttons are locked while the help shows.
    bool blockInput = false;
};

// The move-help plan of one level.
struct TutorialBlock {
    int32_t levelValue = 0;
    std::vector<TutorialStep> tutorSteps;

    // The first step for that number of moves left, or none.
    TutorialStep* GetTutorOnCurrentMove(int32_t currentMove) {
        for (TutorialStep& step : tutorSteps)
            if (step.helpOnMove == currentMove) return &step;
        return nullptr;
    }
};

class TutorialManager : public platform::Behaviour {
public:
    bool MoveTutorOnCurrentLevel = false;
    // A board tutorial step is running; set by the running step.
    bool hasActiveStep = false;
    // Designer data: the move-help plan per level.
    std::vector<TutorialBlock> tutorOnLevels;

    virtual void Run() { MoveTutorOnCurrentLevel = false; }

    bool IsMoveTutorOnCurrentLvl(int32_t currentLvl) { return GetTutorLvl(currentLvl) != nullptr; }
    // The first block of that level number, or none.
    TutorialBlock* GetTutorLvl(int32_t currentLvl) {
        for (TutorialBlock& block : tutorOnLevels)
            if (block.levelValue == currentLvl) return &block;
        return nullptr;
    }
    // The least form: the finger that points from one slot to the other comes with the board
    // tutorials; tests override it to see the call.
    virtual void ShowMoveHelp(platform::Vector2Int slotFrom, platform::Vector2Int slotTo) {
        (void)slotFrom, (void)slotTo;
    }
    // The least form: the booster panel that listens comes with the board tutorials.
    virtual void BlockBoosterButtons(bool block) { (void)block; }
    // The board's tutorial message window; may be none.
    platform::Handle<TutorMessage> TutorMessageWindow;
    // Activates or deactivates the message window; nothing without one.
    virtual void ShowTutorMessage(bool state);

    // Completion flags of the board tutorials, stored as the bool parameter "T:" + id of the
    // running board's merge design, so they are saved with the merge game. Without a running
    // design they are kept in memory for this manager only.
    bool IsTutorialComplete(const std::string& id) const;
    void CompleteTutorial(const std::string& id);
    static constexpr std::string_view CompletionPrefix = "T:";

    // A tutorial step that is not a dialogue runs; setting it raises Project.OnTutorialShow
    // (the merge screen blocks the HUD's raycasts while it is true).
    bool TutorStepIsActive() const { return hasActiveStep; }
    void set_TutorStepIsActive(bool value);
    // Board tutorials may start (on) or are held back (off).
    void ToggleTutorials(bool isOn) { _isTutorialsDisabled = !isOn; }
    bool IsTutorialsDisabled() const { return _isTutorialsDisabled; }

private:
    platform::HashSet<std::string> _completed;
    bool _isTutorialsDisabled = false;
};

}  // namespace game
