#pragma once
// Puts the testers' tools into the game's scenes as they load: every board gets the board cheat
// panel, every meta location the hidden opener with the meta cheat menu it opens, and the log
// console, the error-report form and the administrators' button that menu leads to. Developer
// builds only.

#include <vector>

#include "platform/scene/Handle.h"

namespace platform {
class Button;
class GameObject;
}  // namespace platform

namespace game {
struct WindowsConfig;
}

namespace game::testers {

class AdminPanelButton;
class AdsPlacementTest;
class CheatMenu;
class CheatPrefab;
class Cheats;
class CustomLogView;
class DebugPanel;

// What a meta location gets. Only the opener and its tap targets are active: the menu wakes
// (and marks the account as a tester) when the code is tapped, and the console and the form
// wake when the menu opens them.
struct MetaTestersTools {
    platform::Handle<Cheats> opener;
    // One target per digit of the code, each reporting that digit.
    std::vector<platform::Handle<CheatPrefab>> items;
    platform::Handle<CheatMenu> menu;
    platform::Handle<DebugPanel> console;
    platform::Handle<CustomLogView> form;
    platform::Handle<AdminPanelButton> adminButton;
    platform::Handle<AdsPlacementTest> ads;

    // Made in the active scene.
    static MetaTestersTools Place();
    // The menu's button of that name (a command, "Console", "ErrorReport" or the admin button's
    // "AdminPanel"), or none.
    platform::Handle<platform::Button> MenuButton(const char* name) const;
};

// The window the admin button opens, by name.
inline constexpr const char* AdminPanelWindowName = "AdminPanelWindow";
// Registers the admin window's template (its player id input and download button) and adds the
// window to the game's windows, for the admin button to open.
void AddAdminPanelWindow(WindowsConfig& config);

// Hooks the scene loads: boards get the board cheat panel, meta locations the tools above, each
// in the loaded scene so that they go with it. Safe to call again: installed once.
void InstallTestersTools();

}  // namespace game::testers
