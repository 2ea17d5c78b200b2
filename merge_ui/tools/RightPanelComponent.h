#pragma once
// The board's right-hand column: the five tool buttons, the button that opens the shop, the
// full-screen button that disarms an armed tool, and the arrow a tool lesson points with.

#include "platform/scene/Handle.h"
#include "ui/elements/BasePanel.h"

namespace platform {
class Button;
class GameObject;
}  // namespace platform

namespace game {

class ToolButton;

class RightPanelComponent : public BasePanel {
public:
    platform::Handle<platform::Button> ToolsButton;
    platform::Handle<platform::Button> CloseFullScreenButton;
    platform::Handle<ToolButton> SettlerButton;
    platform::Handle<ToolButton> AmplifierButton;
    platform::Handle<ToolButton> ChargerButton;
    platform::Handle<ToolButton> DuplicatorButton;
    platform::Handle<ToolButton> BursterButton;
    platform::Handle<platform::GameObject> TutorialArrow;

    void Show();
    void Hide();
    bool IsAnimating() const;
    // Opens the shop at its energy block, unless a tool is armed on the running board.
    void ShowShop();

    void SetFullScreenButtonVisible(bool visible);
    bool IsFullScreenButtonVisible() const;
    void HideTutorialArrow();

    void OnRemap(platform::ObjectRemap& remap) override;
};

}  // namespace game
