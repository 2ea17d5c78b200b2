/*
 * Turns the two outcomes of one timeline into events for the owner and destroys the game object
 * after either. Play takes its director from the field, which OnEnable fills only when it is
 * empty.
 */
#include "world/buildings/DecorationEffect.h"

#include <exception>

#include "core/helpers/PlayableExtensions.h"
#include "platform/log/Log.h"
#include "platform/render/Director.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"

namespace game {

void DecorationEffect::OnEnable() {
    if (!Director) Director = gameObject()->GetComponent<platform::PlayableDirector>();
}

void DecorationEffect::Play() {
    // The callbacks may run after this component is gone, so they hold a handle and resolve it on
    // arrival instead of capturing this.
    const platform::Handle<DecorationEffect> self(this);
    PlayableExtensions::PlayAsObservable(Director, Effect)
        .Subscribe(nullptr,
                   [self](std::exception_ptr) {
                       DecorationEffect* effect = self.Get();
                       if (!effect) return;
                       platform::Debug::LogError("DecorationEffect: the effect's timeline failed");
                       effect->OnEffectFailed.Invoke();
                       platform::Object::Destroy(platform::Handle<platform::Object>(effect->gameObject()));
                   },
                   [self] {
                       DecorationEffect* effect = self.Get();
                       if (!effect) return;
                       effect->OnEffectEnd.Invoke();
                       // Resolved a second time because a handler of OnEffectEnd may already have
                       // destroyed the object.
                       if (DecorationEffect* still = self.Get())
                           platform::Object::Destroy(platform::Handle<platform::Object>(still->gameObject()));
                   });
}

void DecorationEffect::OnRemap(platform::ObjectRemap& remap) { remap.Remap(Director); }

}  // namespace game
