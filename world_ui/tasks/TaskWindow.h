#pragma once
// The one task window: a fixed layout that the view attached for one task fills. While shown it
// keeps the bottom, left and right HUD sides locked.

#include <cstdint>
#include <string>

#include "activities/TaskActivityModels.h"
#include "platform/base/Ref.h"
#include "ui/windows/BaseWindow.h"
#include "world/buildings/IBuildingTaskWindow.h"
#include "world_ui/tasks/TaskWindowElements.h"

namespace game {

class ATaskView;

class TaskWindow : public BaseWindow, public IBuildingTaskWindow, public IFindBoxTaskWindow {
public:
    // The HUD lock held from show to hide.
    static constexpr const char* HudLockReason = "TaskWindow";

    TaskWindow() = default;
    TaskWindow(const TaskWindow& o);

    TaskWindowElements _elements;

    // Gives the view the elements and the window, then its OnWindowData and Initialize.
    void SetView(platform::Ref<ATaskView> taskView);
    // Sets a building task view of the quest, its costs read from the quest data.
    void ShowBuildingTask(const std::string& questName) override;
    // Sets a found box's task view: the opening's timer while it opens, its costs and rewards.
    void ShowFindBoxTask(platform::Handle<IFindBoxView> box, const FindBoxTask& task) override;
    const platform::Ref<ATaskView>& GetView() const noexcept { return _taskView; }
    bool IsClosedFully() const noexcept { return _isClosedFully; }

    void Show(Action callback) override;
    // Passes the callback on to the panel, so the window manager's after-hide step runs.
    void Hide(Action callback) override;
    void Close() override;

    // An after-hide handler for tasks that cannot be done yet: removes itself, then starts the board.
    void NoStarsWindow();
    void NoGemsWindow(int32_t price);

    void OnRemap(platform::ObjectRemap& remap) override;

protected:
    void OnEnableAction() override;
    void OnHideAction() override;
    void OnDisableAction() override;

private:
    void DropView();

    platform::Ref<ATaskView> _taskView;
    bool _isClosedFully = false;
};

}  // namespace game
