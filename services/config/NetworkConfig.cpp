/*
 * Finds the endpoints of a server kind by a linear search in which the first match wins, and
 * builds a default list. GetNetworkPath throws when nothing matches, TryGetNetworkPathByEnv
 * reports false.
 */
#include "services/config/NetworkConfig.h"

#include "platform/base/Exception.h"

namespace game {

// The reference points into networks, so it must not outlive this object or a change to that list.
const NetworkPath& NetworkConfig::GetNetworkPath() const {
    const NetworkServer current = ContextsFlags::CurrentServer();
    for (const NetworkPath& path : networks)
        if (path.server == current) return path;
    throw platform::ArgumentError(
        "server", "The network configuration has no endpoints for the server kind " +
                      std::string(platform::EnumInfo<NetworkServer>::ToString(current)) + ".");
}

bool NetworkConfig::TryGetNetworkPathByEnv(NetworkServer server, NetworkPath& path) const {
    for (const NetworkPath& entry : networks) {
        if (entry.server == server) {
            path = entry;
            return true;
        }
    }
    // Clears whatever the caller had in path, so no endpoints of another kind remain after a miss.
    path = NetworkPath{};
    return false;
}

NetworkConfig NetworkConfig::Default(int localPort) {
    const std::string local = "127.0.0.1:" + std::to_string(localPort);
    NetworkConfig config;
    // The entries are filled by position: kind, auth, player data, admin, TLS. Reordering the
    // string fields of NetworkPath would still compile but swap the endpoints.
    config.networks = {
        {NetworkServer::Development, "auth.dev.vexamerge.invalid:443", "data.dev.vexamerge.invalid:443",
         "admin.dev.vexamerge.invalid:443", true},
        {NetworkServer::LocalHost, local, local, local, false},
        {NetworkServer::LocalNetwork, "192.168.0.2:" + std::to_string(localPort),
         "192.168.0.2:" + std::to_string(localPort), "192.168.0.2:" + std::to_string(localPort), false},
        {NetworkServer::Production, "auth.vexamerge.invalid:443", "data.vexamerge.invalid:443",
         "admin.vexamerge.invalid:443", true},
    };
    config._currentServer = NetworkServer::Production;
    return config;
}

}  // namespace game
