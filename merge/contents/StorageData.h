#pragma once
// The player's inventory as the merge save keeps it: each stored item is the level data of one
// merge content, the first cell's item first.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "board/data/SlotSettings.h"
#include "platform/base/Ref.h"
#include "platform/json/Record.h"

namespace game {

class StorageData {
public:
    // A new game's inventory.
    static constexpr int32_t DefaultCellsCount = 5;

    bool IsTutorialCompleted = false;
    int32_t CellsCount = DefaultCellsCount;
    std::vector<platform::Ref<SlotContent>> Contents;

    // The inventory in a saved text; none for a blank text. Entries the text leaves empty
    // (null) or without a name are dropped with a log, as nothing could be made of them; a
    // text that is not a readable inventory throws the reader's error.
    static std::optional<StorageData> FromJson(std::string_view json);
    // Drops the entries nothing can be made of; returns how many went.
    int32_t DropUnusableContents();

    PLAT_RECORD(StorageData, F(IsTutorialCompleted), F(CellsCount), F(Contents))
};

}  // namespace game
