#include "board/contents/BoardSession.h"

#include "board/engine/RunTime.h"
#include "board/session/FieldAssistant.h"
#include "board/session/SessionAssistant.h"
#include "match3/Match3SwapRule.h"

namespace game::BoardSession {

SessionInfo* Current(AObject& object) {
    platform::Handle<RunTime> runtime = object.RunTimeInstance();
    if (!runtime || !runtime->SessionAssistant) return nullptr;
    return runtime->SessionAssistant->CurrentSession().get();
}

bool IsPreparing(AObject& object) {
    SessionInfo* session = Current(object);
    return !session || !session->IsPlaying();
}

Match3SwapRule* Match3Rule(AObject& object) {
    SessionInfo* session = Current(object);
    return session ? dynamic_cast<Match3SwapRule*>(session->Rule.Get()) : nullptr;
}

FieldGravity* Falling(AObject& object) {
    Match3SwapRule* rule = Match3Rule(object);
    return rule ? rule->Falling.get() : nullptr;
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
