#pragma once
// The level data of the moving field: one record per platform, as the level editor writes it
// into the extension's "MovingFieldData" parameter. Kept apart from the run-time classes so the
// board-free readers (and the fuzzer) can use it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Ref.h"
#include "platform/json/Record.h"
#include "platform/math/VectorInt.h"

namespace game {

class MovingPlatformData {
public:
    // The anchor cell at level start, also the platform's identity.
    platform::Vector2Int Head;
    // A rectangle size of an older form of the data; play ignores it.
    platform::Vector2Int Size;
    // The other cells, as offsets from the head.
    std::vector<platform::Vector2Int> CellsOffsets;
    int32_t MovesBeforeStart = 0;
    // Turns to wait after each move; 0 moves every turn.
    int32_t MovesToIdle = 0;
    // Steps per move, taken in turn move by move.
    std::vector<int32_t> MoveDistance;
    // The head positions visited, the first being Head.
    std::vector<platform::Vector2Int> Path;
    bool IsClosedPath = false;

    // The cells for a head position: the head first, then each offset in order.
    std::vector<platform::Vector2Int> GetPositions(platform::Vector2Int headPos) const;
    void AddPosition(platform::Vector2Int pos) { CellsOffsets.push_back(pos - Head); }

    PLAT_RECORD(MovingPlatformData, F(Head), F(Size), F(CellsOffsets), F(MovesBeforeStart), F(MovesToIdle),
                F(MoveDistance), F(Path), F(IsClosedPath))
};

class MovingFieldData {
public:
    std::vector<platform::Ref<MovingPlatformData>> PlatformData;

    // The first platform whose cells at its head hold the coordinate, or none.
    MovingPlatformData* GetPlatformAt(platform::Vector2Int coord) const;
    // Whether a position is a cell (at its head) of a platform other than `data`.
    bool HasIntersections(const std::vector<platform::Vector2Int>& positions, const MovingPlatformData* data) const;

    // The record of the text; an empty text gives no platforms, an unreadable one none either,
    // logged with `where` naming the level part.
    static MovingFieldData Read(std::string_view text, std::string_view where);
    // Makes every platform safe to play on a width-by-height field without looking at its
    // slots: drops missing records and platforms with a cell outside the field, cuts paths to
    // the field's cell count and keeps every move distance between 1 and the path's point
    // count. Each change is logged.
    void Sanitize(int32_t width, int32_t height, std::string_view where);

    PLAT_RECORD(MovingFieldData, F(PlatformData))
};

}  // namespace game
