/*
 * Holds the shared root of the entity contexts and the passes that run over them. The root is
 * built on the first read of sharedInstance; its constructor makes the contexts and then the
 * UIActivator index on gameUI, which GetEntityWithUIActivator later searches. Reset and both
 * ContextsHelper passes walk the list from allContexts, so its order is theirs too.
 */
#include "core/Contexts.h"

#include "core/IContextLifecycle.h"
#include "platform/base/StaticState.h"
#include "platform/ecs/EntityIndex.h"

namespace game {

namespace {
// Both values live in one state object, but replacing the root leaves the flag as it is.
struct ContextsState {
    platform::Ref<Contexts> shared;
    bool isAddressablesInitialized = false;
};
ContextsState& State() { return platform::StaticState<ContextsState>::Get(); }
}  // namespace

const platform::Ref<Contexts>& Contexts::sharedInstance() {
    ContextsState& state = State();
    if (!state.shared) state.shared = platform::MakeRef<Contexts>();
    return state.shared;
}

// After a null value, the next sharedInstance call builds a fresh root.
void Contexts::set_sharedInstance(platform::Ref<Contexts> value) { State().shared = std::move(value); }

bool Contexts::IsAddressablesInitialized() { return State().isAddressablesInitialized; }
void Contexts::set_IsAddressablesInitialized(bool value) { State().isAddressablesInitialized = value; }

Contexts::Contexts() {
    activities_ = platform::MakeRef<ActivitiesContext>();
    assets_ = platform::MakeRef<AssetsContext>();
    character_ = platform::MakeRef<CharacterContext>();
    gameUI_ = platform::MakeRef<GameUIContext>();
    input_ = platform::MakeRef<InputContext>();
    metaData_ = platform::MakeRef<MetaDataContext>();
    network_ = platform::MakeRef<NetworkContext>();
    offers_ = platform::MakeRef<OffersContext>();
    playerData_ = platform::MakeRef<PlayerDataContext>();
    plugins_ = platform::MakeRef<PluginsContext>();
    shared_ = platform::MakeRef<SharedContext>();
    social_ = platform::MakeRef<SocialContext>();
    world_ = platform::MakeRef<WorldContext>();
    // Has to follow the making of gameUI_, since the index is added through that pointer.
    InitializeEntityIndices();
}

std::vector<platform::ecs::IContext*> Contexts::allContexts() const {
    return {activities(), assets(), character(), gameUI(), input(),  metaData(), network(),
            offers(),     playerData(), plugins(), shared(), social(), world()};
}

void Contexts::Reset() {
    for (platform::ecs::IContext* context : allContexts()) context->Reset();
}

void Contexts::InitializeEntityIndices() {
    using Index = platform::ecs::PrimaryEntityIndex<GameUIEntity, std::string>;
    gameUI()->AddEntityIndex(platform::MakeRef<Index>(
        UIActivator, gameUI()->GetGroup(GameUIMatcher::UIActivator()),
        Index::KeyFn([](GameUIEntity* entity, platform::ecs::IComponent* component) {
            // The component handed in comes first; when it is null, the key is read from the
            // entity, which must then hold a UIActivator component.
            auto* c = static_cast<Data::UI::UIActivatorComponent*>(component);
            return c ? c->key : entity->uIActivator()->key;
        })));
}

void ContextsHelper::Init(Contexts& contexts) {
    // The cast gives null for a context without the interface, and for a null entry, so both are
    // skipped.
    for (platform::ecs::IContext* context : contexts.allContexts())
        if (auto* c = dynamic_cast<IInitialbleContext*>(context)) c->Init();
}

void ContextsHelper::TearDown(Contexts& contexts) {
    for (platform::ecs::IContext* context : contexts.allContexts())
        if (auto* c = dynamic_cast<ITearDownContext*>(context)) c->TearDown();
}

GameUIEntity* ContextsExtensions::GetEntityWithUIActivator(GameUIContext& context, const std::string& key) {
    using Index = platform::ecs::PrimaryEntityIndex<GameUIEntity, std::string>;
    // The index type must match the one InitializeEntityIndices registers; a null lookup result
    // also casts to null and throws.
    auto* index = dynamic_cast<Index*>(context.GetEntityIndex(Contexts::UIActivator));
    if (!index) throw platform::InvalidCastError("The entity index 'UIActivator' is not keyed by text.");
    return index->GetEntity(key);
}

}  // namespace game
