/*
 * Reads just the discovery list out of a merge save's text and drops nameless records, so the
 * caller gets either a list it can index by name or none at all.
 */
#include "merge/discovery/DiscoveredItemData.h"

#include <algorithm>
#include <string>

#include "platform/base/Exception.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"

namespace game {

std::optional<std::vector<DiscoveredItemData>> MergeSaveDiscovered::FromJson(std::string_view json) {
    std::optional<MergeSaveDiscovered> save;
    try {
        save = platform::JsonUtility::FromJson<MergeSaveDiscovered>(json);
    } catch (const platform::Exception& e) {
        platform::Debug::LogError(std::string("The merge save's discoveries cannot be read: ") + e.what());
        return std::nullopt;
    }
    // A parse that yields no save without throwing ends here unlogged; a save whose list is empty
    // goes on and returns an empty vector.
    if (!save) return std::nullopt;
    const auto dropped =
        std::erase_if(save->Discovered, [](const DiscoveredItemData& record) { return record.Name.empty(); });
    if (dropped > 0)
        platform::Debug::LogError("The merge save holds " + std::to_string(dropped) +
                                  " discovery records without a name; they are left out.");
    return std::move(save->Discovered);
}

}  // namespace game
