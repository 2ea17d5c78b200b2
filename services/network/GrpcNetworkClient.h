/*
 * Declares the concrete server client that callers use through the NetworkClient interface.
 * Construction fixes whether the developer operations are offered; Initialize then supplies the
 * configuration the channels are opened from, so it comes before the server calls. Server
 * operations hand back tasks, while opening, reopening and disposal are plain calls. The private
 * struct is only declared, so includers need no gRPC headers.
 */
#pragma once
// The server client over the game's gRPC protocol (services Auth and PlayerData). Each server
// kind of the network configuration says whether its channels use TLS, the default.

#include <memory>

#include "services/network/NetworkClient.h"

namespace game {

// Developer-only operations (the admin progress download, MakeTester) exist in developer builds.
#if defined(MORV_DEVELOPER_BUILD) && MORV_DEVELOPER_BUILD
inline constexpr bool kDeveloperBuild = true;
#else
// A macro defined as 0 lands here just like an undefined one. Every source file must see the same
// value, because an inline constant with differing definitions breaks the one-definition rule.
inline constexpr bool kDeveloperBuild = false;
#endif

class GrpcNetworkClient final : public NetworkClient {
public:
    // `developerBuild` offers the developer-only operations (to admin users only).
    explicit GrpcNetworkClient(bool developerBuild = kDeveloperBuild);
    ~GrpcNetworkClient() override;
    // A default copy would share one Impl between two clients. With copying deleted there is no
    // implicit move either.
    GrpcNetworkClient(const GrpcNetworkClient&) = delete;
    GrpcNetworkClient& operator=(const GrpcNetworkClient&) = delete;

    void Initialize(platform::Ref<NetworkConfig> config) override;
    // The credential is needed only until the call returns, so a temporary will do even when the
    // task finishes later.
    platform::Task<std::string> Login(const AuthCredential& authCredential) override;
    platform::Task<platform::Ref<::User>> Auth(std::string token) override;
    platform::Task<void> StartSession() override;
    platform::Task<MetaDataResponse> GetPlayerMetaData(MetaDataRequest request) override;
    platform::Task<UploadDataResponse> UploadPlayerData(UploadDataRequest request) override;
    platform::Task<PlayerDataResponse> LoadPlayerData(PlayerLoadDataRequest request) override;
    platform::Task<DeleteProfileDataResult> DeletePlayerData(DeleteProfileDataRequest request) override;
    platform::Task<void> InitServerTime() override;
    platform::Task<bool> RefreshResource(Resource resource, ResourceStatistics stat) override;
    platform::Task<bool> CompletePurchase(std::string productId, std::string transactionId) override;
    void ReInitConnection() override;
    platform::Task<platform::Ref<morv::common::Configurations>> GetRemoteConfigs() override;
    platform::Task<std::vector<ActiveOffer>> GetActiveOffers() override;
    platform::Task<bool> SetUserInfo(std::string nickname, int32_t avatar) override;
    platform::Task<platform::Ref<morv::common::ResourceList>> GetServerResources() override;
    platform::Task<void> Reset() override;
    void Dispose() override;
    platform::Task<void> Connect(const AuthCredential& credential) override;
    platform::Task<void> MakeAdmin() override;
    platform::Task<platform::Ref<morv::common::StartedEvents>> GetStartedEvents() override;
    platform::Task<bool> RegisterInEvent(uint32_t eventId) override;
    platform::Task<platform::Ref<morv::common::ActiveEvents>> GetMyEvents() override;
    platform::Task<platform::Ref<morv::common::LeaderBoard>> GetLeaderBoard(uint32_t groupID) override;
    platform::Task<bool> FinishEvent(uint32_t groupID) override;
    platform::Task<bool> UpdatePersonalReward(uint32_t groupID, int32_t rewardIndex) override;
    platform::Task<uint64_t> GetScore(uint32_t groupID) override;
    platform::Task<void> LoadPlayerProgress(uint64_t playerId) override;

    // Not part of NetworkClient, so asking takes this concrete type.
    bool IsOpen() const noexcept;

private:
    struct Impl;
    // A shared_ptr stores its deleter when it takes the object, so the incomplete Impl is enough
    // here.
    std::shared_ptr<Impl> impl_;
    platform::Ref<NetworkConfig> _config;
    // Held per instance, so it can differ from kDeveloperBuild.
    bool developerBuild_;
};

}  // namespace game
