#pragma once
// The scene object that holds every designer configuration asset, registered as the assets
// context's unique configuration root. Code reads the assets through that component; the assets
// are owned by the root's scene, the context only points to the root.

#include "core/flags/ContextsFlags.h"
#include "platform/base/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/Fwd.h"

namespace game {

class Contexts;
class TutorialMetaConfig;
class GameProductManager;
class NetworkConfig;
class ResourceInfoCollection;
class CustomTriggerConfig;
class BuildingBoostConfig;
class MetaPrefabConfig;
class QuestsDataConfig;
class AvatarsConfig;
class NotebookCollectionConfig;
class RemoteConfigs;

// The photo feed's designer asset of its subscribers.
namespace PhotoFeed {
class SubscriptionsConfig;
}  // namespace PhotoFeed

class ConfigurableRoot : public platform::Behaviour, public INetworkServerDefault {
public:
    ConfigurableRoot() = default;
    ConfigurableRoot(const ConfigurableRoot& o) = default;

    // Types are qualified because each field shares its type's name.
    platform::Ref<::game::TutorialMetaConfig> TutorialMetaConfig;
    platform::Ref<GameProductManager> GameProductManagerConfig;
    platform::Ref<::game::NetworkConfig> NetworkConfig;
    platform::Ref<ResourceInfoCollection> Resources;
    platform::Ref<CustomTriggerConfig> CustomTriggers;
    platform::Ref<::game::BuildingBoostConfig> BuildingBoostConfig;
    platform::Ref<::game::MetaPrefabConfig> MetaPrefabConfig;
    platform::Ref<::game::QuestsDataConfig> QuestsDataConfig;
    platform::Ref<AvatarsConfig> VoriruredIcons;
    platform::Ref<PhotoFeed::SubscriptionsConfig> SubscribersData;
    platform::Ref<NotebookCollectionConfig> NotebookConfig;
    platform::Ref<::game::RemoteConfigs> RemoteConfigs;

    // Registers this root when the assets context has none (or only a destroyed one); a live
    // root already registered stays.
    void TryInjectIntoAssetsContext();

    void Awake() override;
    void OnDestroy() override;

    // The network configuration's own server kind; Production without one.
    NetworkServer DefaultServer() const override;

private:
    void OnSceneLoaded(platform::Scene scene, platform::LoadSceneMode mode);
};

// The notebook's card collection of the registered root; none without contexts, a root or the
// configuration.
platform::Ref<NotebookCollectionConfig> ConfiguredNotebookCollection(const Contexts* contexts);

}  // namespace game
