/*
 * Declares the avatar cell and the window that owns a pool of such cells. The cell holds only its
 * look and identity and reports taps by index. The window maps that index to a config entry, keeps
 * the selection and raises an event with the chosen id.
 */
#pragma once
// The avatar choice: one cell per avatar, locked ones greyed with a hint that tells what
// unlocks them; confirming stores the chosen id for the player.

#include <cstdint>
#include <vector>

#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "ui/windows/BaseWindow.h"

namespace platform {
class Button;
class GameObject;
class Image;
class ScrollRect;
class Sprite;
class Transform;
}  // namespace platform

namespace game {

class AvatarsConfig;
struct AvatarInfo;
class IconSelectPopup;

// One avatar cell.
class VoriruredIcon : public platform::Behaviour {
public:
    platform::Event<int32_t> OnButtonClick;  // with the cell's index
    // Active on the selected cell only.
    platform::Handle<platform::GameObject> checker;
    platform::Handle<platform::GameObject> availableImage;  // the locked overlay
    platform::Handle<platform::Image> icon;
    platform::Handle<platform::Button> selfButton;
    // Set through SetAvailable together with the overlay; the window reads it to choose between
    // selecting and hinting.
    bool IsAvailable = false;
    // The position shared by the window's pool and the config's list.
    int32_t Index = 0;
    // The avatar's id from the config, which is what gets stored; the cell at Index 2 may well
    // have ID 8.
    int32_t ID = 0;

    void SetSprite(const platform::Ref<platform::Sprite>& picture);
    void Selected(bool selected);
    void SetAvailable(bool value);
    void Click();

    VoriruredIcon() = default;
    // A copy starts without subscribers, index or bound flag, so its own Start adds its own button
    // listener.
    VoriruredIcon(const VoriruredIcon& o)
        : Behaviour(o), checker(o.checker), availableImage(o.availableImage), icon(o.icon), selfButton(o.selfButton) {}
    void Start() override;
    void OnRemap(platform::ObjectRemap& remap) override;

private:
    // Whether Start has already added the button listener.
    bool _bound = false;
};

class IconSelectWindow : public BaseWindow {
public:
    platform::Handle<platform::Button> confirmButton;
    platform::Handle<VoriruredIcon> iconTemplate;
    // Parent of new cells; the window's own transform serves when it is not set.
    platform::Handle<platform::Transform> iconsRoot;
    platform::Handle<platform::ScrollRect> _scrollRect;
    platform::Handle<IconSelectPopup> iconSelectPopup;
    // Raised with the avatar id after it is stored and before the window closes.
    platform::Event<int32_t> OnIconConfirmed;

    void Init(int32_t currentId, const platform::Ref<AvatarsConfig>& config);
    // Marks the avatars unlocked by the saved record or by the player's statistics.
    void CheckConfig();
    // Takes a cell position, not an avatar id; positions outside the pool are ignored.
    void SelectNewIcon(int32_t index);
    void ApplyNewIcon();

    const std::vector<platform::Handle<VoriruredIcon>>& Icons() const noexcept { return iconsPool; }
    const platform::Handle<VoriruredIcon>& SelectedIcon() const noexcept { return selectedIcon; }

    IconSelectWindow() = default;
    IconSelectWindow(const IconSelectWindow& o)
        : BaseWindow(o),
          confirmButton(o.confirmButton),
          iconTemplate(o.iconTemplate),
          iconsRoot(o.iconsRoot),
          _scrollRect(o._scrollRect),
          iconSelectPopup(o.iconSelectPopup) {}
    void OnRemap(platform::ObjectRemap& remap) override;

protected:
    void OnAwakeAction() override;
    void OnHideAction() override;

private:
    void HidePopup();

    // Grows to the longest config given to Init and does not shrink.
    std::vector<platform::Handle<VoriruredIcon>> iconsPool;
    // Shared with its other holders, so unlock marks set here are visible to them.
    platform::Ref<AvatarsConfig> _config;
    platform::Handle<VoriruredIcon> selectedIcon;
    int32_t _currentId = 0;
    bool _bound = false;
};

}  // namespace game
