#pragma once
// The root of the entity data model: the 13 contexts in their fixed order, the events that pause
// and resume the location's systems, the root's constants and the UIActivator entity index.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/generated/ActivitiesContext.h"
#include "core/generated/AssetsContext.h"
#include "core/generated/CharacterContext.h"
#include "core/generated/GameUIContext.h"
#include "core/generated/InputContext.h"
#include "core/generated/MetaDataContext.h"
#include "core/generated/NetworkContext.h"
#include "core/generated/OffersContext.h"
#include "core/generated/PlayerDataContext.h"
#include "core/generated/PluginsContext.h"
#include "core/generated/SharedContext.h"
#include "core/generated/SocialContext.h"
#include "core/generated/WorldContext.h"
#include "platform/base/Event.h"
#include "platform/base/Ref.h"

namespace game {

class Contexts {
public:
    // Builds the events, then the contexts in the order of allContexts, then the entity index.
    Contexts();
    Contexts(const Contexts&) = delete;
    Contexts& operator=(const Contexts&) = delete;
    virtual ~Contexts() = default;

    // The process-wide root, created on the first read; held in class-wide state so a runtime
    // reset forgets it.
    static const platform::Ref<Contexts>& sharedInstance();
    static void set_sharedInstance(platform::Ref<Contexts> value);

    ActivitiesContext* activities() const noexcept { return activities_.get(); }
    AssetsContext* assets() const noexcept { return assets_.get(); }
    CharacterContext* character() const noexcept { return character_.get(); }
    GameUIContext* gameUI() const noexcept { return gameUI_.get(); }
    InputContext* input() const noexcept { return input_.get(); }
    MetaDataContext* metaData() const noexcept { return metaData_.get(); }
    NetworkContext* network() const noexcept { return network_.get(); }
    OffersContext* offers() const noexcept { return offers_.get(); }
    PlayerDataContext* playerData() const noexcept { return playerData_.get(); }
    PluginsContext* plugins() const noexcept { return plugins_.get(); }
    SharedContext* shared() const noexcept { return shared_.get(); }
    SocialContext* social() const noexcept { return social_.get(); }
    WorldContext* world() const noexcept { return world_.get(); }

    void set_activities(platform::Ref<ActivitiesContext> value) { activities_ = std::move(value); }
    void set_assets(platform::Ref<AssetsContext> value) { assets_ = std::move(value); }
    void set_character(platform::Ref<CharacterContext> value) { character_ = std::move(value); }
    void set_gameUI(platform::Ref<GameUIContext> value) { gameUI_ = std::move(value); }
    void set_input(platform::Ref<InputContext> value) { input_ = std::move(value); }
    void set_metaData(platform::Ref<MetaDataContext> value) { metaData_ = std::move(value); }
    void set_network(platform::Ref<NetworkContext> value) { network_ = std::move(value); }
    void set_offers(platform::Ref<OffersContext> value) { offers_ = std::move(value); }
    void set_playerData(platform::Ref<PlayerDataContext> value) { playerData_ = std::move(value); }
    void set_plugins(platform::Ref<PluginsContext> value) { plugins_ = std::move(value); }
    void set_shared(platform::Ref<SharedContext> value) { shared_ = std::move(value); }
    void set_social(platform::Ref<SocialContext> value) { social_ = std::move(value); }
    void set_world(platform::Ref<WorldContext> value) { world_ = std::move(value); }

    // A new list on every read: activities, assets, character, gameUI, input, metaData, network,
    // offers, playerData, plugins, shared, social, world.
    std::vector<platform::ecs::IContext*> allContexts() const;

    // Resets every context in the order of allContexts.
    void Reset();

    // Adds the "UIActivator" primary index to the gameUI context; the constructor runs it.
    void InitializeEntityIndices();

    // Raised by the scene loader: resume, and pause, the location's reactive systems.
    platform::Event<> systemsActivateEvent;
    platform::Event<> systemsDeactivateEvent;

    // Cache of the tutorial switch.
    std::optional<bool> _isTutorialsDisabled;

    static constexpr int32_t MaxEnergy = 100;
    static constexpr const char* UIActivator = "UIActivator";
    static constexpr const char* NetworkServerKey = "current_network_server";
    static constexpr const char* DisableTutorialsKey = "DisableTutorials";

    // The content-catalogue flag: false when the process starts, never stored.
    static bool IsAddressablesInitialized();
    static void set_IsAddressablesInitialized(bool value);

private:
    platform::Ref<ActivitiesContext> activities_;
    platform::Ref<AssetsContext> assets_;
    platform::Ref<CharacterContext> character_;
    platform::Ref<GameUIContext> gameUI_;
    platform::Ref<InputContext> input_;
    platform::Ref<MetaDataContext> metaData_;
    platform::Ref<NetworkContext> network_;
    platform::Ref<OffersContext> offers_;
    platform::Ref<PlayerDataContext> playerData_;
    platform::Ref<PluginsContext> plugins_;
    platform::Ref<SharedContext> shared_;
    platform::Ref<SocialContext> social_;
    platform::Ref<WorldContext> world_;
};

// Builds and clears the per-scene caches of the contexts that keep them.
namespace ContextsHelper {
// Calls Init on each context of allContexts, in order, that offers it.
void Init(Contexts& contexts);
// Calls TearDown on each context of allContexts, in order, that offers it.
void TearDown(Contexts& contexts);
}  // namespace ContextsHelper

namespace ContextsExtensions {
// The gameUI entity whose UI activator has `key`, or none.
GameUIEntity* GetEntityWithUIActivator(GameUIContext& context, const std::string& key);
}  // namespace ContextsExtensions

}  // namespace game
