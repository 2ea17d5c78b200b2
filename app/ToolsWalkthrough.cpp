/*
 * Plays one location scene's automatic walkthrough from a command-line tool and prints what came
 * of it. The setup assembles services, windows and dialogue by hand, writes a profile that points
 * at the location and starts loading it. A factory installed beforehand records each walkthrough
 * system it makes in one shared reference, through which the later steps watch the run.
 * Preferences and a Playing status start it, frames are stepped until it stops or the budget runs
 * out, then the log, quest states and save folders are printed. The result is 0 only for a run
 * that ended by itself.
 */
#include "app/ToolsWalkthrough.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "activities/rewards/RewardWindowBuilder.h"
#include "content/ui/SampleHud.h"
#include "content/ui/SampleIndicators.h"
#include "content/ui/SampleScenes.h"
#include "content/ui/SampleWindows.h"
#include "content/world/SampleConversationView.h"
#include "content/world/SampleDecorations.h"
#include "content/world/SampleZones.h"
#include "content/world/autotest/AutoTestLocation.h"
#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "core/contexts/MetaDataContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/Paths.h"
#include "core/data/ResourceData.h"
#include "core/extensions/FileExtensions.h"
#include "platform/base/EnumInfo.h"
#include "platform/dialogue/ConversationController.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/dialogue/QuestLog.h"
#include "platform/files/Files.h"
#include "platform/loop/Runtime.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "services/config/RemoteConfigs.h"
#include "services/saves/AESTool.h"
#include "tools/walkthrough/AutoTestSystem.h"
#include "ui/elements/GlobalUI.h"
#include "ui/hud/DarkPanel.h"
#include "ui/hud/HUD.h"
#include "ui/loading/Loading.h"
#include "ui/windows/WindowsController.h"
#include "world/buildings/DecorationPriceConfig.h"
#include "world_loops/AutoTestSlot.h"
#include "world/quests/DialogueSystemVariables.h"
#include "world/sequencer/WorldSequencerCommands.h"
#include "world_ui/dialogue/CommonLuaFunctions.h"
#include "world/quests/DialogueSystemWrapper.h"
#include "world_ui/dialogue/DialogueUI.h"

namespace vexa {

namespace {

using game::walkthrough::AutoTestSystem;

// Limits only the wait for the scene to make its system; the playing phase has its own budget in
// options.frames.
constexpr int StartFrames = 600;
// Compared with the start of each log line, so it has to match the logged text exactly. Whatever
// follows the colon is used unchanged as the quest's name.
constexpr const char* AdvancedLine = "Added next quest state for quest:";

// The location scene's walkthrough system, the latest one made.
platform::Ref<AutoTestSystem>& Latest() {
    static platform::Ref<AutoTestSystem> latest;
    return latest;
}

// Each call replaces the recorded system, so after a reload Latest() gives the new one. Code that
// follows the run should ask Latest() again rather than keep an earlier result.
platform::Ref<platform::ecs::ISystem> MakeRecordedSystem(const platform::Ref<game::Contexts>& contexts) {
    Latest() = platform::MakeRef<AutoTestSystem>(contexts);
    return Latest();
}

// The folders under "/Saves/" that hold copied files, relative to it, in name order.
std::vector<std::string> SaveCopies() {
    std::vector<std::string> copies;
    const std::filesystem::path root = game::Paths::AutoTestSaves();
    std::error_code ec;
    // A missing folder gives an empty list, not an error.
    if (!std::filesystem::is_directory(root, ec)) return copies;
    // An error while advancing ends the walk, and the folders found so far are still returned.
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        // Only folders with a file directly inside count: for "a/b/x" the list gets "a/b" but not
        // "a".
        if (!it->is_regular_file(ec)) continue;
        const std::string folder = std::filesystem::relative(it->path().parent_path(), root, ec).generic_string();
        if (std::find(copies.begin(), copies.end(), folder) == copies.end()) copies.push_back(folder);
    }
    // Directory iteration has no guaranteed order, so sorting keeps the printed list stable.
    std::sort(copies.begin(), copies.end());
    return copies;
}

}  // namespace

int PlayWalkthrough(platform::Runtime& runtime, const WalkthroughOptions& options) {
    const platform::Ref<game::Contexts>& contexts = game::Contexts::sharedInstance();
    // Has to precede the load, or the scene's system would go unrecorded and the wait for Latest()
    // would time out.
    game::SetAutoTestSystemFactory(&MakeRecordedSystem);
    game::AESTool::InstallSaveCipher();
    // The location's prepared saves lie under the read-only content's "Saves/".
    platform::FileRoots::SetStreamingAssetsPath(game::samples::AutoTestContentPath());

    // The tool starts at the location, past the start-up that would load the content catalogue.
    game::Contexts::set_IsAddressablesInitialized(true);
    game::samples::RegisterSampleScenes();
    game::samples::RegisterAutoTestLocation();
    game::RegisterGameSequencerCommands();
    game::samples::SampleLoading loading = game::samples::BuildSampleLoading(contexts, 0.1);
    // The windows the location's conversations and zoom zone open: rewards, decorations, zones.
    game::samples::RegisterSampleWindows();
    // Gathers every window before the controller is created; the config is moved away there, so
    // later additions would be lost.
    game::WindowsConfig windowsConfig = game::samples::SampleWindowsConfig();
    game::samples::RegisterSampleDecorationWindows();
    game::samples::AddSampleDecorationWindows(windowsConfig);
    game::samples::AddSampleZoneWindows(windowsConfig);
    game::samples::RegisterSampleIndicators();
    game::RemoteConfigs::SetConfig(game::ConfigType::DecorPrice, game::samples::BuildSampleDecorPrice()->Config());
    game::WindowsController::Create(std::move(windowsConfig));
    game::RewardWindowBuilder::Install(*contexts->gameUI());
    const game::samples::SampleHud hud = game::samples::BuildSampleHud(contexts);
    platform::Handle<platform::GameObject> globalObject = platform::GameObject::Create("GlobalUI");
    // Kept inactive while the component is added, so that its hud and dark panel are set before
    // the object becomes active.
    globalObject->SetActive(false);
    platform::Handle<game::GlobalUI> global = globalObject->AddComponent<game::GlobalUI>();
    global->hud = hud.hud;
    global->darkPanel = hud.darkPanel;
    globalObject->SetActive(true);
    game::samples::InstallSampleHints(*global);
    platform::Object::DontDestroyOnLoad(platform::Handle<platform::Object>(globalObject.Get()));
    if (!platform::dialogue::DialogueManager::Instance().LoadDatabase(game::samples::AutoTestDialogueJson())) {
        std::fprintf(stderr, "vexa-tools: the location's dialogue database does not read\n");
        return 1;
    }
    game::DialogueSystemVariables::Use();
    // Conversations wait for their continue button, which the walkthrough presses, as a
    // tester's device would show them.
    {
        platform::Handle<platform::GameObject> object = platform::GameObject::Create("Dialogue Manager");
        auto controller = object->AddComponent<platform::dialogue::ConversationController>();
        const platform::Handle<game::DialogueUI> view = game::samples::BuildSampleConversationView(hud.darkPanel.Get());
        controller->set_dialogueUI(platform::Handle<platform::dialogue::IDialogueUI>(view.Get()));
        controller->set_automaticMode(false);
        object->AddComponent<game::DialogueSystemWrapper>();
        object->AddComponent<game::CommonLuaFunctions>();
        platform::Object::DontDestroyOnLoad(platform::Handle<platform::Object>(object.Get()));
    }
    const std::string location = game::samples::AutoTestLocationScene;
    // The location's loop reads the profile as it starts: its location must be this one.
    game::ResourceData record = game::ResourceData::Default();
    // The result is not checked: the record starts from defaults, so an unreadable profile does
    // not stop the tool. With a readable one, only the location is changed before it is saved
    // back.
    game::FileExtensions::TryLoadEncrypted(game::Paths::ResourceFilePath(), record);
    record.Location = location;
    try {
        game::FileExtensions::SaveEncrypted(record, game::Paths::ResourceFilePath());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vexa-tools: the profile cannot be written: %s\n", e.what());
        return 1;
    }
    contexts->playerData()->ReplaceActiveLocation(location);
    loading.loading->Load(location, game::LoadingScreenType::Dark, false);
    // The walkthrough itself waits for the loading to end.
    if (!runtime.RunUntil([&] { return static_cast<bool>(Latest()); }, StartFrames)) {
        std::fprintf(stderr, "vexa-tools: the location %s did not start\n", location.c_str());
        return 1;
    }
    // The keys are written before the status turns to Playing, so they are in place for whatever
    // reacts to that change.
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
            // Stays true once set. Without it, a system that has not begun yet would look the same
            // as one that has finished.
            if (system && system->IsRunning()) started = true;
            return started && system && !system->IsRunning() && !system->IsLoading();
        },
        options.frames);

    const std::string logs = Latest() ? Latest()->Logs() : std::string();
    std::printf("log:\n");
    std::vector<std::string> advanced;
    size_t start = 0;
    // Splits without needing a final newline: "a\nb" gives "a" and "b", while "a\n" gives just
    // "a", because start then equals the size.
    while (start < logs.size()) {
        const size_t end = logs.find('\n', start);
        const std::string line = logs.substr(start, end == std::string::npos ? std::string::npos : end - start);
        std::printf("  %s\n", line.c_str());
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. A quest that advanced twice is listed twice.
        if (line.rfind(AdvancedLine, 0) == 0) advanced.push_back(line.substr(std::char_traits<char>::length(AdvancedLine)));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    platform::dialogue::QuestLog& quests = platform::dialogue::DialogueManager::Instance().questLog();
    std::printf("quests advanced: %zu\n", advanced.size());
    // States are read after the run, so each line shows the quest's state now, not the one it had
    // when the log line was written.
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
        // One more frame gives the pause a chance to take effect before returning.
        runtime.StepFrames(1);
    }
    // The static reference would otherwise outlive this call, and a second call's wait for a
    // system would be met at once by the old one.
    Latest() = nullptr;
    return ended ? 0 : 1;
}

}  // namespace vexa
