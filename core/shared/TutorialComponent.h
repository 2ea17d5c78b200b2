#pragma once
// The registry of running tutorial engines. Engines register and remove themselves; the set is
// not theirs to own.

#include "core/shared/SharedTypes.h"
#include "platform/base/HashSet.h"
#include "platform/base/Ref.h"
#include "platform/ecs/Component.h"

namespace game::Data::Common {

class TutorialComponent final : public platform::ecs::IComponent {
public:
    platform::Ref<platform::HashSet<ITutorial*>> TutorialsList;

    // Any registered engine active; false for a missing or empty set.
    bool HasActiveTutorial() const;
    // An engine other than `tutorial` active.
    bool HasAnotherActiveSystem(const ITutorial* tutorial) const;
};

}  // namespace game::Data::Common
