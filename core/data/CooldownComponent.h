#pragma once
// A timer entity's component: the shared Cooldown record.

#include "core/data/Cooldown.h"
#include "platform/base/Ref.h"
#include "platform/ecs/Component.h"

namespace game::Data::Common {

class CooldownComponent final : public platform::ecs::IComponent {
public:
    platform::Ref<Cooldown> value;

    // The timer was never set: its end is 1970-01-01 00:00:00 UTC.
    bool IsDefault() const;
    // Still running (not complete).
    bool IsActual() const;
};

}  // namespace game::Data::Common
