#include "server/EmbeddedServer.h"

#include <chrono>
#include <exception>
#include <string>

#include "platform/log/Log.h"
#include "server/LoopbackServer.h"
#include "ui/config/NetworkConfig.h"

namespace loopback {

EmbeddedServer::EmbeddedServer() : server_(std::make_unique<LoopbackServer>()) {}

EmbeddedServer::~EmbeddedServer() = default;

bool EmbeddedServer::Start() {
    if (server_->IsRunning()) return true;
    try {
        server_->Start();
    } catch (const std::exception& e) {
        platform::Debug::LogError(std::string("The loopback server did not start: ") + e.what());
        return false;
    }
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    server_->SetServerTime(std::chrono::duration_cast<std::chrono::seconds>(now).count());
    platform::Debug::Log("The loopback server answers at " + server_->Address());
    return true;
}

void EmbeddedServer::Stop() { server_->Stop(); }

bool EmbeddedServer::IsRunning() const { return server_->IsRunning(); }

std::shared_ptr<game::NetworkConfig> EmbeddedServer::Config() const {
    if (!server_->IsRunning()) return nullptr;
    auto config = std::make_shared<game::NetworkConfig>(game::NetworkConfig::Default(server_->Port()));
    config->SetNetwork(game::NetworkServer::LocalHost);
    return config;
}

}  // namespace loopback
