#pragma once
// The progress synchroniser in its least form: the switch that allows uploads and the start of
// sync that the login runs once the user is authorised. Starting sync allows uploads; the uploads
// themselves are counted, not sent.

#include <cstdint>

#include "core/network/NetworkTypes.h"
#include "platform/tasks/Task.h"

namespace game {

class PlayerRemoteDataClient : public IPlayerRemoteDataClient {
public:
    // Uploads are allowed.
    bool CanSyncData = false;

    virtual platform::Task<void> StartSyncData();
    void UploadData(DataTypes types, bool force) override;

    int32_t SyncStarts() const noexcept { return _syncStarts; }
    int32_t Uploads() const noexcept { return _uploads; }

private:
    int32_t _syncStarts = 0;
    int32_t _uploads = 0;
};

}  // namespace game
