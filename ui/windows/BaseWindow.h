#pragma once
// The base of every window: a panel the window manager shows and hides, that opens and closes
// itself by its ID (its configured name) and says whether the back key may close it.

#include "core/ui/UIServices.h"
#include "ui/elements/BasePanel.h"

namespace game {

class WindowsController;

class BaseWindow : public BasePanel, public IWindow {
public:
    // The back key may close this window.
    bool _closableByBack = true;

    // Shows the window named by ID through the window manager, without callback.
    void Open();
    // Hides the open window named by ID through the window manager.
    void Close() override;
    virtual bool ClosableByBack() { return _closableByBack; }

    // While open, the window keeps the world camera from dragging.
    bool BlockScroll() const noexcept { return blockScroll_; }
    void set_BlockScroll(bool value) noexcept { blockScroll_ = value; }

private:
    // The manager of the contexts the window was given, or none (logged).
    WindowsController* Controller() const;
    bool blockScroll_ = true;
};

}  // namespace game
