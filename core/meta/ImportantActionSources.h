#pragma once
// The names of the running actions that block taps and hints. Changed only through the
// metaData context (AddImportantAction, RemoveImportantAction), which replaces the component.

#include <string>

#include "platform/base/HashSet.h"
#include "platform/base/Ref.h"
#include "platform/ecs/Component.h"

namespace game::Meta::Common {

class ImportantActionSources final : public platform::ecs::IComponent {
public:
    platform::Ref<platform::HashSet<std::string>> sources = platform::MakeRef<platform::HashSet<std::string>>();

    // Some action is running; false for an empty or missing set.
    bool IsActive() const { return sources && sources->Count() > 0; }
};

}  // namespace game::Meta::Common
