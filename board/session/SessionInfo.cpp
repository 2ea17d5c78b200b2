/*
 * Holds one session's move budget, goals and counters and ties them to the board's events. The
 * constructor subscribes to finished swaps, and a successful one goes through SwapCompletedHandler
 * to BurnMove, which takes it from the design's own movesCount and refreshes the counter panel.
 * CreateRules emits the booster and the rule; AddGoals runs later, from the rule's loop once the
 * field is prepared, and fills the list that IsAllTargetsComplete and IsCollectable walk.
 */
#include "board/session/SessionInfo.h"

#include <utility>

#include "board/contents/ContentPool.h"
#include "board/data/LevelDesign.h"
#include "board/data/LevelGoalInfo.h"
#include "board/data/LevelParameter.h"
#include "board/engine/Project.h"
#include "board/engine/RunTime.h"
#include "board/engine/SceneNodes.h"
#include "board/session/FieldAssistant.h"
#include "board/session/BoardPanels.h"
#include "board/session/ACumulitiveBooster.h"
#include "board/session/ASessionGoal.h"
#include "board/session/Info.h"
#include "board/session/SessionAssistant.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Transform.h"
#include "platform/text/Format.h"

namespace game {
namespace {

// The board's move counter, or none outside a board scene with its UI.
MoveCounterPanel* MoveCounter(const platform::Handle<SessionAssistant>& assistant) {
    if (!assistant) return nullptr;
    auto runtime = assistant->RunTimeInstance();
    platform::Handle<game::Info> info = runtime ? runtime->Info : nullptr;
    return info ? info->MoveCounterUI.Get() : nullptr;
}

}  // namespace

SessionInfo::SessionInfo() = default;

SessionInfo::SessionInfo(platform::Handle<SessionAssistant> assistant, int32_t levelNumber,
                         platform::Ref<LevelDesign> design, bool isReplaying)
    : IsReplaying(isReplaying), Design(std::move(design)), LevelNumber(levelNumber), _assistant(assistant) {
    // The hub now holds a listener bound to this address, so the record must unsubscribe before it
    // dies; the destructor sees to that through OnKill.
    Project::SwapCompleted() += platform::Bind(this, &SessionInfo::SwapCompletedHandler);
    _listening = true;
    Project::ChecktSubscriptionsLeak();
    DevtimeMultiplier = ReadDevtimeMultiplier();
    // IsEndlessMoves is still false at this point, so the panel starts with the finite count. A
    // later change of the flag reaches it with the next BurnMove or AddMove.
    if (MoveCounterPanel* counter = MoveCounter(_assistant); counter && Design)
        counter->SetAmount(Design->movesCount, IsEndlessMoves);
}

SessionInfo::~SessionInfo() { OnKill(); }

float SessionInfo::SafeDevtime(float multiplier) {
    // Testing for above 0, rather than for 0 or below, also turns a NaN into 1. A multiplier of
    // 2.5 is kept, while 0 and -1 become 1.
    if (multiplier > 0.0f) return multiplier;
    platform::Debug::LogError(
        platform::Format("Developer time multiplier {0} is not above 0; 1 is used instead", multiplier));
    return 1.0f;
}

float SessionInfo::ReadDevtimeMultiplier() {
    return SafeDevtime(platform::PlayerPrefs::GetFloat(std::string(DevTimeKey), 1.0f));
}

void SessionInfo::SetDevTime(float multiplier) { DevtimeMultiplier = SafeDevtime(multiplier); }

void SessionInfo::CreateRules() {
    auto pool = Content();
    if (!pool || !Design) return;
    // The cumulative booster comes first: the match-3 rule gathers its reactions when it is
    // made, and a character reaction only takes part while the booster exists.
    CreateCumulitiveBooster();
    LevelRule* prefab = pool->GetPrefab<LevelRule>(Design->RulePrefabName);
    Rule = prefab ? pool->Emit<LevelRule>(prefab, false, true) : nullptr;
    // Both typed links are emptied before BindToSession, so a rule kind that fills neither leaves
    // both at none.
    Match3Rule = nullptr;
    MergeRule = nullptr;
    if (Rule) Rule->BindToSession(*this);
}

void SessionInfo::CreateCumulitiveBooster() {
    // The link is set again only at the very end, so every early return below leaves the session
    // without a booster.
    CumulitiveBooster = nullptr;
    auto pool = Content();
    const std::string name = Design ? Design->CumulitiveBoosterTypeName() : std::string();
    if (!pool || name.empty()) return;
    ACumulitiveBooster* prefab = pool->GetPrefab<ACumulitiveBooster>(name);
    if (!prefab) {
        platform::Debug::LogError(
            platform::Format("Cumulative booster {0} has no template; the level is played without it", name));
        return;
    }
    ACumulitiveBooster* booster = pool->Emit<ACumulitiveBooster>(prefab, false, true);
    if (!booster) return;
    // A level that sets no target takes the booster's own.
    if (Design->CumulitiveAmount() == 0) Design->Item("CumulitiveAmount")->set_Int(booster->Amount);
    // The target is read again because a 0 may just have been replaced. With a booster Amount of
    // 30 it is now 30 and passes; with an Amount of 0 it is still 0 and is refused, as is a
    // negative target, which is never replaced.
    if (Design->CumulitiveAmount() < 1) {
        // A target below 1 would fire the character at every reaction pass.
        platform::Debug::LogError(platform::Format(
            "Cumulative booster {0} has the target {1}; the level is played without it", name,
            Design->CumulitiveAmount()));
        // The booster has already been emitted from the pool, so it has to be killed, not merely
        // left unlinked.
        booster->Kill();
        return;
    }
    CumulitiveBooster = booster;
}

platform::Handle<ContentPool> SessionInfo::Content() const {
    return _assistant ? _assistant->Content() : nullptr;
}

platform::Handle<game::FieldAssistant> SessionInfo::FieldAssistant() const {
    if (!_assistant) return nullptr;
    auto runtime = _assistant->RunTimeInstance();
    return runtime ? runtime->FieldAssistant : nullptr;
}

bool SessionInfo::IsAllTargetsComplete() {
    if (_isCompleteTarget) return true;
    // An empty list counts as complete, and that answer is then latched. The goals must therefore
    // be added before the first call, or later ones would never be asked.
    for (const auto& goal : Goals)
        if (goal && !goal->IsComplete()) return false;
    _isCompleteTarget = true;
    return true;
}

bool SessionInfo::IsCollectable(ASlotContent* content) const {
    for (const auto& goal : Goals)
        if (goal && goal->CollectsWithFlight(content)) return true;
    return false;
}

// Goals are appended without clearing the list, so a second call would add each of them again.
void SessionInfo::AddGoals() {
    auto pool = Content();
    if (!pool || !Design || !Design->goals) return;
    auto field = FieldAssistant();
    for (const auto& info : *Design->goals) {
        ASessionGoal* prefab = info ? pool->GetPrefab<ASessionGoal>(info->PrefabName) : nullptr;
        if (!prefab) {
            // The level is played on its other goals.
            platform::Debug::LogError(platform::Format("Goal template {0} not found; the goal is skipped",
                                                       info ? info->PrefabName : "(none)"));
            continue;
        }
        ASessionGoal* goal = pool->Emit<ASessionGoal>(prefab, false, true);
        if (!goal) continue;
        // Without a field the goal still joins the session; it is just not placed under a scene
        // folder.
        if (field) {
            goal->transform()->SetParent(field->SceneFolder(), false);
            Utils::Reset(goal->transform());
        }
        goal->SetInfo(info, this, nullptr);
        Goals.emplace_back(goal);
    }
}

std::vector<platform::Handle<platform::Transform>> SessionInfo::GetGoals() {
    std::vector<platform::Handle<platform::Transform>> placements;
    auto pool = Content();
    if (!pool || !Design || !Design->goals) return placements;
    for (const auto& info : *Design->goals) {
        ASessionGoal* prefab = info ? pool->GetPrefab<ASessionGoal>(info->PrefabName) : nullptr;
        if (!prefab) {
            platform::Debug::LogError("Goal prefab cann't found");
            continue;
        }
        // The template itself is set up here, not an emitted copy, and it gets the design in place
        // of a session. Two goals may share one template, so its counters are gathered before the
        // next goal sets it anew.
        prefab->SetInfo(info, nullptr, Design.get());
        for (auto& placement : prefab->ShowCountersOfInfo()) placements.push_back(std::move(placement));
    }
    return placements;
}

bool SessionInfo::NoMovesLeft() const {
    // Endless moves hold only until bonus time starts; from then on the real count decides. With a
    // count of 0 the answer is false before bonus time and true during it.
    if (IsEndlessMoves && !(Rule && Rule->IsBonusTimeStarted())) return false;
    return !Design || Design->movesCount < 1;
}

int32_t SessionInfo::GetMovesCount() {
    if (!Design) return 0;
    // Reading the count can also change it: outside bonus time an endless budget that has run down
    // to 0 becomes 10, and one at -1 becomes 9, and the new value stays in the design. In bonus
    // time nothing is refilled, so the count can run out.
    if (IsEndlessMoves && Design->movesCount < 1 && !(Rule && Rule->IsBonusTimeStarted())) Design->movesCount += 10;
    return Design->movesCount;
}

void SessionInfo::SetAttempt(int32_t attempt) {
    // Stored before the rule is told, because OnAttemptSet carries no number and the rule has to
    // read it from the session.
    Attempt = attempt;
    if (Rule) Rule->OnAttemptSet();
}

void SessionInfo::BurnMove() {
    // The rule is told ahead of the check, so it also hears of a call that finds no moves left and
    // spends nothing.
    if (Rule) Rule->OnMoveSpent();
    if (NoMovesLeft()) return;
    --Design->movesCount;
    // Bonus time uses up the budget without counting as play. If 15 of 20 moves are made before it
    // starts, MovesMade stays at 15 while the other 5 run down to 0.
    if (!(Rule && Rule->IsBonusTimeStarted())) ++MovesMade;
    Project::OnMoveMade().Invoke();
    if (MoveCounterPanel* counter = MoveCounter(_assistant)) counter->SetAmount(Design->movesCount, IsEndlessMoves);
}

void SessionInfo::AddMove(int32_t amount) {
    if (!Design) return;
    Design->movesCount += amount;
    if (MoveCounterPanel* counter = MoveCounter(_assistant)) {
        counter->SetAmount(Design->movesCount, IsEndlessMoves);
        counter->MovesFX(amount);
    }
}

void SessionInfo::SwapCompletedHandler(Slot* first, Slot* second, bool success) {
    (void)first, (void)second;
    if (success) BurnMove();
}

ItemColor SessionInfo::GetColor(const platform::Dictionary<platform::Vector2Int, ItemColor>& map,
                                platform::Vector2Int coordinate) {
    return map.GetValueOrDefault(coordinate, ItemColor::Unknown);
}

void SessionInfo::set_CumulitiveBonuseKilledChips(int32_t value) {
    // Stored before the event, so a listener that reads the count back gets the new value. Without
    // a design the needed amount is sent as 0.
    _cumulitiveBonuseKilledChips = value;
    if (CumulitiveBonuseKilledChipsChanged.Count() > 0)
        CumulitiveBonuseKilledChipsChanged.Invoke(value, Design ? Design->CumulitiveAmount() : 0);
}

void SessionInfo::OnKill() {
    // A default-made record never subscribed and returns here, as does the destructor's call after
    // the keeper has already detached the session.
    if (!_listening) return;
    Project::SwapCompleted() -= platform::Bind(this, &SessionInfo::SwapCompletedHandler);
    _listening = false;
}

}  // namespace game
