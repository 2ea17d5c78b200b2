#include "core/network/NetworkTypes.h"

#include "core/Contexts.h"

namespace game {

bool IAppleSignInManager::IsInitializedAndLogged() {
    PluginsContext& plugins = *Contexts::sharedInstance()->plugins();
    if (!plugins.hasAppleSingIn()) return false;
    const platform::Ref<IAppleSignInManager>& manager = plugins.appleSingIn()->value;
    return manager && manager->IsLogged();
}

}  // namespace game
