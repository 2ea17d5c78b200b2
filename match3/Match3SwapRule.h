#pragma once
// The match-3 rule; only what the board core reads of it so far (its falling controller), and
// a pipeline that plays nothing: its stages end at once, so its level loop ends after the
// base's fixed step.

#include "match3/Falling.h"
#include "match3/LevelRule.h"
#include "platform/base/Ref.h"

namespace game {

class Match3SwapRule : public LevelRule {
public:
    Match3SwapRule() = default;
    // A copy gets a falling controller of its own: one shared with the template would carry
    // the chips and queued cells of every session played from it.
    Match3SwapRule(const Match3SwapRule& o) : LevelRule(o) {}

    // Made with its rule, through which it finds the field's generators, teleports and dying contents.
    platform::Ref<game::Falling> Falling = platform::MakeRef<game::Falling>(this);

    // A match-3 level waits for its starter to start it through the session assistant.
    void StartLevel() override { _isPlaying = true; }
    void BakeField() override {}
    void OnLevelPipelineStart() override {}
    void Control(bool isBegan, bool isPress, const std::vector<platform::RaycastResult>& graphicsUnder,
                 platform::Vector2 point, bool isEnded, int32_t touchIndex) override {
        (void)isBegan, (void)isPress, (void)graphicsUnder, (void)point, (void)isEnded, (void)touchIndex;
    }
    bool IsThereAnyMoves() override { return true; }

protected:
    platform::Routine PreSessionModes(PlayingMode playingMode) override {
        (void)playingMode;
        co_return;
    }
    platform::Routine PostSessionModes(PlayingMode playingMode) override {
        (void)playingMode;
        co_return;
    }
};

}  // namespace game
