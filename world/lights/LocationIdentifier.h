#pragma once
// Marks a location scene with the localisation token of its name. Nothing in the game logic
// reads it.

#include <string>

#include "platform/scene/Component.h"

namespace game {

class LocationIdentifier final : public platform::Behaviour {
public:
    LocationIdentifier() = default;
    LocationIdentifier(const LocationIdentifier& o) = default;

    std::string localizationToken;

    const std::string& GetLocalizationToken() const { return localizationToken; }
};

}  // namespace game
