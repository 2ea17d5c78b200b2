#pragma once
// The base of board rules; only what the board core reads of it so far.

#include <cstdint>
#include <vector>

#include "board/contents/ALiveContent.h"
#include "platform/loop/Routine.h"
#include "platform/math/Vectors.h"

namespace platform {
struct RaycastResult;
}

namespace game {

class LevelRule : public ALiveContent {
public:
    // Matches and booster actions processed in the session; contents born later refuse hits.
    int32_t MatchDate = 0;

    // Set by the rule's start, cleared when the rule is killed.
    bool IsPlaying() const { return _isPlaying; }
    bool IsBonusTimeStarted() const { return _isBonusTimeStarted; }
    // Called when a content enters the Static state; nothing in the base rule.
    virtual void ProcessMatching() {}

    // The finger's state in one frame of regular touch control; the point is in board space
    // and (0, 0) when nothing is pressed.
    virtual void Control(bool isBegan, bool isPress, const std::vector<platform::RaycastResult>& graphicsUnder,
                         platform::Vector2 point, bool isEnded, int32_t touchIndex) {
        (void)isBegan, (void)isPress, (void)graphicsUnder, (void)point, (void)isEnded, (void)touchIndex;
    }
    // Starts the board's touch control loop as a routine of this rule.
    void StartControl();
    // Starts the session loop as a routine of this rule: the field is prepared when nothing
    // waits prepared, its contents run, the level is announced over four frames, then the
    // rule starts and its level loop runs once the level has started.
    void Run();
    platform::Routine MainLoop();

protected:
    // The rule's start; the base sets the rule playing and starts the session's level.
    virtual void StartLevel();
    // The rule's play once the level has started; the base plays until the rule is killed.
    virtual platform::Routine LevelLoop();
    void OnKill() override;

public:

protected:
    bool _isPlaying = false;
    bool _isBonusTimeStarted = false;
};

}  // namespace game
