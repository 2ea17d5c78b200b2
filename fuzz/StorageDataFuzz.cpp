// The inventory part of merge saves, read with StorageData::FromJson.
//
// An inventory that reads must be safe to use: no entry is missing or nameless, and every
// stored parameter can be asked for its kinds without a crash. Its JSON must be a fixed point:
// reading the written text and writing it again gives the same text.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "merge/contents/StorageData.h"
#include "platform/base/Exception.h"
#include "platform/json/Json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::optional<game::StorageData> inventory;
    try {
        inventory = game::StorageData::FromJson(text);
    } catch (const platform::Exception&) {
        return 0;
    }
    if (!inventory) return 0;
    for (const auto& item : inventory->Contents) {
        fuzz::Check(item != nullptr, "a read inventory holds a null entry");
        fuzz::Check(!item->name.empty(), "a read inventory holds a nameless entry");
        for (const auto& p : item->parameters) fuzz::Check(p != nullptr, "a read entry holds a null parameter");
    }
    const std::string first = platform::JsonUtility::ToJson(*inventory);
    std::optional<game::StorageData> back = game::StorageData::FromJson(first);
    fuzz::Check(back.has_value(), "a written inventory reads as none");
    fuzz::Check(platform::JsonUtility::ToJson(*back) == first,
                "inventory written, read back and written again differs:\n" + first);
    return 0;
}
