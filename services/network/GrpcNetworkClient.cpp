/*
 * Carries the game's server calls over two gRPC services, one for accounts and one for player
 * data, each on its own channel. Initialize opens both from the configuration and ReInitConnection
 * replaces them; the calls pass through Impl::Call, where a closed client fails like an
 * unreachable server. Calls that need a user test AuthorizedUser first and return an empty answer
 * before login, then send the token held at that moment. Some methods turn a platform exception
 * into false or an empty result and others let it through, so callers depend on which kind each
 * one is.
 */
#include "services/network/GrpcNetworkClient.h"

#include <exception>
#include <utility>

#include "core/Contexts.h"
#include "core/data/Paths.h"
#include "core/extensions/FileExtensions.h"
#include "core/helpers/LocationsHelper.h"
#include "core/resources/ContextsResources.h"
#include "platform/device/Application.h"
#include "platform/files/Files.h"
#include "platform/log/Log.h"
#include "platform/loop/Runtime.h"
#include "platform/rpc/RpcCall.h"
#include "platform/tasks/Async.h"
#include "protocol/DeprecatedFields.h"
#include "protocol/auth.grpc.pb.h"
#include "protocol/player_data.grpc.pb.h"
#include "services/config/RemoteConfigs.h"
#include "services/network/AuthCredential.h"
#include "services/network/Authorization.h"
#include "services/network/PlayerDataExtensions.h"
#include "services/config/ConfigurableRoot.h"
#include "services/config/NetworkConfig.h"

namespace game {

namespace {

using platform::Ref;
using platform::Task;
using platform::rpc::ChannelSecurity;
using platform::rpc::EndpointSettings;

constexpr int32_t kServerTimeRetryMs = 2000;

// The login state the calls read at the moment they are made.
Authorization* CurrentAuthorization() {
    const Ref<Contexts>& contexts = Contexts::sharedInstance();
    if (!contexts) return nullptr;
    NetworkContext& network = *contexts->network();
    return network.hasAuthorization() ? network.authorization()->value.get() : nullptr;
}

// Without a login state the token is an empty string, and a message built then carries it as such.
std::string CurrentToken() {
    Authorization* authorization = CurrentAuthorization();
    return authorization ? authorization->AuthToken() : std::string();
}

// The authorised user; null before login.
::User* AuthorizedUser() {
    Authorization* authorization = CurrentAuthorization();
    return authorization && authorization->IsAuthorized() ? authorization->User().get() : nullptr;
}

// The common form for calls after login; the app version stays unset, as only Auth sends it.
morv::common::AuthData TokenOnly() {
    morv::common::AuthData auth;
    auth.set_token(CurrentToken());
    return auth;
}

// Shared by Login and Connect, so the server gets the same device and version details whether an
// account is entered or linked.
LoginRequest MakeLoginRequest(const AuthCredential& credential) {
    LoginRequest request;
    *request.mutable_credentionals() = credential.GetLoginCredential();
    request.set_device_model(platform::SystemInfo::deviceName() + " " + platform::SystemInfo::deviceModel());
    request.set_current_app_version(platform::Application::version());
    return request;
}

// The wire counts nanoseconds since the Unix epoch: 1,700,000,000,000 ms becomes
// 1,700,000,000,000,000,000, which still fits a signed 64-bit integer.
int64_t ToWireTimestamp(const platform::DateTime& date) { return date.ToUnixTimeMilliseconds() * 1000000; }

platform::DateTime FromWireTimestamp(int64_t timestamp) {
    // The integer division drops what is below a millisecond, so 1,700,000,000,123,456,789 gives
    // 1,700,000,000,123 ms. A date that came from ToWireTimestamp returns unchanged.
    return platform::DateTime::FromUnixTimeMilliseconds(timestamp / 1000000);
}

PlayerMetaData ToPlayerMeta(const PlayerMainData& data, bool withStars) {
    PlayerMetaData meta;
    meta.Coins = data.coins();
    meta.Level = data.level();
    // With withStars false the 0 means that the stars were not read, not that the player has none.
    meta.Stars = withStars ? game::protocol::Stars(data) : 0;
    meta.Gem = data.gem();
    meta.Experience = static_cast<int32_t>(data.experience());
    return meta;
}

std::string ResultName(PlayerDataResultCode code) {
    // Protobuf gives an empty name for a value missing from the enum, as a newer server may send;
    // the bare number then keeps the message useful.
    const std::string& name = PlayerDataResultCode_Name(code);
    return name.empty() ? std::to_string(static_cast<int>(code)) : name;
}

// Needs the shared root to exist; code that may run without it goes through CurrentAuthorization,
// which tests for that.
Contexts& Shared() { return *Contexts::sharedInstance(); }

// The developer-only operations: refused with a logged error outside developer builds and for a
// user without permissions.
bool MayUseDeveloperOperation(bool developerBuild, const char* operation) {
    if (!developerBuild) {
        platform::Debug::LogError(std::string(operation) + " is refused: it exists in developer builds only.");
        return false;
    }
    Authorization* authorization = CurrentAuthorization();
    // A missing login state is refused like a user without permissions.
    if (!authorization || !authorization->IsAdmin()) {
        platform::Debug::LogError(std::string(operation) + " is refused: the user is not an admin.");
        return false;
    }
    return true;
}

}  // namespace

// Held by shared_ptr so that InitServerTime can watch it through a weak_ptr. Members are destroyed
// in reverse order, so the service clients go before the RpcClient they were built on; keep rpc
// first.
struct GrpcNetworkClient::Impl {
    std::unique_ptr<platform::rpc::RpcClient> rpc;
    std::unique_ptr<platform::rpc::ServiceClient<::Auth>> auth;
    std::unique_ptr<platform::rpc::ServiceClient<::PlayerData>> playerData;

    platform::rpc::RpcClient& Rpc() {
        // Made on first use and kept afterwards: reopening the connection replaces the channels
        // but not this client. It is tied to the current runtime when there is one.
        if (!rpc) {
            platform::Runtime* runtime = platform::Runtime::TryCurrent();
            rpc = runtime ? std::make_unique<platform::rpc::RpcClient>(*runtime)
                          : std::make_unique<platform::rpc::RpcClient>();
        }
        return *rpc;
    }

    // A call on a client that has no channel fails as unreachable, as a closed channel would.
    template <class Service, class Request, class Response>
    Task<Response> Call(platform::rpc::ServiceClient<Service>* client,
                        platform::rpc::PrepareCall<typename Service::Stub, Request, Response> prepare,
                        const Request& request) {
        if (!client) {
            // The failure is delivered as a finished task, so it surfaces at the caller's
            // co_await, where a failed call to the server would also show.
            platform::TaskCompletionSource<Response> failed;
            failed.TrySetException(std::make_exception_ptr(platform::rpc::RpcStatusError(
                platform::rpc::RpcStatusCode::Unavailable, "the server client has no open channel")));
            return failed.GetTask();
        }
        return client->CallAsync(prepare, request);
    }

    template <class Request, class Response>
    Task<Response> CallAuth(platform::rpc::PrepareCall<::Auth::Stub, Request, Response> prepare,
                            const Request& request) {
        // The pointer is null before Initialize and after Dispose; Call turns that into the
        // Unavailable error.
        return Call<::Auth, Request, Response>(auth.get(), prepare, request);
    }
    template <class Request, class Response>
    Task<Response> CallData(platform::rpc::PrepareCall<::PlayerData::Stub, Request, Response> prepare,
                            const Request& request) {
        return Call<::PlayerData, Request, Response>(playerData.get(), prepare, request);
    }
};

GrpcNetworkClient::GrpcNetworkClient(bool developerBuild)
    : impl_(std::make_shared<Impl>()), developerBuild_(developerBuild) {}

GrpcNetworkClient::~GrpcNetworkClient() = default;

// Both services are needed, since login goes over one and player data over the other.
bool GrpcNetworkClient::IsOpen() const noexcept { return impl_->auth && impl_->playerData; }

void GrpcNetworkClient::Initialize(Ref<NetworkConfig> config) {
    // Kept even when no channel can be opened from it, because ReInitConnection starts again from
    // this member.
    _config = std::move(config);
    if (!_config) {
        platform::Debug::LogError("The server client has no network configuration; it opens no channel.");
        return;
    }
    NetworkPath path;
    try {
        path = _config->GetNetworkPath();
    } catch (const platform::Exception& e) {
        // As with a null configuration, the service clients stay as they were. After the Dispose
        // in ReInitConnection that means none, and calls fail as Unavailable until a later
        // Initialize succeeds.
        platform::Debug::LogError(std::string("The server client opens no channel: ") + e.Message());
        return;
    }
    // Each kind of the configuration says whether its channels use TLS (the default).
    const ChannelSecurity security = path.useTls ? ChannelSecurity::Tls : ChannelSecurity::Plaintext;
    platform::rpc::RpcClient& rpc = impl_->Rpc();
    // The two channels differ only in their address; the security mode and the trusted roots file
    // are the same for both.
    impl_->auth = std::make_unique<platform::rpc::ServiceClient<::Auth>>(
        rpc, rpc.OpenChannel(EndpointSettings{path.authUri, security, _config->trustedRootsFile}));
    impl_->playerData = std::make_unique<platform::rpc::ServiceClient<::PlayerData>>(
        rpc, rpc.OpenChannel(EndpointSettings{path.playerDataUri, security, _config->trustedRootsFile}));
}

void GrpcNetworkClient::ReInitConnection() {
    // The old channels are let go first, so when the new ones can't be opened, no call goes out on
    // the old ones. Authorization runs this before each retried login.
    Dispose();
    Initialize(_config);
}

void GrpcNetworkClient::Dispose() {
    // Calls already made keep their channel until they finish, so their answers still arrive.
    impl_->auth.reset();
    impl_->playerData.reset();
}

Task<std::string> GrpcNetworkClient::Login(const AuthCredential& authCredential) {
    const LoginRequest request = MakeLoginRequest(authCredential);
    LoginResponse response = co_await impl_->CallAuth(&::Auth::Stub::PrepareAsyncLogin, request);
    // A refusal gives an empty token, while a failed call throws. Authorization retries after
    // either, but only a non-empty token is stored.
    co_return response.code() == SUCCESS ? response.token() : std::string();
}

Task<Ref<::User>> GrpcNetworkClient::Auth(std::string token) {
    morv::common::AuthData request;
    request.set_token(token);
    request.set_app_version(platform::Application::version());
    AuthResponse response = co_await impl_->CallAuth(&::Auth::Stub::PrepareAsyncAuth, request);
    // Null means that the server answered and refused the token; a failed call throws instead.
    // Keep the two apart: Authorization deletes its stored token on null, and a mere network
    // failure must not cost the player that token.
    if (response.code() != SUCCESS) co_return nullptr;
    co_return std::make_shared<::User>(response.user());
}

Task<void> GrpcNetworkClient::StartSession() {
    if (!AuthorizedUser()) co_return;
    // A session that can't be started is passed over in silence, so the login in Authorization
    // goes on to the synchronisation.
    try {
        co_await impl_->CallAuth(&::Auth::Stub::PrepareAsyncStartSession, TokenOnly());
    } catch (const platform::Exception&) {
    }
}

Task<MetaDataResponse> GrpcNetworkClient::GetPlayerMetaData(MetaDataRequest request) {
    PlayerDataMetaRequest message;
    message.set_auth_token(request.AuthToken());
    message.set_device_id(platform::SystemInfo::deviceUniqueIdentifier());
    PlayerDataMeta meta = co_await impl_->CallData(&::PlayerData::Stub::PrepareAsyncGetPlayerDataMeta, message);
    // The one result that means there is no profile on the server; it is an answer, not a failure,
    // so nothing is thrown.
    if (meta.result() == PLAYER_DATA_NOT_FOUND) co_return MetaDataResponse(false, std::nullopt, std::nullopt);
    // Every other result stands for a profile on the server with what the answer holds; only an
    // answer without its main values (as a refusal for an unknown token is) cannot, so the check
    // fails and the caller tries again.
    if (!meta.has_player_data())
        throw platform::RpcError("The server's progress check (" + ResultName(meta.result()) + ") has no player data.");
    SaveMetaData save;
    save.Identifier = meta.file_identifier();
    save.DeviceId = meta.device_id();
    save.UpdateDate = FromWireTimestamp(meta.file_update_timestamp());
    co_return MetaDataResponse(true, std::move(save), ToPlayerMeta(meta.player_data(), true));
}

Task<UploadDataResponse> GrpcNetworkClient::UploadPlayerData(UploadDataRequest request) {
    SaveDataRequest message;
    message.set_auth_token(request.AuthToken());
    message.set_file_update_timestamp(ToWireTimestamp(request.SaveMetaData.UpdateDate));
    message.set_device_id(platform::SystemInfo::deviceUniqueIdentifier());
    message.set_force(request.Force);
    PlayerDataContext& data = *Shared().playerData();
    PlayerMainData& main = *message.mutable_player_data();
    // Parts the player data does not have yet are left unset in the message instead of being sent
    // as made-up values.
    if (data.hasLevel()) main.set_level(data.level()->value);
    if (data.hasExperience()) main.set_experience(static_cast<uint64_t>(static_cast<int64_t>(data.experience()->Exp)));
    if (data.hasGems()) main.set_gem(data.gems()->value);
    if (data.hasCoins()) main.set_coins(data.coins()->value);
    // The field named for a quest carries the id of the last conversation, as text.
    main.set_last_quest_id(std::to_string(DialogueVariableSource::Get().LastConversationID()));
    *message.mutable_data() = PlayerDataExtensions::LoadFromLocal(request.DataTypes);

    SaveDataResponse response = co_await impl_->CallData(&::PlayerData::Stub::PrepareAsyncSave, message);
    UploadDataResponse result;
    switch (response.result()) {
        // Both codes mean the upload was stored. Only the identifier is taken from the answer; the
        // date and device id of the new metadata keep their initial values.
        case PLAYER_DATA_UPDATED:
        case PLAYER_DATA_SAVED:
            result.Result = UploadResult::Saved;
            result.SaveMetaData = SaveMetaData{};
            result.SaveMetaData->Identifier = response.file_identifier();
            break;
        case PLAYER_DATA_SAVED_FROM_ANOTHER_DEVICE:
            if (!response.has_player_data())
                throw platform::RpcError("The server saved from another device but sent no player data.");
            result.Result = UploadResult::SavedFromAnotherDevice;
            // The server's values go back to the caller with Stars at 0, as this answer is
            // converted without them.
            result.PlayerMetaData = ToPlayerMeta(response.player_data(), false);
            break;
        // Any other code is no exception: the result goes back as constructed, with neither kind
        // of metadata.
        default:
            break;
    }
    co_return result;
}

Task<PlayerDataResponse> GrpcNetworkClient::LoadPlayerData(PlayerLoadDataRequest request) {
    LoadDataRequest message;
    message.set_auth_token(request.AuthToken());
    message.set_device_id(platform::SystemInfo::deviceUniqueIdentifier());
    for (std::string_view location : PlayerLoadDataRequest::Locations) message.add_location_names(std::string(location));
    LoadDataResponse response = co_await impl_->CallData(&::PlayerData::Stub::PrepareAsyncLoad, message);
    PlayerDataResponse result;
    // For any other code UserData is not filled, so callers look at IsSuccess before using it.
    if (response.result() == PLAYER_DATA_SUCCESS) {
        result.IsSuccess = true;
        result.UserData = std::make_shared<::UserData>(std::move(*response.mutable_data()));
    }
    co_return result;
}

Task<DeleteProfileDataResult> GrpcNetworkClient::DeletePlayerData(DeleteProfileDataRequest request) {
    DeleteProgressRequest message;
    message.set_auth_token(request.AuthToken());
    DeleteProgressResponse response =
        co_await impl_->CallData(&::PlayerData::Stub::PrepareAsyncDeleteProgress, message);
    // Failed stands for a code without a case of its own; a call that got no answer throws and
    // reaches none of these.
    switch (response.result()) {
        case PLAYER_DATA_SUCCESS: co_return DeleteProfileDataResult::Success;
        case PLAYER_DATA_NOT_FOUND: co_return DeleteProfileDataResult::DataNotFound;
        case PLAYER_DATA_AUTH_FAILED: co_return DeleteProfileDataResult::AuthFailed;
        default: co_return DeleteProfileDataResult::Failed;
    }
}

Task<void> GrpcNetworkClient::InitServerTime() {
    // The client may be destroyed while this coroutine waits, so the loop works on these locals
    // and not on the member. The raw pointer is used only at the start of a round, and expired()
    // is tested before the next one.
    const std::weak_ptr<Impl> alive = impl_;
    Impl* impl = impl_.get();
    while (true) {
        bool failed = false;
        try {
            ServerTimeResponse response =
                co_await impl->CallData(&::PlayerData::Stub::PrepareAsyncGetServerTime, ServerTimeRequest());
            // The server sends whole seconds: 1,700,000,000 becomes 1,700,000,000,000 ms.
            const platform::DateTime time = platform::DateTime::FromUnixTimeMilliseconds(response.server_time() * 1000);
            NetworkContext& network = *Shared().network();
            // A repeated call updates the existing component in place; only a context without one
            // gets it added.
            if (network.hasServerTime()) network.serverTime()->set_Value(time);
            else network.ReplaceServerTime(time);
            co_return;
        } catch (const platform::Exception&) {
            failed = true;
        }
        // The wait stands outside the handler because co_await is not allowed within it. There is
        // no limit on the rounds: only an answer or the end of the client stops them.
        if (failed) co_await platform::Async::Delay(kServerTimeRetryMs);
        // A client that went away while waiting asks no more.
        if (alive.expired()) co_return;
    }
}

Task<bool> GrpcNetworkClient::RefreshResource(Resource resource, ResourceStatistics stat) {
    if (!AuthorizedUser()) co_return false;
    DeltaResourceData message;
    *message.mutable_auth_data() = TokenOnly();
    morv::common::Resource& wire = *message.mutable_resource();
    wire.set_type(static_cast<int32_t>(resource.type));
    wire.set_id(resource.id);
    // The counts are running totals, not differences, so sending the same ones twice repeats a
    // state and adds nothing on this side. The parameter is a copy and keeps the sent values for
    // the comparison below.
    message.set_added_count(stat.AddedCount);
    message.set_spent_count(stat.SpentCount);
    try {
        // A profile without that resource yet is a failed report like any other.
        wire.set_value(ContextsResources::GetResource(Shared(), resource));
        co_await impl_->CallData(&::PlayerData::Stub::PrepareAsyncRefreshResource, message);
    } catch (const platform::Exception&) {
        co_return false;
    }
    // The player data's own totals: cleared only when they are still those sent, so a change
    // made while the call was out is sent by the next report.
    PlayerDataContext& data = *Shared().playerData();
    if (data.hasResourceStatistics() && data.resourceStatistics()->Data) {
        ResourceStatisticsData& totals = *data.resourceStatistics()->Data;
        ResourceStatistics* entry = resource.type == ResourceType::MergeElement ? totals.Merge.Find(resource.id)
                                                                                : totals.Common.Find(resource.type);
        // Say 10 added and 4 spent were sent and 3 more were added during the call: 13 differs
        // from 10, the mark stays, and the next report sends 13. Clearing it regardless would
        // leave those 3 unreported until another change.
        if (entry && entry->AddedCount == stat.AddedCount && entry->SpentCount == stat.SpentCount)
            entry->IsChanged = false;
    }
    // True means that the server took the report, even when a newer change has kept the mark.
    co_return true;
}

Task<bool> GrpcNetworkClient::CompletePurchase(std::string productId, std::string transactionId) {
    // False comes only from here and means that nobody is logged in. A failed call throws, so the
    // caller can tell that the purchase has not been confirmed.
    if (!AuthorizedUser()) co_return false;
    CompletePurchaseRequest message;
    *message.mutable_auth_data() = TokenOnly();
    message.set_in_app(productId);
    // The wire's "receipt" field carries the store's transaction id, not the store's receipt.
    message.set_receipt(transactionId);
    co_await impl_->CallData(&::PlayerData::Stub::PrepareAsyncCompletePurchase, message);
    co_return true;
}

Task<Ref<morv::common::Configurations>> GrpcNetworkClient::GetRemoteConfigs() {
    if (!AuthorizedUser()) co_return nullptr;
    AssetsContext& assets = *Shared().assets();
    // Without a configuration root nothing is asked and the result is null, as before login; a
    // failed call throws.
    if (!assets.hasConfigurableRoot()) co_return nullptr;
    ConfigurableRoot* root = assets.configurableRoot()->value.Get();
    if (!root) co_return nullptr;
    morv::common::PlayerConfigRequest message;
    *message.mutable_auth_data() = TokenOnly();
    // The request lists the metadata of the tables held now; without a table set the list is empty
    // and the call is still made.
    if (root->RemoteConfigs)
        for (const morv::common::ConfigMetaData& meta : root->RemoteConfigs->GetConfigsMeta())
            *message.add_configs_data() = meta;
    morv::common::Configurations response =
        co_await impl_->CallData(&::PlayerData::Stub::PrepareAsyncGetConfig, message);
    co_return std::make_shared<morv::common::Configurations>(std::move(response));
}

Task<std::vector<ActiveOffer>> GrpcNetworkClient::GetActiveOffers() {
    // The offers are asked for without a token, so this works before login as well.
    morv::common::Offers response =
        co_await impl_->CallData(&::PlayerData::Stub::PrepareAsyncGetActiveOffers, morv::common::EmptyRequest());
    std::vector<ActiveOffer> offers;
    offers.reserve(static_cast<size_t>(response.offers_size()));
    for (const morv::common::Offer& offer : response.offers()) {
        // The raw number is compared before it becomes an OfferType. The bounds are the first and
        // last types accepted, so a type added after OneTimeSpawnerOffer is ignored until the
        // upper bound moves with it.
        const auto type = static_cast<int64_t>(offer.type());
        if (type < static_cast<int64_t>(OfferType::NoneOffer) || type > static_cast<int64_t>(OfferType::OneTimeSpawnerOffer)) {
            // A type this client does not know can match no configured offer.
            platform::Debug::LogError("The live offer " + std::to_string(offer.id()) + " has the unknown type " +
                                      std::to_string(type) + "; it is ignored.");
            continue;
        }
        offers.push_back(ActiveOffer{std::to_string(offer.id()), static_cast<OfferType>(type)});
    }
    co_return offers;
}

Task<bool> GrpcNetworkClient::SetUserInfo(std::string nickname, int32_t avatar) {
    if (!AuthorizedUser()) co_return false;
    morv::common::UserInfoRequest message;
    *message.mutable_auth_data() = TokenOnly();
    message.set_nick_name(nickname);
    message.set_avatar(static_cast<int64_t>(avatar));
    try {
        co_await impl_->CallAuth(&::Auth::Stub::PrepareAsyncSetUserInfo, message);
    } catch (const platform::Exception&) {
        co_return false;
    }
    // The user read again: a log-out while the call was out leaves nobody to update.
    if (::User* user = AuthorizedUser()) {
        // The local record changes only after the server has accepted the values, so a failed call
        // leaves the old name and avatar in it.
        user->set_avatar(static_cast<int64_t>(avatar));
        user->set_nickname(nickname);
    }
    co_return true;
}

Task<Ref<morv::common::ResourceList>> GrpcNetworkClient::GetServerResources() {
    // The result is never null: before login and after a failure it is this empty list, which a
    // caller can't tell from a player without resources.
    auto empty = std::make_shared<morv::common::ResourceList>();
    if (!AuthorizedUser()) co_return empty;
    try {
        morv::common::ResourceList list =
            co_await impl_->CallData(&::PlayerData::Stub::PrepareAsyncGetServerResources, TokenOnly());
        co_return std::make_shared<morv::common::ResourceList>(std::move(list));
    } catch (const platform::Exception&) {
    }
    co_return empty;
}

Task<void> GrpcNetworkClient::Reset() {
    if (!AuthorizedUser()) co_return;
    // The outcome is not reported: a failed reset looks to the caller like a successful one.
    try {
        co_await impl_->CallData(&::PlayerData::Stub::PrepareAsyncReset, TokenOnly());
    } catch (const platform::Exception&) {
    }
}

Task<void> GrpcNetworkClient::Connect(const AuthCredential& credential) {
    if (!AuthorizedUser()) co_return;
    ConnectRequest message;
    *message.mutable_auth() = TokenOnly();
    *message.mutable_login_data() = MakeLoginRequest(credential);
    try {
        ConnectResponse response = co_await impl_->CallAuth(&::Auth::Stub::PrepareAsyncConnect, message);
        // Only this result brings another account's token to switch to. With any other the present
        // token and user stay in use.
        if (response.result() != CONNECT_CONNECTED_TO_OTHER_ACCOUNT) co_return;
        // Stores the other account's token and runs the whole login again, so this call ends only
        // after that login.
        if (Authorization* authorization = CurrentAuthorization()) co_await authorization->RefreshToken(response.token());
    } catch (const platform::Exception&) {
    }
}

Task<void> GrpcNetworkClient::MakeAdmin() {
    if (!AuthorizedUser()) co_return;
    // Comes after the login test, so without a user the method ends quietly; the refusal is logged
    // only for someone logged in.
    if (!MayUseDeveloperOperation(developerBuild_, "MakeTester")) co_return;
    try {
        co_await impl_->CallAuth(&::Auth::Stub::PrepareAsyncMakeTester, TokenOnly());
    } catch (const platform::Exception&) {
        co_return;
    }
    // Set only once the server has accepted. The next successful login writes the mark again from
    // the user record.
    Shared().playerData()->ReplaceTester(true);
}

Task<Ref<morv::common::StartedEvents>> GrpcNetworkClient::GetStartedEvents() {
    // Null means not logged in. A failed call throws, as in GetMyEvents and GetLeaderBoard.
    if (!AuthorizedUser()) co_return nullptr;
    morv::common::StartedEvents response =
        co_await impl_->CallData(&::PlayerData::Stub::PrepareAsyncGetStartedEvents, TokenOnly());
    co_return std::make_shared<morv::common::StartedEvents>(std::move(response));
}

Task<bool> GrpcNetworkClient::RegisterInEvent(uint32_t eventId) {
    if (!AuthorizedUser()) co_return false;
    morv::common::RegisterEventRequest message;
    *message.mutable_auth_data() = TokenOnly();
    message.set_event_id(static_cast<uint64_t>(eventId));
    try {
        co_await impl_->CallData(&::PlayerData::Stub::PrepareAsyncRegisterUser, message);
    } catch (const platform::Exception&) {
        co_return false;
    }
    // The answer's content is not looked at: true says only that the call went through.
    co_return true;
}

Task<Ref<morv::common::ActiveEvents>> GrpcNetworkClient::GetMyEvents() {
    if (!AuthorizedUser()) co_return nullptr;
    morv::common::ActiveEvents response =
        co_await impl_->CallData(&::PlayerData::Stub::PrepareAsyncGetMyEvents, TokenOnly());
    co_return std::make_shared<morv::common::ActiveEvents>(std::move(response));
}

namespace {
// Serves the calls about one group: the leader board, the finish and the score. They take a group
// id, whereas RegisterInEvent takes an event id; the two are not interchangeable.
morv::common::EventRequest EventRequestFor(uint32_t groupID) {
    morv::common::EventRequest message;
    *message.mutable_auth_data() = TokenOnly();
    message.set_group_id(static_cast<uint64_t>(groupID));
    return message;
}
}  // namespace

Task<Ref<morv::common::LeaderBoard>> GrpcNetworkClient::GetLeaderBoard(uint32_t groupID) {
    if (!AuthorizedUser()) co_return nullptr;
    morv::common::LeaderBoard response =
        co_await impl_->CallData(&::PlayerData::Stub::PrepareAsyncGetEventLeaderBoard, EventRequestFor(groupID));
    co_return std::make_shared<morv::common::LeaderBoard>(std::move(response));
}

Task<bool> GrpcNetworkClient::FinishEvent(uint32_t groupID) {
    if (!AuthorizedUser()) co_return false;
    try {
        co_await impl_->CallData(&::PlayerData::Stub::PrepareAsyncFinishEvent, EventRequestFor(groupID));
    } catch (const platform::Exception&) {
        co_return false;
    }
    co_return true;
}

Task<bool> GrpcNetworkClient::UpdatePersonalReward(uint32_t groupID, int32_t rewardIndex) {
    if (!AuthorizedUser()) co_return false;
    morv::common::PersonalRewardRequest message;
    *message.mutable_auth_data() = TokenOnly();
    message.set_group_id(static_cast<uint64_t>(groupID));
    message.set_reward_index(rewardIndex);
    // Outside any try, unlike FinishEvent: a failed call throws, and false is left to mean that
    // nobody is logged in.
    co_await impl_->CallData(&::PlayerData::Stub::PrepareAsyncUpdatePersonalReward, message);
    co_return true;
}

Task<uint64_t> GrpcNetworkClient::GetScore(uint32_t groupID) {
    if (!AuthorizedUser()) co_return 0;
    try {
        morv::common::ScoreData response =
            co_await impl_->CallData(&::PlayerData::Stub::PrepareAsyncGetScore, EventRequestFor(groupID));
        co_return response.score();
    } catch (const platform::Exception&) {
    }
    // 0 stands for a failed call, a missing login and a real score of 0 alike.
    co_return 0;
}

Task<void> GrpcNetworkClient::LoadPlayerProgress(uint64_t playerId) {
    if (!AuthorizedUser()) co_return;
    if (!MayUseDeveloperOperation(developerBuild_, "The admin progress download")) co_return;
    morv::common::PlayerAdminActionRequest message;
    *message.mutable_auth()->mutable_data() = TokenOnly();
    message.set_player_id(playerId);
    try {
        LoadDataResponse response =
            co_await impl_->CallData(&::PlayerData::Stub::PrepareAsyncDownloadProgressAdmin, message);
        if (response.result() != PLAYER_DATA_SUCCESS) co_return;
        NetworkContext& network = *Shared().network();
        // Hands the other player's progress to the local data client to save and start again from.
        // Without that client the download is dropped.
        if (network.hasPlayerRemoteDataClient() && network.playerRemoteDataClient()->value)
            network.playerRemoteDataClient()->value->SaveAndReinit(response.data());
    } catch (const platform::Exception&) {
    }
}

Ref<NetworkClient> NetworkClient::FromContext() {
    const Ref<Contexts>& contexts = Contexts::sharedInstance();
    if (!contexts) return nullptr;
    NetworkContext& network = *contexts->network();
    if (!network.hasNetworkClient()) return nullptr;
    // Null has three causes here: no shared root, no client in the network context, or a client of
    // another class.
    return std::dynamic_pointer_cast<NetworkClient>(network.networkClient()->value);
}

// A request object holds no token of its own. It is read at each call, so a request built before
// RefreshToken goes out with the new token.
std::string PrivateRequestData::AuthToken() const { return CurrentToken(); }

}  // namespace game
