#pragma once
// The board dialogue's class-wide flags that decide whether board cells accept clicks.

#include "platform/base/StaticState.h"

namespace game {

class Dialogue {
public:
    // A tutorial dialogue is on screen.
    static bool InteractiveGUI() { return State().interactiveGUI; }
    static void set_InteractiveGUI(bool value) { State().interactiveGUI = value; }
    // A tutorial's falling action waits for the field to settle.
    static bool IsFallingTutorial() { return State().isFallingTutorial; }
    static void set_IsFallingTutorial(bool value) { State().isFallingTutorial = value; }

private:
    struct Flags {
        bool interactiveGUI = false;
        bool isFallingTutorial = false;
    };
    static Flags& State() { return platform::StaticState<Flags>::Get(); }
};

}  // namespace game
