#pragma once
// The record of the session in progress: its design, rule, goals, moves and counters. Owned by
// the session keeper; a default-made record (no owner, no design) serves tests and tools.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "board/Fwd.h"
#include "board/data/ItemColor.h"
#include "board/session/LevelRule.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "platform/math/VectorInt.h"
#include "platform/scene/Handle.h"

namespace platform {
class Transform;
}

namespace game {

class FieldData;
class LevelDesign;
class Match3SwapRule;
class MergeDragRule;

class SessionInfo {
public:
    // Stored-preference key of the developer time multiplier.
    static constexpr std::string_view DevTimeKey = "devtime";

    SessionInfo();
    // Listens to swaps, checks the hub for leaked listeners and reads the developer time.
    SessionInfo(platform::Handle<SessionAssistant> assistant, int32_t levelNumber, platform::Ref<LevelDesign> design,
                bool isReplaying);
    ~SessionInfo();
    SessionInfo(const SessionInfo&) = delete;
    SessionInfo& operator=(const SessionInfo&) = delete;

    std::vector<platform::Handle<ASessionGoal>> Goals;
    bool IsReplaying = false;
    platform::Handle<LevelRule> Rule;
    // The rule when it is a match-3 rule, else none.
    platform::Handle<Match3SwapRule> Match3Rule;
    // The rule when it is the merge rule, else none.
    platform::Handle<MergeDragRule> MergeRule;
    // The match-3 search results (matches, pairs, moves); the match-3 code makes it, empty, when
    // the session first needs it: SearchRecordOf.
    platform::Ref<game::FieldData> FieldData;
    // Its moves count is the live move budget.
    platform::Ref<LevelDesign> Design;
    int32_t LevelNumber = 0;
    int32_t Attempt = 0;
    // The level's cumulative character booster; none when the level has none.
    platform::Handle<ACumulitiveBooster> CumulitiveBooster;
    // Told the count and the design's needed amount at every write of the count.
    platform::Event<int32_t, int32_t> CumulitiveBonuseKilledChipsChanged;
    bool IsEndlessMoves = false;
    bool IsAdsAvailable = false;
    int32_t MovesMade = 0;
    // Speed factor of spawner and chest timers; always above 0.
    float DevtimeMultiplier = 1.0f;

    // Emits the design's cumulative booster, then the rule named by the design, from the pool.
    void CreateRules();
    // The booster named by "CumulitiveBoosterTypeName"; none, logged, without a template or
    // with a target below 1. A target of 0 takes the booster's Amount.
    void CreateCumulitiveBooster();
    platform::Handle<ContentPool> Content() const;
    platform::Handle<game::FieldAssistant> FieldAssistant() const;
    bool IsPlaying() const { return Rule && Rule->IsPlaying(); }
    // Once true it stays true for the session.
    bool IsAllTargetsComplete();
    // Some goal that is not complete yet would count the content with a flight to its counter.
    bool IsCollectable(ASlotContent* content) const;
    // Emits the design's goals from the pool, in order, under the field's scene folder.
    void AddGoals();
    // Counters of the design's goals made by the goal templates themselves, without a session;
    // a missing template is logged and passed over.
    std::vector<platform::Handle<platform::Transform>> GetGoals();
    bool NoMovesLeft() const;
    int32_t GetMovesCount();
    void BurnMove();
    void AddMove(int32_t amount);
    void SwapCompletedHandler(Slot* first, Slot* second, bool success);
    // Also plans the match-3 rule's difficulty gifts again.
    void SetAttempt(int32_t attempt);
    void SetEndlessMoves() { IsEndlessMoves = true; }
    void UpdateAdsAvailability(bool available) { IsAdsAvailable = available; }
    // A multiplier of 0 or below would stop or reverse timers: it is logged and taken as 1.
    void SetDevTime(float multiplier);
    void FinishReplay() { IsReplaying = false; }
    static ItemColor GetColor(const platform::Dictionary<platform::Vector2Int, ItemColor>& map,
                              platform::Vector2Int coordinate);
    int32_t GetScore() const { return _score; }
    int32_t CumulitiveBonuseKilledChips() const { return _cumulitiveBonuseKilledChips; }
    void set_CumulitiveBonuseKilledChips(int32_t value);
    // Stops listening to swaps; safe to call twice.
    void OnKill();

    // The developer time multiplier as stored, with 0 or below (logged) taken as 1.
    static float ReadDevtimeMultiplier();

private:
    static float SafeDevtime(float multiplier);

    int32_t _cumulitiveBonuseKilledChips = 0;
    bool _isCompleteTarget = false;
    platform::Handle<SessionAssistant> _assistant;
    int32_t _score = 0;
    bool _listening = false;
};

}  // namespace game
