#pragma once
// The level editor's saved settings, stored whole as the preference "m3_editor_state".

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "board/engine/BoardEnums.h"
#include "platform/base/Ref.h"
#include "platform/json/Record.h"

namespace game::editor {

// A booster of the cumulative set-up, with the colour it charges from.
struct CumulitiveBoosterParams {
    M3BoosterType Type = M3BoosterType::Unknown;
    int32_t Amount = 0;
    bool IsUnlocked = false;
    int32_t Color = 0;

    PLAT_RECORD(CumulitiveBoosterParams, F(Type), F(Amount), F(IsUnlocked), F(Color))
};

struct BoosterParams {
    M3BoosterType Type = M3BoosterType::Unknown;
    int32_t Amount = 0;
    bool IsUnlocked = false;

    PLAT_RECORD(BoosterParams, F(Type), F(Amount), F(IsUnlocked))
};

// The member names would change meaning inside the records if the types were named like them.
struct CumulitiveBoostersList {
    std::vector<CumulitiveBoosterParams> Boosters;

    PLAT_RECORD(CumulitiveBoostersList, F(Boosters))
};

struct BoostersList {
    std::vector<BoosterParams> Boosters;

    PLAT_RECORD(BoostersList, F(Boosters))
};

// The booster editor's set-up, edited by the gameplay settings.
struct BoostersEditorData {
    CumulitiveBoostersList CumulitiveBoostersParams;
    BoostersList BoostersParams;

    PLAT_RECORD(BoostersEditorData, F(CumulitiveBoostersParams), F(BoostersParams))
};

struct LevelEditorState {
    std::string LevelsFolder;
    // None in a new state; an empty record once the state has been read back.
    platform::Ref<BoostersEditorData> BoostersData;
    bool IsDifficultyTweakEnabled = true;
    std::string ChosenLevelRule;

    PLAT_RECORD(LevelEditorState, F(LevelsFolder), F(BoostersData), F(IsDifficultyTweakEnabled), F(ChosenLevelRule))
};

// The state in a stored text: defaults for an empty text, and for one that does not read (logged).
// A state read back always has its booster set-up, empty when the text had none.
LevelEditorState ReadEditorState(std::string_view stored);

}  // namespace game::editor
