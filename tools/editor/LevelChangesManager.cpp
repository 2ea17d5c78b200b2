#include "tools/editor/LevelChangesManager.h"

#include "board/data/LevelDesign.h"
#include "platform/base/StaticState.h"
#include "tools/editor/FieldController.h"

namespace game::editor {

namespace {
struct Shared {
    platform::Handle<LevelChangesManager> instance;
};
platform::Handle<LevelChangesManager>& TheInstance() { return platform::StaticState<Shared>::Get().instance; }
}  // namespace

LevelChangesManager::LevelChangesManager(const LevelChangesManager& o)
    : Behaviour(o), _saveStateIntervalInSeconds(o._saveStateIntervalInSeconds) {}
LevelChangesManager::~LevelChangesManager() = default;

platform::Handle<LevelChangesManager> LevelChangesManager::Instance() { return TheInstance(); }

void LevelChangesManager::LevelChangedHandler(platform::Ref<LevelDesign> design) { (void)design; }
void LevelChangesManager::ChangesHandler(platform::Ref<LevelDesign> design) { (void)design; }
void LevelChangesManager::LevelSavedHandler() {}
void LevelChangesManager::SaveState() {}
void LevelChangesManager::TryRollBack() {}
void LevelChangesManager::TryMoveForward() {}
void LevelChangesManager::AddNewState() {}
void LevelChangesManager::LoadState() {}

void LevelChangesManager::Awake() { TheInstance() = platform::Handle<LevelChangesManager>(this); }
void LevelChangesManager::Update() {}
void LevelChangesManager::OnDestroy() {
    if (TheInstance().Get() == this) TheInstance() = {};
}

}  // namespace game::editor
