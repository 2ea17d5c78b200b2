#pragma once
// Short questions about the session a board object plays in, answered safely also when the
// object has no registry or the registry no session.

#include "board/engine/AObject.h"

namespace platform {
class Transform;
}

namespace game {

class FieldGravity;
class LevelRule;

namespace BoardSession {
// Out of session, or its rule is not playing; also without a registry.
bool IsPreparing(AObject& object);
SessionInfo* Current(AObject& object);
// The session's rule, of any kind; none between sessions.
LevelRule* Rule(AObject& object);
// The session's rule when it is a match-3 rule; none in merge sessions and between sessions.
LevelRule* Match3Rule(AObject& object);
// The session's gravity; none outside a match-3 session.
FieldGravity* Falling(AObject& object);
// The field's scene folder, none before the field is prepared.
platform::Transform* SceneFolder(AObject& object);
// Under the scene folder, keeping or dropping the world placement; nothing without a folder.
void PutUnderSceneFolder(AObject& owner, platform::Transform* node, bool worldPositionStays);
}  // namespace BoardSession

}  // namespace game
