/*
 * Each look-up walks from the object's RunTime to an assistant and gives up with nullptr at the
 * first missing link. The questions about rule, gravity and preparing all build on Current, and
 * placing a node builds on SceneFolder. Nothing is cached, so an answer holds for the moment of
 * the call.
 */
#include "board/contents/BoardSession.h"

#include "board/engine/RunTime.h"
#include "board/session/FieldAssistant.h"
#include "board/session/LevelRule.h"
#include "board/session/SessionAssistant.h"

namespace game::BoardSession {

SessionInfo* Current(AObject& object) {
    platform::Handle<RunTime> runtime = object.RunTimeInstance();
    if (!runtime || !runtime->SessionAssistant) return nullptr;
    // The pointer handed out owns nothing, so ask again instead of keeping it.
    return runtime->SessionAssistant->CurrentSession().get();
}

bool IsPreparing(AObject& object) {
    SessionInfo* session = Current(object);
    return !session || !session->IsPlaying();
}

LevelRule* Rule(AObject& object) {
    SessionInfo* session = Current(object);
    return session ? session->Rule.Get() : nullptr;
}

LevelRule* Match3Rule(AObject& object) {
    LevelRule* rule = Rule(object);
    return rule && rule->IsMatch3() ? rule : nullptr;
}

FieldGravity* Falling(AObject& object) {
    LevelRule* rule = Rule(object);
    return rule ? rule->Gravity().get() : nullptr;
}

platform::Transform* SceneFolder(AObject& object) {
    platform::Handle<RunTime> runtime = object.RunTimeInstance();
    if (!runtime || !runtime->FieldAssistant) return nullptr;
    return runtime->FieldAssistant->SceneFolder();
}

void PutUnderSceneFolder(AObject& owner, platform::Transform* node, bool worldPositionStays) {
    if (platform::Transform* folder = SceneFolder(owner)) node->SetParent(folder, worldPositionStays);
}

}  // namespace game::BoardSession
