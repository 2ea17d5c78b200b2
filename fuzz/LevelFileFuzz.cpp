// A level file and a play order file of the editor's working folder, read by the editor's level
// files. A level that reads has a name that stays inside the folder, and saving it and reading it
// back is a fixed point; a play order either throws to its caller or saves and reads back alike.

#include <cstddef>
#include <cstdint>
#include <string>

#include "board/data/LevelDesign.h"
#include "board/data/LevelObject.h"
#include "fuzz/FuzzSupport.h"
#include "platform/base/Exception.h"
#include "platform/base/StaticState.h"
#include "platform/json/Json.h"
#include "tools/editor/LevelsDataManager.h"
#include "tools/editor/LevelsOrderData.h"

namespace {

void CheckLevel(const uint8_t* data, size_t size) {
    fuzz::WriteFile(fuzz::ScratchFolder() + "/Input.json", data, size);
    const platform::Ref<game::LevelObject> level = game::editor::LevelsDataManager::LoadLevel("Input.json");
    if (!level) return;
    fuzz::Check(game::editor::LevelsDataManager::IsValidLevelName(level->Name), "a level reads with an unusable name: " + level->Name);
    fuzz::Check(game::editor::LevelsDataManager::SaveLevel(*level), "a level that reads does not save");
    const platform::Ref<game::LevelObject> back = game::editor::LevelsDataManager::LoadLevel(level->Name + ".json");
    fuzz::Check(back != nullptr, "a saved level does not read back");
    const std::string first = platform::JsonUtility::ToJson(*back);
    fuzz::Check(back->Name == level->Name && back->Path == level->Path, "a saved level reads back under another name");
    fuzz::Check(game::editor::LevelsDataManager::SaveLevel(*back), "a level read back does not save");
    const platform::Ref<game::LevelObject> again = game::editor::LevelsDataManager::LoadLevel(back->Name + ".json");
    fuzz::Check(again != nullptr, "a level saved twice does not read back");
    // Non-finite numbers are written as null, which reads as the initial value.
    if (first.find("null") == std::string::npos)
        fuzz::Check(platform::JsonUtility::ToJson(*again) == first, "a level saved, read and saved again differs:\n" + first);
    (void)game::editor::LevelsDataManager::RemoveLevel(*again);
}

void CheckOrder(const uint8_t* data, size_t size) {
    fuzz::WriteFile(fuzz::ScratchFolder() + "/LevelsOrder.json", data, size);
    platform::Ref<game::editor::LevelsOrderData> order;
    try {
        order = game::editor::LevelsDataManager::GrabLevelsOrder();
    } catch (const platform::Exception&) {
        return;  // the folder check's answer: this folder cannot be used
    }
    fuzz::Check(order != nullptr, "a play order reads as none");
    for (const game::editor::LevelProps& props : order->Levels) (void)order->GetBoosterUnlockInfo(props.Number);
    fuzz::Check(game::editor::LevelsDataManager::SaveLevelsOrder(*order), "a play order that reads does not save");
    const std::string first = platform::JsonUtility::ToJson(*order);
    const platform::Ref<game::editor::LevelsOrderData> back = game::editor::LevelsDataManager::GrabLevelsOrder();
    fuzz::Check(platform::JsonUtility::ToJson(*back) == first, "a play order saved and read back differs:\n" + first);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::ClearScratchFolder();
    {
        game::editor::LevelsDataManager manager([] { return fuzz::ScratchFolder(); });
        CheckLevel(data, size);
        CheckOrder(data, size);
    }
    platform::StaticRegistry::ResetAll();
    return 0;
}
