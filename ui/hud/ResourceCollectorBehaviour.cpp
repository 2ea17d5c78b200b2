/*
 * Turns a fly-in request into a stream whose subscription starts a coroutine. That routine brings
 * out the HUD piece if needed, launches pooled icons at short intervals and ends; the landings
 * arrive later through the effects' callbacks, and the one marked last closes the flight. Awake
 * has to run first, since it fills the type cache and the icon pools that the rest reads. The
 * routine, the landings and the delayed hide share a per-type count of flights, while the list of
 * flights lets a deactivated or destroyed object complete what its stopped routines cannot.
 */
#include "ui/hud/ResourceCollectorBehaviour.h"

#include <algorithm>
#include <string>

#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "platform/log/Log.h"
#include "platform/math/Numerics.h"
#include "platform/random/EngineRandom.h"
#include "platform/rx/Disposable.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tasks/Async.h"
#include "platform/text/Number.h"
#include "platform/text/Strings.h"
#include "world_ui_audio/SharedAudioCalls.h"
#include "world_ui_audio/TAudio.h"
#include "ui/hud/AResourceTab.h"
#include "ui/hud/HUD.h"
#include "ui/hud/HUDChildPanel.h"
#include "ui/hud/ResourceCollectorEffects.h"
#include "ui/hud/RewardIcons.h"
#include "ui/hud/TopPanelCommon.h"

namespace game {

using platform::Handle;
using platform::Ref;
using platform::RectTransform;
using platform::Unit;
using platform::Vector3;
using namespace ResourceCollectTargetExtensions;

// One request's flight, shared by its icon routine and its landings.
struct ResourceCollectorBehaviour::Flight {
    // The stream's disposable holds this object on its own, so it can complete the animation
    // without keeping the rest of the flight alive.
    Ref<ResourceCollectorAnimation> animation = platform::MakeRef<ResourceCollectorAnimation>();
    ResourceType type = ResourceType::Coin;
    bool isCoins = false;
    // The request entity, and its creation index to tell it from a later reuse of the entity.
    PlayerDataEntity* entity = nullptr;
    int32_t creationIndex = 0;
    bool counted = false;  // in _flyingQueues
    Handle<AResourceTab> tab;
    int32_t delta = 0;

    // The routine asks again after waiting for the HUD, because the entity can be destroyed or
    // reused while the coroutine is suspended.
    PlayerDataEntity* LiveEntity() const {
        return entity && entity->isEnabled() && entity->creationIndex() == creationIndex ? entity : nullptr;
    }
};

namespace {

// The top panel of the running HUD, or none.
TopPanelCommon* TopPanel() {
    const Ref<Contexts>& contexts = Contexts::sharedInstance();
    if (!contexts || !contexts->gameUI()->hasHUD()) return nullptr;
    HUD* hud = contexts->gameUI()->hUD()->value.Get();
    return hud ? hud->TopPanel.Get() : nullptr;
}

// The top panel's layout rebuild (end of frame, then rebuild); just the end of the frame without
// a top panel.
platform::Routine WaitTopPanelLayout() {
    if (TopPanelCommon* panel = TopPanel()) {
        co_yield panel->RebuildTopPanelLayoutRoutine();
    } else {
        co_yield platform::WaitForEndOfFrame{};
    }
}

// Reads the first two pieces and ignores further ones: "12_3" gives card 12 and part 3, "12"
// fails. The outputs count only on true, as "12_x" fails after the card was parsed.
bool TryParseCardPart(const std::string& id, int32_t& card, int32_t& part) {
    const std::vector<std::string> pieces = platform::Strings::Split(id, '_');
    return pieces.size() >= 2 && platform::TryParseInt32(pieces[0], card) && platform::TryParseInt32(pieces[1], part);
}

}  // namespace

void ResourceCollectorAnimation::Complete() {
    if (_completed) return;
    // The flag is set and the observer moved out before the call, because OnCompleted can dispose
    // the subscription, whose disposable calls Complete again; that second call then returns at
    // the check above.
    _completed = true;
    if (Ref<platform::Sink<Unit>> observer = std::move(_observer)) observer->OnCompleted();
}

ResourceCollectorBehaviour::ResourceCollectorBehaviour(const ResourceCollectorBehaviour& o)
    : Behaviour(o), resourceIcons(o.resourceIcons), root(o.root) {}

// Has to happen before Awake, which copies the entries into the type cache; handles remapped later
// would not reach those copies.
void ResourceCollectorBehaviour::OnRemap(platform::ObjectRemap& remap) {
    remap.Remap(root);
    for (ResourceCollectTargetData& data : resourceIcons) {
        remap.Remap(data.root);
        remap.Remap(data.hud);
    }
}

// The first entry of a type wins. An entry without an icon template still gives its type a target
// but no pool, so a flight of that type completes without launching anything.
void ResourceCollectorBehaviour::Awake() {
    for (const ResourceCollectTargetData& data : resourceIcons) {
        if (_resourceIconsCache.contains(data.resourceType)) {
            platform::Debug::LogWarning("ResourceCollectorBehaviour: a second icon entry for " +
                                        platform::EnumInfo<ResourceType>::ToString(data.resourceType) + " is ignored");
            continue;
        }
        _resourceIconsCache.emplace(data.resourceType, data);
    }
    for (const auto& [type, data] : _resourceIconsCache) {
        if (_iconsPool.contains(type) || !data.icon) continue;
        // Creates the queue even if every spawn below fails, so TryGetPool still finds the type
        // and the routine can try to spawn again at launch time.
        _iconsPool[type];
        for (int32_t i = 0; i < PoolCount; ++i) SpawnResource(type, data);
    }
}

void ResourceCollectorBehaviour::SpawnResource(ResourceType type, const ResourceCollectTargetData& data) {
    if (!data.icon) return;
    Handle<platform::GameObject> copy = platform::Object::Instantiate(data.icon, root.Get(), false);
    if (!copy) return;
    // Pooled icons wait inactive; the effect's first tween step activates them and Land
    // deactivates them again.
    copy->SetActive(false);
    Handle<RectTransform> rect(dynamic_cast<RectTransform*>(copy->transform()));
    if (!rect) {
        platform::Debug::LogError("ResourceCollectorBehaviour: the icon template of " +
                                  platform::EnumInfo<ResourceType>::ToString(type) + " has no rect transform");
        // The copy already sits under root, so without this it would stay there with no pool
        // owning it.
        platform::Object::Destroy(copy);
        return;
    }
    _iconsPool[type].push_back(rect);
}

// Ends at once when the amount gives no icon or when neither the request nor the type has a
// target.
platform::Observable<Unit> ResourceCollectorBehaviour::CollectResource(PlayerDataEntity* entity, const Resource& resource,
                                                                       ResourceCollectTarget startData) {
    const int32_t count = GetResourceCount(resource);
    ResourceCollectTarget finish;
    if (count > 0 && TryGetTargetResourceData(entity, resource.type, finish)) {
        // Unless the request asks for a size change, the finish size is the start size, so the
        // size tween of the base effect has nothing to change.
        if (!entity || !entity->isCollectResourceAnimationChangeSize()) finish.SizeDelta = startData.SizeDelta;
        // A pause or quit ends the stream and disposes the flight's subscription, which marks the
        // animation completed. The routine is not stopped by this: its icons still land and return
        // to the pool, but no longer step the counter.
        return AnimateResource(entity, resource, count, startData, finish).TakeUntil(OnDestroyAnimation());
    }
    return platform::Observable<Unit>::Empty();
}

int32_t ResourceCollectorBehaviour::GetResourceCount(const Resource& resource) {
    const int32_t v = platform::TruncToInt32(resource.value);
    // Coins and gems fly at least one icon, even for an amount of 0. By the steps below, 2 gives 1
    // icon, 4 gives 2, 10 gives 4 and 11 gives 8.
    if (resource.type == ResourceType::Coin || resource.type == ResourceType::Gem) {
        if (v < 3) return 1;
        if (v < 5) return 2;
        if (v <= 10) return 4;
        return 8;
    }
    // One icon per unit up to five: 3 gives 3 and 7 gives 5. Zero or a negative amount stays below
    // 1, which CollectResource answers with an empty stream.
    return std::min(v, 5);
}

bool ResourceCollectorBehaviour::TryGetTargetResourceData(PlayerDataEntity* entity, ResourceType type,
                                                          ResourceCollectTarget& target) {
    if (entity && entity->hasCollectResourceFinishTarget()) {
        target = entity->collectResourceFinishTarget()->value;
        return true;
    }
    auto it = _resourceIconsCache.find(type);
    if (it != _resourceIconsCache.end() && it->second.root) {
        // Read from the counter's present state, so the result is out of date once the layout
        // moves; the routine therefore asks again after bringing a panel out.
        target = GetResourceCollectTargetData(*it->second.root);
        return true;
    }
    return false;
}

platform::Observable<Unit> ResourceCollectorBehaviour::AnimateResource(PlayerDataEntity* entity, const Resource& resource,
                                                                       int32_t count, ResourceCollectTarget startData,
                                                                       ResourceCollectTarget finishData) {
    Handle<ResourceCollectorBehaviour> self(this);
    // Taken now and not on subscription, so a reuse of the entity between the two is noticed as
    // well.
    const int32_t creationIndex = entity ? entity->creationIndex() : 0;
    // Nothing flies until someone subscribes, and each subscription starts a flight of its own.
    // The handle is checked then, since the behaviour may be gone by that time.
    return platform::Observable<Unit>::Create([self, entity, creationIndex, resource, count, startData,
                                               finishData](const Ref<platform::Sink<Unit>>& observer) {
        auto flight = platform::MakeRef<Flight>();
        flight->animation->SetObserver(observer);
        flight->type = resource.type;
        flight->entity = entity;
        flight->creationIndex = creationIndex;
        Ref<ResourceCollectorAnimation> animation = flight->animation;
        if (ResourceCollectorBehaviour* behaviour = self.Get(); behaviour && behaviour->gameObject()->activeInHierarchy()) {
            // Listed before the routine starts: should its first step run inside StartCoroutine,
            // the early exit for a missing pool must find the flight here to erase it.
            behaviour->_flights.push_back(flight);
            behaviour->StartCoroutine(behaviour->AnimateResourceEnumerator(flight, resource, count, startData, finishData));
        } else {
            // Nothing can fly without a live, active player: the request completes on the spot.
            animation->Complete();
        }
        return platform::Disposable::Create([animation] { animation->Complete(); });
    });
}

std::unique_ptr<IResourceCollectorEffect> ResourceCollectorBehaviour::GetEffect(const Resource& resource) {
    if (resource.type == ResourceType::CollectionCardPart) return std::make_unique<CardResourceCollectorEffect>();
    return std::make_unique<BaseResourceCollectorEffect>();
}

bool ResourceCollectorBehaviour::TryGetPool(ResourceType type, std::deque<Handle<RectTransform>>*& pool) {
    auto it = _iconsPool.find(type);
    // The pointer stays good across the routine's waits, because std::map does not move its
    // elements on insertion and no pool is ever erased.
    pool = it != _iconsPool.end() ? &it->second : nullptr;
    return pool != nullptr;
}

// Needed at every launch, as a pooled icon may still show the item of an earlier request. Icons
// without the matching view are left as they are.
void ResourceCollectorBehaviour::UpdateResourceView(platform::Transform& icon, const Resource& resource) {
    switch (resource.type) {
        case ResourceType::MergeElement:
        case ResourceType::MergeTool:
            if (Handle<MergeRewardIcon> view = icon.GetComponent<MergeRewardIcon>()) view->Refresh(resource);
            break;
        case ResourceType::CollectionCardPart: {
            Handle<CollectionRewardIcon> view = icon.GetComponent<CollectionRewardIcon>();
            if (!view) break;
            int32_t card = 0, part = 0;
            if (TryParseCardPart(resource.id, card, part))
                view->Refresh(card, part);
            else
                platform::Debug::LogError("ResourceCollectorBehaviour: card part id is not card_part: " + resource.id);
            break;
        }
        default: break;
    }
}

// The parameters are values on purpose: the coroutine outlives the call that starts it, and
// references to the caller's data would dangle after the first wait.
platform::Routine ResourceCollectorBehaviour::AnimateResourceEnumerator(Ref<Flight> flight, Resource resource, int32_t count,
                                                                        ResourceCollectTarget startData,
                                                                        ResourceCollectTarget finishData) {
    const ResourceType type = resource.type;
    flight->isCoins = type == ResourceType::Coin;
    std::deque<Handle<RectTransform>>* pool = nullptr;
    // Leaves before the flight is counted, so there is no count to take back here.
    if (!TryGetPool(type, pool)) {
        flight->animation->Complete();
        std::erase(_flights, flight);
        co_return;
    }
    PlayerDataEntity* entity = flight->LiveEntity();
    // A live request with its own finish target does not need the HUD piece; any other flies to
    // the type's counter, which has to be visible and laid out first.
    if (!entity || !entity->hasCollectResourceFinishTarget()) {
        co_yield ShowHudPanel(type);
        if (_isNeedReTarget) {
            PlayerDataEntity* live = flight->LiveEntity();
            ResourceCollectTarget again;
            // The counter may have moved with the layout. The finish size is carried over from the
            // first target, which keeps the size rule of CollectResource.
            if (TryGetTargetResourceData(live, type, again)) {
                if (!live || !live->isCollectResourceAnimationChangeSize()) again.SizeDelta = finishData.SizeDelta;
                finishData = again;
            }
            _isNeedReTarget = false;
        }
    }
    // Counted from here until the last landing or AbortFlights. The flag makes sure that only one
    // of them takes the count back.
    ++_flyingQueues[type];
    flight->counted = true;
    if (TopPanelCommon* panel = TopPanel()) panel->TryGetResourceTab(type, flight->tab);
    // The same whole step for every icon: 100 coins over 8 icons give 12 each. The count must be
    // positive, which CollectResource checks before it gets here.
    flight->delta = platform::TruncToInt32(resource.value) / count;

    for (int32_t i = 0; i < count; ++i) {
        Vector3 start{startData.Position.x, startData.Position.y, startData.Position.z};
        if (count >= ScatterFromCount) {
            const platform::Vector2 offset = platform::EngineRandom::insideUnitCircle();
            start.x += offset.x * ScatterRadius;
            start.y += offset.y * ScatterRadius;
        }
        // Pooled icons can be destroyed with their scene; those are dropped.
        while (!pool->empty() && !pool->front()) pool->pop_front();
        // The pool grows on demand. Eight coin icons leave within 0.21 s while a flight takes 0.8
        // s, so five pooled icons run out and three more are spawned; all of them join the pool on
        // landing.
        if (pool->empty()) {
            auto entry = _resourceIconsCache.find(type);
            if (entry != _resourceIconsCache.end()) SpawnResource(type, entry->second);
        }
        // Marks the icon launched last, not the one that lands last; the two agree as long as all
        // icons of a flight take equally long.
        const bool last = i == count - 1;
        if (pool->empty()) {
            // No icon can be made (the template is gone): the icon lands at once.
            Land(flight, {}, {}, last);
        } else {
            Handle<RectTransform> icon = pool->front();
            pool->pop_front();
            UpdateResourceView(*icon, resource);
            // Must be read before the position and size are overwritten below, because Land uses
            // it to put the icon back as it was.
            const ResourceCollectTarget own = GetResourceCollectTargetData(*icon);
            icon->SetAsFirstSibling();
            icon->anchoredPosition = {start.x, start.y};
            icon->sizeDelta = {startData.SizeDelta.x, startData.SizeDelta.y};
            // A third of the way across but half of the way up, which bends the path: from (0, 0)
            // to (300, 200) the middle is (100, 100), off the straight line.
            const Vector3 middle{start.x + (finishData.Position.x - start.x) / 3.0f,
                                 start.y + (finishData.Position.y - start.y) / 2.0f, startData.Position.z};
            Handle<ResourceCollectorBehaviour> self(this);
            // The effect is a temporary that is gone after this statement, so its tweens must not
            // refer to it. The callback holds a handle because the behaviour, too, can be
            // destroyed before the icon arrives.
            GetEffect(resource)->Animate(*icon, start, middle, finishData, [self, flight, icon, own, last] {
                if (ResourceCollectorBehaviour* behaviour = self.Get())
                    behaviour->Land(flight, icon, own, last);
                else
                    flight->animation->Complete();
            });
        }
        co_yield platform::WaitForSeconds{TimeBetweenResourceCollect};
    }
}

void ResourceCollectorBehaviour::Land(const Ref<Flight>& flight, Handle<RectTransform> icon, ResourceCollectTarget iconData,
                                      bool last) {
    // Empty when no icon could be made, or when the icon was destroyed; the flight's bookkeeping
    // below still has to run.
    if (icon) {
        ApplyTargetResourceCollectData(*icon, iconData);
        icon->gameObject()->SetActive(false);
        _iconsPool[flight->type].push_back(icon);
    }
    if (flight->isCoins) SharedAudioCalls::PlayAudioClip(TAudio::count_coins);
    AResourceTab* tab = flight->tab.Get();
    // Once the stream has ended, by a pause for example, late icons land without stepping the
    // counter.
    if (tab && !flight->animation->Completed()) tab->ChangeCounter(flight->delta);
    if (!last) return;
    if (tab) tab->OnResourceCollected();
    // Already false if AbortFlights ran while icons were in the air, so a late landing does not
    // lower the count twice.
    if (flight->counted) {
        flight->counted = false;
        --_flyingQueues[flight->type];
    }
    flight->animation->Complete();
    // The caller must pass a reference held outside this list, since the flight is still read on
    // the next line.
    std::erase(_flights, flight);
    HideHudPanel(flight->type).Forget();
}

void ResourceCollectorBehaviour::AbortFlights() {
    // The list is taken over first because completing a stream runs subscriber code, which could
    // start or end flights while the loop is running.
    std::vector<Ref<Flight>> flights = std::move(_flights);
    _flights.clear();
    for (const Ref<Flight>& flight : flights) {
        if (flight->counted) {
            flight->counted = false;
            --_flyingQueues[flight->type];
        }
        flight->animation->Complete();
    }
}

// Disabling only the component leaves the object active, and its flights go on.
void ResourceCollectorBehaviour::OnDisable() {
    // Deactivation stops the icon routines, so their last landings would never come.
    if (!gameObject()->activeInHierarchy()) AbortFlights();
}

void ResourceCollectorBehaviour::OnDestroy() { AbortFlights(); }

void ResourceCollectorBehaviour::OnApplicationPause(bool pauseStatus) {
    if (pauseStatus) _destroyAnimation.OnNext(Unit{});
}

void ResourceCollectorBehaviour::OnApplicationQuit() { _destroyAnimation.OnNext(Unit{}); }

platform::Routine ResourceCollectorBehaviour::ShowHudPanel(ResourceType type) {
    auto it = _resourceIconsCache.find(type);
    if (it == _resourceIconsCache.end() || !it->second.hud) co_return;
    HUDChildPanel& hud = *it->second.hud;
    // Read before Show, which may change it. A piece already showing needs no layout wait and no
    // new target.
    const ElementStatus status = hud.Status();
    hud.Show(nullptr);
    if (status == ElementStatus::Showing || status == ElementStatus::Shown) co_return;
    co_yield WaitTopPanelLayout();
    _isNeedReTarget = true;
}

// The work sits in a static coroutine with a handle, since the behaviour can be destroyed during
// the delay.
platform::Task<void> ResourceCollectorBehaviour::HideHudPanel(ResourceType type) {
    return HideHudPanelAfterDelay(Handle<ResourceCollectorBehaviour>(this), type);
}

platform::Task<void> ResourceCollectorBehaviour::HideHudPanelAfterDelay(Handle<ResourceCollectorBehaviour> self,
                                                                        ResourceType type) {
    co_await platform::Async::Delay(HideDelayMs);
    ResourceCollectorBehaviour* behaviour = self.Get();
    // A flight of the same type counted during the delay keeps the piece out; its own last landing
    // schedules the next hide.
    if (!behaviour || behaviour->FlyingCount(type) >= 1) co_return;
    auto it = behaviour->_resourceIconsCache.find(type);
    if (it == behaviour->_resourceIconsCache.end() || !it->second.hud) co_return;
    it->second.hud->Hide([self] {
        if (self) self->Hud_OnHiddenAction();
    });
}

void ResourceCollectorBehaviour::Hud_OnHiddenAction() {
    if (TopPanelCommon* panel = TopPanel()) panel->RebuildTopPanelLayout();
}

// Counts requests, not icons: one request with eight coins in the air is 1.
int32_t ResourceCollectorBehaviour::FlyingCount(ResourceType type) const {
    auto it = _flyingQueues.find(type);
    return it != _flyingQueues.end() ? it->second : 0;
}

std::string ResourceCollectorBehaviour::StateText() const {
    std::string text;
    for (const auto& [type, data] : _resourceIconsCache) {
        text += platform::EnumInfo<ResourceType>::ToString(type) + ": " + std::to_string(FlyingCount(type)) +
                " flying, " + std::to_string(PoolSize(type)) + " icons free\n";
    }
    return text;
}

// Leaves out icons in flight, but includes handles of destroyed icons that the routine has not
// dropped yet.
int32_t ResourceCollectorBehaviour::PoolSize(ResourceType type) const {
    auto it = _iconsPool.find(type);
    return it != _iconsPool.end() ? static_cast<int32_t>(it->second.size()) : 0;
}

}  // namespace game
