/*
 * Makes world objects from the configured templates; both public methods go through InstanceOf,
 * which handles an unset template.
 */
#include "services/config/MetaPrefabConfig.h"

#include <string>

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"

namespace game {

namespace {

// The name serves only the log message. Callers must be ready for a null handle.
platform::Handle<platform::GameObject> InstanceOf(const platform::Handle<platform::GameObject>& original,
                                                  const char* name) {
    // Tested before Instantiate, so an unset template yields a log entry naming it and no object.
    if (!original) {
        platform::Debug::LogError(std::string("MetaPrefabConfig: the ") + name + " template is not set.");
        return nullptr;
    }
    return platform::Object::Instantiate(original);
}

}  // namespace

platform::Handle<platform::GameObject> MetaPrefabConfig::CreateBlockPointInstance() const {
    return InstanceOf(navBlockPointPrefab, "block point");
}

platform::Handle<platform::GameObject> MetaPrefabConfig::CreateFindViewBox() const {
    return InstanceOf(_findBoxViewPrefab, "find-box view");
}

}  // namespace game
