#pragma once
// The local save parts as the progress upload sends them.

#include "core/data/DataTypes.h"

class UserData;

namespace game::PlayerDataExtensions {

// The parts whose flag is set, read from the save files: the resource save decrypted, the others
// as their raw bytes, one location entry per world save present. A part whose file is missing or
// cannot be read stays empty; friends and booster-tutorial data are never sent.
::UserData LoadFromLocal(DataTypes dataTypes);

}  // namespace game::PlayerDataExtensions
