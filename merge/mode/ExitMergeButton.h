#pragma once
// The merge board's exit button: ends the board session, which writes the merge save, and
// unloads the merge scene. Presses while a window or the loading view is up are ignored.

#include "board/engine/AObject.h"

namespace game {

class ExitMergeButton : public AObject {
public:
    // The button's click.
    void OnClickExit();
};

}  // namespace game
