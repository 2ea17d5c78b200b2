/*
 * Keeps the one generator behind the back-to-front Shuffle, so successive shuffles continue a
 * single sequence.
 */
#include "core/extensions/IEnumarableExtensions.h"

#include "platform/base/StaticState.h"

namespace game::IEnumarableExtensions {

platform::SubtractiveRandom& rng() { return platform::StaticState<platform::SubtractiveRandom>::Get(); }

}  // namespace game::IEnumarableExtensions
