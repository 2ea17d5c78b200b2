/*
 * Ties a world entity to the life of a scene object: Awake injects and OnDestroy kills, each ahead
 * of the hook for derived classes. With contexts available, DoAwake can therefore use the entity,
 * while DoOnDestroy no longer finds one.
 */
#include "world/objects/WorldObject.h"

#include <vector>

#include "core/Contexts.h"
#include "core/generated/WorldMatcher.h"
#include "platform/log/Log.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace game {

void WorldObject::Awake() {
    Inject(Contexts::sharedInstance());
    DoAwake();
}

void WorldObject::OnDestroy() {
    Kill();
    DoOnDestroy();
}

void WorldObject::Inject(platform::Ref<Contexts> contexts) {
    if (entity || !contexts) return;
    // An object Door under House becomes "House/Door"; without a parent it becomes "/Door".
    if (item.empty()) {
        platform::Transform* parent = transform()->parent();
        item = (parent ? parent->gameObject()->name() : std::string()) + "/" + gameObject()->name();
    }
    WorldContext& world = *contexts->world();
    // Searched before our own entity exists, so a match belongs to another one. A duplicate is
    // only reported; registration goes on.
    for (WorldEntity* other : *world.GetGroup(WorldMatcher::ID())) {
        if (other->iD()->value == item) {
            platform::Debug::LogWarning("Two world objects share the ID \"" + item +
                                        "\"; lookups by that ID find the first registered one.");
            break;
        }
    }
    entity = world.CreateEntity();
    entityCreationIndex_ = entity->creationIndex();
    entity->AddID(item);
    entity->AddView(platform::Handle<platform::GameObject>(gameObject()));
}

void WorldObject::Kill() {
    if (!entity) return;
    WorldEntity* dying = entity;
    // Cleared before Destroy, so a nested Kill returns at the first check.
    entity = nullptr;
    if (dying->isEnabled() && dying->creationIndex() == entityCreationIndex_) dying->Destroy();
}

platform::Bounds WorldObject::GetBounds() const {
    platform::Bounds bounds(transform()->position(), platform::Vector3());
    std::vector<platform::Handle<platform::Renderer>> renderers = gameObject()->GetComponentsInChildren<platform::Renderer>();
    if (renderers.empty()) return bounds;
    platform::Vector3 sum;
    for (const platform::Handle<platform::Renderer>& renderer : renderers) sum = sum + renderer->bounds().center();
    // Renderers spanning 0 to 2 and 4 to 10 on x have centres 1 and 7, so the box starts as a
    // point at 4 and grows to 0 to 10.
    bounds.set_center(sum / static_cast<float>(renderers.size()));
    for (const platform::Handle<platform::Renderer>& renderer : renderers) bounds.Encapsulate(renderer->bounds());
    return bounds;
}

}  // namespace game
