#pragma once
// A marker on a scene object over an area not yet open; its hint is shown when a tap there finds
// no path.

#include <string>

#include "platform/scene/Component.h"

namespace game {

class BlockedLocationHandler : public platform::Behaviour {
public:
    BlockedLocationHandler() = default;
    BlockedLocationHandler(const BlockedLocationHandler& o) = default;

    std::string localizationToken;

    const std::string& GetLocalizationToken() const noexcept { return localizationToken; }
};

}  // namespace game
