// The one-time spawner table read from any text. Reading never throws; a text that cannot be
// read keeps the table in force; the chain's walk answers for every last event and ends; a table
// written and read again holds the same chain.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "activities/onetime/OneTimeSpawnerConfig.h"
#include "activities/onetime/OneTimeSpawnerSystem.h"
#include "fuzz/FuzzSupport.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    platform::LogCapture quiet;
    game::OneTimeSpawnerConfig table;
    const platform::Ref<game::OneTimeSpawnerConfigData> before = table.Data;
    const bool read = table.OverrideData(text);
    fuzz::Check(table.Data != nullptr, "the table lost its record");
    if (!read) {
        fuzz::Check(table.Data == before, "an unreadable text replaced the table");
        return 0;
    }
    const game::OneTimeSpawnerConfigData& config = *table.Data;
    std::vector<std::string> completed;
    for (const game::OneTimeSpawnerItem& item : config.Items) {
        fuzz::Check(config.GetCurrent(item.ID) != nullptr, "an event of the chain is not found by its id");
        const game::OneTimeSpawnerItem* next = config.GetNextElement(completed, item.ID);
        if (next) fuzz::Check(next >= config.Items.data() && next < config.Items.data() + config.Items.size(),
                              "the next event lies outside the chain");
        (void)game::OneTimeSpawnerSystem::ItemsToRemove(item);
        completed.push_back(item.ID);
    }
    (void)config.GetNextElement(completed, "");

    game::OneTimeSpawnerConfigData copy = config;
    const std::string written = platform::JsonUtility::ToJson(copy);
    game::OneTimeSpawnerConfig again;
    fuzz::Check(again.OverrideData(written), "a written table cannot be read back");
    fuzz::Check(again.Data->Items.size() == config.Items.size(), "the chain read back differs");
    return 0;
}
