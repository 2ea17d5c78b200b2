#pragma once
// The scene object that holds the designer configuration assets, registered as the assets
// context's configuration root. Only the assets read so far are here.

#include "platform/base/Ref.h"
#include "platform/scene/Component.h"

namespace game {

class NotebookCollectionConfig;

class ConfigurableRoot : public platform::Behaviour {
public:
    ConfigurableRoot() = default;
    ConfigurableRoot(const ConfigurableRoot& o) = default;

    platform::Ref<NotebookCollectionConfig> NotebookConfig;
};

}  // namespace game
