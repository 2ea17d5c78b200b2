#pragma once
// Sample content kinds of the board templates: a simple coloured test chip (the levels' plain
// chip is the real one), a layered box, a cover and a marker modifier. Each restores its own
// state when it is killed.

#include <cstdint>

#include "board/contents/AChip.h"
#include "board/contents/SlotContents.h"
#include "platform/loop/Routine.h"

namespace game::samples {

// How many fixed steps a sample's own destruction animation lasts.
struct DestroyTiming {
    int32_t destroyingSteps = 2;
};

// Takes its colour from the design's "color" parameter.
class SampleChip : public AChip, public IColored, public IDestroyable, public IConfigurable {
public:
    ItemColor color = ItemColor::Red;
    bool wasPainted = false;
    DestroyTiming timing;

    ItemColor Color() const override { return color; }
    void set_Color(ItemColor value) override { color = value; }
    bool WasPainted() const override { return wasPainted; }
    void set_WasPainted(bool value) override { wasPainted = value; }
    void ApplyContentSettings(game::Slot* slot, game::SlotContent* info) override;
    platform::Routine Destroying() override;
};

class SampleBlock : public ABlock, public ILayered, public IDestroyable {
public:
    int32_t layer = 2;
    int32_t layerCount = 2;
    bool containsChip = false;
    int32_t lastLayerChange = 0;
    DestroyTiming timing;

    bool CanItContainChip() const override { return containsChip; }
    int32_t Layer() const override { return layer; }
    void set_Layer(int32_t value) override { layer = value; }
    int32_t GetLayerCount() const override { return layerCount; }
    void OnChangeLayer(int32_t value) override { lastLayerChange = value; }
    platform::Routine Destroying() override;
    // A box back from the pool has all its layers again.
    void OnKill() override;
};

class SampleCover : public ACover, public ILayered, public IDestroyable {
public:
    int32_t layer = 1;
    DestroyTiming timing;

    int32_t Layer() const override { return layer; }
    void set_Layer(int32_t value) override { layer = value; }
    int32_t GetLayerCount() const override { return 1; }
    void OnChangeLayer(int32_t value) override { (void)value; }
    platform::Routine Destroying() override;
    void OnKill() override;
};

// Lies under the other layers of a cell and takes no damage.
class SampleModifier : public ASlotModifier {};

}  // namespace game::samples
