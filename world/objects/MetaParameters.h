#pragma once
// The scene behaviour through which a location hands its designer configuration to the systems:
// the meta timings and camera settings, the characters' reactions, the navigation points and the
// mini-game icons. When its scene object is created it becomes the metaData context's
// Parameters, replacing an earlier one; consumers read that component as a MetaParameters.

#include "core/meta/MetaDataTypes.h"
#include "platform/base/Ref.h"
#include "platform/scene/Component.h"

namespace game {

class MetaConfig;
class MiniGameConfigs;
class NavigationPoints;
class ReactionsManager;

class MetaParameters : public platform::Behaviour, public IParameters {
public:
    platform::Ref<MetaConfig> Config;
    platform::Ref<ReactionsManager> Reactions;
    platform::Ref<NavigationPoints> Points;
    platform::Ref<::game::MiniGameConfigs> MiniGameConfigs;

    // The shared root's parameters as a MetaParameters; none when they are missing or another kind.
    static MetaParameters* Current();

protected:
    void Awake() override;
};

}  // namespace game
