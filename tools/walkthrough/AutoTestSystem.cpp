#include "tools/walkthrough/AutoTestSystem.h"

#include "core/Contexts.h"
#include "core/contexts/MetaDataContext.h"
#include "world/loops/AutoTestSlot.h"

namespace game::walkthrough {

AutoTestSystem::AutoTestSystem(platform::Ref<Contexts> contexts)
    : ReactiveSystem(contexts->metaData()->CreateCollector(MetaDataMatcher::AutoTest())),
      _contexts(std::move(contexts)) {}
AutoTestSystem::~AutoTestSystem() = default;
void AutoTestSystem::Initialize() {}
void AutoTestSystem::TearDown() {}
void AutoTestSystem::Execute(std::vector<MetaDataEntity*>&) {}
void AutoTestSystem::HandleAutoTestStateChange(AutoTestStatus) {}
void AutoTestSystem::Start() {}
void AutoTestSystem::Stop() {}
platform::Routine AutoTestSystem::Progress() { co_return; }
platform::Routine AutoTestSystem::Walkthrough() { co_return; }
bool AutoTestSystem::TryToGetQuest(std::string& questName) {
    questName.clear();
    return false;
}
void AutoTestSystem::StartCompleteQuest(const std::string&) {}
void AutoTestSystem::AddLog(const std::string&) {}
void AutoTestSystem::SaveLogs() {}
bool AutoTestSystem::Save(const std::string&) { return false; }
void AutoTestSystem::LoadMetaScene() {}
void AutoTestSystem::ShowPauseButton() {}
void AutoTestSystem::HidePauseButton() {}
bool AutoTestSystem::IsLoading() const { return false; }

void InstallAutoTestSystem() {}

}  // namespace game::walkthrough
