#pragma once
// Chains laid over the chip of a slot, in the chip's colour, with two layers. They shake when
// something next to them breaks or their slot is pressed, and blink now and then while idle;
// neither under a cover nor while a change or a shake still plays.

#include <cstdint>
#include <string>
#include <vector>

#include "board/contents/SlotContents.h"
#include "board/data/ItemColor.h"
#include "platform/base/Ref.h"
#include "platform/loop/Routine.h"
#include "platform/math/Vectors.h"
#include "platform/scene/Handle.h"

namespace platform {
class Animator;
class Sequence;
}  // namespace platform

namespace game {

class ParticleEffect;

class Chains : public ABlock, public ILayered, public IColored, public IDestroyable, public IConfigurable {
public:
    static constexpr int32_t LayerCount = 2;

    Chains() = default;
    // A copy gets the template's designer values, not its pending calls.
    Chains(const Chains& o);

    // Designer values.
    platform::Handle<platform::Animator> TransitionAnimator;
    // Idle state of layer k is element k - 1.
    std::vector<std::string> LayersNames;
    // Played when the chains leave state s: element s.
    std::vector<std::string> DestroyNames;
    std::vector<std::string> BlinkNames;
    std::vector<std::string> ShakeNames;
    // Particles of the drop to layer k are element k; element 0 goes with the final break.
    std::vector<platform::Handle<ParticleEffect>> effects;
    // How many times the next hit counts; spent by the first hit, below 0 no hit counts.
    int32_t _damage = 0;
    // Bounds in seconds of the pause between blinks.
    platform::Vector2 _randomBlinkInterval{5.0f, 15.0f};
    // Seconds of scaled time a layer change and a shake keep the chains busy.
    float _changeDuration = 2.0f;
    float _shakeDuration = 1.0f;

    int32_t Layer() const override { return _layer; }
    void set_Layer(int32_t value) override { _layer = value; }
    int32_t GetLayerCount() const override { return LayerCount; }
    void OnChangeLayer(int32_t layer) override;
    // The colour of the chip under the chains; Unknown without a chip or for an uncoloured one.
    ItemColor Color() const override;
    // The chip decides the colour.
    void set_Color(ItemColor value) override { (void)value; }
    bool WasPainted() const override { return _wasPainted; }
    void set_WasPainted(bool value) override { _wasPainted = value; }
    platform::Routine Destroying() override;
    // "layer" of the level data.
    void ApplyContentSettings(game::Slot* slot, SlotContent* info) override;

    bool CanItContainChip() const override { return true; }
    void OnEnable() override;
    void OnDisable() override;
    void OnKill() override;
    void OnDestroy() override;
    void OnTakenFromPool() override;
    // The core hit as the first-hit damage asks, with the caller's ignoreLayers.
    int32_t Hit(game::HitReason reason, bool ignoreLayers, bool ignoreSpawn) override;
    void OnRemap(platform::ObjectRemap& remap) override;

    // Shows the idle state of the layer, or the break of the state left when it is lower.
    void SetState(int32_t layer);
    // Marks the chains busy for the seconds of scaled time.
    void TrackAnimation(float duration);
    void RestartBlinking();
    void StopBlinking();
    // Shakes unless busy or under a cover.
    void TryShake();

    bool IsAnimating() const { return _isAnimating; }
    // The layer shown minus one.
    int32_t CurrentState() const { return _currentState; }
    bool IsBlinkPending() const;

private:
    void ScheduleBlink();
    void BlinkAndDelayNext();
    void PlayState(const std::vector<std::string>& names, int32_t index);
    void DestroyEffect(int32_t layer);
    bool IsUnderCover() const;
    void StopTransition();
    void SlotContentPrepareToDestroyHandler(ASlotContent* content);
    void SlotPressHandler(game::Slot* slot);

    int32_t _currentState = 0;
    platform::Ref<platform::Sequence> _blinkTween;
    int32_t _layer = 0;
    bool _wasPainted = false;
    platform::Ref<platform::Sequence> _translitionTween;
    bool _isAnimating = false;
    bool _listening = false;
};

}  // namespace game
