#pragma once
// The network start-up of the start scene: the server client, the login state and the progress
// synchroniser put into the network context, in that order (the login takes the client from
// there), and the start-up's bounded wait for the login and the first server time.

#include <cstdint>
#include <string_view>

#include "platform/base/Ref.h"
#include "platform/ecs/Systems.h"
#include "platform/tasks/Task.h"
#include "core/SystemsTree.h"

namespace game {

class Contexts;
class NetworkClient;
class NetworkConfig;

// Opens the client to the current server kind and stores it; on quit the client is disposed and
// the context's client becomes null.
class InitializeNetworkSystem final : public platform::ecs::IInitializeSystem {
public:
    InitializeNetworkSystem(Contexts& contexts, platform::Ref<NetworkConfig> config);
    ~InitializeNetworkSystem() override;
    void Initialize() override;
    const platform::Ref<NetworkClient>& Client() const noexcept { return _networkClient; }

private:
    class QuitListener;
    Contexts& _contexts;
    platform::Ref<NetworkConfig> _networkConfig;
    platform::Ref<NetworkClient> _networkClient;
};

class InitializeAuthorizationSystem final : public platform::ecs::IInitializeSystem {
public:
    explicit InitializeAuthorizationSystem(Contexts& contexts) : _contexts(contexts) {}
    void Initialize() override;

private:
    Contexts& _contexts;
};

class InitializeRemotePlayerDataSystem final : public platform::ecs::IInitializeSystem {
public:
    explicit InitializeRemotePlayerDataSystem(Contexts& contexts) : _contexts(contexts) {}
    void Initialize() override;

private:
    Contexts& _contexts;
};

// The three systems above, listed by name in the start tree; nothing to do per frame.
class InitializeNetworkFeature final : public SystemsTree {
public:
    InitializeNetworkFeature(Contexts& contexts, platform::Ref<NetworkConfig> config, std::string_view name);
};

namespace NetworkStartup {

inline constexpr int32_t WaitTimeout = 6000;

// The first login attempt, then the first server time.
platform::Task<void> LoadServerData(Contexts& contexts);
// LoadServerData raced against `timeoutMs`: true when it ended first. A lost race leaves the
// work running; what it brings later still lands in the contexts.
platform::Task<bool> RaceLoadServerData(Contexts& contexts, int32_t timeoutMs = WaitTimeout);

}  // namespace NetworkStartup

}  // namespace game
