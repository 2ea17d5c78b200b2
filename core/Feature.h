#pragma once
// Feature: the named systems list the scene loops build their trees from.

#include "platform/ecs/Systems.h"

namespace game {

using platform::ecs::Feature;

}  // namespace game
