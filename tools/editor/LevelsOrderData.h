#pragma once
// The play order of the editor's working folder ("LevelsOrder.json"): the levels in the order
// they are played, and the boosters their tutorials unlock.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "merge_ui/TutorialManager.h"
#include "platform/base/Ref.h"
#include "platform/json/Record.h"

namespace game::editor {

// One level of the play order.
class LevelProps {
public:
    // 1-based place in the play order.
    int32_t Number = 0;
    // The designers' hardness mark; kept as read, never set by the editor.
    bool isHard = false;
    // The level's file is Name + ".json".
    std::string Name;
    // The folder path the ordered stream shows the level under, "/"-joined; empty at the top.
    std::string Path;

    PLAT_RECORD(LevelProps, F(Number), F(isHard), F(Name), F(Path))
};

class LevelsOrderData {
public:
    std::vector<LevelProps> Levels;
    // None in a new record; written as an empty record.
    platform::Ref<BoostersUnlockInfo> BoostersTutorInfo;

    // The first booster that unlocks on level `currentLvl`; none when no entry does.
    std::optional<DetailedUnlockInfo> GetBoosterUnlockInfo(int32_t currentLvl) const;

    PLAT_RECORD(LevelsOrderData, F(Levels), F(BoostersTutorInfo))
};

}  // namespace game::editor
