#pragma once
// The base of the views that fill the task window for one task: what the task requires and pays,
// the timer it follows, the button wiring and the fixed refresh order. A plain object the window
// owns while it is attached.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/data/Resource.h"
#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "platform/scene/Handle.h"
#include "world_ui/tasks/TaskWindowElements.h"

namespace game {

class Contexts;
class Cooldown;
class TaskWindow;

class ATaskView : public std::enable_shared_from_this<ATaskView> {
public:
    // Takes the shared contexts.
    explicit ATaskView(std::string taskName);
    virtual ~ATaskView();
    ATaskView(const ATaskView&) = delete;
    ATaskView& operator=(const ATaskView&) = delete;

    TaskWindowElements elements;
    platform::Handle<TaskWindow> window;
    platform::Ref<Contexts> contexts;
    std::string taskName;
    std::vector<Resource> rewards;
    std::vector<Resource> conditions;
    // The timer the view follows, or none.
    platform::Ref<Cooldown> cooldown;

    // Stores both and calls OnWindowData; Initialize is the window's job.
    void SetData(const TaskWindowElements& windowElements, const platform::Handle<TaskWindow>& taskWindow);
    void SetResources(std::vector<Resource> taskConditions, std::vector<Resource> taskRewards);
    // The quest's condition resources and reward elements (none without a reward list).
    void SetResourceFromDB();
    // Follows the timer's completion and updates; none follows nothing. An earlier timer is let go.
    void AddTimer(platform::Ref<Cooldown> timer);
    // Wires the three buttons, then refreshes.
    void Initialize();

    // Emotion, header, bubble, position, conditions, rewards, then the buy button.
    virtual void UpdateData();
    virtual void OnWindowData() = 0;
    virtual void OnHide() = 0;
    virtual void UpdateEmotion() = 0;
    virtual void UpdateHeader() = 0;
    virtual void UpdateBubble() = 0;
    virtual void UpdatePosition() = 0;
    virtual void UpdateConditions() = 0;
    virtual void UpdateRewards() = 0;
    virtual void UpdateButtonBuy() = 0;
    virtual void OnComplete() = 0;
    virtual void OnCancel() = 0;
    virtual void OnInfoButton() = 0;
    virtual void OnTimerCompleted() = 0;
    virtual void OnTimerUpdate(Cooldown& timer) = 0;
    // Only while the window is fully shown, so taps during its animations do nothing.
    virtual bool CanClick();
    // Follows the stored timer again, then Initialize.
    virtual void OnEnable();
    // Lets the timer and the buttons go and hides the bubble at once.
    virtual void OnDisable();

private:
    void Unsubscribe();
    void UnsubscribeTimer();
    void UnsubscribeButtons();
    // What the view is subscribed to, so a second enable does not subscribe twice and the
    // destructor can let go of everything that outlives it.
    platform::Ref<Cooldown> subscribedTimer_;
    platform::Delegate<void()> onTimerComplete_;
    platform::Delegate<void(Cooldown&)> onTimerUpdate_;
    platform::Delegate<void()> onComplete_;
    platform::Delegate<void()> onCancel_;
    platform::Delegate<void()> onInfo_;
    platform::Handle<TaskCompleteButton> subscribedComplete_;
    platform::Handle<platform::Button> subscribedCancel_;
    platform::Handle<platform::Button> subscribedInfo_;
};

}  // namespace game
