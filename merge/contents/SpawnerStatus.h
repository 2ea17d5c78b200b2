#pragma once
// A spawner's small status view, taken from the content pool: activity glow or recharge timer,
// the cooldown ring, the drops counter and the energy lightning with its colour set.

#include <cstdint>

#include "board/contents/ALiveContent.h"
#include "platform/scene/Handle.h"

namespace platform {
class Animator;
class GameObject;
class Image;
class SpriteRenderer;
class TextLabel;
}  // namespace platform

namespace game {

class LightningEffect;
class ToolsLogic;

class SpawnerStatus : public ALiveContent {
public:
    // Designer values.
    platform::Handle<platform::GameObject> _activityEffect;
    platform::Handle<platform::Animator> _waitForOpeningEffect;
    platform::Handle<platform::GameObject> _timer;
    platform::Handle<platform::Image> _cooldown;
    platform::Handle<platform::GameObject> _dropsCounter;
    platform::Handle<platform::TextLabel> _dropsCount;
    std::vector<platform::Handle<platform::SpriteRenderer>> _lightningParticles;
    platform::Handle<LightningEffect> _lightningEffect;

    bool IsActive() const { return _isActive; }
    bool IsLightningActive() const { return _isLightningActive; }

    void ToggleActivity(bool isOn);
    void ChangeActivityEffect(bool waitForOpening);
    // Fill of the cooldown ring, shown at least 0.05.
    void UpdateTimer(float value);
    void UpdateDropsCounter(int32_t count);
    void Show(bool isShowed);
    // Red while amplified, green with free drops, yellow otherwise.
    void Colorize(const ToolsLogic* logic);
    void ToggleLightning(bool isOn);

    void Awake() override;
    void OnKill() override;
    void OnRemap(platform::ObjectRemap& remap) override;

private:
    bool _isActive = true;
    bool _isLightningActive = true;
};

}  // namespace game
