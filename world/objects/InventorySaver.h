#pragma once
// Keeps the meta inventory (the meta-data context's Inventory) with the location's saved game.

#include <string>

#include "core/meta/MetaDataTypes.h"
#include "platform/dialogue/Savers.h"

namespace game {

class InventorySaver : public platform::dialogue::Saver {
public:
    InventorySaver() = default;
    InventorySaver(const InventorySaver& o) : Saver(o) {}

    // Puts its empty inventory into the meta-data context, replacing any there.
    void Awake() override;
    // The Inventory component's data; an empty inventory when the component is missing.
    std::string RecordData() override;
    // Replaces the Inventory component with the text's inventory. An empty text, or one that
    // does not read (logged), leaves the inventory as it is.
    void ApplyData(const std::string& text) override;

    InventoryData inventorySavedData;
};

}  // namespace game
