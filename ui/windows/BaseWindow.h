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

    // Hidden under a window that hides the others and shown again once that one closes: the hide
    // is not a close. Set by the window manager around the hide.
    bool IsCovered() const noexcept { return covered_; }
    void set_Covered(bool value) noexcept { covered_ = value; }
    // The window manager closed this window while it was covered; its hide ran at the cover.
    virtual void OnClosedWhileCovered() {}

private:
    // The manager of the contexts the window was given, or none (logged).
    WindowsController* Controller() const;
    bool blockScroll_ = true;
    bool covered_ = false;
};

}  // namespace game
