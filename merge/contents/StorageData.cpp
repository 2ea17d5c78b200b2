/*
 * Reads an inventory from JSON and removes the entries that are null or nameless, logging how many
 * went.
 */
#include "merge/contents/StorageData.h"

#include <algorithm>
#include <string>

#include "platform/json/Json.h"
#include "platform/log/Log.h"

namespace game {

std::optional<StorageData> StorageData::FromJson(std::string_view json) {
    std::optional<StorageData> data = platform::JsonUtility::FromJson<StorageData>(json);
    if (data) data->DropUnusableContents();
    return data;
}

int32_t StorageData::DropUnusableContents() {
    // The null test comes first, so the name is read only from a real entry. The kept entries stay
    // in order.
    const auto dropped = std::erase_if(Contents, [](const platform::Ref<SlotContent>& c) { return !c || c->name.empty(); });
    if (dropped > 0)
        platform::Debug::LogError("The saved inventory holds " + std::to_string(dropped) +
                                  " empty entries; they are left out.");
    return static_cast<int32_t>(dropped);
}

}  // namespace game
