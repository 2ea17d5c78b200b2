#pragma once
// The notebook's section of the day's chores: one row per chore, the time left in the day's
// cycle and, once every chore is done, the common reward with its button. It refreshes each time
// it is enabled and whenever the day's timer completes.

#include <vector>

#include "platform/base/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace platform {
class GameObject;
class TextLabel;
}  // namespace platform

namespace game {

class Cooldown;
class DailyTaskItem;
class DailyTaskRewardButton;

class DailyTasksNotebookView : public platform::Behaviour {
public:
    DailyTasksNotebookView() = default;
    // A copy keeps the designer's fields, not the followed timer.
    DailyTasksNotebookView(const DailyTasksNotebookView& o);

    std::vector<platform::Handle<DailyTaskItem>> _items;
    platform::Handle<platform::GameObject> _view;
    platform::Handle<platform::TextLabel> _timer;
    platform::Handle<platform::TextLabel> _rewardCounter;
    platform::Handle<DailyTaskRewardButton> _rewardButton;

    // Hidden before the activity starts and after its reward is taken. Rows past the day's chores
    // are hidden, so that a shorter day shows none of an earlier day's chores.
    void UpdateView();
    void UpdateTimer(Cooldown& cooldown);
    void OnCompleteTimer();
    void _rewardButton_Clicked();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnRemap(platform::ObjectRemap& remap) override;

private:
    // The cooldown followed while enabled.
    platform::Ref<Cooldown> _cooldown;
};

}  // namespace game
