/*
 * Parses, repairs and queries the platform records without touching slots or scene objects. Read
 * turns the parameter text into records, and Sanitize then fixes or drops them, so that play code
 * can compute cells, follow paths and take move distances within the field. The queries build on
 * GetPositions at each record's Head, so they describe where platforms start, not where they have
 * travelled. Records may be null until Sanitize has run, which is why the queries skip empty
 * entries.
 */
#include "features/topology/MovingFieldData.h"

#include <algorithm>

#include "platform/base/Exception.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"

namespace game {

namespace {

std::string At(platform::Vector2Int v) { return std::to_string(v.x) + "x" + std::to_string(v.y); }

// Both ranges are half open: on a field 9 wide, x may be 0 to 8.
bool Inside(platform::Vector2Int v, int32_t width, int32_t height) {
    return v.x >= 0 && v.y >= 0 && v.x < width && v.y < height;
}

}  // namespace

// With the head at 3x2 and the offsets (1, 0) and (0, -1), the result is 3x2, 4x2, 3x1. No bounds
// are checked here; Sanitize does that.
std::vector<platform::Vector2Int> MovingPlatformData::GetPositions(platform::Vector2Int headPos) const {
    std::vector<platform::Vector2Int> positions;
    positions.reserve(CellsOffsets.size() + 1);
    positions.push_back(headPos);
    for (platform::Vector2Int offset : CellsOffsets) positions.push_back(headPos + offset);
    return positions;
}

// The pointer returned is still owned by PlatformData, so it must not outlive the record unless
// the caller holds a Ref.
MovingPlatformData* MovingFieldData::GetPlatformAt(platform::Vector2Int coord) const {
    for (const auto& data : PlatformData) {
        if (!data) continue;
        const auto cells = data->GetPositions(data->Head);
        if (std::find(cells.begin(), cells.end(), coord) != cells.end()) return data.get();
    }
    return nullptr;
}

// data is matched by address, so a platform being edited does not collide with itself; with a null
// data every platform is checked. An empty position list never intersects.
bool MovingFieldData::HasIntersections(const std::vector<platform::Vector2Int>& positions,
                                       const MovingPlatformData* data) const {
    for (const auto& other : PlatformData) {
        if (!other || other.get() == data) continue;
        const auto cells = other->GetPositions(other->Head);
        for (platform::Vector2Int p : positions)
            if (std::find(cells.begin(), cells.end(), p) != cells.end()) return true;
    }
    return false;
}

MovingFieldData MovingFieldData::Read(std::string_view text, std::string_view where) {
    MovingFieldData data;
    try {
        // Gathers the values of a wrong type, so that one bad value costs only itself and a
        // warning, not the whole record.
        std::vector<std::string> wrongKinds;
        // When the parser gives no record, data keeps its default state, with no platforms.
        if (auto read = platform::JsonUtility::FromJson<MovingFieldData>(text, wrongKinds)) data = std::move(*read);
        for (const std::string& wrong : wrongKinds)
            platform::Debug::LogWarning("Moving field of " + std::string(where) + ": " + wrong + "; the value is left out.");
    } catch (const platform::Exception& e) {
        // A broken text must not stop the board: the level plays without platforms.
        platform::Debug::LogError("Moving field of " + std::string(where) +
                                  " is not readable; it has no platforms: " + e.ToString());
        return {};
    }
    return data;
}

// The order of the checks matters: list lengths are bounded first, then the offsets, then the head
// and path points, and only after that are cells computed from them.
void MovingFieldData::Sanitize(int32_t width, int32_t height, std::string_view where) {
    const std::string level(where);
    // Negative sizes count as 0. A 9 by 9 field gives 81; a field without cells gives 0, and then
    // every record is dropped by the cell count check below.
    const size_t maxPath = static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0));
    // The predicate repairs each record in place through its Ref and returns true only for one to
    // be dropped.
    std::erase_if(PlatformData, [&](const platform::Ref<MovingPlatformData>& data) {
        if (!data) {
            platform::Debug::LogError("Moving field of " + level + " has an empty platform entry; it is left out.");
            return true;
        }
        const std::string name = "Moving platform " + At(data->Head) + " of " + level;
        if (data->Path.size() > maxPath) {
            platform::Debug::LogError(name + " has a path of " + std::to_string(data->Path.size()) +
                                      " points, more than the field's " + std::to_string(maxPath) +
                                      " cells; it is cut to them.");
            data->Path.resize(maxPath);
        }
        // The head is a cell too, so equality is already too many: on 81 cells, 80 offsets plus
        // the head just fit, while 81 offsets would make 82 cells.
        if (data->CellsOffsets.size() >= maxPath) {
            platform::Debug::LogError(name + " has more cells than the field; it is left out.");
            return true;
        }
        if (data->Path.empty()) {
            platform::Debug::LogWarning(name + " has no path; it stays at its head.");
            // A single point keeps the platform valid but gives it nowhere to go.
            data->Path.push_back(data->Head);
        } else if (data->Path.front() != data->Head) {
            // Steps are taken between path points, so the path must start where the platform is.
            platform::Debug::LogWarning(name + " has a path that does not start at its head; the head is put first.");
            data->Path.insert(data->Path.begin(), data->Head);
            // Putting the head first can push a full path over the limit: 81 points become 82, and
            // the last one is dropped.
            if (data->Path.size() > maxPath) data->Path.resize(maxPath);
        }
        // Offsets are bounded before any cell is computed, so no sum can overflow.
        for (platform::Vector2Int offset : data->CellsOffsets)
            if (offset.x <= -width || offset.x >= width || offset.y <= -height || offset.y >= height) {
                // With a width of 9, x offsets from -8 to 8 pass. Anything larger could not join
                // two cells of the same field.
                platform::Debug::LogError(name + " has the cell offset " + At(offset) +
                                          " beyond the field; it is left out.");
                return true;
            }
        if (!Inside(data->Head, width, height)) {
            platform::Debug::LogError(name + " has its head outside the field; it is left out.");
            return true;
        }
        for (platform::Vector2Int point : data->Path)
            if (!Inside(point, width, height)) {
                platform::Debug::LogError(name + " has the path point " + At(point) + " outside the field; it is left out.");
                return true;
            }
        // A cell named twice would be carried twice and step twice as far.
        std::vector<platform::Vector2Int> distinct;
        // An offset of (0, 0) names the head again and counts as a repeat. From (1, 0), (0, 0),
        // (1, 0) only the first (1, 0) is kept; the order of the remaining cells does not change.
        for (platform::Vector2Int offset : data->CellsOffsets)
            if (offset != platform::Vector2Int{0, 0} && std::find(distinct.begin(), distinct.end(), offset) == distinct.end())
                distinct.push_back(offset);
        if (distinct.size() != data->CellsOffsets.size()) {
            platform::Debug::LogWarning(name + " names a cell twice; the repeat is left out.");
            data->CellsOffsets = std::move(distinct);
        }
        // The path begins at the head, so the loop after this one would find these cells as well;
        // checking them first gives a message that blames the start position and not the path.
        for (platform::Vector2Int cell : data->GetPositions(data->Head))
            if (!Inside(cell, width, height)) {
                platform::Debug::LogError(name + " has the cell " + At(cell) + " outside the field; it is left out.");
                return true;
            }
        // Every cell is tried at every path point. On a field 9 wide, a head at x 7 with the
        // offset (1, 0) fits at x 8, but a path point at x 8 would carry that cell to x 9, and the
        // platform is dropped.
        for (platform::Vector2Int point : data->Path)
            for (platform::Vector2Int cell : data->GetPositions(point))
                if (!Inside(cell, width, height)) {
                    platform::Debug::LogError(name + " reaches the cell " + At(cell) +
                                              " outside the field on its path; it is left out.");
                    return true;
                }
        if (data->MoveDistance.empty()) {
            // Every move takes an entry of the list, so an empty one would have nothing to take.
            platform::Debug::LogWarning(name + " has no move distance; it moves 1 step a move.");
            data->MoveDistance.push_back(1);
        }
        // Counted after the path has been cut or given its head, so the limit matches the final
        // path.
        const int32_t points = static_cast<int32_t>(data->Path.size());
        // With 4 path points, the distances 0, 3, 7 become 1, 3, 4.
        for (int32_t& distance : data->MoveDistance) {
            if (distance < 1) {
                platform::Debug::LogWarning(name + " has the move distance " + std::to_string(distance) +
                                            "; it reads 1.");
                distance = 1;
            } else if (distance > points) {
                platform::Debug::LogWarning(name + " has the move distance " + std::to_string(distance) +
                                            ", more than its " + std::to_string(points) + " path points; it is cut to them.");
                distance = points;
            }
        }
        // Reaching this point keeps the record, with whatever repairs were made above.
        return false;
    });
}

}  // namespace game
