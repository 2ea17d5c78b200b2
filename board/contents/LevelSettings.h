#pragma once
// The level-design parameters every obstacle reads, with one rule for bad values: the content
// gets a safe value and the fault is logged with the kind and where it stands.

#include <cstdint>
#include <string>
#include <string_view>

#include "board/data/ItemColor.h"

namespace game {

class ASlotContent;
class Slot;
class SlotContent;

// The colour of the chip in the slot, which blocks holding a chip show as their own; Unknown
// without a slot, without a chip or for a chip without colour.
ItemColor ColorOfChipIn(const Slot* slot);

// "at (x, y)" of the slot (the content's own when none is given), "off the field" without one.
std::string WhereOnField(const ASlotContent& content, const Slot* slot);

// The starting "layer", within 1..layerCount: a value outside is clamped, an unreadable one
// gives 1, both logged. A missing value gives 1. A template with no layers at all gives 1 and
// logs that it shows nothing.
int32_t ReadLayerSetting(const ASlotContent& content, const Slot* slot, SlotContent* info,
                         int32_t layerCount, std::string_view kind);

// "color": missing or empty reads Unknown; text of another kind, text that does not read and a
// number that is no chip colour read Unknown and are logged.
ItemColor ReadColorSetting(const ASlotContent& content, const Slot* slot, SlotContent* info,
                           std::string_view kind);

}  // namespace game
