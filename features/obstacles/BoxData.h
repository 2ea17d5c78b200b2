#pragma once
// What a box holds and where it drops it, as the level design writes it into "boxdata"; the
// explosion accumulator reads its colours from the same record.

#include <cstdint>
#include <string>
#include <vector>

#include "board/data/MergeRecords.h"
#include "platform/json/Record.h"
#include "platform/math/VectorInt.h"

namespace game {

class BoxData {
public:
    std::string Key;
    int32_t Number = 0;
    // Dropped from the last entry to the first.
    std::vector<ContentData> Contents;
    // Empty: the whole field.
    std::vector<platform::Vector2Int> Area;

    BoxData() = default;

    PLAT_RECORD(BoxData, F(Key), F(Number), F(Contents), F(Area))
};

}  // namespace game
