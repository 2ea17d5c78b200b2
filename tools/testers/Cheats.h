#pragma once
// The hidden opener of the cheat menu: tappable items that look like any other part of a screen,
// each reporting an id, open the cheat window when they are tapped in a fixed order of six, each
// tap soon after the previous one. The progress is shared by every opener of the process.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/ui/EventSystem.h"

namespace platform {
class GameObject;
}

namespace game::testers {

class Cheats : public platform::Behaviour {
public:
    Cheats() = default;
    Cheats(const Cheats& o) : Behaviour(o), cheatsWindow(o.cheatsWindow), cheatsWnd(o.cheatsWnd) {}

    // Process-wide: the opening order (the code 221312, one id per digit) and the time allowed
    // from one correct tap to the next, in seconds.
    static const std::vector<int32_t>& Sequence();
    static constexpr float TimeForTry = 1.4f;
    // The shared progress, for a read-out.
    static int32_t desiredItem();
    static int32_t counter();
    static float timer();

    // The window shown when the order is complete; empty for none.
    std::string cheatsWindow;
    // Activated when the order is complete; may be absent.
    platform::Handle<platform::GameObject> cheatsWnd;

    // One tap of the order. A wrong tap only resets: it never starts a new attempt.
    void NextItem(int32_t itemId);
    static void Reset();

    void Start() override;
    void Update() override;
    void OnRemap(platform::ObjectRemap& remap) override;
};

// A tappable item of the opener: a click reports its id to `_cheatsScript`.
class CheatPrefab : public platform::Behaviour, public platform::IPointerClickHandler {
public:
    CheatPrefab() = default;
    CheatPrefab(const CheatPrefab& o) : Behaviour(o), itemId(o.itemId), _cheatsScript(o._cheatsScript) {}

    int32_t itemId = 0;
    platform::Handle<Cheats> _cheatsScript;

    void OnPointerClick(platform::PointerEventData& e) override;
    void OnRemap(platform::ObjectRemap& remap) override;
};

}  // namespace game::testers
