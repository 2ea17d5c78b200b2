/*
 * Gives a chip its colour from the level data and plays the sounds, animation and waits of its
 * landing and destruction. ApplyContentSettings ends in Repaint whatever it managed to read, so
 * bad level text costs the chip its colour but not its place on the field. Chips are pooled:
 * OnKill restores the picture and OnTakenFromPool drops the marks of the earlier life.
 */
#include "features/obstacles/SimpleChip.h"

#include <algorithm>
#include <string>

#include "board/contents/Presentation.h"
#include "board/data/ItemColorUtils.h"
#include "board/data/LevelParameter.h"
#include "board/data/SlotSettings.h"
#include "board/engine/Utils.h"
#include "board/slots/Slot.h"
#include "platform/base/Exception.h"
#include "platform/log/Log.h"
#include "platform/math/Color.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"

namespace game {
namespace {

constexpr std::string_view ColorKey = "color";

// Builds the place for the log texts, such as "(3, 5)"; a null slot is allowed and reads "no
// slot".
std::string Where(const game::Slot* slot) {
    if (!slot) return "no slot";
    const platform::Vector2Int at = slot->Coord();
    return "(" + std::to_string(at.x) + ", " + std::to_string(at.y) + ")";
}

}  // namespace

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
    // A copy that was picked as a target in its earlier life would otherwise come out already
    // marked.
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

// The colour stays Unknown unless the text reads without an exception and the result is listed in
// AllColors. A chip with no info or no "color" entry is left Unknown without a log.
void SimpleChip::ApplyContentSettings(game::Slot* slot, SlotContent* info) {
    ItemColor color = ItemColor::Unknown;
    if (info && info->HasParameter(ColorKey)) {
        const platform::Ref<LevelParameter> parameter = info->Item(ColorKey);
        try {
            // Text without the colour prefix reads Unknown; only empty text is the designer's
            // plain default.
            if (!parameter->Text.empty() && !parameter->Text.starts_with("$c"))
                platform::Debug::LogError(
                    Utils::FormatText("Chip {0} at {1}: its colour \"{2}\" is no colour; it is left Unknown.",
                                      name(), Where(slot), parameter->Text),
                    gameObject());
            const ItemColor read = parameter->Color();
            const auto& all = ItemColorUtils::AllColors;
            if (std::find(all.begin(), all.end(), read) != all.end())
                color = read;
            else
                platform::Debug::LogError(
                    Utils::FormatText(
                        "Chip {0} at {1}: its colour {2} is no chip colour; it is left Unknown.", name(),
                        Where(slot), static_cast<int32_t>(read)),
                    gameObject());
        } catch (const platform::Exception& e) {
            // The exception ends here, so the Repaint below still runs, with Unknown.
            platform::Debug::LogError(
                Utils::FormatText(
                    "Chip {0} at {1}: its colour \"{2}\" does not read ({3}); it is left Unknown.", name(),
                    Where(slot), parameter->Text, e.Message()),
                gameObject());
        }
    }
    Repaint(this, color);
}

// The base routine is yielded as a nested step, so this one ends only after it. Without an
// animator the delay is still waited, which keeps the timing the same.
platform::Routine SimpleChip::PrepareDestroyEffect() {
    if (NativeAnimator) NativeAnimator->Play("Destroying");
    co_yield WaitForSecondsAsFixedFrames(_destroyEffectSpawnDelay);
    co_yield AChip::PrepareDestroyEffect();
}

platform::Routine SimpleChip::Destroying() {
    if (Sound) Sound->Play("Destroying");
    // Zero scale hides the chip at once; the rest of DestroyDuration passes with nothing of it
    // drawn.
    transform()->set_localScale(platform::Vector3::zero());
    co_yield WaitForSecondsAsFixedFrames(DestroyDuration);
}

}  // namespace game
