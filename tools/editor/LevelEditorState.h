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

// One booster kind's set-up for test play.
struct BoosterEditorParams {
    M3BoosterType Type = M3BoosterType::Unknown;
    int32_t Amount = 0;
    bool IsUnlocked = false;

    BoosterEditorParams() = default;
    BoosterEditorParams(M3BoosterType type, bool isUnlocked, int32_t amount)
        : Type(type), Amount(amount), IsUnlocked(isUnlocked) {}

    PLAT_RECORD(BoosterEditorParams, F(Type), F(Amount), F(IsUnlocked))
};

// A booster of the cumulative set-up, with the colour it charges from.
struct CumulitiveBoosterEditorParams : BoosterEditorParams {
    int32_t Color = 0;

    CumulitiveBoosterEditorParams() = default;
    CumulitiveBoosterEditorParams(M3BoosterType type, int32_t color, int32_t amount)
        : BoosterEditorParams(type, false, amount), Color(color) {}

    PLAT_RECORD_DERIVED(CumulitiveBoosterEditorParams, BoosterEditorParams, F(Color))
};

struct CumulitiveBoosterEditorParamsList {
    std::vector<CumulitiveBoosterEditorParams> Boosters;

    PLAT_RECORD(CumulitiveBoosterEditorParamsList, F(Boosters))
};

struct BoosterEditorParamsList {
    std::vector<BoosterEditorParams> Boosters;

    PLAT_RECORD(BoosterEditorParamsList, F(Boosters))
};

// The booster editor's set-up, edited by the gameplay settings.
struct BoostersEditorData {
    CumulitiveBoosterEditorParamsList CumulitiveBoostersParams;
    BoosterEditorParamsList BoostersParams;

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
