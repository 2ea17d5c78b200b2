/*
 * Drives a spawner's status display: the activity effect or the timer, the cooldown ring, the
 * drops counter and the lightning. Two flags remember what is switched on, so a repeated toggle
 * costs nothing. OnKill puts flags and objects back together, ready for the next use. A status
 * without one of the optional parts skips it.
 */
#include "merge/contents/SpawnerStatus.h"

#include <algorithm>
#include <string>

#include "merge/contents/LightningEffect.h"
#include "merge/contents/ToolsLogic.h"
#include "platform/render/Animator.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphics.h"

namespace game {

namespace {
constexpr const char* ReadyFlag = "ready";
}

void SpawnerStatus::ToggleActivity(bool isOn) {
    // Compares the flag and not the objects, which is why OnKill sets both.
    if (isOn == _isActive) return;
    _isActive = isOn;
    if (platform::GameObject* effect = _activityEffect.Get()) effect->SetActive(isOn);
    if (platform::GameObject* timer = _timer.Get()) timer->SetActive(!isOn);
}

// Once the wait is over, the opening effect is not hidden here but told through its animator flag,
// and only if it is showing. OnKill switches it off.
void SpawnerStatus::ChangeActivityEffect(bool waitForOpening) {
    if (_activityEffect) _activityEffect->SetActive(!waitForOpening);
    if (!_waitForOpeningEffect) return;
    if (waitForOpening)
        _waitForOpeningEffect->gameObject()->SetActive(true);
    else if (_waitForOpeningEffect->gameObject()->activeSelf())
        _waitForOpeningEffect->SetBool(ReadyFlag, true);
}

void SpawnerStatus::UpdateTimer(float value) {
    // An empty ring still shows a sliver: 0 becomes 0.05. Further down 0.995 is held at 0.99,
    // while 0.999 and above pass unchanged.
    float fill = std::max(value, 0.05f);
    // A ring that looks full while time is still left would read as ready.
    if (fill > 0.99f && fill < 0.999f) fill = 0.99f;
    if (_cooldown) _cooldown->set_fillAmount(fill);
}

void SpawnerStatus::UpdateDropsCounter(int32_t count) {
    if (_dropsCounter) _dropsCounter->SetActive(count > 0);
    if (_dropsCount) _dropsCount->set_text(std::to_string(count));
}

void SpawnerStatus::Show(bool isShowed) {
    if (gameObject()->activeSelf() != isShowed) gameObject()->SetActive(isShowed);
}

void SpawnerStatus::Colorize(const ToolsLogic* logic) {
    ColorSet set = ColorSet::Yellow;
    if (logic) {
        // Amplification outranks free drops, so a tool with both is red. Without logic the colour
        // stays yellow.
        if (logic->IsAmplified())
            set = ColorSet::Red;
        else if (logic->HasFreeDrops())
            set = ColorSet::Green;
    }
    if (LightningEffect* effect = _lightningEffect.Get()) effect->Colorize(set);
}

void SpawnerStatus::ToggleLightning(bool isOn) {
    if (isOn == _isLightningActive) return;
    for (const auto& renderer : _lightningParticles)
        if (renderer) renderer->set_enabled(isOn);
    _isLightningActive = isOn;
}

void SpawnerStatus::Awake() {
    ALiveContent::Awake();
    // Show switches the whole object off and on, and with this setting the animators keep their
    // state across that.
    if (auto* animator = GetComponent<platform::Animator>().Get()) animator->keepAnimatorStateOnDisable = true;
    if (_waitForOpeningEffect) _waitForOpeningEffect->keepAnimatorStateOnDisable = true;
}

void SpawnerStatus::OnKill() {
    ToggleLightning(false);
    if (_lightningEffect) _lightningEffect->Colorize(ColorSet::Yellow);
    _isActive = true;
    if (_activityEffect) _activityEffect->SetActive(true);
    if (_timer) _timer->SetActive(false);
    if (_waitForOpeningEffect && _waitForOpeningEffect->gameObject()->activeSelf()) {
        // Cleared before the object is switched off. Since the animator keeps its state while
        // disabled, a flag left set would make the next wait begin as ready.
        _waitForOpeningEffect->SetBool(ReadyFlag, false);
        _waitForOpeningEffect->gameObject()->SetActive(false);
    }
    ALiveContent::OnKill();
}

void SpawnerStatus::OnRemap(platform::ObjectRemap& remap) {
    ALiveContent::OnRemap(remap);
    remap.Remap(_activityEffect);
    remap.Remap(_waitForOpeningEffect);
    remap.Remap(_timer);
    remap.Remap(_cooldown);
    remap.Remap(_dropsCounter);
    remap.Remap(_dropsCount);
    for (auto& renderer : _lightningParticles) remap.Remap(renderer);
    remap.Remap(_lightningEffect);
}

}  // namespace game
