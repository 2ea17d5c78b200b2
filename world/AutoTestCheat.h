#pragma once
// Marks the scene object of the automatic test run's cheats; it holds and does nothing itself.

#include "platform/scene/Component.h"

namespace game::Meta::Common {

class AutoTestCheat final : public platform::Behaviour {};

}  // namespace game::Meta::Common
