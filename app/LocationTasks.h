#pragma once
// Quest markers and the task window in the main job: a tap on a quest's marker, the window that
// opens with the quest's view, what its slots and button show, and a press on its button.

#include <string>

namespace game {
class Contexts;
class TaskWindow;
}  // namespace game

namespace platform {
class Runtime;
}

namespace vexa {

// Taps the marker of the quest through its button; false (logged) when the quest has none.
bool TapQuestMarker(game::Contexts& contexts, const std::string& quest);
// The task window once it is shown with a view attached, or null after the wait (bounded).
game::TaskWindow* WaitForTaskWindow(game::Contexts& contexts, platform::Runtime& runtime);
// Header, portrait, the shown requirement and reward slots, and the button's caption.
void PrintTaskWindow(const game::TaskWindow& window);
// Presses the complete button and waits until the window has hidden.
bool PressTaskButton(game::Contexts& contexts, platform::Runtime& runtime, game::TaskWindow& window);
// Where the heroine stands and the camera looks before a marker's tap sends them off.
struct Viewpoint {
    float heroineX = 0, heroineY = 0;
    float cameraX = 0, cameraY = 0, cameraSize = 0;
};
Viewpoint CurrentViewpoint(game::Contexts& contexts);
// Puts the heroine back where she stood and glides the camera back, so the run goes on from the
// same view; false (logged) when they do not arrive in time.
bool ReturnTo(game::Contexts& contexts, platform::Runtime& runtime, const Viewpoint& viewpoint);
// The injury quest's marker: the first tap plays the injury's cut-scene and the window opens by
// itself after it; the window is closed, and a second tap opens it at once and presses its button
// when the player has the medicine (`healed`), else closes it again.
bool PlayInjuryMarker(game::Contexts& contexts, platform::Runtime& runtime, const std::string& quest, bool& healed);

// Opens the notebook, selects each of its tabs by its button and closes it, printing the page
// shown and the coin tab's move each time.
bool PlayNotebook(game::Contexts& contexts, platform::Runtime& runtime);

}  // namespace vexa
