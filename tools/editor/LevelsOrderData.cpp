/*
 * Finds a level's booster tutorial entry by scanning in order, giving nullopt when there is no
 * tutorial record or no match.
 */
#include "tools/editor/LevelsOrderData.h"

namespace game::editor {

std::optional<DetailedUnlockInfo> LevelsOrderData::GetBoosterUnlockInfo(int32_t currentLvl) const {
    if (!BoostersTutorInfo) return std::nullopt;
    for (const DetailedUnlockInfo& info : BoostersTutorInfo->BoostersUnlockInfos)
        if (info.unlockOnLevel == currentLvl) return info;
    return std::nullopt;
}

}  // namespace game::editor
