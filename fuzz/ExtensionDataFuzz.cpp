// The texts of the level extensions that carry records of their own, read as the board reads
// them: the moving field's platforms ("MovingFieldData") through its reader and the field-free
// checks that make them safe to play, and the moving ways of pets and conveyors (a
// MovingWayCollections) through the extension data's reader, and a box's or an accumulator's
// "boxdata" (a BoxData) through the record reader with its wrong-kind report, as they read it,
// and a curtain's "coords" (a PositionsData) as the board and the editor's curtain painting read
// it.
//
// A platform that passes the checks must be playable on the field: its cells and path inside
// the 12-by-9 grid, each cell once, a path no longer than the field and every move distance
// between 1 and the path's point count. The checked record written and read again must pass the
// checks unchanged; so must a BoxData and a curtain path read from any text.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "board/data/LevelExtensionInfo.h"
#include "board/data/LevelParameter.h"
#include "features/obstacles/BoxData.h"
#include "features/obstacles/Curtain.h"
#include "features/topology/MovingFieldData.h"
#include "fuzz/FuzzSupport.h"
#include "platform/base/Exception.h"
#include "platform/base/Ref.h"
#include "platform/json/Json.h"

namespace {

constexpr int32_t Width = 12;
constexpr int32_t Height = 9;

bool Inside(platform::Vector2Int v) { return v.x >= 0 && v.y >= 0 && v.x < Width && v.y < Height; }

void CheckPlayable(const game::MovingFieldData& field) {
    for (const auto& data : field.PlatformData) {
        fuzz::Check(data != nullptr, "a checked field keeps an empty platform");
        fuzz::Check(!data->Path.empty() && data->Path.size() <= static_cast<size_t>(Width * Height),
                    "a checked platform has no path or one longer than the field");
        fuzz::Check(data->Path.front() == data->Head, "a checked path does not start at the head");
        fuzz::Check(!data->MoveDistance.empty(), "a checked platform has no move distance");
        for (int32_t d : data->MoveDistance)
            fuzz::Check(d >= 1 && d <= static_cast<int32_t>(data->Path.size()),
                        "a checked move distance is below 1 or above the path's points");
        for (platform::Vector2Int point : data->Path) {
            const auto cells = data->GetPositions(point);
            for (size_t i = 0; i < cells.size(); ++i) {
                fuzz::Check(Inside(cells[i]), "a checked platform reaches outside the field");
                for (size_t j = 0; j < i; ++j) fuzz::Check(cells[i] != cells[j], "a checked platform names a cell twice");
            }
        }
        (void)field.GetPlatformAt(data->Head);
        (void)field.HasIntersections(data->GetPositions(data->Head), data.get());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    game::MovingFieldData field = game::MovingFieldData::Read(text, "fuzz");
    field.Sanitize(Width, Height, "fuzz");
    CheckPlayable(field);
    const std::string written = platform::JsonUtility::ToJson(field);
    game::MovingFieldData back = game::MovingFieldData::Read(written, "fuzz");
    back.Sanitize(Width, Height, "fuzz");
    CheckPlayable(back);
    fuzz::Check(platform::JsonUtility::ToJson(back) == written, "a checked field changes when it is read again:\n" + written);

    game::LevelExtensionInfo info("fuzz");
    info.Item(game::LevelExtensionInfo::MovingWayParameter, true)->Text = text;
    if (auto ways = info.GetWayCollections()) {
        info.SaveWaysCollection(*ways);
        fuzz::Check(info.GetWayCollections().has_value(), "written moving ways do not read back");
    }

    try {
        std::vector<std::string> wrongKinds;
        if (auto box = platform::JsonUtility::FromJson<game::BoxData>(text, wrongKinds)) {
            const std::string boxText = platform::JsonUtility::ToJson(*box);
            auto again = platform::JsonUtility::FromJson<game::BoxData>(boxText);
            fuzz::Check(again.has_value() && platform::JsonUtility::ToJson(*again) == boxText,
                        "a box's data changes when it is read again:\n" + boxText);
        }
    } catch (const platform::Exception&) {
        // An unreadable "boxdata" leaves the box empty; the box code logs it.
    }

    try {
        std::vector<std::string> wrongKinds;
        if (auto path = platform::JsonUtility::FromJson<game::PositionsData>(text, wrongKinds); path && wrongKinds.empty()) {
            const std::string pathText = platform::JsonUtility::ToJson(*path);
            auto again = platform::JsonUtility::FromJson<game::PositionsData>(pathText);
            fuzz::Check(again.has_value() && again->Positions == path->Positions,
                        "a curtain's path changes when it is read again:\n" + pathText);
        }
    } catch (const platform::Exception&) {
        // Unreadable "coords" give a curtain without tape; the editor paints over them only
        // with a new path.
    }
    return 0;
}
