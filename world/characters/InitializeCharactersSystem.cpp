/*
 * Matches the rows of the dialogue system's Actor table with the character entities by name,
 * refreshing those found and creating and loading the active ones that are absent. A single
 * LoadBatch object lives across the whole pass.
 */
#include "world/characters/InitializeCharactersSystem.h"

#include <string>
#include <utility>
#include <vector>

#include "core/Contexts.h"
#include "core/generated/CharacterMatcher.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/dialogue/Lua.h"
#include "world/characters/CharacterHelper.h"
#include "world/reactions/ReactionsManager.h"

namespace game {

InitializeCharactersSystem::InitializeCharactersSystem(platform::Ref<Contexts> contexts,
                                                       platform::Ref<ReactionsManager> reactionsManager)
    : _contexts(std::move(contexts)), _reactionsManager(std::move(reactionsManager)) {}

void InitializeCharactersSystem::Initialize() {
    platform::dialogue::Lua& lua = platform::dialogue::DialogueManager::Instance().lua();
    // Without an Actor table there are no rows to walk, so no character is touched.
    if (!lua.Run("Actor", false).isTable()) return;

    CharacterContext& characters = *_contexts->character();
    CharacterHelper::LoadBatch batch;
    // Taken once before the loop, so entities created below are not searched; isEnabled is tested
    // first because handling one character may destroy another in this list.
    const std::vector<CharacterEntity*> named = characters.GetGroup(CharacterMatcher::Name())->GetEntities();
    for (const std::string& actor : lua.GetElementNames("Actor")) {
        CharacterEntity* known = nullptr;
        for (CharacterEntity* character : named)
            if (character->isEnabled() && character->name()->value == actor) {
                known = character;
                break;
            }
        if (known) {
            CharacterHelper::RefreshCharacter(known);
            continue;
        }
        // Only creation depends on IsActive; a known character was refreshed above whatever the
        // field says.
        if (!lua.GetActorField(actor, "IsActive").asBool()) continue;
        CharacterEntity* character = characters.CreateEntity();
        character->AddName(actor);
        character->AddLoad(false, nullptr);
        CharacterHelper::Load(character, _reactionsManager);
    }
}

}  // namespace game
