#pragma once
// The record of the session in progress. Only what the registry and board objects read so far.

#include "match3/LevelRule.h"
#include "platform/scene/Handle.h"

namespace game {

class SessionInfo {
public:
    // The session's rule.
    platform::Handle<LevelRule> Rule;

    bool IsPlaying() const { return Rule && Rule->IsPlaying(); }
};

}  // namespace game
