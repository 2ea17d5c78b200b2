#pragma once
// Fall directions as level data, and the extension made from them as the field builder makes
// it: the tests that need slots falling elsewhere than down build the real extension.

#include <vector>
#include <string>
#include <utility>

#include "board/contents/ContentPool.h"
#include "board/data/LevelExtensionInfo.h"
#include "board/data/LevelParameter.h"
#include "board/engine/Side.h"
#include "content/board/SampleGravitation.h"
#include "features/topology/AntiGravitation.h"

namespace gravitation_test {

using Directions = std::vector<std::pair<platform::Vector2Int, game::Side>>;

// As the level editor writes it: all four side booleans, exactly one of them true.
inline void SetDirection(game::LevelExtensionInfo& info, platform::Vector2Int at, game::Side side) {
    platform::Ref<game::SlotExtension> set = info.Item(at, true);
    for (auto [straight, key] : {std::pair{game::Side::Right, "Right"}, std::pair{game::Side::Top, "Top"},
                                 std::pair{game::Side::Left, "Left"}, std::pair{game::Side::Bottom, "Bottom"}})
        set->Item(key)->set_Bool(straight == side);
}

inline void SetRestricted(game::LevelExtensionInfo& info, bool restricted) {
    info.Item(game::AntiGravitation::DiagonalFallRestrictionKey, true)->set_Bool(restricted);
}

inline platform::Ref<game::LevelExtensionInfo> Data(const Directions& directions, bool restricted = false) {
    auto info = platform::MakeRef<game::LevelExtensionInfo>(std::string(game::samples::AntiGravitationName));
    for (const auto& [at, side] : directions) SetDirection(*info, at, side);
    if (restricted) SetRestricted(*info, true);
    return info;
}

// Emitted from the sample template and set up from the data.
inline game::AntiGravitation* Emit(game::ContentPool& pool, platform::Ref<game::LevelExtensionInfo> info) {
    auto* extension = pool.Emit<game::AntiGravitation>(
        pool.GetPrefab<game::AntiGravitation>(game::samples::AntiGravitationName), false, true);
    extension->Setup(std::move(info));
    return extension;
}

}  // namespace gravitation_test
