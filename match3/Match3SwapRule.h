#pragma once
// The match-3 rule; only what the board core and the move hint read of it so far (its falling
// controller, the chips of the swap in progress), and a pipeline that plays nothing: its stages
// end at once, so its level loop ends after the base's fixed step.

#include "board/contents/AChip.h"
#include "match3/Falling.h"
#include "match3/LevelRule.h"
#include "platform/base/Ref.h"
#include "platform/scene/Handle.h"

namespace game {

class Match3SwapRule : public LevelRule {
public:
    Match3SwapRule() = default;
    // A copy gets a falling controller of its own: one shared with the template would carry
    // the chips and queued cells of every session played from it.
    Match3SwapRule(const Match3SwapRule& o) : LevelRule(o) {}

    platform::Ref<game::Falling> Falling = platform::MakeRef<game::Falling>();
    // The two chips of the swap in progress: the one the player moves and the one in the target
    // slot (none when that slot is empty). The swap routine sets and clears them.
    platform::Handle<AChip> _firstSwapping;
    platform::Handle<AChip> _secondSwapping;

    // A swap is in progress; input, selection and the move hint hold back meanwhile.
    bool IsSwapping() const { return static_cast<bool>(_firstSwapping) || static_cast<bool>(_secondSwapping); }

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
