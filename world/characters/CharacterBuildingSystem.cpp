/*
 * Reacts to BuildingId being added or removed on a character and writes the outcome into the
 * dialogue actor of the same name. The collector gathers the changed entities, Filter drops those
 * without a name, and Execute writes the field.
 */
#include "world/characters/CharacterBuildingSystem.h"

#include <string>
#include <utility>

#include "core/Contexts.h"
#include "core/generated/CharacterMatcher.h"
#include "platform/base/Exception.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/dialogue/Lua.h"

namespace game {

namespace {

platform::Ref<platform::ecs::Collector<CharacterEntity>> BuildingIdCollector(const platform::Ref<Contexts>& contexts) {
    if (!contexts) throw platform::ArgumentNullError("contexts");
    return contexts->character()->CreateCollector({CharacterMatcher::BuildingId().AddedOrRemoved()});
}

}  // namespace

// The base is built before _contexts, so the collector reads the contexts before they are moved
// away.
CharacterBuildingSystem::CharacterBuildingSystem(platform::Ref<Contexts> contexts)
    : ReactiveSystem(BuildingIdCollector(contexts)), _contexts(std::move(contexts)) {}

bool CharacterBuildingSystem::Filter(CharacterEntity* entity) { return entity->hasName(); }

void CharacterBuildingSystem::Execute(std::vector<CharacterEntity*>& entities) {
    platform::dialogue::Lua& lua = platform::dialogue::DialogueManager::Instance().lua();
    for (CharacterEntity* entity : entities) {
        // Filter does not look at isEnabled, so a destroyed entity is dropped here.
        if (!entity->isEnabled() || !entity->hasName()) continue;
        const std::string value = entity->hasBuildingId() ? entity->buildingId()->value : std::string();
        lua.SetActorField(entity->name()->value, "BuildingId", platform::dialogue::LuaValue(value));
    }
}

}  // namespace game
