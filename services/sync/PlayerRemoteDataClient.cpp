#include "services/sync/PlayerRemoteDataClient.h"

namespace game {

platform::Task<void> PlayerRemoteDataClient::StartSyncData() {
    ++_syncStarts;
    CanSyncData = true;
    return platform::Task<void>::CompletedTask();
}

void PlayerRemoteDataClient::UploadData(DataTypes, bool) {
    if (CanSyncData) ++_uploads;
}

}  // namespace game
