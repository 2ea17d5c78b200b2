#include "tools/editor/DifficultyTweakDataManager.h"

#include <utility>

#include "features/boosters/DifficultyTweakData.h"
#include "platform/base/StaticState.h"

namespace game::editor {

namespace {
struct Shared {
    DifficultyTweakDataManager* instance = nullptr;
};
Shared& S() { return platform::StaticState<Shared>::Get(); }
}  // namespace

DifficultyTweakDataManager::DifficultyTweakDataManager(FolderSource folder) : _folder(std::move(folder)) {
    S().instance = this;
}

DifficultyTweakDataManager::~DifficultyTweakDataManager() {
    if (platform::StaticState<Shared>::Exists() && S().instance == this) S().instance = nullptr;
}

DifficultyTweakDataManager* DifficultyTweakDataManager::Instance() { return S().instance; }

DifficultyTweakData DifficultyTweakDataManager::Load(const std::string& name) {
    (void)name;
    return {};
}

void DifficultyTweakDataManager::Save(const DifficultyTweakData& data, const std::string& name) {
    (void)data;
    (void)name;
}

}  // namespace game::editor
