#pragma once
// The owner of the board session. Only what the registry and board objects read so far.

#include "board/engine/AObject.h"
#include "board/engine/SessionInfo.h"
#include "platform/base/Ref.h"

namespace game {

class SessionAssistant : public AObject {
public:
    bool IsLevelStarted() const { return _isLevelStarted; }
    // The session in progress, none between sessions.
    const platform::Ref<SessionInfo>& CurrentSession() const { return _currentSession; }
    void set_CurrentSession(platform::Ref<SessionInfo> session) { _currentSession = std::move(session); }

protected:
    bool _isLevelStarted = false;
    platform::Ref<SessionInfo> _currentSession;
};

}  // namespace game
