/*
 * Turns collected entities into obstacle objects and takes them down again by group. Execute
 * handles a collected entity's block point before its clear request, so an entity carrying both
 * can be placed and removed in one pass. The map _points is the shared state: AddPoint retains an
 * entity as it files it, and Forget, ClearGroupById and the destructor release it as they drop it.
 * That pairing must stay exact.
 */
#include "world/characters/NavigationBlockSystem.h"

#include <algorithm>
#include <utility>

#include "core/Contexts.h"
#include "core/generated/AssetsContext.h"
#include "core/generated/CharacterMatcher.h"
#include "platform/base/Exception.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"
#include "services/config/MetaPrefabConfig.h"
#include "services/config/ConfigurableRoot.h"

namespace game {

namespace {

platform::Ref<platform::ecs::Collector<CharacterEntity>> BlockCollector(const platform::Ref<Contexts>& contexts) {
    if (!contexts) throw platform::ArgumentNullError("contexts");
    return contexts->character()->CreateCollector(
        {CharacterMatcher::AnyOf({CharacterMatcher::ClearBlockNavigation(), CharacterMatcher::NavBlockPoint()}).Added()});
}

const MetaPrefabConfig* PrefabConfig(const Contexts& contexts) {
    AssetsContext* assets = contexts.assets();
    if (!assets || !assets->hasConfigurableRoot()) return nullptr;
    const ConfigurableRoot* root = assets->configurableRoot()->value.Get();
    return root ? root->MetaPrefabConfig.get() : nullptr;
}

void DestroyObjectOf(CharacterEntity* entity) {
    if (!entity->hasNavigationBlockPointView()) return;
    platform::Handle<platform::GameObject> object = entity->navigationBlockPointView()->navBlockPoint;
    if (object) platform::Object::Destroy(object);
}

}  // namespace

// The base is initialised before the members, so the collector reads contexts before it is moved
// from.
NavigationBlockSystem::NavigationBlockSystem(platform::Ref<Contexts> contexts)
    : ReactiveSystem(BlockCollector(contexts)), _contexts(std::move(contexts)) {}

// Gives back only the retains; the entities and their objects are not destroyed here.
NavigationBlockSystem::~NavigationBlockSystem() {
    for (auto& group : _points)
        for (CharacterEntity* entity : group.Value) entity->Release(&_points);
}

bool NavigationBlockSystem::Filter(CharacterEntity*) { return true; }

void NavigationBlockSystem::Execute(std::vector<CharacterEntity*>& entities) {
    for (CharacterEntity* entity : entities) {
        if (!entity->isEnabled()) continue;  // destroyed by an earlier clear of this pass
        if (entity->hasNavBlockPoint()) AddPoint(entity);
        if (entity->hasClearBlockNavigation()) {
            ClearGroup(entity->clearBlockNavigation()->groupId);
            // Clearing the group may already have destroyed this entity, if it was also a point of
            // that group.
            if (entity->isEnabled()) entity->Destroy();
        }
    }
}

void NavigationBlockSystem::AddPoint(CharacterEntity* entity) {
    if (!entity || !entity->hasNavBlockPoint()) return;
    const std::string groupId = entity->navBlockPoint()->groupId;
    const platform::Vector3 position = entity->navBlockPoint()->position;
    // A point asked for again (its request replaced) is moved, not doubled: the old object goes
    // and the entity is filed only under its current group.
    DestroyObjectOf(entity);
    // Without this, a point moved from group "a" to "b" would stay in both lists, and clearing "a"
    // would destroy it.
    Forget(entity);

    platform::Handle<platform::GameObject> object;
    if (const MetaPrefabConfig* config = PrefabConfig(*_contexts))
        object = config->CreateBlockPointInstance();
    else
        platform::Debug::LogError("NavigationBlockSystem: no meta template configuration; the block point of group \"" +
                                  groupId + "\" has no obstacle.");
    if (object) {
        object->transform()->set_position(position);
        entity->ReplaceNavigationBlockPointView(object);
    } else if (entity->hasNavigationBlockPointView()) {
        // The old object was destroyed above, so a view left in place would still refer to it.
        entity->RemoveNavigationBlockPointView();
    }
    // The entity is filed even when no object could be made, so clearing its group still destroys
    // it.
    entity->Retain(&_points);
    _points[groupId].push_back(entity);
}

void NavigationBlockSystem::ClearGroup(const std::string& groupId) {
    if (groupId.empty()) {
        // ClearGroupById empties a list but keeps its key, so the map loses no entries during this
        // loop.
        for (const std::string& key : _points.Keys()) ClearGroupById(key);
        _points.Clear();
        return;
    }
    if (!_points.ContainsKey(groupId)) return;
    ClearGroupById(groupId);
    _points.Remove(groupId);
}

void NavigationBlockSystem::ClearGroupById(const std::string& groupId) {
    std::vector<CharacterEntity*>* list = _points.Find(groupId);
    if (!list) return;
    // Taken out first: destroying an entity must not reach a list being walked.
    std::vector<CharacterEntity*> entities = std::move(*list);
    list->clear();
    for (CharacterEntity* entity : entities) {
        // A point destroyed elsewhere is still listed because of the retain; it only needs its
        // release.
        if (entity->isEnabled()) {
            DestroyObjectOf(entity);
            entity->Destroy();
        }
        entity->Release(&_points);
    }
}

// Stops at the first match: AddPoint calls this before filing, so an entity is in one list at most
// and holds one retain.
void NavigationBlockSystem::Forget(CharacterEntity* entity) {
    for (auto& group : _points) {
        std::vector<CharacterEntity*>& list = group.Value;
        auto it = std::find(list.begin(), list.end(), entity);
        if (it == list.end()) continue;
        list.erase(it);
        entity->Release(&_points);
        return;
    }
}

}  // namespace game
