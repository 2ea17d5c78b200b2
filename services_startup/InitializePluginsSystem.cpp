/*
 * Sets up the plugin components in the shared plugins context when the system was built for the
 * start screen. The presence checks on the login manager and the ads controller keep a second
 * Initialize from replacing either one.
 */
#include "services_startup/InitializePluginsSystem.h"

#include <utility>

#include "core/Contexts.h"
#include "core/generated/PluginsContext.h"
#include "platform/base/Exception.h"
#include "services/ads/AppLovinAdsController.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/social/FacebookManager.h"

namespace game {

InitializePluginsSystem::InitializePluginsSystem(platform::Ref<Contexts> contexts, bool isStartScreen)
    : _contexts(std::move(contexts)), _isStartScreen(isStartScreen) {
    if (!_contexts) throw platform::ArgumentNullError("contexts");
}

void InitializePluginsSystem::Initialize() {
    if (!_isStartScreen) return;
    PluginsContext& plugins = *_contexts->plugins();
    if (!plugins.hasFacebook()) plugins.SetFacebook(platform::MakeRef<FacebookManager>(_contexts));
    // The dispatcher registers itself when its object wakes; a run without one sends nothing.
    if (plugins.hasAnalyticsManager())
        if (AnalyticsManager* manager = plugins.analyticsManager()->value.Get()) manager->Initialize();
    // The controller is put into the context before its Initialize runs, so code reached from that
    // call already finds the component. Both steps are skipped when ads are already present.
    if (!plugins.hasAds()) {
        auto ads = platform::MakeRef<AppLovinAdsController>();
        plugins.SetAds(ads);
        ads->Initialize(*_contexts);
    }
}

}  // namespace game
