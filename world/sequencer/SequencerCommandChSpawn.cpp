/*
 * Adds a named character to the world or removes it, keeping the dialogue actor's active flag in
 * step. A spawn that has to create the entity ends in its load callback, otherwise in Start; a
 * release ends at once. Entities are found by id rather than kept by pointer, because a release
 * may come while a spawn is loading.
 */
#include "world/sequencer/SequencerCommandChSpawn.h"

#include "core/Contexts.h"
#include "core/contexts/CharacterContext.h"
#include "core/generated/CharacterEntity.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/dialogue/Lua.h"
#include "platform/scene/GameObject.h"
#include "ui/config/ObjectView.h"
#include "world/sequencer/SequencerTargets.h"

namespace game {

namespace {

void SetActorActive(const std::string& id, bool active) {
    if (platform::dialogue::DialogueManager::HasInstance())
        platform::dialogue::DialogueManager::Instance().lua().SetActorField(id, "IsActive", active);
}

}  // namespace

void SequencerCommandChSpawn::Start() {
    if (Spawn()) Stop();
}

// Skipped while the view loads, the load already asked for still hides the view when it comes.
void SequencerCommandChSpawn::OnCutShort() { Spawn(); }

bool SequencerCommandChSpawn::Spawn() {
    const std::string id = GetParameter(0, "id");
    SetActorActive(id, true);
    const platform::Ref<Contexts>& contexts = Contexts::sharedInstance();
    // True tells Start to stop now; without this test a skip, which runs Spawn again, would create
    // a second entity.
    if (!contexts || SequencerTargets::FindCharacter(id)) return true;
    std::weak_ptr<bool> alive = Alive();
    CharacterEntity* character = contexts->character()->CreateEntity();
    character->AddName(id);
    character->AddLoad(false, [this, alive, id] {
        // The hiding needs no command, so it stands outside the alive test.
        if (CharacterEntity* loaded = SequencerTargets::FindCharacter(id))
            if (loaded->hasView() && loaded->view()->view)
                loaded->view()->view->SetEnable(false, ObjectEnableSource::CutScene);
        if (!alive.expired() && !stopped()) Stop();
    });
    return false;
}

void SequencerCommandChRelease::Start() {
    const std::string id = GetParameter(0, "id");
    SetActorActive(id, false);
    if (CharacterEntity* character = SequencerTargets::FindCharacter(id)) {
        // The view is reached through its component, so it goes before the components do.
        if (character->hasView() && character->view()->view)
            platform::Object::Destroy(platform::Handle<platform::Object>(character->view()->view->gameObject()));
        character->RemoveAllComponents();
        character->Destroy();
    }
    Stop();
}

}  // namespace game
