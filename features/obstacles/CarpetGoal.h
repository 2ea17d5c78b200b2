#pragma once
// The goal of laying carpet: counts the carpets still to be laid as the board reports them, and
// values slots and rolls for the target choice of strikes.

#include <cstdint>
#include <vector>

#include "match3/ALevelGoal.h"
#include "platform/scene/Handle.h"

namespace game {

class Slot;

class CarpetGoal : public ALevelGoal {
public:
    // Template value: the counter shown on the goal panel.
    platform::Handle<TargetCounter> Counter;

    CarpetGoal() = default;
    // A copy gets the template's counter template, not its counter or counts.
    CarpetGoal(const CarpetGoal& o) : ALevelGoal(o), Counter(o.Counter) {}

    // How much a strike that carries carpet gains by reaching the slot: the last carpet needed
    // makes a bare slot worth most.
    bool SpreadsOverSlots() const override { return true; }
    int32_t EveluateSlot(game::Slot* slot) override;
    // The OnCarpetAdded listener: the carpets just laid.
    void ChangeCount(int32_t delta);

    void Initialize() override;
    void OnKill() override;
    void SetInfo(platform::Ref<LevelGoalInfo> info, SessionInfo* session, LevelDesign* design) override;
    std::vector<platform::Handle<TargetCounter>> CreateCounters() override;
    platform::Handle<TargetCounter> GetCounterPrefab() override { return Counter; }
    void GetCurrentCount(std::vector<GoalPropertyInfo>& list) override;
    void ShowValue(TargetCounter* targetCounter, bool fakeShow, bool doubleValue) override;
    int32_t EvaluateContent(ASlotContent* content) override;
    bool HasFlyingItems() override { return false; }
    // A batch may lay more carpets than were still needed: anything at or below 0 is done.
    bool IsComplete() override { return _currentCount <= 0; }
    bool IsFailed() override { return false; }
    bool CanCompleteNow(ASlotContent* content) override;
    bool CanCollectIt(ASlotContent* content) override;
    using ALevelGoal::CanCollectIt;
    void OnRemap(platform::ObjectRemap& remap) override;

    int32_t CurrentCount() const { return _currentCount; }
    int32_t TotalCount() const { return _totalCount; }

private:
    // The count as the player sees it: never below 0.
    int32_t Shown() const { return _currentCount > 0 ? _currentCount : 0; }

    platform::Handle<TargetCounter> _counter;
    int32_t _currentCount = 0;
    int32_t _totalCount = 0;
    bool _listens = false;
};

}  // namespace game
