// The server kinds: which one is current, which endpoints it has, how its channels are secured,
// and a TLS deployment reached with a test certificate.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/Contexts.h"
#include "core/flags/ContextsFlags.h"
#include "core/generated/AssetsContext.h"
#include "platform/base/Exception.h"
#include "platform/device/Application.h"
#include "platform/harness/TestRuntime.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/GameObject.h"
#include "services/network/AuthCredential.h"
#include "services/network/GrpcNetworkClient.h"
#include "server/LoopbackServer.h"
#include "tests/support/TlsIdentity.h"
#include "services/config/ConfigurableRoot.h"
#include "services/config/NetworkConfig.h"

extern "C" const char* __lsan_default_suppressions() { return "leak:libcares.so\n"; }

namespace {

using game::ContextsFlags::CurrentServer;
using game::NetworkConfig;
using game::NetworkPath;
using game::NetworkServer;
using platform::LogType;

class ServerKindsTest : public ::testing::Test {
protected:
    platform::harness::TestRuntime runtime;

    // A configuration root holding the network configuration, registered with the contexts.
    void AddRoot(std::shared_ptr<NetworkConfig> config) {
        auto root = platform::GameObject::Create("root")->AddComponent<game::ConfigurableRoot>();
        root->NetworkConfig = std::move(config);
        root->TryInjectIntoAssetsContext();
    }

    template <class T>
    bool Finish(const platform::Task<T>& task) {
        return runtime.RunUntil([&] { return task.IsCompleted(); }, 400);
    }
};

TEST_F(ServerKindsTest, CurrentKindIsTheStoredChoiceElseTheConfigurationsElseProduction) {
    EXPECT_EQ(CurrentServer(), NetworkServer::Production) << "no preference and no configuration root";

    auto config = std::make_shared<NetworkConfig>();
    config->_currentServer = NetworkServer::LocalNetwork;
    AddRoot(config);
    EXPECT_EQ(CurrentServer(), NetworkServer::LocalNetwork);

    // The stored choice wins even for a kind the configuration has no entry for.
    game::ContextsFlags::set_CurrentServer(NetworkServer::Development);
    EXPECT_EQ(CurrentServer(), NetworkServer::Development);
    EXPECT_EQ(platform::PlayerPrefs::GetInt("current_network_server"), 0);
}

TEST_F(ServerKindsTest, RootWithoutNetworkConfigurationMeansProduction) {
    AddRoot(nullptr);
    EXPECT_EQ(CurrentServer(), NetworkServer::Production);
}

TEST_F(ServerKindsTest, LookupsTakeTheFirstEntryOfAKindAndReportAMissingOne) {
    NetworkConfig config;
    config.networks = {{NetworkServer::LocalHost, "127.0.0.1:1", "127.0.0.1:2", ""},
                       {NetworkServer::LocalHost, "127.0.0.1:3", "127.0.0.1:4", ""},
                       {NetworkServer::Production, "p:1", "p:2", "p:3"}};
    game::ContextsFlags::set_CurrentServer(NetworkServer::LocalHost);
    EXPECT_EQ(config.GetNetworkPath().authUri, "127.0.0.1:1");
    NetworkPath path;
    ASSERT_TRUE(config.TryGetNetworkPathByEnv(NetworkServer::LocalHost, path));
    EXPECT_EQ(path.playerDataUri, "127.0.0.1:2");

    path.authUri = "stale";
    EXPECT_FALSE(config.TryGetNetworkPathByEnv(NetworkServer::Development, path));
    EXPECT_EQ(path.server, NetworkServer::Development);
    EXPECT_TRUE(path.authUri.empty() && path.playerDataUri.empty() && path.adminUri.empty());

    game::ContextsFlags::set_CurrentServer(NetworkServer::LocalNetwork);
    EXPECT_THROW(config.GetNetworkPath(), platform::ArgumentError);
}

// TLS is each kind's own setting and its default; the least configuration turns it off for the
// local kinds only.
TEST_F(ServerKindsTest, TlsIsASettingOfEachKindOnByDefaultAndOffForTheLocalKinds) {
    EXPECT_TRUE(NetworkPath{}.useTls);
    const struct {
        NetworkServer server;
        bool tls;
    } cases[] = {{NetworkServer::Development, true},
                 {NetworkServer::LocalHost, false},
                 {NetworkServer::LocalNetwork, false},
                 {NetworkServer::Production, true}};

    // The least configuration names every kind, the local host at the loopback address.
    const NetworkConfig config = NetworkConfig::Default(6001);
    for (const auto& c : cases) {
        NetworkPath path;
        EXPECT_TRUE(config.TryGetNetworkPathByEnv(c.server, path)) << static_cast<int>(c.server);
        EXPECT_EQ(path.useTls, c.tls) << static_cast<int>(c.server);
    }
    NetworkPath local;
    config.TryGetNetworkPathByEnv(NetworkServer::LocalHost, local);
    EXPECT_EQ(local.authUri, "127.0.0.1:6001");
    EXPECT_EQ(config.PriorityServer(), NetworkServer::Production);
}

TEST_F(ServerKindsTest, ClientWithoutAnEntryForTheCurrentKindOpensNoChannel) {
    auto config = std::make_shared<NetworkConfig>();
    config->networks = {{NetworkServer::Production, "127.0.0.1:9", "127.0.0.1:9", ""}};
    game::ContextsFlags::set_CurrentServer(NetworkServer::LocalHost);
    game::GrpcNetworkClient client;
    client.Initialize(config);
    EXPECT_FALSE(client.IsOpen());
    EXPECT_TRUE(runtime.log().Contains(LogType::Error, "opens no channel"));

    auto login = client.Login(game::DeviceCredential());
    ASSERT_TRUE(Finish(login));
    EXPECT_TRUE(login.IsFaulted()) << "a call without a channel fails as unreachable";

    // Disposing a client that never opened does nothing.
    game::GrpcNetworkClient never;
    never.Dispose();
    EXPECT_FALSE(never.IsOpen());
}

// A deployed kind is reached over TLS, verified against the configured roots; the same endpoint
// without TLS gets no answer.
TEST_F(ServerKindsTest, ProductionKindTalksTlsToTheServerItTrusts) {
    const auto identity = test_support::MakeSelfSignedIdentity();
    const test_support::TempFile roots(identity.certificatePem);
    loopback::LoopbackServer server;
    server.StartTls(identity);
    game::ContextsFlags::set_CurrentServer(NetworkServer::Production);

    auto config = std::make_shared<NetworkConfig>();
    config->networks = {{NetworkServer::Production, "localhost:" + std::to_string(server.Port()),
                         "localhost:" + std::to_string(server.Port()), ""},
                        {NetworkServer::LocalHost, server.Address(), server.Address(), "", false}};
    config->trustedRootsFile = roots.Path();
    game::GrpcNetworkClient client;
    client.Initialize(config);
    auto login = client.Login(game::DeviceCredential());
    ASSERT_TRUE(Finish(login));
    ASSERT_TRUE(login.IsCompletedSuccessfully());
    EXPECT_FALSE(login.Result().empty());
    EXPECT_EQ(login.Result(), server.TokenForDevice(platform::SystemInfo::deviceUniqueIdentifier()));

    // The local kind speaks plaintext, which a TLS server does not answer.
    game::ContextsFlags::set_CurrentServer(NetworkServer::LocalHost);
    client.ReInitConnection();
    auto plain = client.Login(game::DeviceCredential());
    ASSERT_TRUE(Finish(plain));
    EXPECT_TRUE(plain.IsFaulted());
    EXPECT_EQ(server.CallCount("/Auth/Login"), 1);
}

TEST_F(ServerKindsTest, TlsKindRefusesAServerSignedByAnother) {
    const auto identity = test_support::MakeSelfSignedIdentity();
    const test_support::TempFile strangerRoots(test_support::MakeSelfSignedIdentity().certificatePem);
    loopback::LoopbackServer server;
    server.StartTls(identity);
    game::ContextsFlags::set_CurrentServer(NetworkServer::Development);
    auto config = std::make_shared<NetworkConfig>();
    config->networks = {{NetworkServer::Development, server.Address(), server.Address(), ""}};
    config->trustedRootsFile = strangerRoots.Path();
    game::GrpcNetworkClient client;
    client.Initialize(config);
    auto login = client.Login(game::DeviceCredential());
    ASSERT_TRUE(Finish(login));
    EXPECT_TRUE(login.IsFaulted());
    EXPECT_EQ(server.CallCount("/Auth/Login"), 0);
}

}  // namespace

namespace {

// Against a plaintext server only the kinds whose setting turns TLS off get an answer, whichever
// kinds they are: the others insist on TLS.
TEST_F(ServerKindsTest, EachKindSecuresItsChannelsAsItsSettingSays) {
    loopback::LoopbackServer server;
    server.Start();
    auto config = std::make_shared<NetworkConfig>();
    // The least configuration's settings turned round: a deployed kind in plaintext, a local one on TLS.
    const NetworkConfig least = NetworkConfig::Default();
    for (const NetworkPath& kind : least.networks)
        config->networks.push_back({kind.server, server.Address(), server.Address(), "", !kind.useTls});
    for (const NetworkPath& path : config->networks) {
        SCOPED_TRACE(static_cast<int>(path.server));
        game::ContextsFlags::set_CurrentServer(path.server);
        game::GrpcNetworkClient client;
        client.Initialize(config);
        auto login = client.Login(game::DeviceCredential());
        ASSERT_TRUE(Finish(login));
        EXPECT_EQ(login.IsCompletedSuccessfully(), !path.useTls);
    }
    EXPECT_EQ(server.CallCount("/Auth/Login"), 2);

    // Plaintext reaches loopback addresses only, whatever the setting says.
    config->networks = {{NetworkServer::Production, "10.1.2.3:443", "10.1.2.3:443", "", false}};
    game::ContextsFlags::set_CurrentServer(NetworkServer::Production);
    game::GrpcNetworkClient remote;
    remote.Initialize(config);
    auto refused = remote.Login(game::DeviceCredential());
    ASSERT_TRUE(Finish(refused));
    EXPECT_TRUE(refused.IsFaulted());
    EXPECT_TRUE(runtime.log().Contains(LogType::Error, "plaintext is allowed to loopback addresses only"));
}

}  // namespace
