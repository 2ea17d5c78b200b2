/*
 * Listens for slot content about to be destroyed and turns collected resource items into a typed
 * amount. That amount goes to the contexts as an animated resource and is then announced through a
 * static event, which listeners can join without holding a collector. Start and OnDestroy bracket
 * the subscription.
 */
#include "merge/mode/ResourceCollector.h"

#include <string_view>

#include "board/contents/ASlotContent.h"
#include "board/engine/Project.h"
#include "board/engine/RunTime.h"
#include "board/session/SessionInfo.h"
#include "core/Contexts.h"
#include "core/data/ResourceCollectTarget.h"
#include "core/resources/ContextsResources.h"
#include "merge/contents/MergeElements.h"
#include "merge/discovery/CollectionsManager.h"
#include "merge/rule/MergeDragRule.h"
#include "platform/base/StaticState.h"
#include "platform/scene/Transform.h"

namespace game {

namespace {

struct State {
    platform::Event<const Resource&> collected;
};

// The match is exact, and on a miss the type is left untouched.
bool ResourceTypeOf(std::string_view name, ResourceType& type) {
    struct Row {
        std::string_view name;
        ResourceType type;
    };
    static constexpr Row Rows[] = {
        {CollectionsManager::ExpResource, ResourceType::Experience},
        {CollectionsManager::EnergyResource, ResourceType::Energy},
        {CollectionsManager::CoinResource, ResourceType::Coin},
        {CollectionsManager::CrystalsResource, ResourceType::Gem},
    };
    for (const Row& row : Rows) {
        if (row.name == name) {
            type = row.type;
            return true;
        }
    }
    return false;
}

}  // namespace

platform::Event<const Resource&>& ResourceCollector::OnResourceCollect() {
    return platform::StaticState<State>::Get().collected;
}

// The output is reset first, so a false result leaves a default resource. A known name still
// returns true without a session or merge rule, but with an amount of 0.
bool ResourceCollector::TryGetResource(ASlotContent* item, Resource& resource) {
    resource = Resource();
    ResourceType type{};
    if (!item || !ResourceTypeOf(item->name(), type)) return false;
    SessionInfo* session = RunTimeInstance() ? Current() : nullptr;
    MergeDragRule* rule = session ? session->MergeRule.Get() : nullptr;
    resource = Resource(type, "", rule ? rule->GetResourceCount(item) : 0);
    return true;
}

void ResourceCollector::Start() {
    // The flag keeps a repeated Start from subscribing twice, which would add and announce each
    // collected item twice.
    if (_subscribed) return;
    Project::OnSlotContentPrepareToDestroy() += platform::Bind(this, &ResourceCollector::ContentPrepareToDestroy);
    _subscribed = true;
}

void ResourceCollector::OnDestroy() {
    if (_subscribed) {
        Project::OnSlotContentPrepareToDestroy() -= platform::Bind(this, &ResourceCollector::ContentPrepareToDestroy);
        _subscribed = false;
    }
    AObject::OnDestroy();
}

void ResourceCollector::ContentPrepareToDestroy(ASlotContent* content) {
    if (!content || !platform::Handle<ASlotContent>(content)) return;
    // An item also leaves the board for other reasons; just those hit in order to be collected pay
    // out.
    if (!dynamic_cast<AResource*>(content) || content->HitReason() != HitReason::Collect) return;
    Resource resource;
    if (!TryGetResource(content, resource)) return;
    // The fly-in starts on screen where the item stood.
    const ResourceCollectTarget target = ResourceCollectTarget::FromWorldPosition(content->transform()->position());
    // Without contexts nothing is added to the player, yet the event below is still raised.
    if (const platform::Ref<Contexts>& contexts = Contexts::sharedInstance())
        ContextsResources::AddAnimatedResource(*contexts, resource, ResourceInfoChange(ResourceInfoCategory::Rewards, "collect"),
                                               target, {});
    OnResourceCollect().Invoke(resource);
}

}  // namespace game
