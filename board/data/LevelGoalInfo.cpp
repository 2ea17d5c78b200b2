/*
 * Copies a goal and hashes it by PrefabName alone, so goals differing only in parameters share a
 * hash.
 */
#include "board/data/LevelGoalInfo.h"

#include <functional>

namespace game {

LevelGoalInfo LevelGoalInfo::Clone() const {
    LevelGoalInfo copy(PrefabName);
    copy._parameters = Parameters::Clone(_parameters);
    return copy;
}

int32_t LevelGoalInfo::GetHashCode() const { return static_cast<int32_t>(std::hash<std::string>{}(PrefabName)); }

}  // namespace game
