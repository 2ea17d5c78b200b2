#pragma once
// The game-side arguments and results of the progress operations of the server client. The
// request records carry no wire form of their own: the client builds the messages from them.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/data/DataTypes.h"
#include "platform/base/EnumInfo.h"
#include "platform/base/Ref.h"
#include "platform/time/DateTime.h"

class UserData;

namespace game {

enum class UploadResult : int32_t { None = 0, Saved = 1, SavedFromAnotherDevice = 2 };
PLATFORM_ENUM(UploadResult, None, Saved, SavedFromAnotherDevice)

enum class DeleteProfileDataResult : int32_t { Success = 0, AuthFailed = 1, DataNotFound = 2, Failed = 3 };
PLATFORM_ENUM(DeleteProfileDataResult, Success, AuthFailed, DataNotFound, Failed)

struct SaveMetaData {
    std::string Identifier;  // the server's file identifier
    std::string DeviceId;
    platform::DateTime UpdateDate = platform::DateTime::UnixEpoch();
};

struct PlayerMetaData {
    int32_t Coins = 0;
    int32_t Level = 0;
    int32_t Stars = 0;
    int32_t Gem = 0;
    int32_t Experience = 0;
};

struct RequestData {};

struct PrivateRequestData : RequestData {
    // The login token of the network context's authorisation at the moment it is read; empty
    // before login.
    std::string AuthToken() const;
};

struct MetaDataRequest : PrivateRequestData {};

struct UploadDataRequest : PrivateRequestData {
    UploadDataRequest() = default;
    UploadDataRequest(::game::SaveMetaData saveMetaData, ::game::DataTypes dataTypes, bool force)
        : SaveMetaData(std::move(saveMetaData)), DataTypes(dataTypes), Force(force) {}

    ::game::SaveMetaData SaveMetaData;
    ::game::DataTypes DataTypes = ::game::DataTypes::None;
    bool Force = false;
};

struct PlayerLoadDataRequest : PrivateRequestData {
    static constexpr std::array<std::string_view, 3> Locations = {"World_Mansion", "World_beach", "World_Cellar"};
};

struct DeleteProfileDataRequest : PrivateRequestData {};

struct ResponseData {};

struct MetaDataResponse : ResponseData {
    MetaDataResponse() = default;
    MetaDataResponse(bool hasDataOnServer, std::optional<::game::SaveMetaData> saveMetaData,
                     std::optional<PlayerMetaData> playerData)
        : PlayerData(std::move(playerData)), HasDataOnServer(hasDataOnServer), SaveMetaData(std::move(saveMetaData)) {}

    std::optional<PlayerMetaData> PlayerData;
    bool HasDataOnServer = false;
    std::optional<::game::SaveMetaData> SaveMetaData;
};

struct UploadDataResponse {
    std::optional<::game::PlayerMetaData> PlayerMetaData;
    std::optional<::game::SaveMetaData> SaveMetaData;
    UploadResult Result = UploadResult::None;
};

struct PlayerDataResponse {
    bool IsSuccess = false;
    platform::Ref<::UserData> UserData;  // null unless IsSuccess
};

}  // namespace game
