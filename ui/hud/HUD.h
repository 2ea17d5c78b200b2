#pragma once
// The heads-up display: the global UI's scene object that lives for the whole run. Four panels
// around the screen edge, each shown only while no reason holds it; a mode that reshapes the top
// panel; a touch blocker; the screen rectangles world bubbles keep clear of; the fly-in player of
// collected resources. Reached as the gameUI context's unique HUD component.

#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "ui/hud/HUDMode.h"

namespace platform {
class GameObject;
class Image;
class RectTransform;
class Transform;
}  // namespace platform

namespace game {

class BaseButton;
class Contexts;
class HUDPanel;
class ResourceCollectorBehaviour;
class TopPanelCommon;
class VoriruredMergeHUDButton;

class HUD : public platform::Behaviour {
public:
    HUD() = default;
    HUD(const HUD& o) = default;

    platform::Handle<HUDPanel> LeftPanel;
    platform::Handle<HUDPanel> RightPanel;
    platform::Handle<TopPanelCommon> TopPanel;
    platform::Handle<HUDPanel> BottomPanel;
    platform::Handle<ResourceCollectorBehaviour> resourceCollectorBehaviour;
    // Set in the scene for others to reach; the HUD itself does nothing with them.
    platform::Handle<BaseButton> playMatch3Button;
    platform::Handle<platform::GameObject> moneyBoxNotifier;
    platform::Handle<VoriruredMergeHUDButton> VorirUredButton;
    // Rectangles that speech bubbles of the world keep clear of.
    std::vector<platform::Handle<platform::RectTransform>> elements;
    // Catches touches while enabled.
    platform::Handle<platform::Image> _blocker;
    // Icons that must show above the HUD are moved under this transform.
    platform::Handle<platform::Transform> topPanelAnimation;

    // The running contexts' HUD, or none.
    static platform::Handle<HUD> Instance();
    // The HUD of these contexts, or none.
    static platform::Handle<HUD> From(Contexts* contexts);

    // Locks the named panels under `reason` (left, right, top, bottom). The away sound plays
    // every time the top panel is named.
    void Hide(const std::string& reason, bool top = true, bool bottom = true, bool left = true,
              bool right = true);
    // Releases `reason` on the named panels; the appear sound plays when the top panel is left
    // without any lock.
    void Show(const std::string& reason, bool top = true, bool bottom = true, bool left = true,
              bool right = true);
    bool IsLockedBy(const std::string& reason, bool top = true, bool bottom = true, bool left = true,
                    bool right = true) const;

    // An equal mode changes nothing; otherwise the mode left becomes the last mode.
    void SetMode(HUDMode mode);
    // Two calls in a row swap between the two latest modes.
    void RestoreLastMode();
    HUDMode Mode() const noexcept { return _mode; }
    HUDMode LastMode() const noexcept { return _lastMode; }

    // Forgets every panel's locks without showing or hiding, and lets touches through.
    void Reset();
    void BlockRaycast(bool isOn);
    bool IsRaycastBlocked() const;

    // Inserted at the front.
    void AddElement(platform::Handle<platform::RectTransform> element);
    void RemoveElement(platform::Handle<platform::RectTransform> element);
    const std::vector<platform::Handle<platform::RectTransform>>& Elements() const noexcept {
        return elements;
    }

    // The mode and, per panel, its status and locks; one line each.
    std::string StateText() const;

    void OnRemap(platform::ObjectRemap& remap) override;

private:
    HUDMode _lastMode = HUDMode::None;
    HUDMode _mode = HUDMode::None;
};

}  // namespace game
