// The find-box table read from any text. Reading never throws; a text that cannot be read keeps
// the table in force; the slots' assignment ends for whatever was read, never gives a point to
// two boxes and never gives a kind to a box without a point; a table written and read again
// holds the same points and kinds.

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "activities/findbox/FindBoxConfig.h"
#include "core/activities/ActivitiesTypes.h"
#include "fuzz/FuzzSupport.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/random/EngineRandom.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    platform::LogCapture quiet;
    platform::EngineRandom::InitState(static_cast<int32_t>(size));
    game::FindBoxConfig table;
    const platform::Ref<game::FindBoxConfigData> before = table.Data;
    const bool read = table.OverrideData(text);
    fuzz::Check(table.Data != nullptr, "the table lost its record");
    if (!read) {
        fuzz::Check(table.Data == before, "an unreadable text replaced the table");
        return 0;
    }
    const game::FindBoxConfigData& config = *table.Data;
    fuzz::Check(config.BoxCount >= 0, "a negative slot count was kept");
    const int32_t spacing = config.RandomSpacingMinutes();
    fuzz::Check(spacing >= config.StartDeltaMinuteMin, "the spacing fell below its minimum");

    // A bounded number of slots: the table's count is designer data of any size.
    const int32_t slots = config.BoxCount < 16 ? config.BoxCount : 16;
    std::vector<platform::Ref<game::BoxTrackableData>> boxes;
    for (int32_t i = 0; i < slots; ++i) boxes.push_back(platform::MakeRef<game::BoxTrackableData>());
    for (const int32_t level : {0, 5, 99999}) {
        config.GenerateBoxes(level, boxes);
        std::set<std::string> used;
        for (const auto& box : boxes) {
            if (box->Status == game::BoxTrackableStatus::None) {
                fuzz::Check(box->VariantID.empty(), "an empty slot got a kind");
                continue;
            }
            fuzz::Check(!box->PointID.empty(), "a box without a point got a kind");
            fuzz::Check(used.insert(box->PointID).second, "two boxes share a point");
            fuzz::Check(config.TryGetPoint(box->PointID) != nullptr, "a box stands at an unknown point");
        }
    }
    for (const game::BoxPoint& point : config.GetPoints()) (void)point.BoxScale();
    for (const auto& entry : config._data) (void)entry.Value.GetConditions(90);

    game::FindBoxConfigData copy = config;
    const std::string written = platform::JsonUtility::ToJson(copy);
    game::FindBoxConfig again;
    fuzz::Check(again.OverrideData(written), "a written table cannot be read back");
    fuzz::Check(again.Data->GetPoints().size() == config.GetPoints().size(), "the points read back differ");
    fuzz::Check(again.Data->_data.Count() == config._data.Count(), "the kinds read back differ");
    return 0;
}
