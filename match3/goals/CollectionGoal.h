#pragma once
// Goals that collect one kind of board content against one number, and the per-kind goals that
// only name their target and counter. A collected target flies to the counter and is counted on
// landing, while the goal already treats it as collected.

#include <cstdint>
#include <vector>

#include "match3/ALevelGoal.h"

namespace game {

class StrikeEffect;

class CollectionGoal : public ALevelGoal {
public:
    platform::Handle<TargetCounter> counter;
    // Prototype of the content to count, matched with EqualContent.
    platform::Handle<ASlotContent> target;

    // The editor's question stays visible beside the board's.
    using ALevelGoal::CanCollectIt;

    CollectionGoal() = default;
    CollectionGoal(const CollectionGoal& o);

    int32_t Count() const { return _count; }
    int32_t StaticCount() const { return _staticCount; }
    void SetCount(int32_t value);
    int32_t InAir() const { return static_cast<int32_t>(_inAir.size()); }
    bool ActualTargetsCondition(ASlotContent* content) const;

    virtual void SubscribeOnDestroy();
    virtual void OnLevelCreated(SessionInfo* session);
    virtual void UnsubscribeDestroy();

    void SetInfo(platform::Ref<LevelGoalInfo> info, SessionInfo* session, LevelDesign* design) override;
    std::vector<platform::Handle<TargetCounter>> CreateCounters() override;
    platform::Handle<TargetCounter> GetCounterPrefab() override { return counter; }
    void GetCurrentCount(std::vector<GoalPropertyInfo>& list) override;
    void ShowValue(TargetCounter* targetCounter, bool fakeShow, bool doubleValue) override;
    bool HasFlyingItems() override { return !_inAir.empty(); }
    bool IsComplete() override;
    bool IsFailed() override { return false; }
    bool CanCompleteNow(ASlotContent* content) override;
    bool CanCollectIt(ASlotContent* content) override;

    void OnEnable() override;
    void OnDisable() override;
    void OnKill() override;
    void OnRemap(platform::ObjectRemap& remap) override;

protected:
    void OnTargetDestroyHandler(ASlotContent* content);
    void ItemArrivedHandler(StrikeEffect* effect);
    // Live targets on the field, none being destroyed; -1 without a content registry.
    int32_t TargetsOnField();
    // The flights in the air make up all that is still needed.
    int32_t NeededBeyondFlights() const { return _count - static_cast<int32_t>(_inAir.size()); }

    int32_t _count = 0;
    int32_t _staticCount = 0;
    std::vector<platform::Handle<StrikeEffect>> _inAir;
    platform::Handle<TargetCounter> _counter;
};

class ChainsGoal : public CollectionGoal {};
class IceGoal : public CollectionGoal {};
class JarOfJamGoal : public CollectionGoal {};
class JumpBlockGoal : public CollectionGoal {};
class StoneGoal : public CollectionGoal {};
class WoodenBoxGoal : public CollectionGoal {};

// A glass lies under the cell's other contents, so it is never its slot's current content.
class GlassGoal : public CollectionGoal {
public:
    bool CanCompleteNow(ASlotContent* content) override;
};

class DoughGoal : public CollectionGoal {
public:
    // Spreading dough adds to the total.
    void UpdateCount(int32_t doughCellsCount);
};

// A box block counts once it has been destroyed, not when it starts to break.
class BoxBlockGoal : public CollectionGoal {
public:
    void SubscribeOnDestroy() override;
    void UnsubscribeDestroy() override;
};

}  // namespace game
