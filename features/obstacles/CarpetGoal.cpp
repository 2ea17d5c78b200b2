/*
 * Keeps a countdown that starts at the level's "count" and falls with each OnCarpetAdded report.
 * SetInfo fills both totals, Initialize and OnKill open and close the subscription, and
 * ChangeCount moves the countdown and animates the counter that CreateCounters made. The raw count
 * may drop below 0; what is displayed goes through Shown().
 */
#include "features/obstacles/CarpetGoal.h"

#include "board/engine/Project.h"
#include "board/engine/Utils.h"
#include "features/obstacles/Carpet.h"
#include "features/obstacles/CarpetRoll.h"
#include "match3/goals/TargetCounter.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"

namespace game {

void CarpetGoal::OnRemap(platform::ObjectRemap& remap) {
    ALevelGoal::OnRemap(remap);
}

void CarpetGoal::Initialize() {
    ALevelGoal::Initialize();
    // The flag keeps a repeated Initialize from binding twice, which would subtract each report
    // twice.
    if (!_listens) {
        _listens = true;
        Project::OnCarpetAdded() += platform::Bind(this, &CarpetGoal::ChangeCount);
    }
}

void CarpetGoal::OnKill() {
    if (_listens) {
        _listens = false;
        Project::OnCarpetAdded() -= platform::Bind(this, &CarpetGoal::ChangeCount);
    }
    ALevelGoal::OnKill();
}

void CarpetGoal::SetInfo(platform::Ref<LevelGoalInfo> info, SessionInfo* session, LevelDesign* design) {
    ALevelGoal::SetInfo(std::move(info), session, design);
    _currentCount = _totalCount = ReadParameter("count");
    if (_currentCount < 1)
        platform::Debug::LogWarning(
            Utils::FormatText("{0}: it asks for {1} carpets; the goal is complete at once.", name(), _currentCount),
            gameObject());
}

// The count drops before Control and the counter run, so a completion test from here on reads the
// new value. With 2 left and a delta of 3 the count becomes -1: Shown() gives 0 and IsComplete()
// is true.
void CarpetGoal::ChangeCount(int32_t delta) {
    _currentCount -= delta;
    Scored = true;
    Control(false);
    if (_counter) {
        _counter->PlayBounceEffect();
        if (_currentCount <= 0) _counter->CompleteGoalParticlePlay();
    }
}

std::vector<platform::Handle<TargetCounter>> CarpetGoal::CreateCounters() {
    if (!Counter) return {};
    _counter = platform::Object::Instantiate(Counter);
    if (!_counter) return {};
    _counter->SetGoal(this);
    return {_counter};
}

void CarpetGoal::GetCurrentCount(std::vector<GoalPropertyInfo>& list) {
    list.push_back(CreateGoalPropInfo(name(), _totalCount, Shown()));
}

void CarpetGoal::ShowValue(TargetCounter* targetCounter, bool fakeShow, bool doubleValue) {
    (void)fakeShow, (void)doubleValue;
    if (!targetCounter) return;
    const bool completed = IsComplete();
    targetCounter->set_IsCompleted(completed);
    targetCounter->ShowValue(Shown(), _totalCount, completed);
}

int32_t CarpetGoal::EveluateSlot(game::Slot* slot) {
    const bool carpeted = Carpet::In(slot) != nullptr;
    // With one carpet left a bare slot scores 150 and a carpeted one 50; with any other count it
    // is 100 against 0.
    if (_currentCount == 1) return carpeted ? 50 : 150;
    return carpeted ? 0 : 100;
}

int32_t CarpetGoal::EvaluateContent(ASlotContent* content) {
    if (!dynamic_cast<CarpetRoll*>(content)) return 0;
    return _currentCount == 1 ? 150 : 100;
}

bool CarpetGoal::CanCompleteNow(ASlotContent* content) {
    (void)content;
    // Exactly 1, since a goal at 0 or below is already complete.
    return _currentCount == 1;
}

bool CarpetGoal::CanCollectIt(ASlotContent* content) {
    return dynamic_cast<Carpet*>(content) != nullptr;
}

}  // namespace game
