#include "app/ToolsWalkthrough.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "content/dialogue/SampleDialogue.h"
#include "content/ui/SampleHud.h"
#include "content/ui/SampleScenes.h"
#include "content/world/SampleLocation.h"
#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "core/contexts/MetaDataContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/Paths.h"
#include "platform/base/EnumInfo.h"
#include "services/saves/AESTool.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/dialogue/QuestLog.h"
#include "platform/files/Files.h"
#include "platform/loop/Runtime.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "tools/walkthrough/AutoTestSystem.h"
#include "ui/elements/GlobalUI.h"
#include "ui/hud/HUD.h"
#include "ui/loading/Loading.h"
#include "world/loops/AutoTestSlot.h"

#ifndef VEXA_CONTENT_DIR
#define VEXA_CONTENT_DIR "content"
#endif

namespace vexa {

namespace {

using game::walkthrough::AutoTestSystem;

constexpr int StartFrames = 600;
constexpr const char* AdvancedLine = "Added next quest state for quest:";

// The location scene's walkthrough system, the latest one made.
platform::Ref<AutoTestSystem>& Latest() {
    static platform::Ref<AutoTestSystem> latest;
    return latest;
}

platform::Ref<platform::ecs::ISystem> MakeRecordedSystem(const platform::Ref<game::Contexts>& contexts) {
    Latest() = platform::MakeRef<AutoTestSystem>(contexts);
    return Latest();
}

// The folders under "/Saves/" that hold copied files, relative to it, in name order.
std::vector<std::string> SaveCopies() {
    std::vector<std::string> copies;
    const std::filesystem::path root = game::Paths::AutoTestSaves();
    std::error_code ec;
    if (!std::filesystem::is_directory(root, ec)) return copies;
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const std::string folder = std::filesystem::relative(it->path().parent_path(), root, ec).generic_string();
        if (std::find(copies.begin(), copies.end(), folder) == copies.end()) copies.push_back(folder);
    }
    std::sort(copies.begin(), copies.end());
    return copies;
}

}  // namespace

int PlayWalkthrough(platform::Runtime& runtime, const WalkthroughOptions& options) {
    const platform::Ref<game::Contexts>& contexts = game::Contexts::sharedInstance();
    game::SetAutoTestSystemFactory(&MakeRecordedSystem);
    game::AESTool::InstallSaveCipher();
    platform::FileRoots::SetStreamingAssetsPath(std::string(VEXA_CONTENT_DIR) + "/world/autotest");

    game::samples::RegisterSampleScenes();
    game::samples::RegisterSampleLocation();
    game::samples::SampleLoading loading = game::samples::BuildSampleLoading(contexts, 0.1);
    platform::Handle<game::HUD> hud = game::samples::BuildSampleHud(contexts).hud;
    platform::Handle<platform::GameObject> globalObject = platform::GameObject::Create("GlobalUI");
    globalObject->SetActive(false);
    platform::Handle<game::GlobalUI> global = globalObject->AddComponent<game::GlobalUI>();
    global->hud = hud;
    globalObject->SetActive(true);
    platform::Object::DontDestroyOnLoad(platform::Handle<platform::Object>(globalObject.Get()));
    if (!platform::dialogue::DialogueManager::Instance().LoadDatabase(game::samples::SampleDialogueJson())) {
        std::fprintf(stderr, "vexa-tools: the location's dialogue database does not read\n");
        return 1;
    }
    const std::string location = game::samples::SampleLocationScene;
    contexts->playerData()->ReplaceActiveLocation(location);
    loading.loading->Load(location, game::LoadingScreenType::Dark, false);
    if (!runtime.RunUntil([&] { return Latest() && !loading.loading->IsActive(); }, StartFrames)) {
        std::fprintf(stderr, "vexa-tools: the location %s did not start\n", location.c_str());
        return 1;
    }

    platform::PlayerPrefs::SetString(AutoTestSystem::QuestKey, options.until);
    platform::PlayerPrefs::SetInt(AutoTestSystem::LogKey, 1);
    platform::PlayerPrefs::SetInt(AutoTestSystem::SessionKey, 1);
    contexts->metaData()->ReplaceAutoTest(game::AutoTestStatus::Playing);
    std::printf("walkthrough: %s%s\n", location.c_str(),
                options.until.empty() ? "" : (", until " + options.until).c_str());

    // Started, then ended by itself: the latest system has run and stopped outside a loading.
    bool started = false;
    int frames = 0;
    const bool ended = runtime.RunUntil(
        [&] {
            ++frames;
            const platform::Ref<AutoTestSystem>& system = Latest();
            if (system && system->IsRunning()) started = true;
            return started && system && !system->IsRunning() && !system->IsLoading();
        },
        options.frames);

    const std::string logs = Latest() ? Latest()->Logs() : std::string();
    std::printf("log:\n");
    std::vector<std::string> advanced;
    size_t start = 0;
    while (start < logs.size()) {
        const size_t end = logs.find('\n', start);
        const std::string line = logs.substr(start, end == std::string::npos ? std::string::npos : end - start);
        std::printf("  %s\n", line.c_str());
        if (line.rfind(AdvancedLine, 0) == 0) advanced.push_back(line.substr(std::char_traits<char>::length(AdvancedLine)));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    platform::dialogue::QuestLog& quests = platform::dialogue::DialogueManager::Instance().questLog();
    std::printf("quests advanced: %zu\n", advanced.size());
    for (const std::string& quest : advanced)
        std::printf("  %s (now %s)\n", quest.c_str(),
                    std::string(platform::dialogue::QuestStateToString(quests.GetQuestState(quest))).c_str());
    const std::vector<std::string> copies = SaveCopies();
    std::printf("save copies: %zu\n", copies.size());
    for (const std::string& copy : copies) std::printf("  Saves/%s/\n", copy.c_str());
    if (ended) {
        std::printf("walkthrough: ended after %d frames\n", frames);
    } else {
        std::printf("walkthrough: still running after %d frames\n", options.frames);
        // Paused as a tester would, so that nothing runs on past the budget.
        contexts->metaData()->ReplaceAutoTest(game::AutoTestStatus::Paused);
        runtime.StepFrames(1);
    }
    Latest() = nullptr;
    return ended ? 0 : 1;
}

}  // namespace vexa
