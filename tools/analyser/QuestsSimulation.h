#pragma once
// The analyser scene's marker behaviour for the quest side of the simulation; it holds nothing.

#include "platform/scene/Component.h"

namespace game::analyser {

class QuestsSimulation final : public platform::Behaviour {};

}  // namespace game::analyser
