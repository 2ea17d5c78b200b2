/*
 * Publishes the spot's point and area name as an idle component while the scene object is enabled.
 * If a WorldObject beside it already has an entity, the component goes there and _entity stays
 * null, so Kill leaves that entity alone. Otherwise Inject creates an entity, and Kill destroys
 * it.
 */
#include "world/objects/IdleObject.h"

#include "board/engine/ConsequentRandom.h"
#include "core/Contexts.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "world/objects/WorldObject.h"

namespace game {

std::string IdleObject::Sequence() const { return ConsequentRandom::RandomElement(sequence); }

std::string IdleObject::GetSequence(platform::Handle<platform::GameObject>& subject) {
    subject = platform::Handle<platform::GameObject>(gameObject());
    // Takes the first text without a random draw, so the seeded stream does not advance.
    return sequence.empty() ? std::string() : sequence.front();
}

void IdleObject::OnEnable() { Inject(Contexts::sharedInstance()); }

void IdleObject::OnDisable() { Kill(); }

void IdleObject::Inject(platform::Ref<Contexts> contexts) {
    if (_entity || !contexts) return;
    const std::string location = platform::EnumInfo<GameLocation>::ToString(_location);
    platform::Handle<WorldObject> worldObject = gameObject()->GetComponent<WorldObject>();
    if (worldObject && worldObject->Entity()) {
        worldObject->Entity()->ReplaceIdle(point, location);
        return;
    }
    if (item.empty()) {
        // An object Bench under Hall gets the ID Hall_Bench; without a parent the ID stays empty.
        if (platform::Transform* parent = transform()->parent()) item = parent->gameObject()->name() + "_" + gameObject()->name();
    }
    _entity = contexts->world()->CreateEntity();
    entityCreationIndex_ = _entity->creationIndex();
    _entity->AddID(item);
    _entity->AddView(platform::Handle<platform::GameObject>(gameObject()));
    _entity->AddIdle(point, location);
}

void IdleObject::Kill() {
    if (!_entity) return;
    WorldEntity* dying = _entity;
    _entity = nullptr;
    // The entity may have been destroyed elsewhere and its object reused, so it is destroyed here
    // only if it still has the creation index noted in Inject.
    if (dying->isEnabled() && dying->creationIndex() == entityCreationIndex_) dying->Destroy();
}

}  // namespace game
