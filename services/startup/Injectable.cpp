/*
 * Passes the contexts down from a collection to the behaviours it lists. Awake prepares both
 * lists, so a Reinject before it reaches nothing. The lists hold handles, and each walk tests them
 * because a listed object may be gone by then.
 */
#include "services/startup/Injectable.h"

#include <utility>

#include "core/Contexts.h"
#include "platform/scene/GameObject.h"

namespace game {

void InjectableBehavour::Inject(platform::Ref<Contexts> contexts) {
    _contexts = std::move(contexts);
    OnInject();
}

void InjectableCollection::Awake() {
    // Grabbing comes first because the re-injectables are filtered from the list it fills.
    if (_autoGrab) GrabInjectables();
    SetupReinjactables();
}

void InjectableCollection::GrabInjectables() {
    _injectableBehavours = gameObject()->GetComponentsInChildren<InjectableBehavour>(true);
}

void InjectableCollection::SetupReinjactables() {
    _reInjectables.clear();
    for (const platform::Handle<InjectableBehavour>& behaviour : _injectableBehavours) {
        InjectableBehavour* listed = behaviour.Get();
        // Keeping this collection in would make Reinject call itself without end.
        if (!listed || listed == this) continue;
        if (dynamic_cast<IReinjectable*>(listed)) _reInjectables.push_back(behaviour);
    }
}

void InjectableCollection::OnInject() {
    // A copy: an injected behaviour may change the list (a nested collection grabbing again).
    const std::vector<platform::Handle<InjectableBehavour>> listed = _injectableBehavours;
    for (const platform::Handle<InjectableBehavour>& behaviour : listed) {
        InjectableBehavour* target = behaviour.Get();
        if (!target || target == this) continue;
        target->Inject(_contexts);
    }
}

void InjectableCollection::Reinject() {
    // Copied so that a target rebuilding the list cannot invalidate this loop.
    const std::vector<platform::Handle<InjectableBehavour>> listed = _reInjectables;
    for (const platform::Handle<InjectableBehavour>& behaviour : listed)
        if (auto* target = dynamic_cast<IReinjectable*>(behaviour.Get())) target->Reinject();
}

}  // namespace game
