#pragma once
// The merge board scene of the merge benchmarks: a fresh runtime, the player's preferences and
// saves in a temporary folder of the benchmark's own, and the demo board over the sample
// templates. Each benchmark lays out its own full design with the helpers below.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "app/BoardDemo.h"
#include "board/data/LevelDesign.h"
#include "board/data/SlotSettings.h"
#include "content/merge/SampleMergeTemplates.h"
#include "merge/save/MergeGameData.h"
#include "platform/base/StaticState.h"
#include "platform/files/Files.h"
#include "platform/loop/Runtime.h"
#include "platform/prefs/Prefs.h"

namespace bench {

// A board content of that template at that grade.
inline platform::Ref<game::SlotContent> MergeItem(std::string_view name, int grade,
                                                  game::SlotContent::Type type = game::SlotContent::Type::Block) {
    auto content = platform::MakeRef<game::SlotContent>(std::string(name), type);
    content->Item(game::SlotContent::LayerKey)->set_Int(grade);
    return content;
}

// An empty design under the sample merge rule, at the current save version.
inline platform::Ref<game::LevelDesign> MergeDesign(std::string name) {
    auto design = platform::MakeRef<game::LevelDesign>();
    design->Name = std::move(name);
    design->RulePrefabName = std::string(game::samples::MergeRuleName);
    design->Item("version")->set_Int(game::MergeGameData::CurrentVersion);
    return design;
}

struct MergeBoardScene {
    // `folder` names the temporary folder of the preferences and saves.
    explicit MergeBoardScene(const char* folder) {
        platform::StaticRegistry::ResetAll();
        runtime.emplace();
        const auto path = std::filesystem::temp_directory_path() / folder;
        std::filesystem::create_directories(path);
        platform::PlayerPrefs::Use((path / "prefs").string());
        platform::FileRoots::SetPersistentDataPath(path.string());
        demo = vexa::BoardDemo::Build();
    }
    ~MergeBoardScene() {
        runtime.reset();
        platform::StaticRegistry::ResetAll();
    }
    MergeBoardScene(const MergeBoardScene&) = delete;
    MergeBoardScene& operator=(const MergeBoardScene&) = delete;

    std::optional<platform::Runtime> runtime;
    vexa::BoardDemo demo;
};

}  // namespace bench
