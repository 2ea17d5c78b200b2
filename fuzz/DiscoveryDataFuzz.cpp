// The discovery records of merge saves, read with MergeSaveDiscovered::FromJson.
//
// Records that read must be safe to use: none is nameless. Their JSON must be a fixed point:
// reading the written text and writing it again gives the same text.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "merge/discovery/DiscoveredItemData.h"
#include "platform/json/Json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::optional<std::vector<game::DiscoveredItemData>> records = game::MergeSaveDiscovered::FromJson(text);
    if (!records) return 0;
    for (const auto& record : *records) fuzz::Check(!record.Name.empty(), "a read record has no name");
    game::MergeSaveDiscovered save;
    save.Discovered = *records;
    const std::string first = platform::JsonUtility::ToJson(save);
    std::optional<std::vector<game::DiscoveredItemData>> back = game::MergeSaveDiscovered::FromJson(first);
    fuzz::Check(back.has_value(), "written records read as none");
    save.Discovered = *back;
    fuzz::Check(platform::JsonUtility::ToJson(save) == first, "records written, read back and written again differ:\n" + first);
    return 0;
}
