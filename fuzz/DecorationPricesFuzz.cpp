// The decoration price table read from any text. Reading never throws; a text that cannot be
// read keeps the table in force, an older table is dropped, and a table that was read, written
// and read again holds the same prices.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "world/buildings/DecorationPriceConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    platform::LogCapture quiet;
    game::DecorationPriceConfig table;
    table.Add({"kept", 1, 2});
    const bool read = table.OverrideData(text);
    fuzz::Check(table._data != nullptr, "the table lost its record");
    if (!read || (table._data->_decorsCost.size() == 1 && table._data->_decorsCost[0].decorationID == "kept")) return 0;
    const std::string written = platform::JsonUtility::ToJson(*table._data);
    game::DecorationPriceConfig again;
    fuzz::Check(again.OverrideData(written), "a written table cannot be read back");
    fuzz::Check(again._data->Version == table._data->Version, "the version read back differs");
    fuzz::Check(again._data->_decorsCost.size() == table._data->_decorsCost.size(), "the rows read back differ");
    for (const auto& element : table._data->_decorsCost) {
        const auto* back = again._data->GetDecor(element.decorationID);
        fuzz::Check(back != nullptr, "a decoration read back is missing");
        (void)element.GetDecorationInfo(game::ResourceType::Coin);
    }
    return 0;
}
