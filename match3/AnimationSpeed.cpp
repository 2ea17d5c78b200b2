#include "match3/AnimationSpeed.h"

#include "platform/scene/GameObject.h"
#include "platform/loop/Time.h"
#include "platform/render/Animation.h"
#include "platform/render/Animator.h"

namespace game {

void AnimationSpeed::Start() {
    anim = GetComponent<platform::Animation>();
    if (!anim || !anim->clip) return;
    state = anim->clip->name;
    if (platform::AnimationState* clipState = (*anim)[state]) {
        clipState->speed = speed;
        clipState->time = offset * clipState->length();
    }
}

void AnimationSpeed::Update() {
    if (!realTimeScale || !anim || state.empty()) return;
    // The stand-in has no pose to sample: stepping the state's time by unscaled time is what
    // the sampling would show.
    if (platform::AnimationState* clipState = (*anim)[state])
        clipState->time += platform::Time::unscaledDeltaTime() * speed;
}

}  // namespace game
