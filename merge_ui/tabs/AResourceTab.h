#pragma once
// A resource counter of the board screen. It counts what the player holds minus what is still
// on its way to the counter, and flies icons from a collected board resource item to itself, so
// the number rises icon by icon as they land. Not the top panel's tab family, which has a class
// of the same short name.

#include <cstdint>
#include <vector>

#include "board/engine/AObject.h"
#include "core/data/Resource.h"
#include "platform/base/Ref.h"
#include "platform/loop/Routine.h"
#include "platform/math/Vectors.h"
#include "platform/scene/Handle.h"

namespace platform {
class Button;
class Image;
class Sprite;
class TextLabel;
}  // namespace platform
namespace platform::ecs {
class Entity;
class IComponent;
}  // namespace platform::ecs

namespace game {
class ALiveContent;
class ASlotContent;
class CollectionEffect;
class PlayerDataEntity;
class StrikeEffect;
}  // namespace game

namespace game::BoardScreen {

class AResourceTab : public AObject {
public:
    // The resource the buy button shops for.
    ResourceType _resourceType = ResourceType::Coin;
    platform::Handle<platform::Button> _buyBitton;
    platform::Handle<platform::TextLabel> _counter;
    // Where the flying icons land.
    platform::Handle<platform::Image> _icon;
    platform::Handle<platform::Image> _progress;
    // The board resource item this tab collects: a template of the board's content pool.
    platform::Handle<ALiveContent> _resource;
    // The flying icon's template, taken from the board's content pool.
    platform::Handle<CollectionEffect> _collectionEffect;
    // Icons per grade of the collected item: entry g - 1 for grade g.
    std::vector<int32_t> _collectCountsMap;
    // Icons under way to this tab.
    std::vector<platform::Handle<CollectionEffect>> _inAir;
    // The amount of started collections whose icons have not been launched yet.
    int32_t _pendingResources = 0;

    static constexpr float IconInterval = 0.03f;
    static constexpr float ScatterRadius = 0.5f;
    // Up to this many icons start from the item itself.
    static constexpr int32_t UnscatteredIcons = 3;

    void Start() override;
    // A deactivation stops the flight routines: what they had yet to launch is no longer held back.
    void OnDisable() override;
    void OnDestroy() override;
    void OnRemap(platform::ObjectRemap& remap) override;

    virtual void OnStart();
    virtual void SubscribeOnResourceCountChange() = 0;
    virtual void UpdateCount();
    virtual int32_t GetActualCount() = 0;
    virtual void UnsubscribeResourceCountChange() = 0;

    void BuyButtonClickedHandler();
    // The sum of the amounts the icons in the air carry.
    int32_t GetInAirCount() const;
    // actual - in air - pending.
    int32_t ShownCount();
    // The icons the map gives for a grade: one beyond the map, and at least one.
    int32_t IconsForGrade(int32_t grade) const;

    // Hub handler: a collected resource item of this tab's kind starts a flight.
    void SlotContentPrepareToDestroyHandler(ASlotContent* content);

protected:
    // Follows replacements of the player-data component `componentIndex` on `entity`.
    void FollowComponent(PlayerDataEntity* entity, int32_t componentIndex);
    void StopFollowingComponent();
    void UpdateProgress(float fill);

private:
    platform::Routine CollectResourceAnimated(platform::Ref<platform::Sprite> icon, int32_t icons, int32_t amount,
                                              platform::Vector3 origin);
    void SpawnCollectionEffect(const platform::Ref<platform::Sprite>& icon, int32_t count, platform::Vector3 from);
    void ItemArrivedHandler(StrikeEffect* effect);
    void ComponentReplacedHandler(platform::ecs::Entity* entity, int index, platform::ecs::IComponent* previous,
                                  platform::ecs::IComponent* next);
    void BuyButtonClicked();

    PlayerDataEntity* _followed = nullptr;
    int32_t _followedIndex = -1;
    bool _subscribed = false;
};

}  // namespace game::BoardScreen
