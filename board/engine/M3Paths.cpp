/*
 * Builds both paths anew on each call, by appending a fixed name to the persistent data folder.
 */
#include "board/engine/M3Paths.h"

#include "platform/files/Files.h"

namespace game {

std::string M3Paths::EditorMatch3Boosters() { return platform::FileRoots::PersistentDataPath() + "/EditorMatch3Boosters"; }
std::string M3Paths::BoosterTutorDataFilePath() { return platform::FileRoots::PersistentDataPath() + "/BoosterTutorData"; }

}  // namespace game
