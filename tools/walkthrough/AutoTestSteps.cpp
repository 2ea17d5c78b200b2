#include "tools/walkthrough/AutoTestSystem.h"

#include "platform/scene/Object.h"

namespace game::walkthrough {

ITriggerObject* AutoTestSystem::ActiveTrigger() const { return _activeTrigger.Get(); }

platform::Routine AutoTestSystem::WaitLoading() { co_return; }
platform::Routine AutoTestSystem::WaitConversation() { co_return; }
void AutoTestSystem::CheckConversationCases() {}
platform::Routine AutoTestSystem::WaitQuestEntity(std::string) { co_return; }
platform::Routine AutoTestSystem::WaitBuilding(std::string) { co_return; }
platform::Routine AutoTestSystem::WaitMignonsInWork(std::string) { co_return; }
void AutoTestSystem::CompleteWork(WorldEntity*) {}
platform::Routine AutoTestSystem::TryMoveToActiveTrigger() { co_return; }
void AutoTestSystem::MoveToTriggerObject(ITriggerObject*) {}
platform::Routine AutoTestSystem::InteractiveSkip(std::vector<InteractiveObject*>) { co_return; }
platform::Routine AutoTestSystem::WaitWindows() { co_return; }
platform::Routine AutoTestSystem::WaitCloseWindows() { co_return; }

}  // namespace game::walkthrough
