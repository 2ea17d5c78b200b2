/*
 * Translates between the darkness alpha of the lighting manager and the saved light strength, each
 * being 1 minus the other. RecordData refreshes _lightData from the manager before writing it;
 * ApplyData goes the other way and also sets _isActive, which IsLightActive reports.
 */
#include "world/lights/GlobalLightSaver.h"

#include <optional>
#include <vector>

#include "platform/base/Exception.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/render/Light2D.h"
#include "platform/scene/GameObject.h"

namespace game {

std::string GlobalLightSaver::RecordData() {
    if (platform::Handle<platform::LightingManager2D> manager = platform::LightingManager2D::Current())
        _lightData.intenseValue = 1.0f - manager->darknessColor.a;
    return platform::JsonUtility::ToJson(_lightData);
}

void GlobalLightSaver::ApplyData(const std::string& text) {
    if (text.empty()) return;
    // Parsed into a local first, so text that fails leaves both _lightData and _isActive
    // untouched.
    GlobalLightSavedData read;
    try {
        std::vector<std::string> wrongKinds;
        std::optional<GlobalLightSavedData> parsed = platform::JsonUtility::FromJson<GlobalLightSavedData>(text, wrongKinds);
        if (!parsed || !wrongKinds.empty()) {
            platform::Debug::LogError("The saved global light \"" + text + "\" holds no light strength; the light stays as it is.");
            return;
        }
        read = *parsed;
    } catch (const platform::Exception& e) {
        platform::Debug::LogError("The saved global light cannot be read; the light stays as it is: " + std::string(e.what()));
        return;
    }
    _lightData = read;
    const float alpha = 1.0f - _lightData.intenseValue;
    // A strength of 0.13 gives alpha 0.87 and lighting on; a strength of 1 gives alpha 0 and
    // lighting off.
    _isActive = alpha > 0.0f;
    platform::Handle<platform::LightingManager2D> manager = platform::LightingManager2D::Current();
    // The members are already updated here, so without a manager IsLightActive and RecordData
    // still work from the loaded strength.
    if (!manager) {
        platform::Debug::LogWarning("The scene has no lighting manager; the saved light strength waits for one.");
        return;
    }
    manager->darknessColor.a = alpha;
    manager->gameObject()->SetActive(_isActive);
}

}  // namespace game
