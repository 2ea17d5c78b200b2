/*
 * Drives a store update as a chain of routines and callbacks. Initialize starts the check, whose
 * answer picks the immediate or the flexible routine by priority. The flexible path goes on
 * through the activity queue to a prompt, and hiding that prompt starts the install routine. Each
 * store call reports through a callback into a shared answer that its routine polls, and the
 * chosen update type travels between routines in a member.
 */
#include "services_startup/InAppUpdateSystem.h"

#include <string>

#include "activities_common/ActivitiesHelper.h"
#include "core/Contexts.h"
#include "core/generated/GameUIContext.h"
#include "core/helpers/CoroutineHelper.h"
#include "core/ui/UIServices.h"
#include "platform/log/Log.h"
#include "platform/services/Services.h"
#include "platform/text/Format.h"
#include "ui/elements/BasePanel.h"

namespace game {

using platform::services::AppUpdateErrorCode;
using platform::services::AppUpdateInfo;
using platform::services::AppUpdateType;
using platform::services::UpdateAvailability;

namespace {

// An answer of the update service, filled by its callback.
template <class T>
struct Answer {
    // Set after the value, so a routine that sees it true can read the value. Both the callback
    // and the waiting routine hold the answer by reference count, so it outlives whichever ends
    // first.
    bool done = false;
    T value{};
};

// Gives null when there is no root, no controller component, or a component holding nothing, so
// callers need one test.
IWindowsController* WindowManager(Contexts* contexts) {
    if (!contexts || !contexts->gameUI()->hasWindowsController()) return nullptr;
    return contexts->gameUI()->windowsController()->value.Get();
}

}  // namespace

void InAppUpdateSystem::Initialize() {
    _contexts = Contexts::sharedInstance();
    _appUpdateManager = platform::services::Service<platform::services::IStoreUpdate>::Current();
    Start(CheckForUpdate());
}

// The routines of the whole chain are started here. Without a host the routine is dropped with a
// warning and that step does not happen.
void InAppUpdateSystem::Start(platform::Routine routine) {
    CoroutineHelper* host = CoroutineHelper::Instance();
    if (!host) {
        platform::Debug::LogWarning("The store update is not checked: the routine host is gone");
        return;
    }
    host->StartCoroutine(std::move(routine));
}

platform::Routine InAppUpdateSystem::CheckForUpdate() {
    // The routine's frame holds this reference across the wait; a bare this pointer would not keep
    // the system alive. shared_from_this throws if the system is not owned by a shared reference.
    const platform::Ref<InAppUpdateSystem> self = shared_from_this();
    auto answer = platform::MakeRef<Answer<AppUpdateInfo>>();
    _appUpdateManager->GetAppUpdateInfo([answer](const AppUpdateInfo& info) {
        answer->value = info;
        answer->done = true;
    });
    auto answered = [answer] { return answer->done; };
    co_yield platform::WaitUntil(answered);

    // Refers into the shared answer, which this frame holds, so it stays valid to the end of the
    // routine. The member below gets its own copy.
    const AppUpdateInfo& info = answer->value;
    if (info.error != AppUpdateErrorCode::NoError) {
        const std::string name = platform::ToString(info.error);
        platform::Debug::Log("9 UPDATE INIT FAILED COZ " + name);
        platform::Debug::Log("10 " + name);
        co_return;
    }
    platform::Debug::Log("1 UPDATE INIT SUCCESSFUL");
    self->_appUpdateInfoResult = info;
    platform::Debug::Log("2 UPDATE GOT RESULT");
    platform::Debug::Log("3 UPDATE STATUS " + platform::ToString(info.updateAvailability));
    // An update already in progress passes too, so it is taken up again by the same priority rule
    // as a new one.
    if (info.updateAvailability != UpdateAvailability::UpdateAvailable &&
        info.updateAvailability != UpdateAvailability::DeveloperTriggeredUpdateInProgress)
        co_return;
    platform::Debug::Log(platform::Format("4 UPDATE PRIORITY {0}", info.updatePriority));
    // Priorities other than 1 and 0 start nothing: a release of priority 3 is logged and the
    // routine ends. The update type must be stored before the routine starts, because the routine
    // passes that member to the store.
    if (info.updatePriority == 1) {
        self->_appUpdateOptions = AppUpdateType::Immediate;
        self->Start(self->StartImmediateUpdate());
    } else if (info.updatePriority == 0) {
        self->_appUpdateOptions = AppUpdateType::Flexible;
        self->Start(self->StartFlexibleUpdate());
    }
}

platform::Routine InAppUpdateSystem::StartImmediateUpdate() {
    const platform::Ref<InAppUpdateSystem> self = shared_from_this();
    platform::Debug::Log("5 UPDATE IMMEDIATE START");
    auto answer = platform::MakeRef<Answer<AppUpdateErrorCode>>();
    _appUpdateManager->StartUpdate(_appUpdateOptions, [answer](AppUpdateErrorCode code) {
        answer->value = code;
        answer->done = true;
    });
    // The store's screen takes over from here.
    auto answered = [answer] { return answer->done; };
    co_yield platform::WaitUntil(answered);
}

platform::Routine InAppUpdateSystem::StartFlexibleUpdate() {
    const platform::Ref<InAppUpdateSystem> self = shared_from_this();
    platform::Debug::Log("5 UPDATE FLEXIBLE START");
    // The answer is polled about once a second rather than each frame, so the prompt may be queued
    // up to a second after the download ends.
    auto answer = platform::MakeRef<Answer<AppUpdateErrorCode>>();
    _appUpdateManager->StartUpdate(_appUpdateOptions, [answer](AppUpdateErrorCode code) {
        answer->value = code;
        answer->done = true;
    });
    while (!answer->done) co_yield platform::WaitForSeconds{1.0f};
    // Even a download that ended without an update leads to the prompt: the install request
    // then fails with its own logged error.
    platform::Debug::Log("6 UPDATE FLEXIBLE COMPLETE AND WAITING");
    // The prompt is queued under a fixed name, by which OnConfirmWindowShown later removes it. The
    // captured reference keeps the system alive after this routine has ended.
    ActivitiesHelper::CreateWaiter(UpdateConfirmAction, [self] {
        self->CallUpdateConfirmWindow();
    })->AddConditions([] { return Contexts::IsAddressablesInitialized(); });
}

// Runs from the activity queue, possibly more than once: with no window manager it queues itself
// again and returns, otherwise it asks for the prompt and leaves the rest to the shown callback.
void InAppUpdateSystem::CallUpdateConfirmWindow() {
    platform::Debug::Log("6 UPDATE WINDOW CALL");
    IWindowsController* windows = WindowManager(_contexts.get());
    const platform::Ref<InAppUpdateSystem> self = shared_from_this();
    if (!windows) {
        // The download is done: offer it once a window manager is there, not on the next run.
        platform::Debug::LogError("The store update prompt has no window manager to open in; it waits for one");
        const platform::Ref<Contexts> contexts = _contexts ? _contexts : Contexts::sharedInstance();
        ActivitiesHelper::CreateWaiter(UpdateConfirmAction, [self] {
            self->CallUpdateConfirmWindow();
        })->AddConditions([contexts] {
            // The manager is part of this second condition; with the content test alone, the call
            // could come straight back here and find none again.
            return Contexts::IsAddressablesInitialized() && WindowManager(contexts.get()) != nullptr;
        });
        return;
    }
    windows->Show(
        WindowType::UpdateConfirmWindow, [self](IWindow* window) { self->OnConfirmWindowShown(window); },
        WindowSource::Default);
}

void InAppUpdateSystem::OnConfirmWindowShown(IWindow* window) {
    // A null window fails the cast as well and takes the error branch, where no install is hooked
    // up.
    if (auto* panel = dynamic_cast<BasePanel*>(window)) {
        const platform::Ref<InAppUpdateSystem> self = shared_from_this();
        // However the prompt closes, the install is asked for once.
        panel->OnHiddenAction += [self] {
            // The panel may report being hidden more than once. The flag is raised before the
            // routine starts and is not lowered again, so later reports do nothing.
            if (self->_installRequested) return;
            self->_installRequested = true;
            platform::Debug::Log(" 7 UPDATE FLEXIBLE COMPLETE");
            self->Start(self->CompleteFlexibleUpdate());
        };
    } else {
        platform::Debug::LogError("The store update prompt is not a window panel");
    }
    // Done on both branches, and as soon as the window is shown rather than when it closes, so the
    // queue entry does not stay behind a prompt that failed the cast.
    ActivitiesHelper::RemoveAction(UpdateConfirmAction);
}

// Last step of the flexible path. An error code, such as one from a download that never finished,
// is logged and ends the chain; success logs nothing.
platform::Routine InAppUpdateSystem::CompleteFlexibleUpdate() {
    const platform::Ref<InAppUpdateSystem> self = shared_from_this();
    auto answer = platform::MakeRef<Answer<AppUpdateErrorCode>>();
    _appUpdateManager->CompleteUpdate([answer](AppUpdateErrorCode code) {
        answer->value = code;
        answer->done = true;
    });
    auto answered = [answer] { return answer->done; };
    co_yield platform::WaitUntil(answered);
    if (answer->value != AppUpdateErrorCode::NoError) {
        platform::Debug::Log(" 8 UPDATE FLEXIBLE FAILED");
        platform::Debug::Log(platform::ToString(answer->value));
    }
}

}  // namespace game
