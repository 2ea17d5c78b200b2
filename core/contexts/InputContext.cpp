/*
 * Treats user input as forbidden while at least one entity carries the flag, so blockers can
 * overlap and input returns only once the last one is gone.
 */
#include "core/contexts/InputContext.h"

#include "core/log/Log.h"

namespace game {

bool InputContext::IsInputFobbiden() { return GetGroup(InputMatcher::UserInputFobbiden())->count() > 0; }

InputEntity* InputContext::CreateInputBlocker() {
    InputEntity* entity = CreateEntity();
    entity->set_isUserInputFobbiden(true);
    Log::MessageFormat("Create inpute blocker: {0}", entity->ToString());
    return entity;
}

void InputContext::Click(const std::string& sceneObjectId) { ReplaceObjectClick(sceneObjectId); }

}  // namespace game
