#pragma once
// Texts the journal's tabs and rows share.

#include <string>

#include "activities/journal/Journal.h"

namespace game {

// The localised name of a status.
std::string StatusName(ReputationStatus status);

}  // namespace game
