#pragma once
// The merge board's rule as its neighbours see it so far: it is told of the player's
// successful actions, holds the merge chains, tells what a resource element gives, starts its
// level itself and waits for the player frame by frame. Its handling of input comes with the
// drag rule.

#include <cstdint>

#include "board/session/SessionAssistant.h"
#include "match3/LevelRule.h"
#include "merge/MergeEnums.h"
#include "platform/base/Ref.h"

namespace game {

class ASlotContent;
class CollectionsManager;

class MergeDragRule : public LevelRule {
public:
    virtual void RegisterSuccessAction(UserAction action) { (void)action; }
    // Made on first use; a copy made afterwards shares its template's.
    CollectionsManager* GetCollectionsManager();
    // What a resource element of this grade gives when collected; 0 until the tables come.
    virtual int32_t GetResourceCount(ASlotContent* content) {
        (void)content;
        return 0;
    }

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

private:
    platform::Ref<CollectionsManager> _collectionsManager;
};

}  // namespace game
