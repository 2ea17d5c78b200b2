#include "ui/buttons/WindowButton.h"

#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "core/flags/ContextsFlags.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "ui/elements/BasePanel.h"

namespace game {

namespace {

// The window manager of the running game, or none (logged) when the game has not put one in place.
IWindowsController* WindowsOf(Contexts* contexts, const std::string& buttonName) {
    if (contexts && contexts->gameUI()->hasWindowsController()) return ContextsFlags::Windows(*contexts);
    platform::Debug::LogError("Click on " + buttonName + " found no window manager.");
    return nullptr;
}

}  // namespace

void WindowButton::OnClickAction() {
    Contexts* contexts = Contexts::sharedInstance().get();
    if (contexts && ContextsFlags::IsLoading(*contexts)) {
        platform::Debug::Log("Click on " + gameObject()->name() + " prevented due to loading");
        return;
    }
    BaseButton::OnClickAction();
    WindowAction();
}

void WindowButton::WindowAction() {
    IWindowsController* windows = WindowsOf(Contexts::sharedInstance().get(), gameObject()->name());
    if (!windows) return;
    // The button may be gone by the time the window shows; the handle reads as none then.
    platform::Handle<WindowButton> self(this);
    auto onShown = [self](IWindow* window) {
        if (self) self->OnWindowShown(window);
    };
    if (windowType != WindowType::Custom) {
        if (show)
            windows->Show(windowType, onShown, WindowSource::Button);
        else
            windows->Hide(windowType);
    } else {
        if (show)
            windows->Show(windowName, onShown, WindowSource::Button);
        else
            windows->Hide(windowName);
    }
}

void WindowButton::OnShownWindowAction(IWindow* window) { (void)window; }

void WindowButton::OnHiddenWindowAction() {}

void WindowButton::OnWindowShown(IWindow* window) {
    OnShownWindowAction(window);
    auto* panel = dynamic_cast<BasePanel*>(window);
    if (!panel) return;
    platform::Handle<WindowButton> self(this);
    panel->OnHiddenAction += [self] {
        if (self) self->OnHiddenWindowAction();
    };
}

}  // namespace game
