#pragma once
// The loopback server the game starts for itself when it plays against the LocalHost server
// kind: plaintext on 127.0.0.1 on a free port, so nothing leaves the machine. It answers on
// gRPC's own threads; the game talks to it only through its network client.

#include <memory>
#include <string>

namespace game {
class NetworkConfig;
}

namespace loopback {

class LoopbackServer;

class EmbeddedServer {
public:
    EmbeddedServer();
    ~EmbeddedServer();
    EmbeddedServer(const EmbeddedServer&) = delete;
    EmbeddedServer& operator=(const EmbeddedServer&) = delete;

    // Binds and starts answering, its clock set to the game's virtual wall clock; false, with
    // the reason logged, when it cannot bind. Starting a running server does nothing.
    bool Start();
    // As Start, the logins and the players' progress kept in the data folder (ProfilesFile) from
    // one run to the next: a kept file that does not read is logged and set aside, and the server
    // starts empty.
    bool Start(const std::string& dataFolder);
    // Stops answering; a failed write of the kept file is logged here, off the server's threads.
    void Stop();
    bool IsRunning() const;

    // The network configuration that points the LocalHost kind at this server and makes that
    // kind the configuration's own. Null while the server is not running.
    std::shared_ptr<game::NetworkConfig> Config() const;

    LoopbackServer& Server() { return *server_; }

    // Where Start keeps the server's state inside the data folder.
    static constexpr const char* ProfilesFile = "server/profiles.json";

private:
    std::unique_ptr<LoopbackServer> server_;
};

}  // namespace loopback
