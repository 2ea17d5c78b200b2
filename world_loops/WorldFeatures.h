#pragma once
// The system groups the location loop nests: buildings and decorations, characters, and the
// world indicators.

#include <string_view>

#include "platform/base/Ref.h"
#include "core/SystemsTree.h"

namespace game {

class Contexts;
class ReactionsManager;

class BuildingFeature final : public SystemsTree {
public:
    BuildingFeature(const platform::Ref<Contexts>& contexts, std::string_view name);
};

class CharactersFeature final : public SystemsTree {
public:
    // `sceneName`: the scene that holds the loop, where the heroine is placed.
    CharactersFeature(const platform::Ref<Contexts>& contexts, const platform::Ref<ReactionsManager>& reactions, std::string_view sceneName,
                      std::string_view name);
};

class IndicatorsFeature final : public SystemsTree {
public:
    IndicatorsFeature(const platform::Ref<Contexts>& contexts, std::string_view name);
};

}  // namespace game
