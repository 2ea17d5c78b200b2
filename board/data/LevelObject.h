#pragma once
// A level file as the level editor stores it: the design with the editor folder it is shown
// under and its name, which is also the file's name without ".json". The merge mode's start
// design comes in this form too.

#include <string>

#include "board/data/LevelDesign.h"
#include "platform/base/Ref.h"
#include "platform/json/Record.h"

namespace game {

class LevelObject {
public:
    // None for a folder entry of the editor's levels list, which is never written to a file.
    platform::Ref<LevelDesign> LevelInfo;
    // Folder names joined with "/", no leading or trailing "/"; empty at the top.
    std::string Path;
    std::string Name;

    PLAT_RECORD(LevelObject, F(LevelInfo), F(Path), F(Name))
};

}  // namespace game
