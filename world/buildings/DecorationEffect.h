#pragma once
// The effect of a decoration variant: plays its timeline once, reports the end and removes its
// own object.

#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "platform/render/Fwd.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace game {

class DecorationEffect : public platform::Behaviour {
public:
    DecorationEffect() = default;
    DecorationEffect(const DecorationEffect& o) : Behaviour(o), Director(o.Director), Effect(o.Effect) {}

    // The one on the same object when left empty.
    platform::Handle<platform::PlayableDirector> Director;
    platform::Ref<platform::PlayableAsset> Effect;
    platform::Event<> OnEffectEnd;
    // The timeline stream failed; OnEffectEnd is not raised then, so the owner can fall back.
    platform::Event<> OnEffectFailed;

    void OnEnable() override;
    void Play();
    void OnRemap(platform::ObjectRemap& remap) override;
};

}  // namespace game
