#pragma once
// Fills the player-data context from a saved profile record: the profile values, the timers
// and the key values. Reading the save files is the caller's: the session record and the merge
// save come in as they were read.

#include <optional>
#include <string>

#include "platform/base/Ref.h"

namespace game {

class Contexts;
class ResourceData;
class SessionData;

class InitializePlayerDataSystem {
public:
    explicit InitializePlayerDataSystem(platform::Ref<Contexts> contexts);

    // Replaces every profile component from `resourceData`; a profile without a location starts
    // in "Mansion". No session record gives a new one; no merge save leaves the context without
    // one. Saved timers that do not read and repeated keys are logged.
    void UpdatePlayerData(const ResourceData& resourceData, platform::Ref<SessionData> sessionData = nullptr,
                          std::optional<std::string> mergeData = std::nullopt);
    // Restores every saved timer, in list order.
    void UpdateTimers(const ResourceData& resourceData);

private:
    platform::Ref<Contexts> _contexts;
};

}  // namespace game
