#pragma once
// The board scene's keeper of sessions: creates one for a design, starts its level and stops
// it. One session is current at a time.

#include <cstdint>
#include <vector>

#include "board/engine/AObject.h"
#include "board/engine/BoardEnums.h"
#include "board/session/SessionInfo.h"
#include "platform/base/Ref.h"

namespace game {

class AChip;
class LevelDesign;

class SessionAssistant : public AObject {
public:
    // Every chip template of the content pool, gathered when the object is created.
    std::vector<AChip*> ChipPrefabs;

    bool IsLevelStarted() const { return _isLevelStarted; }
    // The session in progress, none between sessions.
    const platform::Ref<SessionInfo>& CurrentSession() const { return _currentSession; }
    void set_CurrentSession(platform::Ref<SessionInfo> session) { _currentSession = std::move(session); }

    // Replaces the current session; one still current is detached from the hub first.
    platform::Ref<SessionInfo> CreateSession(bool isReplaying, int32_t levelNumber, platform::Ref<LevelDesign> design);
    // Logs "Level already started!" when called twice in a session. Shows the character
    // booster's decorations.
    void StartLevel();
    // Nothing without a session. Hides the character booster's decorations.
    void StopSession(MergeExitReason reason, bool destroyField);

    void Start() override;

protected:
    void ShowBoosterDecorations(bool shown);

    bool _isLevelStarted = false;
    platform::Ref<SessionInfo> _currentSession;
};

}  // namespace game
