#pragma once
// The merge board's rule as the board core sees it: it is told of the player's successful
// actions, starts its level itself and waits for the player frame by frame. Its handling of
// input is the merge board's.

#include "board/session/SessionAssistant.h"
#include "match3/LevelRule.h"
#include "merge/MergeEnums.h"

namespace game {

class MergeDragRule : public LevelRule {
public:
    virtual void RegisterSuccessAction(UserAction action) { (void)action; }

    void StartLevel() override {
        _isPlaying = true;
        if (auto keeper = SessionAssistant()) keeper->StartLevel();
    }
    void BakeField() override {}
    void OnLevelPipelineStart() override {}
    void Control(bool isBegan, bool isPress, const std::vector<platform::RaycastResult>& graphicsUnder,
                 platform::Vector2 point, bool isEnded, int32_t touchIndex) override {
        (void)isBegan, (void)isPress, (void)graphicsUnder, (void)point, (void)isEnded, (void)touchIndex;
    }
    bool IsThereAnyMoves() override { return true; }

protected:
    // One Wait pipeline a frame for as long as the session lives.
    platform::Routine PreSessionModes(PlayingMode playingMode) override {
        (void)playingMode;
        co_yield PlayingMode::Wait;
    }
    platform::Routine PostSessionModes(PlayingMode playingMode) override {
        (void)playingMode;
        co_return;
    }
};

}  // namespace game
