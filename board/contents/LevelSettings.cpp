/*
 * Reads an obstacle's starting layer and colour from its level parameters and turns missing or bad
 * values into usable ones. Both readers follow the same path: a missing parameter gives the
 * default silently, then the text is parsed with exceptions caught, then the result is checked
 * against the allowed values. Bad values are reported through LogFault with the place from
 * WhereOnField, and no platform::Exception raised by the parsing reaches the caller.
 */
#include "board/contents/LevelSettings.h"

#include <algorithm>

#include "board/contents/AChip.h"
#include "board/contents/ASlotContent.h"
#include "board/data/ItemColorUtils.h"
#include "board/data/LevelParameter.h"
#include "board/data/SlotSettings.h"
#include "board/engine/Utils.h"
#include "board/slots/Slot.h"
#include "platform/base/Exception.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"

namespace game {

namespace {

constexpr std::string_view ColorKey = "color";

void LogFault(const ASlotContent& content, const std::string& text) {
    platform::Debug::LogError(text, content.gameObject());
}

}  // namespace

// Each step passes a null on to the next, so an empty slot and a chip without the colour interface
// both end at Unknown.
ItemColor ColorOfChipIn(const Slot* slot) {
    const AChip* chip = slot ? slot->Chip() : nullptr;
    const IColored* colored = chip ? chip->Colored() : nullptr;
    return colored ? colored->Color() : ItemColor::Unknown;
}

std::string WhereOnField(const ASlotContent& content, const Slot* slot) {
    // A slot given by the caller wins over the content's own, so the message can name a place even
    // when the content has no slot itself.
    if (!slot) slot = content.Slot();
    if (!slot) return "off the field";
    return Utils::FormatText("at ({0}, {1})", slot->X(), slot->Y());
}

int32_t ReadLayerSetting(const ASlotContent& content, const Slot* slot, SlotContent* info,
                         int32_t layerCount, std::string_view kind) {
    // This comes before the range check because 1..0 holds no valid layer: with layerCount 0, a
    // layer of 3 would be clamped to 0, below the minimum of 1 that callers get.
    if (layerCount < 1) {
        LogFault(content, Utils::FormatText("{0} {1}: its template has no layers to show; it gets 1 layer and shows nothing.",
                                            kind, WhereOnField(content, slot)));
        return 1;
    }
    if (!info || !info->HasParameter(ASlotContent::LayerKey)) return 1;
    const platform::Ref<LevelParameter> parameter = info->Item(ASlotContent::LayerKey);
    int32_t layer = 0;
    try {
        layer = parameter->Int();
    } catch (const platform::Exception& e) {
        LogFault(content, Utils::FormatText("{0} {1}: its layer \"{2}\" is not a number ({3}); it gets 1 layer.", kind,
                                            WhereOnField(content, slot), parameter->Text, e.Message()));
        return 1;
    }
    if (layer >= 1 && layer <= layerCount) return layer;
    // With layerCount 3, a layer of 0 or -2 becomes 1 and a layer of 5 becomes 3.
    const int32_t clamped = layer < 1 ? 1 : layerCount;
    LogFault(content, Utils::FormatText("{0} {1}: its layer {2} is outside 1..{3}; it gets {4}.", kind,
                                        WhereOnField(content, slot), layer, layerCount, clamped));
    return clamped;
}

ItemColor ReadColorSetting(const ASlotContent& content, const Slot* slot, SlotContent* info,
                           std::string_view kind) {
    if (!info || !info->HasParameter(ColorKey)) return ItemColor::Unknown;
    const platform::Ref<LevelParameter> parameter = info->Item(ColorKey);
    // Empty text is the designer's plain default.
    if (parameter->Text.empty()) return ItemColor::Unknown;
    // Text without this prefix is turned away before parsing, so it gets its own message, apart
    // from text that has the prefix but fails to read.
    if (!parameter->Text.starts_with("$c")) {
        LogFault(content, Utils::FormatText("{0} {1}: its colour \"{2}\" is no colour; it has none.", kind,
                                            WhereOnField(content, slot), parameter->Text));
        return ItemColor::Unknown;
    }
    ItemColor read = ItemColor::Unknown;
    try {
        read = parameter->Color();
    } catch (const platform::Exception& e) {
        LogFault(content, Utils::FormatText("{0} {1}: its colour \"{2}\" does not read ({3}); it has none.", kind,
                                            WhereOnField(content, slot), parameter->Text, e.Message()));
        return ItemColor::Unknown;
    }
    // Text can parse well and still give a number outside the chip colours, so the value must also
    // be found in AllColors. The message prints it as a number.
    const auto& all = ItemColorUtils::AllColors;
    if (std::find(all.begin(), all.end(), read) != all.end()) return read;
    LogFault(content, Utils::FormatText("{0} {1}: its colour {2} is no chip colour; it has none.", kind,
                                        WhereOnField(content, slot), static_cast<int32_t>(read)));
    return ItemColor::Unknown;
}

}  // namespace game
