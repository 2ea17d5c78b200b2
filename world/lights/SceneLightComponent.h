#pragma once
// One numbered light of a location: shown with its show clip, hidden with its hide clip and then
// switched off once that clip has finished.

#include <string>

#include "platform/loop/Routine.h"
#include "platform/render/Fwd.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace game {

class SceneLightComponent final : public platform::Behaviour {
public:
    SceneLightComponent() = default;
    SceneLightComponent(const SceneLightComponent& o);

    platform::Handle<platform::Animation> _animation;  // the light's legacy clip player
    std::string animShowName;
    std::string animHideName;

    // Switches the light on and plays the show clip. A hide still waiting for its clip is
    // dropped, so the light stays on.
    void Show();
    // Plays the hide clip; the animation's object goes off once the clip no longer plays
    // (checked 0.05 s after the start, then every 0.5 s). A light already off stays off.
    void Hide();

    void OnRemap(platform::ObjectRemap& remap) override;

private:
    platform::Routine HideWhenStopped();
    platform::GameObject* AnimatedObject() const;

    platform::Coroutine hiding_;
};

}  // namespace game
