#pragma once
// The story's chapters by name, and the location scene each one is played in.

#include <string>
#include <string_view>

#include "core/ui/UIServices.h"

namespace game::GlobalChapters {

inline constexpr const char* Beach = "Beach";
inline constexpr const char* Garden = "Garden";
inline constexpr const char* Castle = "Castle";
inline constexpr const char* Cellar = "Cellar";

// False, with an empty name, for a chapter of no location.
inline bool TryGetChapterSceneName(std::string_view chapter, std::string& sceneName) {
    if (chapter == Beach) sceneName = SceneNames::Beach;
    else if (chapter == Cellar) sceneName = SceneNames::Cellar;
    else if (chapter == Garden || chapter == Castle) sceneName = SceneNames::Mansion;
    else {
        sceneName.clear();
        return false;
    }
    return true;
}

}  // namespace game::GlobalChapters
