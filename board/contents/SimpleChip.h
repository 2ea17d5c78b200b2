#pragma once
// The plain coloured chip of match-3 levels: it matches, falls, is shuffled and is counted by
// colour. Its death plays its animation first and is announced a little later, so listeners
// see it while the animation runs; then it vanishes at once and the stage waits for the rest.

#include <cstdint>

#include "board/contents/AChip.h"
#include "board/contents/Capabilities.h"
#include "board/data/ItemColor.h"
#include "platform/loop/Routine.h"
#include "platform/scene/Handle.h"

namespace platform {
class SpriteRenderer;
}  // namespace platform

namespace game {

class SimpleChip : public AChip,
                   public IColored,
                   public IDestroyable,
                   public IDefaultSlotContent,
                   public IConfigurable,
                   public IShuffled {
public:
    // Seconds the destruction stage lasts once the chip has vanished.
    static constexpr float DestroyDuration = 0.28f;

    // Designer value: seconds from the start of the destroy animation to the announcement.
    float _destroyEffectSpawnDelay = 0.15f;

    platform::Handle<platform::SpriteRenderer> GetMainRenderer() override;
    void OnKill() override;
    void OnTakenFromPool() override;
    void Landed() override;

    ItemColor Color() const override { return _color; }
    void set_Color(ItemColor value) override { _color = value; }
    bool WasPainted() const override { return _wasPainted; }
    void set_WasPainted(bool value) override { _wasPainted = value; }
    platform::Routine Destroying() override;
    // A plain chip may fill any newly made slot.
    bool CanBeSetInNewSlot(const LevelDesign& design, const SlotSettings& slotSettings) override;
    // Repaints the chip with "color"; a missing or unreadable colour reads Unknown.
    void ApplyContentSettings(game::Slot* slot, SlotContent* info) override;

    // Held while a character booster has chosen the chip as its target.
    bool IsSelectedAsSmartTarget() const { return _isSelectedAsSmartTarget; }
    void set_IsSelectedAsSmartTarget(bool value) { _isSelectedAsSmartTarget = value; }

protected:
    platform::Routine PrepareDestroyEffect() override;

private:
    ItemColor _color = ItemColor::Unknown;
    bool _wasPainted = false;
    bool _isSelectedAsSmartTarget = false;
};

}  // namespace game
