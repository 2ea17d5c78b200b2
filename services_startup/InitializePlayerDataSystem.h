#pragma once
// Fills the player-data context from the save files: once per run (the first scene to start
// reads them; later scenes find SyncVersion and skip), and again at once whenever the shared
// ReInitPlayerData request asks for it (after a progress download or a profile reset), which
// also reloads the activities' state and, when asked, the location.

#include <optional>
#include <string>
#include <vector>

#include "platform/base/Ref.h"
#include "platform/ecs/Systems.h"

namespace game {

class Contexts;
class ResourceData;
class SessionData;
class SharedEntity;

class InitializePlayerDataSystem final : public platform::ecs::ReactiveSystem<SharedEntity>,
                                         public platform::ecs::IInitializeSystem {
public:
    explicit InitializePlayerDataSystem(platform::Ref<Contexts> contexts);

    using ReactiveSystem::Execute;

    // Unless the profile is loaded in this run already: reads it and releases the save lock. A
    // download's lock still held (no location was there to reload) is released either way.
    void Initialize() override;
    // Reads "/data" (a new player's record when it is missing or damaged), "/SessionData" and
    // "/MergeData", and applies them.
    void InitializePlayerData();

    // Replaces every profile component from `resourceData`; a profile without a location starts
    // in "Mansion". No session record gives a new one; no merge save leaves the context without
    // one. Saved timers that do not read and repeated keys are logged.
    void UpdatePlayerData(const ResourceData& resourceData, platform::Ref<SessionData> sessionData = nullptr,
                          std::optional<std::string> mergeData = std::nullopt);
    // Restores every saved timer, in list order.
    void UpdateTimers(const ResourceData& resourceData);

protected:
    bool Filter(SharedEntity* entity) override;
    // Re-reads the profile and "/Events", drops the waiting activity actions, asks for a location
    // reload when the request wants one, and destroys the requests. The save lock is left as is.
    void Execute(std::vector<SharedEntity*>& entities) override;

private:
    platform::Ref<Contexts> _contexts;
};

}  // namespace game
