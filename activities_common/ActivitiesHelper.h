#pragma once
// Deferred activity actions: activities queue a window or a cut-scene under a text id and it runs
// once the player is in the right scene and nothing else occupies the screen (no window, important
// action, tutorial, loading or automatic test). Queuing an id again replaces the waiting action.
//
// The waiting routines run on the shared routine host, so they survive scene changes.

#include <functional>
#include <string>

#include "platform/base/Ref.h"
#include "platform/loop/Routine.h"

namespace game {

struct ActivityWaiterRoutine;

// One deferred action. Chain the settings in the frame it was created: the routine reads them
// only after its first frame.
class ActivityWaiter {
public:
    ActivityWaiter(std::string id, std::function<void()> action);

    ActivityWaiter& AddDelay(float seconds);
    ActivityWaiter& AddTimeOut(float seconds);
    ActivityWaiter& CanStartInCore(bool value);
    ActivityWaiter& AddConditions(std::function<bool()> condition);
    ActivityWaiter& AddScene(std::string name);

    const std::string& ID() const noexcept { return ID_; }
    // In a location scene unless it may start in a board scene, in its own scene when it names
    // one, and its condition holds.
    bool IsAvailable() const;
    // Runs the action when there is one.
    void Invoke() const;

    float delay() const noexcept { return _delay; }
    float timeout() const noexcept { return _timeout; }

private:
    friend platform::Routine WaitRoutine(platform::Ref<ActivityWaiter> waiter, platform::Ref<ActivityWaiterRoutine> self);

    std::string ID_;
    std::function<void()> _action;
    std::function<bool()> _condition;
    float _timeout = 2;
    float _delay = 0;
    bool _isCanStartInCore = false;
    std::string _sceneName;
};

namespace ActivitiesHelper {

// Queues the action under `id`, replacing one already waiting there; its first check comes after
// one frame and then one second for each other action waiting.
platform::Ref<ActivityWaiter> CreateWaiter(const std::string& id, std::function<void()> action);
// Drops the action waiting under `id`; an unknown id is ignored.
void RemoveAction(const std::string& id);
// Drops every waiting action. Other routines on the shared host keep running.
void ResetActivities();
bool IsQueued(const std::string& id);
int QueuedCount();

// The active scene is a location.
bool IsMetaScene();
// An automatic test plays, a window is shown, opening or closing, an important action or a
// tutorial step runs, or a scene is loading.
bool HasBlockedConditions();
// The same, closing windows aside.
bool HasBlockedConditionsToSceneChange();

}  // namespace ActivitiesHelper

}  // namespace game
