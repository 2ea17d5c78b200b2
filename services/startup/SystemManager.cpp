/*
 * Applies device-wide settings on waking, then looks up the graphics device name in the designer's
 * table and stores the resulting class in the shared context.
 */
#include "services/startup/SystemManager.h"

#include "core/Contexts.h"
#include "platform/device/Application.h"
#include "platform/log/Log.h"
#include "platform/render/Screen.h"

namespace game {

DevicePerfomanceType SystemManager::Classify(const std::string& graphicsDeviceName) const {
    DevicePerfomanceType type = DevicePerfomanceType::High;
    // A failed lookup returns High outright, whatever it left in type.
    return _devicesByGPU.TryGetValue(graphicsDeviceName, type) ? type : DevicePerfomanceType::High;
}

void SystemManager::Awake() {
    platform::Application::set_targetFrameRate(60);
    platform::ScreenInfo::set_sleepTimeout(platform::ScreenInfo::NeverSleep);
    const platform::Ref<Contexts>& contexts = Contexts::sharedInstance();
    // The frame rate and sleep setting are applied before this check, so they hold even without
    // contexts.
    if (!contexts || !contexts->shared()) {
        platform::Debug::LogError("The system manager woke before the contexts exist; the device class is not set.", this);
        return;
    }
    // The graphic-quality system of the location may later replace it by the player's choice.
    contexts->shared()->ReplaceDevicePerfomanceType(Classify(platform::SystemInfo::graphicsDeviceName()));
}

}  // namespace game
