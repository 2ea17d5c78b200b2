#pragma once
// Watches the hub for the end of a match-3 level while it lives: won, lost, or the level loop
// ending with neither.

#include "platform/base/Event.h"

namespace game {
class LevelRule;
}  // namespace game

namespace vexa {

class LevelEnd {
public:
    enum class Outcome { None, Won, Lost, LoopEnded };

    LevelEnd();
    ~LevelEnd();
    LevelEnd(const LevelEnd&) = delete;
    LevelEnd& operator=(const LevelEnd&) = delete;

    Outcome outcome() const { return _outcome; }
    bool Ended() const { return _outcome != Outcome::None; }

private:
    Outcome _outcome = Outcome::None;
    platform::Delegate<void(game::LevelRule*)> _won;
    platform::Delegate<void(game::LevelRule*)> _lost;
    platform::Delegate<void()> _loopEnded;
};

}  // namespace vexa
