#pragma once
// A level file as the level editor stores it: the design with where it was saved and its name.
// The start design of the merge mode comes in this form.

#include <string>

#include "board/data/LevelDesign.h"
#include "platform/base/Ref.h"
#include "platform/json/Record.h"

namespace game {

class LevelObject {
public:
    platform::Ref<LevelDesign> LevelInfo;
    std::string Path;
    std::string Name;

    PLAT_RECORD(LevelObject, F(LevelInfo), F(Path), F(Name))
};

}  // namespace game
