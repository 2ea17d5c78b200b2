#pragma once
// The designer's list of server deployments: for each kind, where its services answer. The
// current kind is the stored choice, else the asset's own, else Production.

#include <string>
#include <vector>

#include "core/flags/ContextsFlags.h"

namespace game {

struct NetworkPath {
    NetworkServer server = NetworkServer::Development;
    std::string authUri;        // gRPC target of the Auth service, "host:port"
    std::string playerDataUri;  // gRPC target of the PlayerData service
    std::string adminUri;       // configured per kind; no operation uses it
    // Whether the kind's channels use TLS. The login token and the player's progress cross
    // them, so TLS is the default; a plaintext channel is opened to loopback addresses only.
    bool useTls = true;
};

class NetworkConfig {
public:
    std::vector<NetworkPath> networks;
    NetworkServer _currentServer = NetworkServer::Production;
    bool SyncProgressForEditor = false;
    // PEM file of the roots that verify the TLS deployments; empty means the system's roots.
    std::string trustedRootsFile;

    // The first entry for the current kind. ArgumentError naming "server" when there is none:
    // the client then opens no channel.
    const NetworkPath& GetNetworkPath() const;
    // The first entry for the kind; false and an all-default path when there is none.
    bool TryGetNetworkPathByEnv(NetworkServer server, NetworkPath& path) const;
    NetworkServer PriorityServer() const noexcept { return _currentServer; }
    void SetNetwork(NetworkServer server) noexcept { _currentServer = server; }

    // The least configuration: every kind of the enumeration, the two local kinds at the
    // loopback address and port given and without TLS, the deployed ones at their service hosts
    // with TLS.
    static NetworkConfig Default(int localPort = 5000);
};

}  // namespace game
