#include "services/config/ConfigurableRoot.h"

#include "core/Contexts.h"
#include "core/data/ResourceServices.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "services/config/ResourceInfoCollection.h"
#include "services/config/NetworkConfig.h"

namespace game {

platform::Ref<NotebookCollectionConfig> ConfiguredNotebookCollection(const Contexts* contexts) {
    AssetsContext* assets = contexts ? contexts->assets() : nullptr;
    ConfigurableRoot* root = assets && assets->hasConfigurableRoot() ? assets->configurableRoot()->value.Get() : nullptr;
    return root ? root->NotebookConfig : nullptr;
}

void ConfigurableRoot::TryInjectIntoAssetsContext() {
    const platform::Ref<Contexts>& contexts = Contexts::sharedInstance();
    if (!contexts || !contexts->assets()) {
        platform::Debug::LogError(
            "The configuration root woke before the contexts exist; it is not registered.", this);
        return;
    }
    AssetsContext& assets = *contexts->assets();
    // A root whose scene is gone no longer holds anything: a later root takes its place rather
    // than leave the game without configuration.
    if (assets.hasConfigurableRoot() && assets.configurableRoot()->value) return;
    assets.ReplaceConfigurableRoot(platform::Handle<ConfigurableRoot>(this));
    // The resource icons core looks up are this root's; a root without them keeps the last ones.
    if (Resources) ResourceServices::Get().icons = Resources;
}

void ConfigurableRoot::Awake() {
    platform::SceneManager::sceneLoaded() += platform::Bind(this, &ConfigurableRoot::OnSceneLoaded);
    TryInjectIntoAssetsContext();
}

void ConfigurableRoot::OnDestroy() {
    platform::SceneManager::sceneLoaded() -= platform::Bind(this, &ConfigurableRoot::OnSceneLoaded);
}

NetworkServer ConfigurableRoot::DefaultServer() const {
    return NetworkConfig ? NetworkConfig->PriorityServer() : NetworkServer::Production;
}

void ConfigurableRoot::OnSceneLoaded(platform::Scene, platform::LoadSceneMode) {
    TryInjectIntoAssetsContext();
}

}  // namespace game
