#pragma once
// The colour special of the match-3 board. Going off it picks one chip colour and sends a
// flying part to every chip of it; each reached chip bursts, or, when the riddle was mixed with
// another bomb, becomes a copy of that bomb, and the copies are then set off a few at a time.

#include <cstdint>
#include <vector>

#include "board/data/ItemColor.h"
#include "match3/bombs/NodeBomb.h"
#include "board/contents/effects/ParticleEffect.h"
#include "platform/base/Event.h"
#include "platform/loop/Routine.h"
#include "platform/scene/Handle.h"

namespace platform {
class Animator;
class GameObject;
class ParticleSystem;
class Sprite;
}  // namespace platform

namespace game {

class ColorToSpriteCollection;
class PuzzleEffect;
class SimpleChip;

// The burst that takes the place of a plain chip reached by a riddle's part: it holds the
// chip's slot, shows the chip's picture, then plays the chip's death in its colour and destroys it.
class SimpleChipDestroyingByRiddle : public ParticleEffect {
public:
    // Designer values.
    float _explosionDelay = 0.15f;
    float _gravityUnlockDelay = 0.25f;
    platform::Handle<platform::Animator> _animator;
    std::vector<platform::Handle<platform::ParticleSystem>> _iconEffects;
    platform::Handle<ColorToSpriteCollection> _spritesCollection;

    // The shock wave at the chip when it bursts.
    static constexpr float WaveRadius = 1.95f;
    static constexpr float WaveForce = 6.0f;

    SimpleChipDestroyingByRiddle();

    SimpleChip* Target() const { return _target.Get(); }
    // The picture given to the icon systems, none before a target: what tests read for pixels.
    const platform::Ref<platform::Sprite>& IconSprite() const { return _iconSprite; }

    void ReplaceTarget(SimpleChip* target);
    void Explode();
    void OnKill() override;
    void OnRemap(platform::ObjectRemap& remap) override;

private:
    platform::Routine DestroyRoutine();
    void ReleaseSlot();

    platform::Handle<SimpleChip> _target;
    platform::Handle<game::Slot> _slot;
    platform::Ref<platform::Sprite> _iconSprite;
    bool _holdsSlot = false;
};

// The burst where the riddle bomb dies.
class RiddleDeathEffect : public ParticleEffect {};

class RiddleBomb : public NodeBomb {
public:
    // The most targets one riddle picks; both values exceed the field's slots.
    int32_t MaxTarget = 999999;
    // Designer values.
    platform::Handle<SimpleChipDestroyingByRiddle> _simpleChipDestroyEffect;
    // Set in the editor; nothing reads it.
    platform::Handle<platform::GameObject> _idleParticles;

    // Seconds between two rounds of setting off bomb copies.
    static constexpr float SpawnedDelay = 0.2f;

    platform::Handle<platform::SpriteRenderer> GetMainRenderer() override;
    bool CanSkipDestroyAnimation() const override { return false; }
    platform::Routine Destroying() override;
    void OnKill() override;
    void OnRemap(platform::ObjectRemap& remap) override;

    void EffectReachedHandler(ASlotContent* target);
    void ContentDestroyedHandler(ASlotContent* content);
    void TrySpawnChipDestroyByRiddleEffect(SimpleChip* target);

    // What a running riddle holds, for its owner and tests.
    PuzzleEffect* Effect() const { return _puzzleEffect.Get(); }
    ItemColor EffectColor() const { return _effectColor; }
    AChip* NewChipReference() const { return _newChipReference.Get(); }
    const std::vector<platform::Handle<ASlotContent>>& SpawnedBonuses() const { return _spawnedBonuses; }
    size_t WaitingBursts() const { return _chipDestroyEffects.size(); }
    size_t HeldBonusSlots() const { return _bonusLocks.size(); }

protected:
    platform::Routine ProcessMix(AChip* secondChip) override;

private:
    // What the partner offered, read before a partner bomb is used up.
    struct Partner {
        platform::Handle<AChip> chip;
        bool plain = false;
        ItemColor color = ItemColor::Unknown;
        bool hasColor = false;
        platform::Handle<AChip> bombTemplate;
    };

    platform::Routine MixingLogic(RiddleBomb* riddleBomb, Partner partner);
    platform::Routine DestroySpawned();
    ItemColor ChooseColor(const Partner& partner);
    void ReleaseBonusLock(ASlotContent* bonus);
    void ReleaseBonusLock(game::Slot* slot);
    void Unsubscribe();

    platform::Handle<PuzzleEffect> _puzzleEffect;
    std::vector<platform::Handle<ASlotContent>> _spawnedBonuses;
    std::vector<platform::Handle<SimpleChipDestroyingByRiddle>> _chipDestroyEffects;
    platform::Handle<AChip> _newChipReference;
    ItemColor _effectColor = ItemColor::Unknown;
    // The slots held for bomb copies, one entry per lock.
    std::vector<platform::Handle<game::Slot>> _bonusLocks;
    bool _subscribed = false;
    platform::Delegate<void(ASlotContent*)> _onDestroyed;
};

}  // namespace game
