/*
 * Default behaviour for two service interfaces: a resource refresh that completes at once with
 * false, and the sign-in check on the shared root.
 */
#include "core/network/NetworkTypes.h"

#include "core/Contexts.h"
#include "core/data/Resource.h"
#include "core/data/ResourceStatistics.h"

namespace game {

platform::Task<bool> INetworkClient::RefreshResource(Resource, ResourceStatistics) {
    return platform::Task<bool>::FromResult(false);
}

bool IAppleSignInManager::IsInitializedAndLogged() {
    PluginsContext& plugins = *Contexts::sharedInstance()->plugins();
    if (!plugins.hasAppleSingIn()) return false;
    // The component can exist while holding no manager, so both are tested.
    const platform::Ref<IAppleSignInManager>& manager = plugins.appleSingIn()->value;
    return manager && manager->IsLogged();
}

}  // namespace game
