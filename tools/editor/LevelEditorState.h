#pragma once
// The level editor's saved settings, stored whole as the preference "m3_editor_state".

#include <string>

#include "platform/json/Record.h"

namespace game::editor {

struct LevelEditorState {
    std::string LevelsFolder;
    // BoostersData comes here, between the folder and the tweak flag.
    bool IsDifficultyTweakEnabled = true;
    std::string ChosenLevelRule;

    PLAT_RECORD(LevelEditorState, F(LevelsFolder), F(IsDifficultyTweakEnabled), F(ChosenLevelRule))
};

}  // namespace game::editor
