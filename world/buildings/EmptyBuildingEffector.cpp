/*
 * Runs the caller's callback at once; the base completion then gets none, so it cannot run it a
 * second time.
 */
#include "world/buildings/EmptyBuildingEffector.h"

#include <utility>

namespace game {

void EmptyBuildingEffector::CompleteWorkAnimation(platform::Delegate<void()> callback) {
    if (callback) callback();
    ABuildingEffector::CompleteWorkAnimation(nullptr);
}

}  // namespace game
