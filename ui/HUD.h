#pragma once
// The heads-up display in its least form: it keeps whether its touches are blocked and which
// hide locks are held on its four panels, so callers and tests can read the state. None until
// the game opens it.

#include <string>
#include <vector>

#include "platform/base/HashSet.h"

namespace game {

class HUD {
public:
    // The live display, or none.
    static HUD* Instance();
    static HUD& Open();
    static void Close();

    void BlockRaycast(bool block) { _raycastBlocked = block; }
    bool IsRaycastBlocked() const { return _raycastBlocked; }

    // Takes (Hide) or releases (Show) the lock named `reason` on the chosen panels.
    void Hide(const std::string& reason, bool top, bool bottom, bool left, bool right);
    void Show(const std::string& reason, bool top, bool bottom, bool left, bool right);
    // No lock is held on the panel: 0 top, 1 bottom, 2 left, 3 right.
    bool IsPanelShown(int panel) const { return _locks[panel].Count() == 0; }
    // Every reason Show was called with, in order.
    const std::vector<std::string>& ShowCalls() const { return _showCalls; }

private:
    bool _raycastBlocked = false;
    platform::HashSet<std::string> _locks[4];
    std::vector<std::string> _showCalls;
};

}  // namespace game
