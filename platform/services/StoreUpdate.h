#pragma once
// The store's in-app update (is a newer version there, how urgent, start it, finish a flexible
// one) and its in-app review (request a flow, then launch it). Answers arrive on a later frame.

#include <cstdint>

#include "platform/base/EnumInfo.h"
#include "platform/base/Event.h"
#include "platform/base/Ref.h"

namespace platform::services {

enum class UpdateAvailability : int32_t {
    Unknown = 0,
    UpdateNotAvailable = 1,
    UpdateAvailable = 2,
    DeveloperTriggeredUpdateInProgress = 3,
};
PLATFORM_ENUM(UpdateAvailability, Unknown, UpdateNotAvailable, UpdateAvailable, DeveloperTriggeredUpdateInProgress)

enum class AppUpdateErrorCode : int32_t {
    NoError = 0,
    NoErrorPartiallyAllowed = 1,
    ErrorUnknown = 2,
    ErrorApiNotAvailable = 3,
    ErrorInvalidRequest = 4,
    ErrorUpdateUnavailable = 5,
    ErrorUpdateNotAllowed = 6,
    ErrorUpdateNotDownloaded = 7,
    ErrorUpdateInProgress = 8,
    ErrorInternalError = 9,
    ErrorUserCanceled = 10,
    ErrorUpdateFailed = 11,
    ErrorPlayStoreNotFound = 12,
    ErrorAppNotOwned = 13,
};
PLATFORM_ENUM(AppUpdateErrorCode, NoError, NoErrorPartiallyAllowed, ErrorUnknown, ErrorApiNotAvailable,
              ErrorInvalidRequest, ErrorUpdateUnavailable, ErrorUpdateNotAllowed, ErrorUpdateNotDownloaded,
              ErrorUpdateInProgress, ErrorInternalError, ErrorUserCanceled, ErrorUpdateFailed, ErrorPlayStoreNotFound,
              ErrorAppNotOwned)

enum class AppUpdateType : int32_t { Flexible = 0, Immediate = 1 };
PLATFORM_ENUM(AppUpdateType, Flexible, Immediate)

struct AppUpdateInfo {
    UpdateAvailability updateAvailability = UpdateAvailability::Unknown;
    int32_t updatePriority = 0;  // 0 to 5, set by the publisher
    AppUpdateErrorCode error = AppUpdateErrorCode::NoError;
};

class IStoreUpdate {
public:
    virtual ~IStoreUpdate() = default;
    virtual void GetAppUpdateInfo(Delegate<void(const AppUpdateInfo&)> onInfo) = 0;
    // Starts the update; the outcome (NoError when it was accepted) arrives later.
    virtual void StartUpdate(AppUpdateType type, Delegate<void(AppUpdateErrorCode)> onDone) = 0;
    // Installs a downloaded flexible update; the outcome arrives later.
    virtual void CompleteUpdate(Delegate<void(AppUpdateErrorCode)> onDone) = 0;
};

enum class ReviewErrorCode : int32_t { NoError = 0, PlayStoreNotFound = 1, ErrorRequestingFlow = 2, ErrorLaunchingFlow = 3 };
PLATFORM_ENUM(ReviewErrorCode, NoError, PlayStoreNotFound, ErrorRequestingFlow, ErrorLaunchingFlow)

class IReview {
public:
    virtual ~IReview() = default;
    // Prepares a review flow; NoError when one may be launched.
    virtual void RequestReviewFlow(Delegate<void(ReviewErrorCode)> onReady) = 0;
    // Launches the prepared flow; fails with ErrorLaunchingFlow without a successful request.
    virtual void LaunchReviewFlow(Delegate<void(ReviewErrorCode)> onDone) = 0;
};

template <class I>
Ref<I> MakeDefaultService();
template <>
Ref<IStoreUpdate> MakeDefaultService<IStoreUpdate>();
template <>
Ref<IReview> MakeDefaultService<IReview>();

}  // namespace platform::services
