#pragma once
// What the resource facade needs of other subsystems, each put in place by its owner when it
// starts: the analytics records of currency changes, the resource icons of the designer
// configuration and the player-level table of the remote configuration. Unset services are skipped (no record sent, no icon, no level data).

#include <cstdint>
#include <string>

#include "platform/base/Ref.h"

namespace platform {
class Sprite;
}

namespace game {

struct Resource;
struct ResourceInfoChange;
class PlayerLevelData;

// The analytics records of currency and tool changes, sent unbuffered.
class IResourceAnalytics {
public:
    virtual ~IResourceAnalytics() = default;
    virtual void SoftCurrency(int32_t delta, const ResourceInfoChange& info) = 0;
    virtual void HardCurrency(int32_t delta, const ResourceInfoChange& info) = 0;
    virtual void SoulsCurrency(int32_t delta, const ResourceInfoChange& info) = 0;
    virtual void GetEnergy(int32_t delta, const ResourceInfoChange& info) = 0;
    virtual void GetBoost(const std::string& type, int32_t count, const ResourceInfoChange& info) = 0;
};

// The resource icons of the designer configuration.
class IResourceIcons {
public:
    virtual ~IResourceIcons() = default;
    virtual platform::Sprite* GetIcon(const Resource& resource) = 0;
    virtual platform::Sprite* GetLootBoxIcon(const std::string& id) = 0;
};

// The player-level table of the remote configuration.
class IPlayerLevelConfigs {
public:
    virtual ~IPlayerLevelConfigs() = default;
    // False when the configuration has no entry for the level.
    virtual bool TryGetLevel(int32_t level, platform::Ref<PlayerLevelData>& data) = 0;
};

struct ResourceServices {
    platform::Ref<IResourceAnalytics> analytics;
    platform::Ref<IResourceIcons> icons;
    // Null while no remote configuration of the player levels is loaded.
    platform::Ref<IPlayerLevelConfigs> levelConfigs;

    // The process-wide set; resets with the runtime.
    static ResourceServices& Get();
};

}  // namespace game
