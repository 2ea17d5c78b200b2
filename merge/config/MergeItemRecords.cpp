/*
 * Turns text into merge rows: an id is split into a name and a trailing grade, and a tab-separated
 * line becomes a row of probabilities. A malformed line is logged and gives no row at all, while a
 * grade too large to hold quietly becomes 0.
 */
#include "merge/config/MergeItemRecords.h"

#include <charconv>
#include <system_error>

#include "core/log/Log.h"
#include "merge/config/TabSeparated.h"
#include "platform/text/Strings.h"

namespace game {

// "Box12" gives "Box" and 12, "a1b2" gives "a1b" and 2, "12" gives "1" and 12. An id without
// trailing digits, or an empty one, comes back whole with grade 0.
std::string MergeElementData::ParseId(std::string_view id, int32_t& grade) {
    size_t digits = id.size();
    while (digits > 0 && id[digits - 1] >= '0' && id[digits - 1] <= '9') --digits;
    grade = 0;
    if (digits == id.size()) return std::string(id);
    auto [end, error] = std::from_chars(id.data() + digits, id.data() + id.size(), grade);
    (void)end;
    // Digits too many for a grade: no grade rather than a wrapped one.
    if (error != std::errc()) grade = 0;
    // An id of digits only keeps its first character as the name.
    if (digits == 0) return std::string(id.substr(0, 1));
    return std::string(id.substr(0, digits));
}

std::string MergeProbabilitiesData::ParseName(std::string_view name, int32_t& grade) {
    return MergeElementData::ParseId(name, grade);
}

std::optional<MergeProbabilitiesData> MergeProbabilitiesData::ParseFromCSV(std::string_view line) {
    // The first column is not read, two go to S and E, and the rest are one per grade.
    static constexpr size_t MaxColumns = 3 + GradesCount;
    const std::vector<std::string> columns = platform::Strings::Split(line, '\t');
    if (columns.size() < 3 || columns.size() > MaxColumns) {
        Log::MessageError("MergeProbabilitiesData: a line needs 3 to " + std::to_string(MaxColumns) +
                          " tab-separated columns, found " + std::to_string(columns.size()) + ": " +
                          tabseparated::Quote(line));
        return std::nullopt;
    }
    MergeProbabilitiesData data;
    data.S = columns[1];
    data.E = columns[2];
    for (size_t i = 3; i < columns.size(); ++i) {
        // An empty cell leaves its grade at the initial value without shifting the later ones:
        // column 5 still goes to P[2].
        if (columns[i].empty()) continue;
        if (!tabseparated::TryParseNumber(columns[i], data.P[i - 3])) {
            Log::MessageError("MergeProbabilitiesData: column " + std::to_string(i) + " is not a whole number (" +
                              tabseparated::Quote(columns[i]) + "): " + tabseparated::Quote(line));
            return std::nullopt;
        }
    }
    return data;
}

}  // namespace game
