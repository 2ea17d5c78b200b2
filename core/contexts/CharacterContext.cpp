/*
 * Keeps a name-to-entity index in step with the Name group, so lookups by id need no search. Init
 * fills the index from the group's present entities and subscribes; the three handlers then apply
 * each added, removed or replaced name. TearDown drops both the index and the handlers, and Init
 * can follow it again. Names act as unique keys: a second character with the same name takes over
 * the entry.
 */
#include "core/contexts/CharacterContext.h"

#include "core/log/Log.h"

namespace game {

namespace {
// The cast is unchecked, which holds because the handlers calling this are attached only to the
// Name group.
const std::string& NameOf(platform::ecs::IComponent* component) {
    return static_cast<Meta::Characters::NameComponent*>(component)->value;
}
}  // namespace

// The base class still exists while this body runs, so the group can be fetched to detach handlers
// bound to this object.
CharacterContext::~CharacterContext() { Subscribe(false); }

void CharacterContext::Subscribe(bool on) {
    // Makes repeated calls harmless: a second subscription adds no handlers, and the destructor
    // does nothing after TearDown.
    if (on == subscribed_) return;
    NameGroup* group = GetGroup(CharacterMatcher::Name());
    if (on) {
        group->OnEntityAdded += platform::Bind(this, &CharacterContext::OnNameAdded);
        group->OnEntityRemoved += platform::Bind(this, &CharacterContext::OnNameRemoved);
        group->OnEntityUpdated += platform::Bind(this, &CharacterContext::OnNameUpdated);
    } else {
        group->OnEntityAdded -= platform::Bind(this, &CharacterContext::OnNameAdded);
        group->OnEntityRemoved -= platform::Bind(this, &CharacterContext::OnNameRemoved);
        group->OnEntityUpdated -= platform::Bind(this, &CharacterContext::OnNameUpdated);
    }
    subscribed_ = on;
}

void CharacterContext::Init() {
    _cacheInited = true;
    // The index follows the group from here on, starting with what it holds: characters outlive
    // a location's loop, whose tear-down emptied the index, and the next location's set-up may
    // refresh them before its loop sets the index up again.
    for (CharacterEntity* entity : GetGroup(CharacterMatcher::Name())->GetEntities())
        _values[entity->name()->value] = entity;
    // A second Init (the board scene's loop over a location) must not double the handlers.
    Subscribe(true);
}

void CharacterContext::TearDown() {
    _values.Clear();
    Subscribe(false);
    _cacheInited = false;
}

void CharacterContext::OnNameAdded(NameGroup*, CharacterEntity* entity, int, platform::ecs::IComponent* component) {
    _values[NameOf(component)] = entity;
}

void CharacterContext::OnNameRemoved(NameGroup*, CharacterEntity*, int, platform::ecs::IComponent* component) {
    // The name is taken from the component passed in, not read back from the entity that has just
    // lost it.
    _values.Remove(NameOf(component));
}

void CharacterContext::OnNameUpdated(NameGroup*, CharacterEntity* entity, int, platform::ecs::IComponent* previous,
                                     platform::ecs::IComponent* current) {
    // The old name goes first. If a name is replaced by an equal one, the reverse order would
    // delete the entry just written.
    _values.Remove(NameOf(previous));
    _values[NameOf(current)] = entity;
}

CharacterEntity* CharacterContext::ById(const std::string& id) {
    // Only reports the early call; the lookup below still runs, and on an empty index it gives
    // null.
    if (!_cacheInited) Log::MessageError(CacheNotInitedMessage, false);
    CharacterEntity* const* entity = _values.Find(id);
    return entity ? *entity : nullptr;
}

bool CharacterContext::HasId(const std::string& id) const { return _values.ContainsKey(id); }

CharacterEntity* CharacterContext::ByState(Meta::Characters::State state) const {
    for (const auto& entry : _values) {
        CharacterEntity* entity = entry.Value;
        // The State component is optional, so its presence is checked before its value is read.
        if (entity->hasState() && entity->state()->value == state) return entity;
    }
    return nullptr;
}

CharacterEntity* CharacterContext::GetPlayer() const { return ByState(Meta::Characters::State::UnderPlayerControl); }

namespace CharacterEntityExtensions {

void ReplaceRotationByDirection(CharacterEntity& entity, platform::Vector3 direction, float newDuration,
                                platform::Delegate<void()> newAction) {
    // The angle slot is filled with -1 because the request always carries both a direction and an
    // angle.
    entity.ReplaceRotation(direction, -1.0f, newDuration, std::move(newAction));
}

void ReplaceRotationByAngle(CharacterEntity& entity, float angle, float newDuration,
                            platform::Delegate<void()> newAction) {
    entity.ReplaceRotation(platform::Vector3{}, angle, newDuration, std::move(newAction));
}

}  // namespace CharacterEntityExtensions

}  // namespace game
