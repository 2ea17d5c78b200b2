#pragma once
// Preference keys and files of the level editor's test tools.

#include <string>
#include <string_view>

namespace game {

namespace M3Paths {
inline constexpr std::string_view TargetLevelPrefKey = "TestLevel";
inline constexpr std::string_view TestTimeScaleKey = "TestTimeScale";
inline constexpr std::string_view LoadingReplayKey = "replay";
// Under the persistent data folder.
std::string EditorMatch3Boosters();
std::string BoosterTutorDataFilePath();
}  // namespace M3Paths

}  // namespace game
