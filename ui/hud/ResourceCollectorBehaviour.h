#pragma once
// The HUD's player of reward fly-ins: for one request it flies a few pooled icons of the
// resource from the start point to the resource's counter on the HUD (or to the request's own
// target), steps the counter as they land and ends its stream when the last one lands. A HUD
// piece that the locks keep hidden is brought out for the flight and put back 200 ms after the
// last landing of its type. Pausing or quitting the application ends every running stream.

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/data/Resource.h"
#include "core/data/ResourceCollectTarget.h"
#include "platform/loop/Routine.h"
#include "platform/rx/Observable.h"
#include "platform/rx/Subject.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/tasks/Task.h"

namespace platform {
class GameObject;
class RectTransform;
class Transform;
}  // namespace platform

namespace game {

class HUDChildPanel;
class IResourceCollectorEffect;
class PlayerDataEntity;

// One entry per resource type, set in the scene.
struct ResourceCollectTargetData {
    ResourceType resourceType = ResourceType::Coin;
    platform::Handle<platform::GameObject> icon;  // the template of one flying icon
    platform::Handle<platform::Transform> root;   // the counter the icons fly to
    platform::Handle<HUDChildPanel> hud;          // the HUD piece that holds the counter
};

// The state of one request's flight: completing it ends the request's stream (once).
class ResourceCollectorAnimation {
public:
    void SetObserver(platform::Ref<platform::Sink<platform::Unit>> observer) { _observer = std::move(observer); }
    bool Completed() const noexcept { return _completed; }
    void set_Completed(bool value) noexcept { _completed = value; }
    void Complete();

private:
    platform::Ref<platform::Sink<platform::Unit>> _observer;
    bool _completed = false;
};

class ResourceCollectorBehaviour final : public platform::Behaviour {
public:
    static constexpr int32_t PoolCount = 5;
    static constexpr float TimeBetweenResourceCollect = 0.03f;
    // Launch points of a request of this many icons or more are scattered around the start.
    static constexpr int32_t ScatterFromCount = 4;
    static constexpr float ScatterRadius = 60.0f;
    static constexpr int32_t HideDelayMs = 200;

    ResourceCollectorBehaviour() = default;
    // A copy takes the scene set-up only; pools, flights and streams are its own.
    ResourceCollectorBehaviour(const ResourceCollectorBehaviour& o);

    std::vector<ResourceCollectTargetData> resourceIcons;
    platform::Handle<platform::Transform> root;  // the parent of every pooled icon

    // Builds the type cache and the pools from resourceIcons.
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationPause(bool pauseStatus) override;
    void OnApplicationQuit() override;
    void OnRemap(platform::ObjectRemap& remap) override;

    // A stream without values that ends when the fly-in is done (at once when nothing can fly).
    platform::Observable<platform::Unit> CollectResource(PlayerDataEntity* entity, const Resource& resource,
                                                         ResourceCollectTarget startData);
    // How many icons fly for the amount.
    static int32_t GetResourceCount(const Resource& resource);
    // The request's own finish target, else the screen data of the type's counter; false when
    // there is neither.
    bool TryGetTargetResourceData(PlayerDataEntity* entity, ResourceType type, ResourceCollectTarget& target);
    platform::Observable<platform::Unit> AnimateResource(PlayerDataEntity* entity, const Resource& resource, int32_t count,
                                                         ResourceCollectTarget startData, ResourceCollectTarget finishData);
    // One value when the application quits, and one each time it pauses.
    platform::Observable<platform::Unit> OnDestroyAnimation() const { return _destroyAnimation.AsObservable(); }
    static std::unique_ptr<IResourceCollectorEffect> GetEffect(const Resource& resource);
    // The type's icon pool; false (and no pool) when the type has none.
    bool TryGetPool(ResourceType type, std::deque<platform::Handle<platform::RectTransform>>*& pool);
    // Shows which merge item, tool or card part flies, on icons that carry the matching view.
    static void UpdateResourceView(platform::Transform& icon, const Resource& resource);
    platform::Routine ShowHudPanel(ResourceType type);
    platform::Task<void> HideHudPanel(ResourceType type);
    void Hud_OnHiddenAction();

    // Reads for callers and tests.
    int32_t FlyingCount(ResourceType type) const;
    int32_t PoolSize(ResourceType type) const;
    bool IsNeedReTarget() const noexcept { return _isNeedReTarget; }
    // One line per type with an icon entry: its requests in flight and its free pooled icons.
    std::string StateText() const;

private:
    struct Flight;

    platform::Routine AnimateResourceEnumerator(platform::Ref<Flight> flight, Resource resource, int32_t count,
                                                ResourceCollectTarget startData, ResourceCollectTarget finishData);
    void SpawnResource(ResourceType type, const ResourceCollectTargetData& data);
    void Land(const platform::Ref<Flight>& flight, platform::Handle<platform::RectTransform> icon,
              ResourceCollectTarget iconData, bool last);
    // Completes flights whose routine can no longer run (the object went inactive or away).
    void AbortFlights();
    static platform::Task<void> HideHudPanelAfterDelay(platform::Handle<ResourceCollectorBehaviour> self, ResourceType type);

    std::map<ResourceType, std::deque<platform::Handle<platform::RectTransform>>> _iconsPool;
    std::map<ResourceType, ResourceCollectTargetData> _resourceIconsCache;
    std::map<ResourceType, int32_t> _flyingQueues;
    bool _isNeedReTarget = false;
    platform::Subject<platform::Unit> _destroyAnimation;
    std::vector<platform::Ref<Flight>> _flights;
};

}  // namespace game
