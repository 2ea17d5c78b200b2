// The daily bonus table read from any text. Reading never throws; a text that cannot be read or
// an older table keeps the table in force, and a table read, written and read again is the same.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "activities/daily/DailyBonusConfig.h"
#include "fuzz/FuzzSupport.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    platform::LogCapture quiet;
    game::DailyBonusConfig table;
    table.Data->Version = 1;
    const bool read = table.OverrideData(text);
    fuzz::Check(table.Data != nullptr, "the table lost its record");
    if (!read) return 0;
    for (int day = -1; day <= 8; ++day) (void)table.Data->Day(day);
    const std::string written = platform::JsonUtility::ToJson(*table.Data);
    game::DailyBonusConfig again;
    fuzz::Check(again.OverrideData(written), "a written table cannot be read back");
    fuzz::Check(again.Data->Version == table.Data->Version, "the version read back differs");
    fuzz::Check(again.Data->DailyBonusItems.size() == table.Data->DailyBonusItems.size(), "the days read back differ");
    fuzz::Check(again.Data->notificationsMessages.size() == table.Data->notificationsMessages.size(),
                "the messages read back differ");
    return 0;
}
