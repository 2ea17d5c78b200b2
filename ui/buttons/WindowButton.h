#pragma once
// A button that opens or hides a window through the window manager, by type or, for
// WindowType::Custom, by the window's configured name. It learns when the window it opened
// closes again.

#include <string>

#include "core/ui/UIServices.h"
#include "ui/buttons/BaseButton.h"

namespace game {

class WindowButton : public BaseButton {
public:
    WindowType windowType = WindowType::Custom;
    bool show = true;  // true opens the window, false hides it

    const std::string& WindowName() const noexcept { return windowName; }
    void set_WindowName(std::string value) { windowName = std::move(value); }

    // Ignored with a log line while a loading runs; else the base click, then WindowAction.
    void OnClickAction() override;
    // Asks the window manager, with source Button, to show or hide the window.
    virtual void WindowAction();
    // The window this button opened is shown; empty here.
    virtual void OnShownWindowAction(IWindow* window);
    // That window has hidden; empty here.
    virtual void OnHiddenWindowAction();

    WindowButton() = default;
    WindowButton(const WindowButton& o) = default;

protected:
    std::string windowName;

private:
    void OnWindowShown(IWindow* window);
};

}  // namespace game
