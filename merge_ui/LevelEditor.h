#pragma once
// Whether the built-in level editor runs. The least form until the editor comes: the editor
// sets the flag when it starts and clears it when it ends.

#include "platform/base/StaticState.h"

namespace game {

class LevelEditor {
public:
    static bool Instance() { return platform::StaticState<Flag>::Get().present; }
    static void set_Instance(bool present) { platform::StaticState<Flag>::Get().present = present; }

private:
    struct Flag {
        bool present = false;
    };
};

}  // namespace game
