#pragma once
// The game as a player starts it. The loopback game server starts in-process (the LocalHost
// server kind) and the start scene "menu" runs the start-up: the login and the server time, the
// content catalogue, the player's location loaded under the start scene, the remote tables and
// the offers, the user agreement on the first run, and the hand-over to the location. From the
// location the merge board is entered from the player's merge save, a merge is made on a new
// player's board, and the board is left; the progress is saved and uploaded. Run again on the
// same data folder, the game restores the profile and the board from the save files.

#include <string>

#include "platform/scene/Handle.h"

namespace platform {
class Runtime;
}
namespace game {
class WindowsController;
}
namespace loopback {
class EmbeddedServer;
}

namespace vexa {

// What the start-up leaves standing, and what it took.
struct GameStartup {
    platform::Handle<game::WindowsController> windows;
    bool agreementAccepted = false;  // the user agreement was shown and accepted
    int frames = 0;
    double gameSeconds = 0;
};

// What every start of the game does first once its runtime is made: the preferences kept in
// `prefsFolder`, the key store and the saves in `dataFolder`, the game's contexts made, and in a
// testers' build the testers' tools on every board and location it loads.
void UseFolders(const std::string& prefsFolder, const std::string& dataFolder);

// This installation's device against `server` (running), the window manager, the HUD and the
// dialogue database kept across scenes, then the start scene run until the location is set up,
// accepting the user agreement when it is asked for. False, logged, when the start-up does not
// end in the location.
bool StartToLocation(platform::Runtime& runtime, loopback::EmbeddedServer& server, GameStartup& startup);

// The ad SDK's key and rewarded unit from the deployment settings the content ships; missing ones
// leave ads off, as the start logs.
void UseDeploymentSettings();

// One run over the folders the runtime was given. A step that does not happen is logged as an
// error, which the caller counts.
void PlayGameStart(platform::Runtime& runtime);

}  // namespace vexa
