#pragma once
// The move hint of the match-3 board: after a period of idleness it flashes the chips of a
// possible move and wobbles the one to move; on tutorial levels it shows the scripted move
// instead. A swap or a booster activation turns it off and arms it again. Owned by the rule.

#include <vector>

#include "board/engine/Side.h"
#include "platform/math/VectorInt.h"
#include "platform/scene/Handle.h"

namespace game {

class AChip;
class Match3SwapRule;
class Slot;

class MoveHint {
public:
    // Subscribes to the hub: tutorials and dialogues on screen hold the hint back; a booster
    // activation or a swap turns it off and arms it again.
    explicit MoveHint(Match3SwapRule* rule);
    MoveHint(const MoveHint&) = delete;
    MoveHint& operator=(const MoveHint&) = delete;
    ~MoveHint();

    // Arms the hint for a new waiting period (HintDelay seconds of engine time from now), shows
    // the tutorial move on levels that have one, and asks for the booster hint animation when
    // few moves are left.
    void Start();
    // Called at every fixed step of the wait: shows the hint once, when it is due.
    void Update();
    void TurnOffHint();
    void ShowTutorialMove();
    // Leaves the hub and turns the hint off.
    void OnKill();

    // Whether the chip is the colour bomb, whatever its template is called.
    static bool IsRiddleBomb(const AChip* chip);

    bool IsShowed() const { return _isShowed; }
    const std::vector<platform::Handle<AChip>>& HintChips() const { return _hintChips; }
    AChip* MoveChip() const;

private:
    void OnTutorialShow(bool shown) { _isTutorial = shown; }
    void OnDialogueShow(bool shown) { _isDialogue = shown; }
    void Restart();
    void OnSwap(platform::Vector2Int coord, Side side);
    Slot* ActiveSlotAt(platform::Vector2Int coord) const;

    platform::Handle<Match3SwapRule> _rule;
    float _showTime = 0.0f;
    bool _isShowed = false;
    bool _isTutorial = false;
    bool _isDialogue = false;
    platform::Handle<AChip> _moveChip;
    std::vector<platform::Handle<AChip>> _hintChips;
    bool _subscribed = false;
};

}  // namespace game
