/*
 * Destruction of these contents is a plain wait of a set number of fixed frames, and OnKill puts
 * back the layer state before the base class runs.
 */
#include "content/board/SampleContents.h"

#include "board/data/LevelParameter.h"
#include "board/data/SlotSettings.h"
#include "board/engine/AObject.h"

namespace game::samples {
namespace {

// Zero or fewer steps end the routine without a wait.
platform::Routine WaitSteps(int32_t steps) {
    for (int32_t i = 0; i < steps; ++i) co_yield AObject::WaitFixedFrame();
}

}  // namespace

void SampleChip::ApplyContentSettings(game::Slot* slot, game::SlotContent* info) {
    (void)slot;
    // Without info or a "color" parameter the chip keeps the colour it had.
    if (info && info->HasParameter("color")) color = info->Item("color")->Color();
}

platform::Routine SampleChip::Destroying() {
    return WaitSteps(timing.destroyingSteps);
}
platform::Routine SampleBlock::Destroying() {
    return WaitSteps(timing.destroyingSteps);
}
platform::Routine SampleCover::Destroying() {
    return WaitSteps(timing.destroyingSteps);
}

void SampleBlock::OnKill() {
    // Goes back to layerCount, so a box set to 3 layers returns with 3.
    layer = layerCount;
    lastLayerChange = 0;
    ABlock::OnKill();
}

void SampleCover::OnKill() {
    layer = 1;
    ACover::OnKill();
}

}  // namespace game::samples
