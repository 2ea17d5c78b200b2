/*
 * Connects the window to the one task view that fills it. A Show method builds and loads the view,
 * SetView hands it the elements and initialises it, and the enable, disable and hide events are
 * then passed on to it. The view is released on disable after a Hide, or in Hide itself when the
 * window is already hidden.
 */
#include "world_ui/tasks/TaskWindow.h"

#include <utility>

#include "ui/shop/ShopWindowController.h"
#include "core/Contexts.h"
#include "core/flags/ContextsFlags.h"
#include "ui/hud/HUD.h"
#include "world_ui/tasks/ATaskView.h"
#include "world_ui/tasks/FindBoxTaskView.h"
#include "world_ui/tasks/PlotTaskView.h"

namespace game {

// The copy gets the layout but no view, so a view is never shared by two windows.
TaskWindow::TaskWindow(const TaskWindow& o) : BaseWindow(o), _elements(o._elements) {}

void TaskWindow::SetView(platform::Ref<ATaskView> taskView) {
    _taskView = std::move(taskView);
    // A null view just detaches the current one.
    if (!_taskView) return;
    // Held for the calls: a view may close the window, which can drop it.
    platform::Ref<ATaskView> view = _taskView;
    view->SetData(_elements, platform::Handle<TaskWindow>(this));
    view->Initialize();
}

void TaskWindow::ShowBuildingTask(const std::string& questName) {
    platform::Ref<ATaskView> view = platform::MakeRef<BuildingTaskView>(questName);
    // The costs go in before SetView, because SetView initialises the view at once.
    view->SetResourceFromDB();
    SetView(view);
}

void TaskWindow::ShowFindBoxTask(platform::Handle<IFindBoxView> box, const FindBoxTask& task) {
    auto view = platform::MakeRef<FindBoxTaskView>(task.questName);
    if (task.opening) view->AddTimer(task.timer);
    view->SetResources(task.conditions, task.rewards);
    view->SetBox(std::move(box), task.variant);
    SetView(view);
}

void TaskWindow::Show(Action callback) {
    BasePanel::Show(std::move(callback));
    if (platform::Handle<HUD> hud = HUD::Instance()) hud->Hide(HudLockReason, false, true, true, true);
    _isClosedFully = false;
}

void TaskWindow::Hide(Action callback) {
    // Set before the panel hides, since OnDisableAction reads it to decide whether the view goes.
    _isClosedFully = true;
    if (IsHidden()) DropView();
    BasePanel::Hide(std::move(callback));
    if (platform::Handle<HUD> hud = HUD::Instance()) hud->Show(HudLockReason, false, true, true, true);
}

void TaskWindow::Close() { BaseWindow::Close(); }

void TaskWindow::OnEnableAction() {
    BaseWindow::OnEnableAction();
    if (platform::Ref<ATaskView> view = _taskView) view->OnEnable();
}

void TaskWindow::OnDisableAction() {
    BaseWindow::OnDisableAction();
    if (platform::Ref<ATaskView> view = _taskView) view->OnDisable();
    // A disable without a Hide keeps the view, so the next enable reaches the same one.
    if (_isClosedFully) DropView();
}

void TaskWindow::OnHideAction() {
    BaseWindow::OnHideAction();
    if (platform::Ref<ATaskView> view = _taskView) view->OnHide();
}

void TaskWindow::NoStarsWindow() {
    // Removed first, so one subscription starts one game and not another at every later hide.
    OnHiddenAction -= platform::Bind(this, &TaskWindow::NoStarsWindow);
    const platform::Ref<Contexts>& contexts = _contexts ? _contexts : Contexts::sharedInstance();
    if (contexts) ContextsFlags::StartCoreGame(*contexts);
}

void TaskWindow::NoGemsWindow(int32_t price) { ShopWindowController::OpenNoGemsWindow(price); }

// Callers into the view hold their own reference, so a view that closes the window from one of
// its handlers lives until that handler returns.
void TaskWindow::DropView() { _taskView = nullptr; }

void TaskWindow::OnRemap(platform::ObjectRemap& remap) {
    BaseWindow::OnRemap(remap);
    _elements.Remap(remap);
}

}  // namespace game
