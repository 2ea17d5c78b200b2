#pragma once
// The pooled dust object of a building step; its hand particles can be switched off.

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace game {

class DustEffect final : public platform::Behaviour {
public:
    DustEffect() = default;
    DustEffect(const DustEffect& o) = default;

    std::vector<platform::Handle<platform::GameObject>> handParticles;

    void SetActiveHands(bool isActive);
    void OnRemap(platform::ObjectRemap& remap) override;
};

}  // namespace game
