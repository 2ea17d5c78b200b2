/*
 * Wraps a loopback server for the game: starts it, sets its clock from the game's, hands out the
 * client configuration that reaches it and stops it. Problems with binding, or with reading or
 * writing the kept state, go to the log.
 */
#include "server/EmbeddedServer.h"

#include <exception>
#include <string>

#include "platform/log/Log.h"
#include "platform/time/DateTime.h"
#include "server/LoopbackServer.h"
#include "services/config/NetworkConfig.h"

namespace loopback {

EmbeddedServer::EmbeddedServer() : server_(std::make_unique<LoopbackServer>()) {}

EmbeddedServer::~EmbeddedServer() { Stop(); }

bool EmbeddedServer::Start(const std::string& dataFolder) {
    if (server_->IsRunning()) return true;
    // KeepIn comes before the start because it replaces the logins and profiles that calls read. A
    // problem it reports does not prevent the start.
    if (const std::string problem = server_->KeepIn(dataFolder + "/" + ProfilesFile); !problem.empty())
        platform::Debug::LogError(problem);
    return Start();
}

bool EmbeddedServer::Start() {
    if (server_->IsRunning()) return true;
    try {
        server_->Start();
    } catch (const std::exception& e) {
        platform::Debug::LogError(std::string("The loopback server did not start: ") + e.what());
        return false;
    }
    // The game's virtual clock, not the machine's: a run's server times, refresh times and
    // saves stay the same from one run to the next.
    server_->SetServerTime(platform::DateTime::UtcNow().ToUnixTimeSeconds());
    platform::Debug::Log("The loopback server answers at " + server_->Address());
    return true;
}

void EmbeddedServer::Stop() {
    if (!server_->IsRunning()) return;
    server_->Stop();
    // Asked after the stop, so a write made by one of the last calls is covered too.
    if (const std::string problem = server_->KeepError(); !problem.empty()) platform::Debug::LogError(problem);
}

bool EmbeddedServer::IsRunning() const { return server_->IsRunning(); }

std::shared_ptr<game::NetworkConfig> EmbeddedServer::Config() const {
    // A stopped server has port 0, which no client could use.
    if (!server_->IsRunning()) return nullptr;
    auto config = std::make_shared<game::NetworkConfig>(game::NetworkConfig::Default(server_->Port()));
    config->SetNetwork(game::NetworkServer::LocalHost);
    return config;
}

}  // namespace loopback
