#pragma once
// Repairs a merge save each time the game takes it into use: trims merge orders beyond the
// player's limit and gives a board without its rewards spawner a new one. Every repair is
// logged as an error; the object keeps nothing.

#include <string_view>

namespace game {

class MergeGameData;

class AutoFix {
public:
    static constexpr std::string_view RewardsSpawnerName = "RewardsSpawner";

    // Nothing in the level editor, nor before the order generation table is in.
    explicit AutoFix(MergeGameData& data);
};

}  // namespace game
