#pragma once
// A 2-by-2 basket of goal items. Each hit sends its next item to the basket goal's counter; the
// hit that takes the last item also breaks the basket. The basket goal counts the items of every
// basket on the field.

#include <cstdint>
#include <deque>
#include <vector>

#include "board/contents/SlotContents.h"
#include "match3/goals/CollectionGoal.h"
#include "platform/base/Ref.h"
#include "platform/loop/Routine.h"
#include "platform/scene/Handle.h"

namespace game {

class BasketGoal;
class HitOnNearChipDestroyedByRiddleBehaviour;
class HitOnNearMatchBehaviour;

class Basket : public ABlock, public IConfigurable, public IDestroyable {
public:
    Basket() = default;
    // A copy gets the template's items (its own children), not its hit sources or its goal.
    Basket(const Basket& o);

    // Designer values: the items in the basket (Nails among its children), the first leaves
    // next; and when, after its break starts, the basket leaves its slots.
    std::vector<platform::Handle<ALiveContent>> items;
    float _slotDetachDelay = 0.45f;

    bool IsReusable() const override { return false; }
    platform::Vector2Int RectangularSize() const override { return {2, 2}; }
    bool CanItContainChip() const override { return false; }
    void Initialize() override;
    void Setup(game::Slot* slot, platform::Vector2Int rectSize) override;
    // Sends one item; the hit that finds none left breaks the basket. 1 while items remain.
    int32_t Hit(game::HitReason reason, bool ignoreLayers, bool ignoreSpawn) override;
    // Nothing to read; a basket without items is logged, its first hit breaks it.
    void ApplyContentSettings(game::Slot* slot, SlotContent* info) override;
    platform::Routine Destroying() override;
    void OnKill() override;
    void OnDestroy() override;
    void OnRemap(platform::ObjectRemap& remap) override;

    int32_t GetCount() const { return static_cast<int32_t>(items.size()); }
    // Releases the first item: to the goal when the level has one, else it bursts in place.
    void FlyToTarget();

private:
    BasketGoal* Goal();
    void ReleaseBehaviours();

    platform::Handle<BasketGoal> _goal;
    platform::Ref<HitOnNearMatchBehaviour> _nearMatchBeh;
    platform::Ref<HitOnNearChipDestroyedByRiddleBehaviour> _nearRiddleBeh;
};

// Counts the items the baskets release: each flies to the counter and counts on landing, while
// the goal already takes it as collected. The next move waits until every flight has landed.
class BasketGoal : public CollectionGoal {
public:
    BasketGoal() = default;
    BasketGoal(const BasketGoal& o) : CollectionGoal(o) {}

    void ItemFly(ALiveContent* content);
    void ItemArrivedHandler(StrikeEffect* effect);

    void SubscribeOnDestroy() override;
    void UnsubscribeDestroy() override;
    // The total is the number of items in the baskets on the field.
    void OnLevelCreated(SessionInfo* session) override;
    void ShowValue(TargetCounter* targetCounter, bool fakeShow, bool doubleValue) override;
    int32_t EvaluateContent(ASlotContent* content) override;
    bool IsFailed() override { return false; }
    // Slots of the basket already chosen as smart targets count as items on their way.
    bool CanCompleteNow(ASlotContent* content) override;
    void OnKill() override;

    int32_t ItemsInFlight() const { return static_cast<int32_t>(_items.size()); }

private:
    // Counts one item as landed, with its bounce and, at the last, the counter's particles.
    void Land();
    // Holds or lets go of the next move for one flight.
    void HoldNextMove(ALiveContent* flight);
    void ReleaseNextMove(ALiveContent* flight);

    // The items whose flight has started, oldest first.
    std::deque<platform::Handle<ALiveContent>> _items;
    // Each flight this goal listed in the rule's before-move activity; one entry per flight.
    std::vector<platform::Handle<ALiveContent>> _held;
};

}  // namespace game
