#pragma once
// The quests' data as the location's configurable root holds it, the root woken once it is set
// as a loaded scene's is.

#include <utility>

#include "platform/base/Ref.h"
#include "platform/scene/GameObject.h"
#include "services/config/ConfigurableRoot.h"
#include "services/config/QuestsDataConfig.h"

namespace testkit {

inline platform::Handle<game::ConfigurableRoot> InstallQuestsConfig(platform::Ref<game::QuestsDataConfig> config) {
    auto object = platform::GameObject::Create("Config");
    object->SetActive(false);
    platform::Handle<game::ConfigurableRoot> root = object->AddComponent<game::ConfigurableRoot>();
    root->QuestsDataConfig = std::move(config);
    object->SetActive(true);
    return root;
}

}  // namespace testkit
