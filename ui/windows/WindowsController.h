#pragma once
// The one window manager of the game, on the windows canvas for the whole run: opens windows by
// type or name (at once, or later from a wait list ordered by priority that is offered again
// once per second), stacks them, places the shared shadow behind the topmost shadowed window,
// locks the HUD while windows that hide it are open, and keeps the game-UI context's top window.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/ui/UIServices.h"
#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "platform/loop/Routine.h"
#include "platform/scene/Component.h"
#include "ui/windows/WindowProperties.h"
#include "ui/windows/WindowsFactory.h"

namespace platform {
class Canvas;
class GameObject;
class Transform;
}  // namespace platform

namespace game {

class BaseWindow;
class Contexts;
class ShadowAnimation;

class WindowsController : public platform::Behaviour, public IWindowsController {
public:
    using ShowCallback = platform::Delegate<void(BaseWindow*)>;
    // Runs once when a request ends without its window being handed over, with the kind of drop.
    using DroppedCallback = std::function<void(WindowDrop)>;

    // A controller on a new, active object "WindowsCanvas" (with the windows' parent and the
    // shadow under it) that has registered itself in the shared contexts.
    static platform::Handle<WindowsController> Create(WindowsConfig config);

    // Set before the object is first enabled.
    WindowsConfig windowsConfig;
    platform::Handle<platform::Canvas> canvas;
    // Window objects are made under it.
    platform::Handle<platform::Transform> parent;
    // The one shadow shared by all windows, a sibling of the windows.
    platform::Handle<ShadowAnimation> shadow;

    // Opens the window now or queues it; `callback` gets its object once its show has begun.
    // A request from a button is dropped while a window is being made or any open window is
    // not simply shown. To pass a source without a callback, pass ShowCallback().
    void Show(WindowType windowType, ShowCallback callback = ShowCallback(),
              WindowSource source = WindowSource::Default);
    void Show(const std::string& windowName, ShowCallback callback = ShowCallback(),
              WindowSource source = WindowSource::Default);
    void Show(WindowType windowType, std::function<void(IWindow*)> callback, WindowSource source) override;
    // As Show; `onDropped` runs (and the drop is logged) when the request is refused, pushed out
    // of the wait list, cleared with it, or its window cannot be made, so a caller waiting for
    // the window is not left waiting.
    void Show(WindowType windowType, ShowCallback callback, WindowSource source, DroppedCallback onDropped);
    // For a caller that does not care why.
    void Show(WindowType windowType, ShowCallback callback, WindowSource source, std::function<void()> onDropped);
    void Show(WindowType windowType, std::function<void(IWindow*)> callback, WindowSource source,
              std::function<void(WindowDrop)> onDropped) override;
    void Show(const std::string& windowName, ShowCallback callback, WindowSource source, DroppedCallback onDropped);
    void Show(const std::string& windowName, std::function<void(IWindow*)> callback, WindowSource source) override;
    void Show(const std::string& windowName, std::function<void(IWindow*)> callback, WindowSource source,
              std::function<void(WindowDrop)> onDropped) override;

    // Closes the first open window of that type or name; nothing when none matches.
    void Hide(WindowType windowType) override;
    void Hide(const std::string& windowName) override;
    // Drops every waiting request, then closes the open windows (at most ten of each kind of step).
    void HideAllWindows() override;
    // Closes the top window when the back key may close it.
    bool TryToHideTopWindow();

    bool IsCanShowWindow(const std::string& name);
    bool IsCanShowWindow(WindowType type);
    // Some open window is still opening, or is hidden under a window that hides others.
    bool IsWindowInProcess() const;
    bool IsWindowActive(WindowType type) const;
    // The window's live object (open, closing or cached).
    bool GetWindowInstance(WindowType type, platform::Handle<BaseWindow>& window) const;
    bool GetWindowInstance(const std::string& name, platform::Handle<BaseWindow>& window) const;
    bool GetTopWindow(platform::Handle<BaseWindow>& window) const;
    IWindow* GetTopWindow() override;
    bool HasActiveWindows() const override { return !activeWindows_.empty(); }
    bool HasScrollAllowed() const override;
    void UpdateWindowData(WindowType windowType) override;
    bool HasActiveOrInProcessWindow() const override { return !activeWindows_.empty() || !createdWindow_.empty(); }
    bool HasAnyWindow() const { return HasActiveOrInProcessWindow() || !waitedWindows_.empty(); }
    bool HasClosingProcessWindows() const override { return !closingWindows_.empty(); }
    // Shows (true) or hides at once (false) the top window.
    void SetActiveTopWindow(bool value);

    // Open windows top first with their status, windows being made, closing, and the wait list
    // lowest priority first; one line each.
    std::string StateText() const;

    const WindowsFactory& factory() const noexcept { return factory_; }
    // The open windows in the order they were shown; the last is the top one.
    const std::vector<WindowInstance*>& ActiveWindows() const noexcept { return activeWindows_; }

protected:
    void OnEnable() override;

private:
    struct Waiting {
        WindowInstance* window;
        ShowCallback callback;
        DroppedCallback onDropped;
    };

    // A request by type or by name once its window was looked up (`window` null: none has that
    // `key`, which reads "type: X" or "name: X" in the log).
    void Request(WindowInstance* window, const std::string& label, const std::string& key, ShowCallback callback,
                 WindowSource source, DroppedCallback onDropped);
    // `fromWaitList`: the request is the wait list's own entry for the window's priority.
    void Show(WindowInstance& window, ShowCallback callback, DroppedCallback onDropped, bool fromWaitList = false);
    void OnCreated(WindowInstance& window, ShowCallback callback);
    void OnCreateFailed(WindowInstance& window, DroppedCallback onDropped);
    static void ReportDropped(const std::string& windowName, DroppedCallback onDropped,
                              WindowDrop kind = WindowDrop::Transient);
    bool IsCanShowWindow(const WindowInstance& window);
    void OnShowAction(WindowInstance& window);
    void SetActiveAllWindows(bool value);
    void Hide(WindowInstance& window);
    void OnHideAction(WindowInstance& window);
    void MarkMetaActivity();
    void OnHiddenAction(WindowInstance& window);
    void ClosingComplete(WindowInstance& window);
    void CloseHidden(WindowInstance& window);
    void ShowShadow(const WindowProperties& properties, platform::Transform& below);
    void SetShadowBelowHUD(bool below);
    platform::Routine WaitRoutine();
    static bool Contains(const std::vector<WindowInstance*>& list, const WindowInstance* window);

    platform::Ref<Contexts> contexts_;
    WindowsFactory factory_;
    std::vector<WindowInstance*> activeWindows_;
    std::vector<WindowInstance*> createdWindow_;
    std::vector<WindowInstance*> closingWindows_;
    // Keyed by priority: one waiting window per priority value, lowest first.
    std::map<int32_t, Waiting> waitedWindows_;
    platform::Coroutine waitRoutine_;
    bool waitRoutineRunning_ = false;
};

}  // namespace game
