#pragma once
// The base of board rules; only what the board core reads of it so far.

#include <cstdint>

#include "board/contents/ALiveContent.h"

namespace game {

class LevelRule : public ALiveContent {
public:
    // Matches and booster actions processed in the session; contents born later refuse hits.
    int32_t MatchDate = 0;

    // Set by the rule's start, cleared when the rule is killed.
    bool IsPlaying() const { return _isPlaying; }
    // Called when a content enters the Static state; nothing in the base rule.
    virtual void ProcessMatching() {}

protected:
    bool _isPlaying = false;
};

}  // namespace game
