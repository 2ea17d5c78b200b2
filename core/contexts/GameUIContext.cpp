#include "core/contexts/GameUIContext.h"

#include "core/Contexts.h"

namespace game {

GameUIEntity* GameUIContext::GetEntityWithUIActivator(const std::string& key) {
    return ContextsExtensions::GetEntityWithUIActivator(*this, key);
}

}  // namespace game
