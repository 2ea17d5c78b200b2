#include "board/contents/SimpleChip.h"

#include <string>

#include "board/contents/Presentation.h"
#include "board/data/SlotSettings.h"
#include "board/engine/Utils.h"
#include "board/slots/Slot.h"
#include "board/contents/LevelSettings.h"
#include "platform/log/Log.h"
#include "platform/math/Color.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"

namespace game {

platform::Handle<platform::SpriteRenderer> SimpleChip::GetMainRenderer() {
    if (_mainRend) return _mainRend;
    return AChip::GetMainRenderer();
}

void SimpleChip::OnKill() {
    // The destroy animation and the appear fade leave the picture tinted or hidden.
    if (platform::Handle<platform::SpriteRenderer> renderer = GetMainRenderer()) {
        renderer->color = platform::Color::white();
        renderer->set_enabled(true);
    }
    AChip::OnKill();
}

void SimpleChip::OnTakenFromPool() {
    // A copy handed out again is a new chip: its first paint must not read as a repaint, or the
    // spawn limiters would take a chip of the old colour off their count.
    _wasPainted = false;
    _isSelectedAsSmartTarget = false;
    AChip::OnTakenFromPool();
}

void SimpleChip::Landed() {
    AChip::Landed();
    if (Sound) Sound->Play("Landing");
}

bool SimpleChip::CanBeSetInNewSlot(const LevelDesign& design, const SlotSettings& slotSettings) {
    (void)design, (void)slotSettings;
    return true;
}

void SimpleChip::ApplyContentSettings(game::Slot* slot, SlotContent* info) {
    Repaint(this, ReadColorSetting(*this, slot, info, "Chip " + name()));
}

platform::Routine SimpleChip::PrepareDestroyEffect() {
    if (NativeAnimator) NativeAnimator->Play("Destroying");
    co_yield WaitForSecondsAsFixedFrames(_destroyEffectSpawnDelay);
    co_yield AChip::PrepareDestroyEffect();
}

platform::Routine SimpleChip::Destroying() {
    if (Sound) Sound->Play("Destroying");
    transform()->set_localScale(platform::Vector3::zero());
    co_yield WaitForSecondsAsFixedFrames(DestroyDuration);
}

}  // namespace game
