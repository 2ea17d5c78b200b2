#pragma once
// Whether the built-in level editor runs. The least form until the editor comes: the editor
// sets the flag when it starts and clears it when it ends.

#include "platform/base/Event.h"
#include "platform/base/StaticState.h"

namespace game {

class LevelEditor {
public:
    static bool Instance() { return platform::StaticState<Flag>::Get().present; }
    static void set_Instance(bool present) { platform::StaticState<Flag>::Get().present = present; }

    // Design mode (true) or a test session of the design (false); raised with the new mode.
    static bool IsDesignMode() { return platform::StaticState<Flag>::Get().designMode; }
    static platform::Event<bool>& EditorModeChanged() { return platform::StaticState<Flag>::Get().modeChanged; }
    static void ToggleDesignMode() {
        Flag& flag = platform::StaticState<Flag>::Get();
        flag.designMode = !flag.designMode;
        flag.modeChanged.Invoke(flag.designMode);
    }

private:
    struct Flag {
        bool present = false;
        bool designMode = true;
        platform::Event<bool> modeChanged;
    };
};

}  // namespace game
