/*
 * Turns a raised Interaction flag into a running action. The collector gathers entities that
 * gained the flag, Filter drops those that have lost it again by the time the system runs, and
 * Execute reaches the InteractiveObject through the entity's view.
 */
#include "world/objects/InteractiveControlSystem.h"

#include "core/Contexts.h"
#include "core/generated/WorldMatcher.h"
#include "platform/base/Exception.h"
#include "platform/scene/GameObject.h"
#include "world/objects/InteractiveObject.h"

namespace game {

namespace {

platform::Ref<platform::ecs::Collector<WorldEntity>> InteractionCollector(const platform::Ref<Contexts>& contexts) {
    if (!contexts) throw platform::ArgumentNullError("contexts");
    return contexts->world()->CreateCollector({WorldMatcher::Interaction().Added()});
}

}  // namespace

InteractiveControlSystem::InteractiveControlSystem(platform::Ref<Contexts> contexts)
    : ReactiveSystem(InteractionCollector(contexts)) {}

bool InteractiveControlSystem::Filter(WorldEntity* entity) { return entity->isInteraction(); }

void InteractiveControlSystem::Execute(std::vector<WorldEntity*>& entities) {
    for (WorldEntity* entity : entities) {
        // Lowered before the action runs, because an action that completes at once may raise the
        // flag again through OnClick, and clearing it afterwards would lose that request.
        entity->set_isInteraction(false);
        if (!entity->hasView() || !entity->view()->value) continue;
        if (platform::Handle<InteractiveObject> object = entity->view()->value->GetComponent<InteractiveObject>())
            object->MakeAction();
    }
}

}  // namespace game
