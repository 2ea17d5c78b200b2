/*
 * Hands out the one shared service set, held in platform::StaticState.
 */
#include "core/data/ResourceServices.h"

#include "platform/base/StaticState.h"

namespace game {

ResourceServices& ResourceServices::Get() { return platform::StaticState<ResourceServices>::Get(); }

}  // namespace game
