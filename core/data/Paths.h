#pragma once
// Where the player's progress lives on the device.

#include <string>

#include "platform/files/Files.h"

namespace game {

struct Paths {
    // The merge save, written by the save system with the merge part and directly by the board
    // when it closes.
    static std::string MergeFilePath() { return platform::FileRoots::PersistentDataPath() + "/MergeData"; }
};

}  // namespace game
