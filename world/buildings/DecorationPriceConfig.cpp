/*
 * Looks up prices and replaces or edits the table in _data. The lookups return pointers into its
 * vectors, which hold only while the table is alive and its lists are unchanged. OverrideData
 * installs a new table object, whereas Clear and Add change the present one, which other holders
 * of the same Ref see too.
 */
#include "world/buildings/DecorationPriceConfig.h"

#include <optional>
#include <utility>

#include "services/config/RemoteTableReader.h"

namespace game {

const DecorationPriceConfig::DecorationInfo* DecorationPriceConfig::DecorationElement::GetDecorationInfo(
    ResourceType resourceType) const {
    for (const DecorationInfo& info : decorations)
        if (info._currency == resourceType) return &info;
    return nullptr;
}

const DecorationPriceConfig::DecorationElement* DecorationPriceConfig::DecorationPricesConfigData::GetDecor(
    std::string_view decorName) const {
    for (const DecorationElement& element : _decorsCost)
        if (element.decorationID == decorName) return &element;
    return nullptr;
}

bool DecorationPriceConfig::OverrideData(std::string_view jsonData) {
    std::optional<DecorationPricesConfigData> read =
        ReadRemoteTable<DecorationPricesConfigData>(jsonData, "Decoration price config");
    if (!read) return false;
    // With version 3 in force, 3 or 4 is taken and 2 is dropped.
    if (read->Version >= _data->Version) _data = platform::MakeRef<DecorationPricesConfigData>(std::move(*read));
    return true;
}

void DecorationPriceConfig::Clear() {
    // Only the rows go; Version keeps its value.
    _data->_decorsCost.clear();
}

void DecorationPriceConfig::Add(const DecorationData& data) {
    DecorationElement element;
    element.decorationID = data.N;
    element.decorations = {DecorationInfo(ResourceType::Coin, data.C), DecorationInfo(ResourceType::Souls, data.S)};
    _data->_decorsCost.push_back(std::move(element));
}

}  // namespace game
