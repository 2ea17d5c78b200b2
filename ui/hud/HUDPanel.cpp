/*
 * Turns a set of reasons into visibility: AddLock hides the panel with its children, and a
 * RemoveLock that finds the set empty starts a timed show. A new lock does not stop the wait; it
 * runs out and DelayedShowDone then checks _isCanceledShow.
 */
#include "ui/hud/HUDPanel.h"

#include "platform/scene/GameObject.h"
#include "platform/tasks/Async.h"
#include "platform/ui/Widgets.h"
#include "ui/hud/HUDChildPanel.h"

namespace game {

namespace {

// Not tied to the panel's object, which is inactive while it waits; the handle reads as none
// once the panel is gone.
platform::Task<void> WaitAndShow(platform::Handle<HUDPanel> panel, int32_t delayMs,
                                 void (HUDPanel::*done)()) {
    co_await platform::Async::Delay(delayMs);
    if (HUDPanel* p = panel.Get()) (p->*done)();
}

}  // namespace

HUDPanel::HUDPanel(const HUDPanel& o)
    : BasePanel(o),
      _buttons(o._buttons),
      _childs(o._childs),
      _delayShow(o._delayShow),
      _isCanceledShow(o._isCanceledShow),
      lockList(o.lockList) {}

void HUDPanel::AddLock(const std::string& reason) {
    lockList.Add(reason);
    SetButtonsInteractable(false);
    // The panel's own hide comes before the children's, because each child asks whether its parent
    // is still shown.
    BasePanel::Hide(nullptr);
    for (const platform::Handle<HUDChildPanel>& child : _childs)
        if (child) child->Hide(nullptr);
    _isCanceledShow = true;
}

bool HUDPanel::RemoveLock(const std::string& reason) {
    lockList.Remove(reason);
    // With Loading and Core held, removing Loading leaves one reason and returns true; removing
    // Core then empties the set and starts the show.
    if (lockList.Count() > 0) return true;
    // Cleared before the wait starts, or DelayedShowDone would drop this show.
    _isCanceledShow = false;
    Show(reason);
    return false;
}

void HUDPanel::Show(const std::string& reason) {
    (void)reason;
    WaitAndShow(platform::Handle<HUDPanel>(this), _delayShow, &HUDPanel::DelayedShowDone).Forget();
}

void HUDPanel::DelayedShowDone() {
    if (_isCanceledShow) return;
    // The base show does nothing while the status still says shown.
    status = ElementStatus::Hidden;
    platform::Handle<HUDPanel> self(this);
    BasePanel::Show(Action([self] {
        // The buttons that AddLock switched off come back only here, in the callback handed to the
        // base show.
        if (HUDPanel* p = self.Get()) p->SetButtonsInteractable(true);
    }));
    // Inactive children, such as those deactivated for their tab, are left alone.
    for (const platform::Handle<HUDChildPanel>& child : _childs)
        if (child && child->gameObject()->activeSelf()) child->Show(nullptr);
}

bool HUDPanel::HasLock(const std::string& reason) const {
    return lockList.Contains(reason);
}

void HUDPanel::Reset() {
    // _isCanceledShow keeps its value, so a show cancelled by a lock stays cancelled until a later
    // RemoveLock.
    lockList.Clear();
}

void HUDPanel::SetButtonsInteractable(bool isInteractable) {
    for (const platform::Handle<platform::Button>& button : _buttons)
        if (button) button->set_interactable(isInteractable);
}

void HUDPanel::OnAwakeAction() {
    BasePanel::OnAwakeAction();
    status = ElementStatus::Shown;
}

void HUDPanel::OnRemap(platform::ObjectRemap& remap) {
    BasePanel::OnRemap(remap);
    for (platform::Handle<platform::Button>& button : _buttons) remap.Remap(button);
    for (platform::Handle<HUDChildPanel>& child : _childs) remap.Remap(child);
}

}  // namespace game
