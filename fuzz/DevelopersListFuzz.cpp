// The remote table of developer devices read from any text. Reading never throws; a text that
// cannot be read keeps the list in force, and a list that was read, written and read again is
// the same list.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "services/analytics/DeveloperListConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    platform::LogCapture quiet;
    game::DeveloperListConfig table;
    table.config->ids = {"kept"};
    const bool read = table.OverrideData(text);
    fuzz::Check(table.config != nullptr, "the table lost its record");
    if (!read) {
        fuzz::Check(table.config->ids == std::vector<std::string>{"kept"}, "an unreadable text changed the list");
        return 0;
    }
    const std::string written = platform::JsonUtility::ToJson(*table.config);
    game::DeveloperListConfig again;
    fuzz::Check(again.OverrideData(written), "a written list cannot be read back");
    fuzz::Check(again.config->ids == table.config->ids, "a list read back differs");
    return 0;
}
