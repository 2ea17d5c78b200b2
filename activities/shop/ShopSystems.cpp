/*
 * Forwards scene loop events to the player data context, which makes, refreshes and disposes the
 * shop; the systems hold no shop state themselves. Creation is tried at initialise time and again
 * when a server time is collected, behind the same readiness check.
 */
#include "activities/shop/ShopSystems.h"

#include <utility>

#include "activities/shop/ShopBlockFactories.h"
#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/generated/NetworkContext.h"
#include "core/generated/NetworkMatcher.h"
#include "core/generated/PlayerDataMatcher.h"
#include "core/helpers/RemoteConfigSource.h"
#include "platform/base/Exception.h"

namespace game {

namespace {

// Runs inside the constructors' initialiser lists, so a null reference throws before anything is
// called through it.
const platform::Ref<Contexts>& Checked(const platform::Ref<Contexts>& contexts) {
    if (!contexts) throw platform::ArgumentNullError("contexts");
    return contexts;
}

}  // namespace

InitializeShopSystem::InitializeShopSystem(platform::Ref<Contexts> contexts)
    : ReactiveSystem(Checked(contexts)->network()->CreateCollector(NetworkMatcher::ServerTime())),
      _contexts(std::move(contexts)) {
    PlayerDataContext& playerData = *_contexts->playerData();
    // Done at construction, so a factory is present before Initialize or Execute can make the
    // shop; one already set is kept.
    if (!playerData._shopBlockFactory) playerData.set_ShopBlockFactory(MakeShopBlockFactory());
}

bool InitializeShopSystem::CanInitialize() {
    const IRemoteConfigSource* source = RemoteConfigSource::Current();
    return _contexts->network()->hasServerTime() && source && source->MergeShop();
}

void InitializeShopSystem::Initialize() {
    if (CanInitialize()) _contexts->playerData()->InitializeShop();
}

bool InitializeShopSystem::Filter(NetworkEntity*) { return CanInitialize(); }

// Filter has already checked readiness, so the check is not repeated; the whole batch leads to one
// call.
void InitializeShopSystem::Execute(std::vector<NetworkEntity*>&) { _contexts->playerData()->InitializeShop(); }

RefreshShopSystem::RefreshShopSystem(platform::Ref<Contexts> contexts)
    : ReactiveSystem(Checked(contexts)->playerData()->CreateCollector(
          {PlayerDataMatcher::AnyOf({PlayerDataMatcher::Coins(), PlayerDataMatcher::Gems()}).Added()})),
      _contexts(std::move(contexts)) {}

void RefreshShopSystem::Execute(std::vector<PlayerDataEntity*>&) { _contexts->playerData()->RefreshShop(); }

DisposeShopSystem::DisposeShopSystem(platform::Ref<Contexts> contexts) : _contexts(std::move(Checked(contexts))) {}

void DisposeShopSystem::TearDown() { _contexts->playerData()->DisposeShop(); }

}  // namespace game
