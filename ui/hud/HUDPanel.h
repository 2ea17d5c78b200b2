#pragma once
// One of the four HUD panels around the screen edge. Any code may hold it hidden under a reason
// of its own; it shows again, after a short delay, once no reason holds it.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/HashSet.h"
#include "platform/scene/Handle.h"
#include "ui/elements/BasePanel.h"
#include "ui/hud/HUDMode.h"

namespace platform {
class Button;
}  // namespace platform

namespace game {

class HUDChildPanel;

class HUDPanel : public BasePanel {
public:
    HUDPanel() = default;
    HUDPanel(const HUDPanel& o);

    // Made non-interactable while the panel is locked; empty entries are skipped.
    std::vector<platform::Handle<platform::Button>> _buttons;
    std::vector<platform::Handle<HUDChildPanel>> _childs;
    // Game-time milliseconds between the last lock going and the panel showing.
    int32_t _delayShow = 200;
    // Set by a lock, cleared when the last lock goes; a pending delayed show that finds it set
    // does nothing.
    bool _isCanceledShow = false;
    // The reasons holding the panel; the same reason twice counts once.
    platform::HashSet<std::string> lockList;

    using BasePanel::Show;
    // Hides the panel and its children at once and cancels a pending delayed show.
    void AddLock(const std::string& reason);
    // True while another reason still holds the panel. Once none does, the delayed show starts.
    bool RemoveLock(const std::string& reason);
    // The delayed show; the reason is not used.
    void Show(const std::string& reason);
    bool HasLock(const std::string& reason) const;
    bool IsLocked() const { return lockList.Count() > 0; }
    // Forgets every lock without showing or hiding anything.
    void Reset();
    void SetButtonsInteractable(bool isInteractable);
    // Only the top panel changes with the mode.
    virtual void SetMode(HUDMode mode) { (void)mode; }

    // The panels start visible in the scene.
    void OnAwakeAction() override;
    void OnRemap(platform::ObjectRemap& remap) override;

private:
    void DelayedShowDone();
};

}  // namespace game
