#pragma once
// What the player has seen of one merge item name: the grades seen only locked, the grades
// discovered, the grades whose discovery reward was collected and whether the collection of
// that name was completed and paid. The lists keep the order grades came in.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json/Record.h"

namespace game {

class DiscoveredItemData {
public:
    std::string Name;
    std::vector<int32_t> LockedLayers;
    std::vector<int32_t> Layers;
    std::vector<int32_t> TakenRewards;
    bool IsCompleted = false;

    PLAT_RECORD(DiscoveredItemData, F(Name), F(LockedLayers), F(Layers), F(TakenRewards), F(IsCompleted))
};

// The discovery records of a merge-save text, read without the rest of the save, which the
// merge save's own record reads; the discovery manager takes them from the player's text.
struct MergeSaveDiscovered {
    std::vector<DiscoveredItemData> Discovered;

    // The records of a merge-save text; none for a blank text or one that is not a merge save
    // (logged). Records without a name are left out with a log, as no item can own them.
    static std::optional<std::vector<DiscoveredItemData>> FromJson(std::string_view json);

    PLAT_RECORD(MergeSaveDiscovered, F(Discovered))
};

}  // namespace game
