#pragma once
// One card of the orders panel: the customer's portrait, the order's wanted items, each counting
// what the board (or the player's coins) holds of it, the ready look, the countdown of a timed
// order frozen while the card is ready, the complete and cancel buttons, their sounds, and the
// show and hide animations. The looks are kept as readable flags, sprites and texts.

#include <cstdint>
#include <string>
#include <vector>

#include "board/Fwd.h"
#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "platform/math/Vectors.h"
#include "core/data/ResourceCollectTarget.h"

namespace platform {
class Sprite;
namespace ecs {
class Entity;
class IComponent;
}  // namespace ecs
}  // namespace platform

namespace game {
class ALiveContent;
class PlayerDataEntity;
class ASlotContent;
enum class SpawnSource : int32_t;
}  // namespace game

namespace game::orders {

class ItemData;
class OrderData;

// A wanted item of a card.
class OrderItem {
public:
    platform::Event<> ReadyToCollectStatusChanged;

    void UpdateItem(const ItemData& data);
    // Counts what is available now and updates the ready state.
    void UpdateStatus();
    void ToggleCountAndBack(bool isOn) { CountAndBackShown = isOn; }
    // The item's button: the item information of its template; nothing for coins.
    void OnClicked();

    bool IsReadyToCollect() const { return _readyToCollect; }
    const std::string& Name() const { return _name; }
    int32_t Layer() const { return _layer; }
    int32_t CountCurrent() const { return _countCurrent; }
    int32_t CountToCollect() const { return _countToCollect; }

    bool Visible = false;
    // The coin sprite for coins, else the template's icon of the item's grade; none without it.
    platform::Sprite* Icon = nullptr;
    bool CountAndBackShown = true;
    bool CountLabelShown = false;
    std::string CountText;

private:
    void SetReady(bool value);

    std::string _name;
    int32_t _layer = 0;
    int32_t _countCurrent = 0;
    int32_t _countToCollect = 0;
    bool _readyToCollect = false;
};

class OrderTab {
public:
    using OrderEvent = platform::Event<const platform::Ref<OrderData>&>;
    static constexpr int32_t ItemSlots = 4;
    static constexpr int32_t RewardViews = 4;

    OrderTab();
    ~OrderTab();
    // The items' handlers hold the card: it stays where it was made.
    OrderTab(const OrderTab&) = delete;
    OrderTab& operator=(const OrderTab&) = delete;

    platform::Event<> ItemStatusChanged;
    platform::Event<bool> OnSortingLocked;
    OrderEvent OrderCompleted;
    OrderEvent OrderTerminated;
    OrderEvent OrderCanceled;

    bool IsActive = false;

    void UpdateOrder(const platform::Ref<OrderData>& data);
    void UpdateStatus();
    void CheckCompletion();
    // The per-frame work of an active card while the board runs.
    void Tick();

    void ShowAnimation();
    void HideTab();
    void ShowAnimationCompleted();
    void HideAnimationCompleted();
    void OnCompleteButton();
    void OnCancelButton();

    int32_t CountReadyItems() const;
    int32_t CountRemainingItems() const;
    platform::Vector3 GetAdditionalRewardPosition() const { return RewardPosition; }
    ResourceCollectTarget GetAdditionalRewardTarget() const;
    void SetEffectState(bool value);

    void Freeze();
    void Unfreeze();
    void UpdateCounter();

    const platform::Ref<OrderData>& Order() const { return _data; }
    const std::vector<OrderItem>& Items() const { return _items; }
    std::vector<OrderItem>& Items() { return _items; }

    // Readable looks.
    platform::Sprite* CustomerIcon = nullptr;
    // The animator's bool parameters.
    bool AnimatorShow = false;
    bool AnimatorReady = false;
    bool IsReady = false;
    bool IsHiding = false;
    bool CancelShown = false;
    bool EffectShown = false;
    bool TimerShown = false;
    bool CounterShown = false;
    bool EventCupShown = false;
    std::string EventCupText;
    std::string CounterText;
    std::string TimerText;
    float BarFill = 0.f;
    int32_t VisibleRewards = 0;
    // Where reward view 0 sits in the world; set by the panel's layout.
    platform::Vector3 RewardPosition;

    // Orders compared by the panel: negative puts x above y.
    static int Compare(const OrderTab* x, const OrderTab* y);

private:
    void ItemReadyToCollectStatusChangedHandler();
    void ToggleItemsRaycast(bool isOn) { ItemsTouchable = isOn; }
    void ResetCompletion();
    void CheckTerminableTutorial();
    void CheckQuestTutorial();
    static bool CanUseButtons();
    // Re-counts the shown items of this name.
    void RefreshItemsNamed(const std::string& name);
    // A "Coin" item counts again whenever the player's coins change.
    void ListenToCoins(bool on);
    void CoinsReplaced(platform::ecs::Entity* entity, int index, platform::ecs::IComponent* previous,
                       platform::ecs::IComponent* current);

public:
    bool ItemsTouchable = true;

private:
    std::vector<OrderItem> _items;
    platform::Ref<OrderData> _data;
    // The order this card has reported run out; the card keeps running until its hide ends.
    const OrderData* _terminationRaisedFor = nullptr;
    int32_t _coinsToEarn = 0;
    bool _isTerminableTutorialActive = false;
    bool _prevEffectState = false;
    PlayerDataEntity* _coinsEntity = nullptr;
    int _coinsEntityCreation = 0;

    // Board watching: the wanted items re-count when an item of their name comes by a tap,
    // leaves the board (a cover stands for the block under it) or changes grade.
    platform::Delegate<void(ASlotContent*, ABlock*, SpawnSource, int32_t)> _onSpawned;
    platform::Delegate<void(ALiveContent*)> _onRemoved;
    platform::Delegate<void(ASlotContent*)> _onLayerChanged;
};

}  // namespace game::orders
