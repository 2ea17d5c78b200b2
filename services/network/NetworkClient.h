#pragma once
// The game's one gateway to its server: every server operation the game needs, with game-side
// arguments and results. One instance per run lives in the network context's NetworkClient
// component; callers reach it there (FromContext). The client keeps no game state: it reads the
// login token and the user from the network context's Authorization at each call.
//
// Failures, per operation: Login, Auth, GetPlayerMetaData, UploadPlayerData, LoadPlayerData,
// DeletePlayerData, CompletePurchase, GetRemoteConfigs, GetActiveOffers, GetStartedEvents,
// GetMyEvents, GetLeaderBoard and UpdatePersonalReward fault with the call's error
// (platform::rpc::RpcStatusError); the others swallow it and return their default.
// InitServerTime retries every 2000 ms until it succeeds. A refusal code in an answer is no
// error: it maps to a result. No call carries a deadline: callers that must not wait race it.

#include <cstdint>
#include <string>
#include <vector>

#include "core/activities/ActivitiesTypes.h"
#include "core/data/Resource.h"
#include "core/data/ResourceStatistics.h"
#include "core/network/NetworkTypes.h"
#include "platform/base/Ref.h"
#include "platform/tasks/Task.h"
#include "services/network/NetworkRecords.h"

class User;
class UserData;
namespace morv::common {
class Configurations;
class ResourceList;
class StartedEvents;
class ActiveEvents;
class LeaderBoard;
}  // namespace morv::common

namespace game {

class AuthCredential;
class NetworkConfig;

class NetworkClient : public INetworkClient {
public:
    // Opens both channels to the current server kind's endpoints (see NetworkConfig). A config
    // without an entry for the current kind opens none: the error is logged and every call then
    // fails as unreachable.
    virtual void Initialize(platform::Ref<NetworkConfig> config) = 0;
    // The token; the empty text when the server refuses. The credential is read before this
    // returns.
    virtual platform::Task<std::string> Login(const AuthCredential& authCredential) = 0;
    // The user of the token; null when the server refuses it.
    virtual platform::Task<platform::Ref<::User>> Auth(std::string token) = 0;
    virtual platform::Task<void> StartSession() = 0;
    // Only an answer with data is data: none when the server has no progress; a refusal faults
    // (platform::RpcError) so the caller retries rather than take it for a profile.
    virtual platform::Task<MetaDataResponse> GetPlayerMetaData(MetaDataRequest request) = 0;
    virtual platform::Task<UploadDataResponse> UploadPlayerData(UploadDataRequest request) = 0;
    virtual platform::Task<PlayerDataResponse> LoadPlayerData(PlayerLoadDataRequest request) = 0;
    virtual platform::Task<DeleteProfileDataResult> DeletePlayerData(DeleteProfileDataRequest request) = 0;
    // platform::Task<void> InitServerTime() and RefreshResource come from INetworkClient.
    // Tells the server of a granted store purchase by its product and store transaction id.
    // False without a login (nothing sent); faults with the call's error.
    virtual platform::Task<bool> CompletePurchase(std::string productId, std::string transactionId) = 0;
    // Closes and reopens both channels for whatever server kind is current now.
    virtual void ReInitConnection() = 0;
    // The tables newer than the hashes the configuration root's remote configs hold; null before
    // login or without a configuration root.
    virtual platform::Task<platform::Ref<morv::common::Configurations>> GetRemoteConfigs() = 0;
    virtual platform::Task<std::vector<ActiveOffer>> GetActiveOffers() = 0;
    // On success the authorised user takes the new nickname and avatar.
    virtual platform::Task<bool> SetUserInfo(std::string nickname, int32_t avatar) = 0;
    // Never null: empty before login or on failure.
    virtual platform::Task<platform::Ref<morv::common::ResourceList>> GetServerResources() = 0;
    virtual platform::Task<void> Reset() = 0;
    // Shuts both channels down; calls still in flight are cancelled and their tasks stay pending.
    virtual void Dispose() = 0;
    // Links a social account to the user; when the account belongs to another user, the
    // authorisation takes that user's token. The credential is read before this returns.
    virtual platform::Task<void> Connect(const AuthCredential& credential) = 0;
    // Developer builds and admin users only; otherwise refused and logged. Marks the player a
    // tester.
    virtual platform::Task<void> MakeAdmin() = 0;
    virtual platform::Task<platform::Ref<morv::common::StartedEvents>> GetStartedEvents() = 0;
    virtual platform::Task<bool> RegisterInEvent(uint32_t eventId) = 0;
    virtual platform::Task<platform::Ref<morv::common::ActiveEvents>> GetMyEvents() = 0;
    virtual platform::Task<platform::Ref<morv::common::LeaderBoard>> GetLeaderBoard(uint32_t groupID) = 0;
    virtual platform::Task<bool> FinishEvent(uint32_t groupID) = 0;
    virtual platform::Task<bool> UpdatePersonalReward(uint32_t groupID, int32_t rewardIndex) = 0;
    virtual platform::Task<uint64_t> GetScore(uint32_t groupID) = 0;
    // Developer builds and admin users only; otherwise refused and logged. Replaces the local
    // progress with the player's and reloads it.
    virtual platform::Task<void> LoadPlayerProgress(uint64_t playerId) = 0;

    // The client of the shared root's network context; null when there is none.
    static platform::Ref<NetworkClient> FromContext();
};

}  // namespace game
