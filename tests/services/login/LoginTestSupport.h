#pragma once
// A test runtime with the shared root, the loopback server and the network start-up run against
// it: the client opened to the server's LocalHost endpoint, the login state and the progress
// synchroniser in the network context.

#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/flags/ContextsFlags.h"
#include "core/generated/NetworkContext.h"
#include "platform/base/StaticState.h"
#include "platform/device/Application.h"
#include "platform/ecs/Systems.h"
#include "platform/harness/TestRuntime.h"
#include "platform/prefs/Prefs.h"
#include "protocol/auth.pb.h"
#include "protocol/player_data.pb.h"
#include "services/network/Authorization.h"
#include "services/network/GrpcNetworkClient.h"
#include "services/config/NetworkConfig.h"
#include "services/network/NetworkStartup.h"
#include "services/sync/PlayerRemoteDataClient.h"
#include "server/LoopbackServer.h"

namespace game::login_test {

inline constexpr const char* kLogin = "/Auth/Login";
inline constexpr const char* kAuth = "/Auth/Auth";
inline constexpr const char* kStartSession = "/Auth/StartSession";
inline constexpr const char* kServerTime = "/PlayerData/GetServerTime";
inline constexpr const char* kRefreshResource = "/PlayerData/RefreshResource";
inline constexpr const char* kDevice = "device-under-test";

class Fixture {
public:
    Fixture() {
        server.Start();
        // No progress on the server, and uploads taken: the sync that follows every login.
        server.Handle<PlayerDataMetaRequest, PlayerDataMeta>(
            "/PlayerData/GetPlayerDataMeta",
            [](const PlayerDataMetaRequest&, PlayerDataMeta& meta) { meta.set_result(PLAYER_DATA_NOT_FOUND); });
        server.Handle<SaveDataRequest, SaveDataResponse>("/PlayerData/Save", [](const SaveDataRequest&, SaveDataResponse& answer) {
            answer.set_result(PLAYER_DATA_SAVED);
            answer.set_file_identifier("file-1");
        });
        SetUpDevice();
    }

    // The device, its network and the server kind: class-wide state a restart forgets.
    void SetUpDevice() {
        platform::SystemInfo::Values device;
        device.deviceUniqueIdentifier = kDevice;
        platform::SystemInfo::Set(device);
        platform::Application::set_internetReachability(platform::NetworkReachability::ReachableViaLocalAreaNetwork);
        ContextsFlags::set_CurrentServer(NetworkServer::LocalHost);
        contexts = Contexts::sharedInstance();
    }
    virtual ~Fixture() {
        feature.reset();
        server.Stop();
    }

    // The start scene's network feature, initialised.
    void StartNetwork() {
        feature = std::make_unique<InitializeNetworkFeature>(*contexts, Config(), "Initialize Network feature");
        feature->Initialize();
    }

    platform::Ref<NetworkConfig> Config() const {
        auto config = platform::MakeRef<NetworkConfig>();
        NetworkPath path;
        path.server = NetworkServer::LocalHost;
        path.authUri = server.Address();
        path.playerDataUri = server.Address();
        path.useTls = false;  // the loopback server speaks plaintext
        config->networks.push_back(path);
        return config;
    }

    Authorization& Auth() const { return *contexts->network()->authorization()->value; }
    PlayerRemoteDataClient& Sync() const {
        return *std::dynamic_pointer_cast<PlayerRemoteDataClient>(contexts->network()->playerRemoteDataClient()->value);
    }
    NetworkClient& Client() const {
        return *std::dynamic_pointer_cast<NetworkClient>(contexts->network()->networkClient()->value);
    }

    // Steps frames until the predicate holds, at most `seconds` of virtual time.
    bool Within(double seconds, const std::function<bool()>& until) {
        return t.RunUntil(until, static_cast<int>(std::lround(seconds / 0.02)));
    }
    void Seconds(double seconds) { t.StepSeconds(seconds); }

    static std::string StoredToken() { return platform::ProtectedKeyStore::Get(Authorization::TokenKey); }

    platform::harness::TestRuntime t;
    loopback::LoopbackServer server;
    platform::Ref<Contexts> contexts;
    std::unique_ptr<InitializeNetworkFeature> feature;
};

}  // namespace game::login_test
