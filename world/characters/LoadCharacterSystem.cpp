/*
 * Passes characters with an unfulfilled Load request to CharacterHelper::Load, the same call that
 * InitializeCharactersSystem makes directly during set-up.
 */
#include "world/characters/LoadCharacterSystem.h"

#include <utility>

#include "core/Contexts.h"
#include "core/generated/CharacterMatcher.h"
#include "platform/base/Exception.h"
#include "world/characters/CharacterHelper.h"
#include "world/reactions/ReactionsManager.h"

namespace game {

namespace {

// The null check comes before the first use of the pointer, which happens while the base class is
// built.
platform::Ref<platform::ecs::Collector<CharacterEntity>> LoadCollector(const platform::Ref<Contexts>& contexts) {
    if (!contexts) throw platform::ArgumentNullError("contexts");
    return contexts->character()->CreateCollector({CharacterMatcher::Load().Added()});
}

}  // namespace

LoadCharacterSystem::LoadCharacterSystem(platform::Ref<Contexts> contexts,
                                         platform::Ref<ReactionsManager> reactionsManager)
    : ReactiveSystem(LoadCollector(contexts)),
      _contexts(std::move(contexts)),
      _reactionsManager(std::move(reactionsManager)) {}

// Load may have been removed since it was collected, so its presence is tested before isLoaded is
// read. A request already fulfilled by then is dropped, which avoids loading the character a
// second time.
bool LoadCharacterSystem::Filter(CharacterEntity* entity) { return entity->hasLoad() && !entity->load()->isLoaded; }

void LoadCharacterSystem::Execute(std::vector<CharacterEntity*>& entities) {
    for (CharacterEntity* entity : entities) CharacterHelper::Load(entity, _reactionsManager);
}

}  // namespace game
