#pragma once
// Places the testers' board panel in a board scene: the hidden panel with its inputs, read-outs
// and tool list, and the on-screen corner buttons whose presses make up the opening sequence.

#include <string>
#include <vector>

#include "platform/scene/Handle.h"

namespace platform {
class Button;
struct Scene;
}
namespace game {
class RunTime;
}

namespace game::testers {

class CheatMenuCore;
class ElementTest;
class RewardChooser;

struct BoardCheatMenu {
    platform::Handle<CheatMenuCore> menu;
    // One button per id of the sequence (each id once), each reporting its own id.
    std::vector<platform::Handle<platform::Button>> buttons;
    // Merge boards only, both hidden: the reward chooser the menu's reward command shows, and the
    // spawner test over the board's information panel, opened by the panel's "ElementTest" button.
    platform::Handle<RewardChooser> rewardChooser;
    platform::Handle<ElementTest> elementTest;

    // The opening sequence the builder wires: the top corners, then the bottom-right corner.
    static std::vector<std::string> Sequence();
    // Made in the active scene, reading the sessions of `registry`.
    static BoardCheatMenu Place(platform::Handle<RunTime> registry);
    // Registers the sample board scenes ("match3" and "merge") and installs the scene hook.
    static void RegisterBoardScenes();
    // The scene hook alone: each load of a board scene (the game's "Match3" and "Merge", or the
    // sample boards the level editor loads under its own scene) gets a panel of its own, over
    // the scene's own registry. Safe to call again: the hook is installed once.
    static void InstallSceneHook();
    static bool IsBoardScene(const std::string& name);
    // The game's merge scene or the editor's sample merge board.
    static bool IsMergeScene(const std::string& name);
    // A panel in `scene` over the registry found among its objects (none without one); on a
    // merge board also the reward chooser and the spawner test.
    static BoardCheatMenu PlaceInScene(platform::Scene scene);
    // The button that reports `id`, or none.
    platform::Handle<platform::Button> Button(const std::string& id) const;
};

}  // namespace game::testers
