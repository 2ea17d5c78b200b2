#pragma once
// A lock laid over the chip of its slot: it takes the slot's hits before the chip, shows its
// layers on its own animator, and takes its colour from the chip inside.

#include <cstdint>
#include <string>
#include <vector>

#include "board/contents/SlotContents.h"
#include "platform/loop/Routine.h"
#include "platform/scene/Handle.h"

namespace platform {
class Animator;
class GameObject;
}  // namespace platform

namespace game {

class LockBlock : public ABlock, public ILayered, public IColored, public IDestroyable, public IConfigurable {
public:
    static constexpr int32_t LayerCount = 3;
    static constexpr const char* DestroyEffectStem = "LockDestroyEffect";

    // Designer values.
    platform::Handle<platform::Animator> TransitionAnimator;
    // Entry k - 1: the state of layer k.
    std::vector<std::string> LayersNames;
    // A piece of the picture, shown again when the lock goes back to the pool.
    platform::Handle<platform::GameObject> ice_1;
    float _delayBeforeStateChangeOnDestroy = 0.2f;
    // How many times the first hit that reaches the lock is applied (see ApplyDamageRule).
    int32_t _damage = 0;

    int32_t Layer() const override { return _layer; }
    void set_Layer(int32_t value) override { _layer = value; }
    int32_t GetLayerCount() const override { return LayerCount; }
    void OnChangeLayer(int32_t layer) override;
    // The colour of the chip inside; Unknown for an empty slot or a chip without colour.
    ItemColor Color() const override;
    // The lock has no colour of its own.
    void set_Color(ItemColor value) override { (void)value; }
    bool WasPainted() const override { return _wasPainted; }
    void set_WasPainted(bool value) override { _wasPainted = value; }
    platform::Routine Destroying() override;
    // "layer" of the level data, clamped into 1..3; shows that layer at once.
    void ApplyContentSettings(game::Slot* slot, SlotContent* info) override;
    bool CanItContainChip() const override { return true; }
    // Plays the state of the current layer.
    void UpdateState();

    // Applies the core hit as _damage asks, never ignoring layers or the spawn.
    int32_t Hit(game::HitReason reason, bool ignoreLayers, bool ignoreSpawn) override;
    void OnPress() override;
    void OnUnpress() override;
    bool IsPressed() const { return _pressed; }
    void OnKill() override;
    void OnTakenFromPool() override;
    void OnRemap(platform::ObjectRemap& remap) override;

private:
    void PlayLayerState(int32_t layer);
    void ShowDestroyEffect(int32_t layer);
    platform::Routine DelayedStateRoutine(int32_t layer);

    bool _pressed = false;
    int32_t _currentLayer = -1;
    int32_t _layer = 0;
    bool _wasPainted = false;
};

}  // namespace game
