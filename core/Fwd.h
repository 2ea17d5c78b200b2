#pragma once
// Forward declarations of the root and of every context's generated classes.

#include "core/generated/Fwd.h"

namespace game {

class Contexts;
class IInitialbleContext;
class ITearDownContext;

}  // namespace game
