#pragma once
// The record of the session in progress. Only what the registry and board objects read so far.

#include <vector>

#include "match3/Fwd.h"
#include "match3/LevelRule.h"
#include "platform/scene/Handle.h"

namespace game {

class SessionInfo {
public:
    // The session's rule.
    platform::Handle<LevelRule> Rule;
    // The session's level goals.
    std::vector<platform::Handle<ALevelGoal>> Goals;

    bool IsPlaying() const { return Rule && Rule->IsPlaying(); }
};

}  // namespace game
