/*
 * Resolves the ID to a world entity, then to its scene object and the InteractiveObject component
 * on it, and iterates that within Start. A break anywhere in this chain only logs a warning.
 */
#include "world/objects/SequencerCommandIterate.h"

#include <string>

#include "core/generated/WorldEntity.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "world/objects/InteractiveObject.h"
#include "world/objects/InteractiveObjectActions.h"

namespace game {

void SequencerCommandIterate::Register() {
    platform::dialogue::SequencerCommands::Register<SequencerCommandIterate>(CommandName);
}

void SequencerCommandIterate::Start() {
    const std::string id = GetParameter(0);
    WorldEntity* entity = FindWorldEntityById(id);
    platform::Handle<InteractiveObject> object;
    if (entity && entity->hasView() && entity->view()->value)
        object = entity->view()->value->GetComponent<InteractiveObject>();
    if (object)
        object->Iterate();
    else
        platform::Debug::LogWarning("Iterate: no interactive object \"" + id + "\"; nothing advances.");
    // Reached on success and failure alike, so an unknown ID cannot hold up the sequence.
    Stop();
}

}  // namespace game
