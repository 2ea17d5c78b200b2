/*
 * Keeps a static table of waiting routines by id, each polling until its action may run.
 * CreateWaiter starts a routine and files its handle; the routine checks the waiter's own
 * conditions and the state of the screen, invokes the action once and ends. An entry leaves the
 * table through RemoveAction, ResetActivities or the guard inside the routine, so these paths must
 * tolerate one another.
 */
#include "activities_common/ActivitiesHelper.h"

#include <utility>

#include "core/Contexts.h"
#include "core/contexts/MetaDataContext.h"
#include "core/flags/ContextsFlags.h"
#include "core/helpers/CoroutineHelper.h"
#include "core/ui/UIServices.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Exception.h"
#include "platform/base/StaticState.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"

namespace game {

namespace {

// The routine of each waiting action by id.
struct Queue {
    platform::Dictionary<std::string, platform::Coroutine> activitiesActions;
};

Queue& Actions() { return platform::StaticState<Queue>::Get(); }

std::string ActiveSceneName() { return platform::SceneManager::GetActiveScene().name(); }

bool Blocked(bool closingWindowsBlock) {
    Contexts& contexts = *Contexts::sharedInstance();
    MetaDataContext& metaData = *contexts.metaData();
    if (metaData.IsAutoTest()) return true;
    GameUIContext& ui = *contexts.gameUI();
    if (ui.hasWindowsController()) {
        // The component can be present while its reference is empty; then no window blocks.
        if (IWindowsController* windows = ui.windowsController()->value.Get()) {
            if (windows->HasActiveOrInProcessWindow()) return true;
            if (closingWindowsBlock && windows->HasClosingProcessWindows()) return true;
        }
    }
    return metaData.IsImportantAction() || ContextsFlags::IsTutorial(contexts) || ContextsFlags::IsLoading(contexts);
}

// Drops the id when the routine ends in any way (its run, a throwing action or condition, a stop
// at shutdown), unless the id already belongs to another waiter.
struct QueueEntryGuard {
    const ActivityWaiter* waiter;
    const platform::Coroutine* routine;
    ~QueueEntryGuard() {
        // A routine may be torn down after the static table is gone; the guard must not touch it
        // then.
        if (!platform::StaticState<Queue>::Exists()) return;
        auto& actions = Actions().activitiesActions;
        platform::Coroutine queued;
        // The handles are compared because the id may have been queued again: the old routine then
        // finds the newer handle and leaves that entry alone.
        if (actions.TryGetValue(waiter->ID(), queued) && queued == *routine) actions.Remove(waiter->ID());
    }
};

}  // namespace

// Carries the routine's own handle into the routine. The handle exists only once StartCoroutine
// returns, so it is filled in afterwards through this shared object.
struct ActivityWaiterRoutine {
    platform::Coroutine handle;
};

ActivityWaiter::ActivityWaiter(std::string id, std::function<void()> action)
    : ID_(std::move(id)), _action(std::move(action)) {}

// Replaces the delay, including the one CreateWaiter set from the queue's length.
ActivityWaiter& ActivityWaiter::AddDelay(float seconds) {
    _delay = seconds;
    return *this;
}

ActivityWaiter& ActivityWaiter::AddTimeOut(float seconds) {
    _timeout = seconds;
    return *this;
}

ActivityWaiter& ActivityWaiter::CanStartInCore(bool value) {
    _isCanStartInCore = value;
    return *this;
}

// Holds a single condition: a second call replaces the first.
ActivityWaiter& ActivityWaiter::AddConditions(std::function<bool()> condition) {
    _condition = std::move(condition);
    return *this;
}

ActivityWaiter& ActivityWaiter::AddScene(std::string name) {
    _sceneName = std::move(name);
    return *this;
}

// The condition is asked last, only in a fitting scene, and may be asked many times before the
// action runs, so it should have no side effects.
bool ActivityWaiter::IsAvailable() const {
    const std::string scene = ActiveSceneName();
    if (!_isCanStartInCore && !SceneNames::IsMetaScene(scene)) return false;
    if (!_sceneName.empty() && scene != _sceneName) return false;
    return !_condition || _condition();
}

void ActivityWaiter::Invoke() const {
    if (_action) _action();
}

platform::Routine WaitRoutine(platform::Ref<ActivityWaiter> waiter, platform::Ref<ActivityWaiterRoutine> self) {
    // The guard's raw pointers stay valid because the routine's own parameters keep both objects
    // alive longer than this local.
    QueueEntryGuard guard{waiter.get(), &self->handle};
    // Gives the caller the rest of the frame to chain settings, and CreateWaiter time to store the
    // handle, before either is read.
    co_yield nullptr;
    co_yield platform::WaitForSeconds{waiter->_delay};
    while (true) {
        // Two checks in a row must pass, a frame apart. If frame 10 and frame 11 both pass, the
        // action runs in frame 12; if frame 11 fails, the routine waits out the timeout and counts
        // from 0 again.
        int passes = 0;
        while (waiter->IsAvailable() && !ActivitiesHelper::HasBlockedConditions()) {
            ++passes;
            co_yield nullptr;
            if (passes >= 2) {
                try {
                    waiter->Invoke();
                } catch (const platform::Exception& e) {
                    // A failed action is logged and not retried: the routine ends either way and
                    // the guard frees the id.
                    platform::Debug::LogException(e);
                }
                co_return;
            }
        }
        co_yield platform::WaitForSeconds{waiter->_timeout};
    }
}

namespace ActivitiesHelper {

platform::Ref<ActivityWaiter> CreateWaiter(const std::string& id, std::function<void()> action) {
    // Comes before the count below, so a replaced action does not lengthen its successor's delay.
    // With three other actions waiting, the new one gets 3 seconds.
    RemoveAction(id);
    auto waiter = platform::MakeRef<ActivityWaiter>(id, std::move(action));
    auto& actions = Actions().activitiesActions;
    waiter->AddDelay(static_cast<float>(actions.Count()));
    CoroutineHelper* host = CoroutineHelper::Instance();
    if (!host) {
        platform::Debug::LogWarning("Activity \"" + id + "\" is not queued: the routine host is gone");
        // The waiter is returned even though it will not run, so callers can chain settings
        // without a null check.
        return waiter;
    }
    auto self = platform::MakeRef<ActivityWaiterRoutine>();
    self->handle = host->StartCoroutine(WaitRoutine(waiter, self));
    // An empty handle is not filed, as it would count as a waiting action and delay later ones.
    if (self->handle) actions[id] = self->handle;
    return waiter;
}

void RemoveAction(const std::string& id) {
    auto& actions = Actions().activitiesActions;
    platform::Coroutine routine;
    if (!actions.TryGetValue(id, routine)) return;
    // Removed before the stop, so the guard that runs when the routine is destroyed finds nothing
    // left to drop.
    actions.Remove(id);
    if (CoroutineHelper* host = CoroutineHelper::Instance()) host->StopCoroutine(routine);
}

void ResetActivities() {
    // Taken out first: stopping a routine drops its entry from the queue.
    auto stopped = std::exchange(Actions().activitiesActions, {});
    CoroutineHelper* host = CoroutineHelper::Instance();
    if (!host) return;
    for (const auto& entry : stopped) host->StopCoroutine(entry.Value);
}

bool IsQueued(const std::string& id) { return Actions().activitiesActions.ContainsKey(id); }

int QueuedCount() { return static_cast<int>(Actions().activitiesActions.Count()); }

bool IsMetaScene() { return SceneNames::IsMetaScene(ActiveSceneName()); }

bool HasBlockedConditions() { return Blocked(true); }

bool HasBlockedConditionsToSceneChange() { return Blocked(false); }

}  // namespace ActivitiesHelper

}  // namespace game
