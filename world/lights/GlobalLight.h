#pragma once
// Switches the scene's 2D lighting on when its location is shown (unless the saved strength
// turned it off) and off as soon as another scene is loaded.

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace game {

class GlobalLightSaver;

class GlobalLight : public platform::Behaviour {
public:
    GlobalLight() = default;
    GlobalLight(const GlobalLight& o) = default;

    bool _subscription = false;
    platform::Handle<GlobalLightSaver> _saver;  // on the same object when not set

    void OnLoadScene(const std::string& scene);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnRemap(platform::ObjectRemap& remap) override;

private:
    void Subscribe(bool on);
};

}  // namespace game
