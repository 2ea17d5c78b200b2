/*
 * Launch starts the tween and keeps it in _tweener, which is what IsComplete and OnKill go by. The
 * derived launches set the target first and call the base Launch last, because the shake takes its
 * target at the moment it is created.
 */
#include "match3/effects/ShakeEffect.h"

#include "board/contents/BoardSession.h"
#include "board/contents/ContentPool.h"
#include "board/engine/RunTime.h"
#include "board/session/BoardPanels.h"
#include "board/session/Info.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"

namespace game {

void ShakeEffect::Launch() {
    _tweener = _shakeEffect.Shake();
}

// No tween counts as complete, so a launch without a target reports its end at once.
bool ShakeEffect::IsComplete() {
    return !_tweener || !_tweener->IsActive();
}

void ShakeEffect::OnKill() {
    if (_tweener) {
        _tweener->Kill(true);
        _tweener = nullptr;
    }
    AEffect::OnKill();
}

void ShakeEffect::OnRemap(platform::ObjectRemap& remap) {
    AEffect::OnRemap(remap);
    remap.Remap(_shakeEffect.Target);
    // A copy never shares its template's shake.
    _tweener = nullptr;
}

void ShakeFieldEffect::Launch() {
    _shakeEffect.Target = platform::Handle<platform::Transform>(BoardSession::SceneFolder(*this));
    ShakeEffect::Launch();
}

void ShakeCameraEffect::Launch() {
    // Without a panel the target is cleared and this effect makes no shake of its own, yet the
    // field shake below is still played.
    platform::Handle<RunTime> runtime = RunTimeInstance();
    platform::Handle<game::Info> info = runtime ? runtime->Info : nullptr;
    _shakeEffect.Target = info && info->CumulitiveUI
                              ? platform::Handle<platform::Transform>(info->CumulitiveUI->transform())
                              : nullptr;
    if (platform::Handle<ContentPool> pool = Content()) {
        if (ShakeFieldEffect* field = pool->Emit<ShakeFieldEffect>())
            field->Play();
        else
            platform::Debug::LogError("Not found prefab with name ShakeFieldEffect !");
    }
    ShakeEffect::Launch();
}

}  // namespace game
