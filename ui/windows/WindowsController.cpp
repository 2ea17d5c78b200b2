/*
 * Decides which window may open, how the open ones stack and what closing one does to the rest.
 * Requests by type or name meet in Request, and the Show that takes a WindowInstance then starts
 * creation, parks the request in waitedWindows_ or drops it. An instance moves from createdWindow_
 * to activeWindows_ when its object is ready, and to closingWindows_ when its hide begins.
 * activeWindows_ runs from the earliest opened to the newest: priorities are compared with the
 * front, and the back is the top window. Callbacks that can run later hold a handle to the
 * controller and check it first.
 */
#include "ui/windows/WindowsController.h"

#include <algorithm>
#include <sstream>

#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "core/contexts/MetaDataContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/flags/ContextsFlags.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "ui/hud/HUD.h"
#include "services/analytics/ShopAnalyticData.h"
#include "services/time/ServerTime.h"
#include "platform/ui/Graphics.h"
#include "world_ui_audio/SharedAudioCalls.h"
#include "world_ui_audio/TAudio.h"
#include "ui/animations/ShadowAnimation.h"
#include "ui/windows/BaseWindow.h"

namespace game {

namespace {

// Limits each of the two loops in HideAllWindows, so they end even when a step removes nothing
// from the list.
constexpr int kHideAllSteps = 10;
constexpr float ShadowFadeSeconds = 0.2f;

// The switch has no default, so a compiler can warn when a new status has no name here. The final
// return covers values outside the enumeration.
const char* StatusName(ElementStatus status) {
    switch (status) {
        case ElementStatus::Hidden: return "Hidden";
        case ElementStatus::Showing: return "Showing";
        case ElementStatus::Shown: return "Shown";
        case ElementStatus::Hiding: return "Hiding";
    }
    return "?";
}

// An instance without a live object counts as inactive, so callers may use the object after a true
// result.
bool IsObjectActive(const WindowInstance& w) {
    return w.Instance() && w.Instance()->gameObject()->activeSelf();
}

}  // namespace

platform::Handle<WindowsController> WindowsController::Create(WindowsConfig config) {
    auto root = platform::GameObject::Create("WindowsCanvas", platform::TransformKind::Rect);
    // Kept inactive until configured: enabling registers the controller and reads the config.
    root->SetActive(false);
    auto controller = root->AddComponent<WindowsController>();
    controller->windowsConfig = std::move(config);
    controller->canvas = root->AddComponent<platform::Canvas>();
    auto windows = platform::GameObject::Create("Windows", platform::TransformKind::Rect);
    windows->transform()->SetParent(root->transform(), false);
    controller->parent = platform::Handle<platform::Transform>(windows->transform());
    // The shadow is a sibling of the windows under the same parent, because ShowShadow and
    // OnHideAction place it by sibling index.
    auto shadowObject = platform::GameObject::Create("Shadow", platform::TransformKind::Rect);
    shadowObject->transform()->SetParent(windows->transform(), false);
    shadowObject->SetActive(false);
    auto shadowAnimation = shadowObject->AddComponent<ShadowAnimation>();
    shadowAnimation->image = shadowObject->AddComponent<platform::Image>();
    // The shadow fades between clear and black at 70 percent opacity.
    shadowAnimation->_activeColor = platform::Color(0.0f, 0.0f, 0.0f, 0.7f);
    shadowAnimation->_noActiveColor = platform::Color::clear();
    shadowAnimation->_timeToShow = ShadowFadeSeconds;
    shadowAnimation->_timeToHide = ShadowFadeSeconds;
    controller->shadow = shadowAnimation;
    platform::Object::DontDestroyOnLoad(root);
    root->SetActive(true);
    return controller;
}

// Activating the root in Create leads here. The contexts and the factory have to be set before the
// first request, because IsCanShowWindow uses contexts_ without a check.
void WindowsController::OnEnable() {
    contexts_ = Contexts::sharedInstance();
    contexts_->gameUI()->RegisterWindowsController(platform::Handle<IWindowsController>(this));
    factory_.Initialize(contexts_, windowsConfig);
}

// ---- opening ----

void WindowsController::Show(WindowType windowType, ShowCallback callback, WindowSource source) {
    Show(windowType, std::move(callback), source, DroppedCallback());
}

void WindowsController::Show(WindowType windowType, ShowCallback callback, WindowSource source,
                             DroppedCallback onDropped) {
    WindowInstance* window = nullptr;
    // The result is not tested here; a window that is not found stays null and is handled in
    // Request.
    factory_.GetWindow(windowType, window);
    const std::string label = platform::ToString(windowType);
    Request(window, label, "type: " + label, std::move(callback), source, std::move(onDropped));
}

void WindowsController::Request(WindowInstance* window, const std::string& label, const std::string& key,
                                ShowCallback callback, WindowSource source, DroppedCallback onDropped) {
    // A button press is dropped while a window is being created or an open one is not fully shown.
    // This comes before the null check, so a press in that state is reported as an ordinary drop
    // even for an unknown window.
    if (source == WindowSource::Button && (!createdWindow_.empty() || IsWindowInProcess())) {
        ReportDropped(label, std::move(onDropped));
        return;
    }
    if (!window) {
        platform::Debug::LogError("No window found with " + key);
        // Permanent tells the caller that asking again will not help, since the configuration has
        // no such window.
        ReportDropped(label, std::move(onDropped), WindowDrop::Permanent);
        return;
    }
    Show(*window, std::move(callback), std::move(onDropped));
}

void WindowsController::Show(WindowType windowType, ShowCallback callback, WindowSource source,
                             std::function<void()> onDropped) {
    DroppedCallback any;
    // The wrapper is made only for a callable that is set. Wrapping an empty one would give a
    // function that looks set and throws when called.
    if (onDropped) any = [onDropped = std::move(onDropped)](WindowDrop) { onDropped(); };
    Show(windowType, std::move(callback), source, std::move(any));
}

void WindowsController::Show(const std::string& windowName, ShowCallback callback, WindowSource source) {
    Show(windowName, std::move(callback), source, DroppedCallback());
}

void WindowsController::Show(const std::string& windowName, ShowCallback callback, WindowSource source,
                             DroppedCallback onDropped) {
    WindowInstance* window = nullptr;
    factory_.GetWindow(windowName, window);
    Request(window, windowName, "name: " + windowName, std::move(callback), source, std::move(onDropped));
}

namespace {
// The entity model's callback, called with the window as the interface it knows.
WindowsController::ShowCallback Wrap(std::function<void(IWindow*)> callback) {
    WindowsController::ShowCallback wrapped;
    // An empty callback stays empty, so the check in OnCreated still works; a wrapper around it
    // would throw when called.
    if (callback) wrapped = [callback = std::move(callback)](BaseWindow* window) { callback(window); };
    return wrapped;
}
}  // namespace

void WindowsController::Show(WindowType windowType, std::function<void(IWindow*)> callback, WindowSource source) {
    Show(windowType, Wrap(std::move(callback)), source);
}

void WindowsController::Show(const std::string& windowName, std::function<void(IWindow*)> callback,
                             WindowSource source) {
    Show(windowName, Wrap(std::move(callback)), source);
}

void WindowsController::Show(WindowType windowType, std::function<void(IWindow*)> callback, WindowSource source,
                             std::function<void(WindowDrop)> onDropped) {
    Show(windowType, Wrap(std::move(callback)), source, std::move(onDropped));
}

void WindowsController::Show(const std::string& windowName, std::function<void(IWindow*)> callback,
                             WindowSource source, std::function<void(WindowDrop)> onDropped) {
    Show(windowName, Wrap(std::move(callback)), source, std::move(onDropped));
}

void WindowsController::ReportDropped(const std::string& windowName, DroppedCallback onDropped, WindowDrop kind) {
    // With no one to tell, nothing is logged either. This also lets callers pass an empty callback
    // and name when there was no drop.
    if (!onDropped) return;
    platform::Debug::Log("Window request dropped: " + windowName);
    onDropped(kind);
}

void WindowsController::Show(WindowInstance& window, ShowCallback callback, DroppedCallback onDropped,
                             bool fromWaitList) {
    // A window can be open or in creation only once. A second request for it is dropped, not
    // queued.
    if (Contains(activeWindows_, &window) || Contains(createdWindow_, &window)) {
        // The wait list keeps its own entry and offers it again later.
        if (!fromWaitList) ReportDropped(window.Properties().name, std::move(onDropped));
        return;
    }
    const int32_t priority = window.Properties().priority;
    if (IsCanShowWindow(window)) {
        // Another request waiting at this priority is pushed out by this one.
        DroppedCallback pushedOut;
        std::string pushedOutName;
        // Waiting requests are keyed by priority, one for each value. When the call comes from the
        // wait list, the entry found here is the window's own, so it is removed without a report.
        // Otherwise its callback is kept to be told below.
        if (auto waiting = waitedWindows_.find(priority); waiting != waitedWindows_.end()) {
            if (!fromWaitList) {
                pushedOut = std::move(waiting->second.onDropped);
                pushedOutName = waiting->second.window->Properties().name;
            }
            waitedWindows_.erase(waiting);
        }
        // Recorded before creation starts, because the completion callbacks remove this entry and
        // may run before CreateWindow returns.
        createdWindow_.push_back(&window);
        platform::Handle<WindowsController> self(this);
        WindowInstance* target = &window;
        // Both completion callbacks keep their own copy of onDropped, since either of them may
        // have to report. The name is copied too, so the report does not need the instance once
        // the controller is gone.
        factory_.CreateWindow(
            window, parent.Get(),
            // A manager destroyed meanwhile still tells the caller, which would otherwise wait
            // for the window for the rest of the run.
            [self, target, callback, onDropped, name = window.Properties().name]() {
                if (self)
                    self->OnCreated(*target, callback);
                else
                    ReportDropped(name, onDropped);
            },
            [self, target, onDropped, name = window.Properties().name]() {
                if (self)
                    self->OnCreateFailed(*target, onDropped);
                else
                    ReportDropped(name, onDropped);
            });
        // Told last, when the wait list and createdWindow_ already reflect the new request, so a
        // callback that asks again meets the current state.
        ReportDropped(pushedOutName, std::move(pushedOut));
        return;
    }
    // While the window cannot show, the first request at a priority keeps its place. If A waits at
    // priority 3, a blocked request for B at 3 is dropped; if B can show, it goes ahead and pushes
    // A out.
    if (waitedWindows_.count(priority) != 0) {
        if (!fromWaitList) ReportDropped(window.Properties().name, std::move(onDropped));
        return;
    }
    platform::Debug::Log("Can't show window now: " + window.Properties().name);
    waitedWindows_.emplace(priority, Waiting{&window, std::move(callback), std::move(onDropped)});
    // A routine stopped with its object (deactivated) no longer counts as running.
    if (!waitRoutineRunning_ || !waitRoutine_) {
        waitRoutineRunning_ = true;
        waitRoutine_ = StartCoroutine(WaitRoutine());
    }
}

// The opener's callback runs after the window has its contexts and has begun to show.
// SelectPlayerDataWindow relies on this callback to fill its message box.
void WindowsController::OnCreated(WindowInstance& window, ShowCallback callback) {
    std::erase(createdWindow_, &window);
    OnShowAction(window);
    if (callback) callback(window.Instance().Get());
}

// A half-made window would block its own next show and every button request for the rest of
// the run, so it is forgotten and the wait list goes on without it.
void WindowsController::OnCreateFailed(WindowInstance& window, DroppedCallback onDropped) {
    std::erase(createdWindow_, &window);
    platform::Debug::LogError("Window " + window.Properties().name + " could not be created and is not shown");
    ReportDropped(window.Properties().name, std::move(onDropped), WindowDrop::Permanent);
}

platform::Routine WindowsController::WaitRoutine() {
    while (!waitedWindows_.empty()) {
        // Waiting comes first, because the request has just been refused. Hide or HideAllWindows
        // may empty the list during that second, hence the second check.
        co_yield platform::WaitForSeconds{1.0f};
        if (waitedWindows_.empty()) break;
        // Taken as a copy, since Show erases the entry when the window can open. The map is
        // ordered by key, so this is the lowest waiting priority.
        Waiting first = waitedWindows_.begin()->second;
        Show(*first.window, first.callback, first.onDropped, true);
    }
    // Cleared before the last yield, so a request that comes in between starts a new routine
    // instead of relying on this one.
    waitRoutineRunning_ = false;
    co_yield nullptr;
}

bool WindowsController::IsCanShowWindow(const std::string& name) {
    WindowInstance* window = nullptr;
    return factory_.GetWindow(name, window) && IsCanShowWindow(*window);
}

bool WindowsController::IsCanShowWindow(WindowType type) {
    WindowInstance* window = nullptr;
    return factory_.GetWindow(type, window) && IsCanShowWindow(*window);
}

// The window must pass every test: no loading in progress, content system ready, no important
// action unless the window allows it, and sufficient priority. The state can change at any moment,
// so the answer holds only for now.
bool WindowsController::IsCanShowWindow(const WindowInstance& window) {
    if (ContextsFlags::IsLoading(*contexts_)) return false;
    if (!Contexts::IsAddressablesInitialized()) return false;
    if (contexts_->metaData()->IsImportantAction() && !window.Properties().IsShowInMetaAction) return false;
    // Against the earliest open window, not the top one.
    if (!activeWindows_.empty() && window.CompareTo(*activeWindows_.front()) < 0) return false;
    return true;
}

// The instance must have a live object, which is dereferenced without a check.
void WindowsController::OnShowAction(WindowInstance& window) {
    const WindowProperties& properties = window.Properties();
    BaseWindow& object = *window.Instance();
    object.SetContexts(contexts_);
    object.Show(nullptr);
    SharedAudioCalls::PlayAudioClip(TAudio::window_open);
    // The window has to be the last sibling before ShowShadow reads its index.
    object.transform()->SetAsLastSibling();
    if (properties.IsHasShadow) ShowShadow(properties, *object.transform());
    // The new window joins activeWindows_ only further down, so it is not hidden along with the
    // others.
    if (properties.IsHideOtherWindows) SetActiveAllWindows(false);
    // The HUD is hidden under the window's name, and OnHideAction shows it under the same name, so
    // the two calls have to keep matching.
    if (properties.IsHideHUD)
        if (platform::Handle<HUD> hud = HUD::Instance()) hud->Hide(properties.name, true, true, true, true);
    contexts_->gameUI()->ReplaceTopWindow(static_cast<int32_t>(properties.type));
    activeWindows_.push_back(&window);
    MarkMetaActivity();
    OpenWindowAnalyticData(object.ID).Send(false);
}

void WindowsController::ShowShadow(const WindowProperties& properties, platform::Transform& below) {
    if (!shadow) return;
    // The shadow is shared by the windows, so a colour set for an earlier one has to be reset.
    if (properties.IsOverrideShadowColor)
        shadow->SetActiveColor(properties.ShadowColor);
    else
        shadow->ResetColor();
    shadow->Show(nullptr);
    // Moves the shadow from below the window to directly beneath it. With the order shadow, A, B,
    // window, the window's index is 3, so the shadow goes to 2 and the order becomes A, B, shadow,
    // window. The lower limit of 0 covers a window at index 0.
    shadow->transform()->SetSiblingIndex(std::max(0, below.GetSiblingIndex() - 1));
    if (!properties.IsShadowUpperHUD) SetShadowBelowHUD(true);
}

void WindowsController::SetShadowBelowHUD(bool below) {
    if (!shadow) return;
    platform::GameObject* shadowObject = shadow->gameObject();
    auto ownCanvas = shadowObject->GetComponent<platform::Canvas>();
    auto raycaster = shadowObject->GetComponent<platform::GraphicRaycaster>();
    // A canvas of its own with a negative sorting order takes the shadow out of the sibling order
    // for drawing. The existing components are looked up first, so a repeated call does not add a
    // second pair.
    if (below) {
        if (!ownCanvas) ownCanvas = shadowObject->AddComponent<platform::Canvas>();
        if (!raycaster) shadowObject->AddComponent<platform::GraphicRaycaster>();
        ownCanvas->overrideSorting = true;
        ownCanvas->sortingOrder = -1;
        ownCanvas->sortingLayerName = "UI";
    } else {
        // The raycaster is removed before the canvas it works on. Both go at once, so a following
        // call with true does not find components that are about to vanish.
        platform::Object::DestroyImmediate(raycaster);
        platform::Object::DestroyImmediate(ownCanvas);
    }
}

// With true, windows are uncovered from the top down until one that hides others has been shown.
// For A, B, C from the bottom, with B hiding others, C and B appear and A stays covered. With
// false, windows already hidden are left as they are.
void WindowsController::SetActiveAllWindows(bool value) {
    // Showing or hiding runs the windows' own code, which may open or close windows: the list is
    // walked from a copy, and a window no longer open is left alone.
    const platform::Handle<WindowsController> self(this);
    const std::vector<WindowInstance*> windows(activeWindows_.rbegin(), activeWindows_.rend());
    for (WindowInstance* w : windows) {
        if (!self) return;
        if (!Contains(activeWindows_, w)) continue;
        const platform::Handle<BaseWindow> instance = w->Instance();
        if (!instance) continue;
        if (value) {
            // Read before Show, which may run code that destroys the controller; w is not used
            // after that.
            const bool hidesOthers = w->Properties().IsHideOtherWindows;
            instance->set_Covered(false);
            if (instance) instance->Show(nullptr);
            if (hidesOthers) break;
        } else if (!instance->IsHidden()) {
            // Marked before the hide, so code that runs during it can already see that the window
            // is covered and not closed.
            instance->set_Covered(true);
            if (instance) instance->HideInstant(nullptr);
        }
    }
}

// ---- closing ----

void WindowsController::Hide(WindowType windowType) {
    for (WindowInstance* w : activeWindows_)
        if (w->Properties().type == windowType) {
            // Hide changes the list this loop walks, so the method has to return right after it.
            Hide(*w);
            return;
        }
}

void WindowsController::Hide(const std::string& windowName) {
    for (WindowInstance* w : activeWindows_)
        if (w->Properties().name == windowName) {
            Hide(*w);
            return;
        }
}

void WindowsController::Hide(WindowInstance& window) {
    if (!window.Instance()) return;
    // Closing a window also cancels the request waiting at the same priority. The entry is erased
    // before its callback runs, so the callback may ask again.
    if (auto waiting = waitedWindows_.find(window.Properties().priority); waiting != waitedWindows_.end()) {
        Waiting dropped = std::move(waiting->second);
        waitedWindows_.erase(waiting);
        ReportDropped(dropped.window->Properties().name, std::move(dropped.onDropped));
    }
    // A covered window is hidden too, so this test has to come before the IsHidden check, which
    // would return and leave it in the list.
    if (window.Instance()->IsCovered()) {
        CloseHidden(window);
        return;
    }
    if (window.Instance()->IsHidden()) return;
    SharedAudioCalls::PlayAudioClip(TAudio::window_close);
    // The window leaves activeWindows_ and the completion handler is attached before the hide
    // starts, because a hide may end at once and call back immediately.
    OnHideAction(window);
    platform::Handle<WindowsController> self(this);
    WindowInstance* target = &window;
    window.Instance()->Hide([self, target]() {
        if (self) self->OnHiddenAction(*target);
    });
}

// Takes the window out of the stack and restores what it had covered: the other windows, the
// shadow and the HUD. It does not hide the object itself; Hide and CloseHidden see to the rest.
void WindowsController::OnHideAction(WindowInstance& window) {
    const WindowProperties& properties = window.Properties();
    std::erase(activeWindows_, &window);
    closingWindows_.push_back(&window);
    platform::Handle<WindowsController> self(this);
    WindowInstance* target = &window;
    // This is the window's own event, not the controller's method of the same name. It only ends
    // the entry in closingWindows_, while the callback given to the window's Hide releases the
    // object.
    window.Instance()->OnHiddenAction += [self, target]() {
        if (self) self->ClosingComplete(*target);
    };
    if (properties.IsHideOtherWindows) {
        // The closing window has already left the list. If another active window still hides
        // others, the ones below stay covered.
        const bool covered = std::any_of(activeWindows_.begin(), activeWindows_.end(), [](const WindowInstance* w) {
            return IsObjectActive(*w) && w->Properties().IsHideOtherWindows;
        });
        if (!covered) SetActiveAllWindows(true);
    }
    if (properties.IsHasShadow && shadow) {
        // The shadow moves under the uppermost remaining window that wants one. With the order A,
        // shadow, closing window, A has index 0, so the shadow goes to 0 and A ends up directly
        // above it.
        WindowInstance* highest = nullptr;
        for (WindowInstance* w : activeWindows_) {
            if (!IsObjectActive(*w) || !w->Properties().IsHasShadow) continue;
            if (!highest || w->Instance()->transform()->GetSiblingIndex() >
                                highest->Instance()->transform()->GetSiblingIndex())
                highest = w;
        }
        if (highest)
            shadow->transform()->SetSiblingIndex(highest->Instance()->transform()->GetSiblingIndex());
        else
            shadow->Hide(nullptr);
    }
    if (properties.IsHideHUD)
        if (platform::Handle<HUD> hud = HUD::Instance()) hud->Show(properties.name, true, true, true, true);
    MarkMetaActivity();
}

// A window shown or hidden counts as the player's activity, which restarts the quests' idle hint.
void WindowsController::MarkMetaActivity() {
    if (contexts_) contexts_->playerData()->ReplaceLastMetaActivityTime(ServerTime::Now());
}

void WindowsController::OnHiddenAction(WindowInstance& window) {
    // When no window is left, -1 is stored in place of a type.
    contexts_->gameUI()->ReplaceTopWindow(
        activeWindows_.empty() ? -1 : static_cast<int32_t>(activeWindows_.front()->Properties().type));
    if (!window.Properties().IsShadowUpperHUD) SetShadowBelowHUD(false);
    factory_.DestroyWindow(window);
}

void WindowsController::ClosingComplete(WindowInstance& window) { std::erase(closingWindows_, &window); }

// Closes a window that is already hidden. A covered one ran its hide when the cover came, so it
// is only told it is closed, once the manager has let it go, as a hide that ends at once is.
void WindowsController::CloseHidden(WindowInstance& window) {
    // The handle and the covered state are taken first, because the flag is cleared and the object
    // may be released before the last line needs them.
    const platform::Handle<BaseWindow> object = window.Instance();
    const bool covered = object && object->IsCovered();
    if (covered) object->set_Covered(false);
    OnHideAction(window);
    OnHiddenAction(window);
    ClosingComplete(window);
    if (covered && object) object->OnClosedWhileCovered();
}

void WindowsController::HideAllWindows() {
    if (waitRoutineRunning_) {
        StopCoroutine(waitRoutine_);
        waitRoutineRunning_ = false;
    }
    // Reported once all is closed, so a caller that asks again is not cleared with the rest.
    std::map<int32_t, Waiting> dropped = std::move(waitedWindows_);
    waitedWindows_.clear();
    // Hidden windows at the bottom go first. If a window that hides others closed before them,
    // SetActiveAllWindows would show them again only for them to be closed next.
    for (int i = 0; i < kHideAllSteps && !activeWindows_.empty(); ++i) {
        WindowInstance& first = *activeWindows_.front();
        if (!first.Instance() || !first.Instance()->IsHidden()) break;
        CloseHidden(first);
    }
    // Hide leaves the list unchanged for a window without an object or one hidden without being
    // covered, so this loop depends on its step limit to end.
    for (int i = 0; i < kHideAllSteps && !activeWindows_.empty(); ++i) Hide(*activeWindows_.back());
    for (auto& [priority, waiting] : dropped) ReportDropped(waiting.window->Properties().name, std::move(waiting.onDropped));
}

// The window is closed through its own Close, which may refuse, as SelectPlayerDataWindow does
// during a download. True therefore means that a window took the request, not that it has gone.
bool WindowsController::TryToHideTopWindow() {
    platform::Handle<BaseWindow> top;
    if (!GetTopWindow(top) || !top->ClosableByBack()) return false;
    top->Close();
    return true;
}

// ---- queries ----

bool WindowsController::IsWindowInProcess() const {
    return std::any_of(activeWindows_.begin(), activeWindows_.end(), [](const WindowInstance* w) {
        return !w->Instance() || w->Instance()->Status() != ElementStatus::Shown;
    });
}

bool WindowsController::IsWindowActive(WindowType type) const {
    WindowInstance* window = nullptr;
    return factory_.GetWindow(type, window) && window->Instance() && window->Instance()->IsShown();
}

// Only a fully shown window is refreshed; for others the call does nothing.
void WindowsController::UpdateWindowData(WindowType windowType) {
    if (!IsWindowActive(windowType)) return;
    platform::Handle<BaseWindow> window;
    if (GetWindowInstance(windowType, window)) window->UpdateData();
}

// False covers both an unknown window and a configured one without a live object. The handle is
// overwritten in either case.
bool WindowsController::GetWindowInstance(WindowType type, platform::Handle<BaseWindow>& window) const {
    WindowInstance* w = nullptr;
    window = factory_.GetWindow(type, w) ? w->Instance() : nullptr;
    return static_cast<bool>(window);
}

bool WindowsController::GetWindowInstance(const std::string& name, platform::Handle<BaseWindow>& window) const {
    WindowInstance* w = nullptr;
    window = factory_.GetWindow(name, w) ? w->Instance() : nullptr;
    return static_cast<bool>(window);
}

// True means that some window is open. Its object can still be missing, so callers test the handle
// as well.
bool WindowsController::GetTopWindow(platform::Handle<BaseWindow>& window) const {
    window = activeWindows_.empty() ? nullptr : activeWindows_.back()->Instance();
    return !activeWindows_.empty();
}

IWindow* WindowsController::GetTopWindow() {
    platform::Handle<BaseWindow> top;
    return GetTopWindow(top) ? top.Get() : nullptr;
}

// One open window that does not block scrolling is enough. With no open windows the result is
// false.
bool WindowsController::HasScrollAllowed() const {
    return std::any_of(activeWindows_.begin(), activeWindows_.end(),
                       [](const WindowInstance* w) { return w->Instance() && !w->Instance()->BlockScroll(); });
}

// The window keeps its place in activeWindows_ and is not marked as covered, so this differs from
// both closing it and covering it.
void WindowsController::SetActiveTopWindow(bool value) {
    platform::Handle<BaseWindow> top;
    if (!GetTopWindow(top) || !top) return;
    if (value)
        top->Show(nullptr);
    else
        top->HideInstant(nullptr);
}

// Gives one line for each of the four lists, with "none" for an empty one. A window named X
// waiting at priority 3 appears as "X(3)", and an open one is followed by its status in square
// brackets.
std::string WindowsController::StateText() const {
    std::ostringstream out;
    out << "open (top first):";
    if (activeWindows_.empty()) out << " none";
    for (auto it = activeWindows_.rbegin(); it != activeWindows_.rend(); ++it) {
        const WindowInstance& w = **it;
        out << ' ' << w.Properties().name << '['
            << (w.Instance() ? StatusName(w.Instance()->Status()) : "no object") << ']';
    }
    out << "\nbeing made:";
    if (createdWindow_.empty()) out << " none";
    for (const WindowInstance* w : createdWindow_) out << ' ' << w->Properties().name;
    out << "\nclosing:";
    if (closingWindows_.empty()) out << " none";
    for (const WindowInstance* w : closingWindows_) out << ' ' << w->Properties().name;
    out << "\nwaiting (lowest priority first):";
    if (waitedWindows_.empty()) out << " none";
    for (const auto& [priority, waiting] : waitedWindows_) out << ' ' << waiting.window->Properties().name << '(' << priority << ')';
    out << '\n';
    return out.str();
}

bool WindowsController::Contains(const std::vector<WindowInstance*>& list, const WindowInstance* window) {
    return std::find(list.begin(), list.end(), window) != list.end();
}

}  // namespace game
