/*
 * Runs one use of an effect: Play activates the object, calls the subclass's Launch and arms a
 * kill timer, which Update polls through IsComplete until the effect is killed. OnKill clears the
 * started flag and the timer, so the same object can be played again. Start plays objects placed
 * in a scene but leaves pool templates alone.
 */
#include "board/contents/effects/AEffect.h"

#include "board/contents/BoardSession.h"
#include "board/contents/ContentPool.h"
#include "board/contents/Presentation.h"
#include "board/engine/RunTime.h"
#include "board/contents/ItemColorController.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace game {

void AEffect::Initialize() {
    sound = GetComponent<ContentSound>();
    animator = GetComponent<ContentAnimator>();
    if (sound) sound->Inject(RunTimeInstance().Get());
    ALiveContent::Initialize();
}

void AEffect::Play() {
    if (isStarted) return;
    FreeInPool = false;
    gameObject()->SetActive(true);
    isStarted = true;
    Launch();
    if (killAfterLifetime) {
        _killTimer = true;
        // Launch may leave the effect complete already, as an AnimationEffect without an animator
        // is; it is then killed at once and must not be put under the scene folder afterwards.
        if (CheckKill()) return;
    }
    if (!transform()->parent()) BoardSession::PutUnderSceneFolder(*this, transform(), true);
}

void AEffect::Repaint(ItemColor color) {
    LastColor = color;
    for (const platform::Handle<ItemColorController>& controller :
         gameObject()->GetComponentsInChildren<ItemColorController>(true))
        controller->SetColor(color, false);
}

void AEffect::OnKill() {
    _killTimer = false;
    isStarted = false;
    ALiveContent::OnKill();
}

void AEffect::Start() {
    if (!isStarted && !IsPoolTemplate()) Play();
}

void AEffect::Update() {
    if (_killTimer) CheckKill();
}

bool AEffect::CheckKill() {
    if (!IsComplete()) return false;
    _killTimer = false;
    Kill();
    return true;
}

bool AEffect::IsPoolTemplate() {
    if (Original) return false;
    platform::Handle<ContentPool> pool = Content();
    // Without a pool the object counts as a scene object, so Start plays it.
    if (!pool) return false;
    for (const ContentPool::LiveItem& entry : pool->Items)
        if (entry.item.Get() == this) return true;
    return false;
}

}  // namespace game
