/*
 * Turns tab-separated lines into predefined orders and serves the order generator's settings. A
 * bad line is logged and yields no record at all, never a half-filled one. The generation table
 * indexes its items on demand and answers its setting getters from a single entry in force.
 */
#include "merge/config/MergeOrderRecords.h"

#include "core/log/Log.h"
#include "merge/config/TabSeparated.h"
#include "platform/text/Strings.h"

namespace game {

std::optional<MergeOrderData> MergeOrderData::ParseFromCSV(std::string_view line) {
    static constexpr size_t Columns = 6;
    const std::vector<std::string> columns = platform::Strings::Split(line, '\t');
    if (columns.size() < Columns) {
        Log::MessageError("MergeOrderData: a line needs at least " + std::to_string(Columns) +
                          " tab-separated columns, found " + std::to_string(columns.size()) + ": " +
                          tabseparated::Quote(line));
        return std::nullopt;
    }
    MergeOrderData data;
    data.E1 = columns[0];
    data.E2 = columns[1];
    data.R = columns[3];
    const auto badNumber = [&](size_t column) {
        Log::MessageError("MergeOrderData: column " + std::to_string(column) + " is not a whole number (" +
                          tabseparated::Quote(columns[column]) + "): " + tabseparated::Quote(line));
    };
    if (!tabseparated::TryParseNumber(columns[2], data.P)) {
        badNumber(2);
        return std::nullopt;
    }
    // An empty column leaves N at 0, while text that is not a number rejects the line. P above has
    // no such allowance.
    if (!columns[4].empty() && !tabseparated::TryParseNumber(columns[4], data.N)) {
        badNumber(4);
        return std::nullopt;
    }
    if (!columns[5].empty()) data.B = columns[5];
    return data;
}

const platform::Dictionary<std::string, MergeOrderItemData>& MergeOrderGenerationData::GetItems() {
    // Both flags must hold: IsCached alone could be set on a table whose map was never built. A
    // rebuild clears the map, so references into it do not outlive one.
    if (IsCached && _itemsBuilt) return ItemsMap;
    ItemsMap.Clear();
    for (const MergeOrderItemData& item : Items)
        if (!ItemsMap.TryAdd(item.ID, item))
            Log::MessageError("MergeOrderGenerationData: the item " + item.ID +
                              " is listed twice; the first is kept");
    _itemsBuilt = true;
    IsCached = true;
    return ItemsMap;
}

void MergeOrderGenerationData::CorrectGeneration(const MergeOrderGenerationDataEntry& entry) {
    _actialEntry = entry;
}

// Before CorrectGeneration the shared defaults apply: a history of 10 and empty parcelling lists.
const MergeOrderGenerationDataEntry& MergeOrderGenerationData::ActialEntry() const {
    static const MergeOrderGenerationDataEntry defaults;
    return _actialEntry ? *_actialEntry : defaults;
}

}  // namespace game
