// Merge saves, read with MergeGameData::FromJson, and the predefined drops of their designs.
//
// A save that reads must be safe to use: no nameless discovery record or empty inventory entry.
// Its JSON must be a fixed point: reading the written text and writing it again gives the same
// text. The orders part read on its own must hold the same.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "merge/save/MergeGameData.h"
#include "platform/base/Exception.h"
#include "platform/json/Json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    if (std::optional<game::orders::OrdersSavedData> orders = game::orders::OrdersSavedData::FromJson(text)) {
        const std::string first = platform::JsonUtility::ToJson(*orders);
        std::optional<game::orders::OrdersSavedData> back = game::orders::OrdersSavedData::FromJson(first);
        fuzz::Check(back.has_value(), "written orders read as none");
        fuzz::Check(platform::JsonUtility::ToJson(*back) == first, "orders written, read back and written again differ:\n" + first);
    }

    std::optional<game::MergeGameData> save = game::MergeGameData::FromJson(text);
    if (!save) return 0;
    for (const auto& record : save->Discovered) fuzz::Check(!record.Name.empty(), "a read discovery record has no name");
    for (const auto& content : save->Inventory.Contents)
        fuzz::Check(content && !content->name.empty(), "a read inventory entry is empty");
    if (save->Design && save->Design->HasParameter("pd")) {
        const std::string pd = save->Design->Item("pd")->Text;
        try {
            if (auto drops = platform::JsonUtility::FromJson<game::MergePredefinedDropDataContainer>(pd))
                (void)game::ExpandPredefinedDrops(*drops);
        } catch (const platform::Exception&) {
        }
    }
    const std::string first = save->ToJson();
    std::optional<game::MergeGameData> back = game::MergeGameData::FromJson(first);
    fuzz::Check(back.has_value(), "a written save reads as none");
    fuzz::Check(back->ToJson() == first, "a save written, read back and written again differs:\n" + first);
    return 0;
}
