#pragma once
// The world loop's place for the automatic walkthrough. The walkthrough belongs to the testers'
// tools, which sit above the world, so they fill this slot at start-up; while it is empty the
// loop keeps the walkthrough's place empty and its order does not change.

#include "platform/base/Ref.h"

namespace platform::ecs {
class ISystem;
}  // namespace platform::ecs

namespace game {

class Contexts;

using AutoTestSystemFactory = platform::Ref<platform::ecs::ISystem> (*)(const platform::Ref<Contexts>& contexts);

void SetAutoTestSystemFactory(AutoTestSystemFactory factory);
AutoTestSystemFactory GetAutoTestSystemFactory();

}  // namespace game
