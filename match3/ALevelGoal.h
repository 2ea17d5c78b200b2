#pragma once
// A level goal: counts what the board gives it through hub events, drives its counters on the
// target panel and answers the rules' questions (complete, flights in the air, collectable).
// No goal of this game ever fails.

#include <cstdint>
#include <string>
#include <vector>

#include "board/data/ItemColor.h"
#include "board/session/ASessionGoal.h"
#include "platform/base/Ref.h"
#include "platform/math/Vectors.h"
#include "platform/scene/Handle.h"

namespace game {

class ASlotContent;
class AEffect;
class CollectionEffect;
class ContentSound;
class LevelDesign;
class LevelGoalInfo;
class SessionInfo;
class Slot;
class SlotContent;
class TargetCounter;

class ALevelGoal : public ASessionGoal {
public:
    static constexpr int32_t TargetRate = 100;
    static constexpr int32_t CompletionRate = 50;

    struct GoalPropertyInfo {
        std::string name;
        int32_t totalCount = 0;
        int32_t factCount = 0;
    };

    // The flight of a collected target to its counter (a collection effect); none, or an effect
    // of another kind, counts at once.
    platform::Handle<AEffect> collectionEffect;
    // Clear every target on the field rather than a fixed count.
    bool toDestroyAllTargets = false;
    // Set at the first counted target; nothing resets it.
    bool Scored = false;
    platform::Handle<ContentSound> Sound;

    ALevelGoal() = default;
    // A copy gets none of its template's counters or marks.
    ALevelGoal(const ALevelGoal& o);

    virtual bool CanBePlacedOnTheField() const { return true; }
    // The base keeps the info; a session's goals get no design, goal counters shown without a
    // session get no session.
    void SetInfo(platform::Ref<LevelGoalInfo> info, SessionInfo* session, LevelDesign* design) override;
    const platform::Ref<LevelGoalInfo>& Info() const { return _goalInfo; }

    virtual std::vector<platform::Handle<TargetCounter>> CreateCounters() { return {}; }
    std::vector<platform::Handle<platform::Transform>> ShowCountersOfInfo() override;
    virtual platform::Handle<TargetCounter> GetCounterPrefab();
    virtual void GetCurrentCount(std::vector<GoalPropertyInfo>& list) { (void)list; }
    virtual void ShowValue(TargetCounter* targetCounter, bool fakeShow, bool doubleValue) {
        (void)targetCounter, (void)fakeShow, (void)doubleValue;
    }
    // 0 for a content the goal cannot collect or when complete; 150 when it would complete the
    // goal, else 100.
    virtual int32_t EvaluateContent(ASlotContent* content);
    // A flight of a collected target to this goal's counter is under way.
    virtual bool HasFlyingItems() { return false; }
    // The base is an open goal that counts nothing.
    bool IsComplete() override { return false; }
    virtual bool IsFailed() { return false; }
    virtual bool CanCompleteNow(ASlotContent* content) {
        (void)content;
        return false;
    }
    bool CanCollectIt(ASlotContent* content) override {
        (void)content;
        return false;
    }
    bool CollectsWithFlight(ASlotContent* content) override;
    virtual bool WillBeReachedOnThisTurn(ASlotContent* content);
    virtual void MarkAsWillBeReached(ASlotContent* content);
    virtual void ClearWillBeReachedData();
    // A goal met by spreading something over the slots (the carpet) asks strikes that spread it
    // to reach slots; how much reaching that slot gains then. None for other goals.
    virtual bool SpreadsOverSlots() const { return false; }
    // A goal that collects the chips passing through the field: strikes rate a slot's top content
    // for it apart from the other goals, and tell it nothing of what they will reach.
    virtual bool CollectsPassingChips() const { return false; }
    virtual int32_t EveluateSlot(Slot* slot) {
        (void)slot;
        return 0;
    }

    void Initialize() override;
    platform::Ref<platform::Sprite> GetIcon(int32_t colorIndex) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnRemap(platform::ObjectRemap& remap) override;

    // "count" for a negative index or a skinned goal, "univeral" for Universal, else "count_" +
    // the index. Reading a parameter the entry lacks adds it with 0.
    int32_t GetCountToCollect(int32_t colorIndex);
    // The parameter name that rule picks for `goal` and `colorIndex`, for a record other than
    // the goal's own.
    static std::string CountKey(const ALevelGoal& goal, int32_t colorIndex);
    void SetCountToCollect(int32_t count, int32_t index);
    bool HasColoredValues();
    // The editor's question whether a placed content counts for the entry `index`.
    bool CanCollectIt(SlotContent& content, ASlotContent* element, int32_t index);

    void ClearSubscribes() { _counters.clear(); }
    void SubsribeToUpdate(TargetCounter* counter);
    void UnSubscribe(TargetCounter* counter);
    const std::vector<platform::Handle<TargetCounter>>& Counters() const { return _counters; }
    void Control(bool doubleValue);
    void ForceUpdateCounters(bool doubleValue) { Control(doubleValue); }
    static GoalPropertyInfo CreateGoalPropInfo(std::string name, int32_t totalCnt, int32_t factCount) {
        return {std::move(name), totalCnt, factCount};
    }

    // The colour indices a colour goal's "count" may span: the seven physical colours.
    static constexpr int32_t MaxColorIndices = 7;
    // "count" as a loop bound over colour indices: a value outside 0..7 is logged and bounded.
    int32_t ColorIndicesCount();

protected:
    platform::Ref<LevelGoalInfo> _goalInfo;
    std::vector<platform::Handle<TargetCounter>> _counters;
    bool _willBeReachedOnThisTurn = false;

    // Reads a parameter of the entry, adding it with 0 when it is missing.
    int32_t ReadParameter(const std::string& name);
    // The scene folder of the field, or none.
    platform::Transform* SceneFolder();
    // Emits the goal's flight from the pool under the scene folder at `from`, aimed at `to`.
    CollectionEffect* EmitFlight(platform::Vector3 from, platform::Transform* to);

private:
    void OnBeforeWaitingNextMove() { ClearWillBeReachedData(); }
};

}  // namespace game
