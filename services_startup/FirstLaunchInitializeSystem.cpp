/*
 * Runs once at start-up: reads the stored launch count, raises it, publishes it in the shared
 * context and then sends the start-up analytics. Storing and publishing come before the last two
 * sends, so these go out with the new number in place.
 */
#include "services_startup/FirstLaunchInitializeSystem.h"

#include "core/Contexts.h"
#include "core/generated/SharedContext.h"
#include "platform/prefs/Prefs.h"
#include "services/analytics/GoodActionAnalyticData.h"
#include "services/analytics/TechDataAnalyticEvent.h"
#include "services/analytics/TechnicalAnalyticData.h"

namespace game {

FirstLaunchInitializeSystem::FirstLaunchInitializeSystem(Contexts& contexts) : _contexts(contexts) {}

bool FirstLaunchInitializeSystem::IsFirstStart() { return TechnicalAnalyticData::IsFirstStart(); }

void FirstLaunchInitializeSystem::Initialize() {
    int32_t value = 1;
    // The key's presence decides, not its value: absent stores 1 and sends the event, while a
    // stored 1 becomes 2 and sends none.
    if (platform::PlayerPrefs::HasKey(KeyFirstLaunch)) {
        value = platform::PlayerPrefs::GetInt(KeyFirstLaunch) + 1;
        platform::PlayerPrefs::SetInt(KeyFirstLaunch, value);
    } else {
        GoodActionAnalyticData::Send(GoodActionAnalyticType::FirstLaunch);
        platform::PlayerPrefs::SetInt(KeyFirstLaunch, value);
    }
    // The start scene is loaded once per run; a second one only restates the number.
    _contexts.shared()->ReplaceLaunchCounter(value);
    TechnicalAnalyticData::Send(TechnicalAnalyticData::Step::Start);
    TechDataAnalyticEvent().Send(false);
}

}  // namespace game
