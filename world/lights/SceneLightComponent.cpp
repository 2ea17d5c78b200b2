/*
 * Plays a light's show and hide clips and uses a coroutine to switch the object off after hiding.
 * hiding_ holds the pending wait: Show cancels it, Hide replaces it and the routine clears it at
 * its end.
 */
#include "world/lights/SceneLightComponent.h"

#include "platform/render/Animation.h"
#include "platform/scene/GameObject.h"

namespace game {

SceneLightComponent::SceneLightComponent(const SceneLightComponent& o)
    : Behaviour(o), _animation(o._animation), animShowName(o.animShowName), animHideName(o.animHideName) {}

void SceneLightComponent::OnRemap(platform::ObjectRemap& remap) {
    Behaviour::OnRemap(remap);
    remap.Remap(_animation);
}

// Without a clip player the component's own object stands in.
platform::GameObject* SceneLightComponent::AnimatedObject() const {
    return _animation ? _animation->gameObject() : gameObject();
}

void SceneLightComponent::Show() {
    if (hiding_) StopCoroutine(hiding_);
    hiding_ = {};
    gameObject()->SetActive(true);
    if (_animation) _animation->Play(animShowName);
}

void SceneLightComponent::Hide() {
    platform::GameObject* animated = AnimatedObject();
    // An inactive light has nothing to play and could not wait for it.
    if (!_animation || !animated->activeInHierarchy() || !isActiveAndEnabled()) {
        animated->SetActive(false);
        return;
    }
    _animation->Play(animHideName);
    // A repeated Hide restarts the clip, so the older wait is dropped and only one stays pending.
    if (hiding_) StopCoroutine(hiding_);
    hiding_ = StartCoroutine(HideWhenStopped());
}

platform::Routine SceneLightComponent::HideWhenStopped() {
    // A clip of 0.7 s is checked at about 0.05, 0.55 and 1.05 s, so its object goes off at the
    // third check.
    co_yield platform::WaitForSeconds{0.05f};
    while (_animation && _animation->isPlaying()) co_yield platform::WaitForSeconds{0.5f};
    hiding_ = {};
    AnimatedObject()->SetActive(false);
}

}  // namespace game
