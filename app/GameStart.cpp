#include "app/GameStart.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "app/BoardDemo.h"
#include "app/InfoPanelDemo.h"
#include "app/LocationDailyBonus.h"
#include "app/LocationOffers.h"
#include "app/LocationEvents.h"
#include "app/LocationInput.h"
#include "app/LocationActivities.h"
#include "app/LocationCharacters.h"
#include "app/LocationLevelUp.h"
#include "app/LocationQuests.h"
#include "app/LocationTasks.h"
#include "app/LocationOneTimeSpawner.h"
#include "app/LoopListing.h"
#include "app/MergeScene.h"
#include "app/ShopDemo.h"
#include "app/BoardTabsDemo.h"
#include "app/ToolsDemo.h"
#include "board/session/SessionAssistant.h"
#include "activities/daily/DailyBonusConfig.h"
#include "activities/offers/OffersConfig.h"
#include "activities/purchases/InAppPurchases.h"
#include "activities/journal/Journal.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotManager.h"
#include "merge/contents/AMergeContent.h"
#include "merge/contents/ASpawner.h"
#include "content/activities/SampleDailyBonus.h"
#include "content/activities/SampleEvents.h"
#include "content/activities/SampleOfferWindows.h"
#include "content/activities/SamplePhotoFeed.h"
#include "content/dialogue/SampleDialogue.h"
#include "content/merge_ui/SampleToolsPanel.h"
#include "content/merge_ui/SampleShopBlocks.h"
#include "content/ui/SampleActivities.h"
#include "content/ui/SampleHud.h"
#include "content/ui/SampleHudTabs.h"
#include "content/ui/SampleIndicators.h"
#include "content/ui/SampleQuitTexts.h"
#include "core/localization/LocalizationHelper.h"
#include "content/ui/SampleHudCollector.h"
#include "content/ui/SampleScenes.h"
#include "content/ui/SampleStartScene.h"
#include "content/ui/SampleTutorial.h"
#include "content/ui/SampleWindows.h"
#include "content/world/SampleCollections.h"
#include "content/world/SampleDecorations.h"
#include "content/world/SampleJournal.h"
#include "content/world/SampleLocation.h"
#include "content/world/SampleMinionsWindow.h"
#include "content/world/SampleNotebook.h"
#include "content/world/SampleTaskExtras.h"
#include "content/world/SampleTaskWindow.h"
#include "ui/config/LootBoxConfig.h"
#include "ui/hud/AResourceTab.h"
#include "ui/hud/TopPanelCommon.h"
#include "content/world/SampleZones.h"
#include "core/Contexts.h"
#include "core/data/Cooldown.h"
#include "core/data/CooldownComponent.h"
#include "platform/base/EnumInfo.h"
#include "core/contexts/InputContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/DataTypes.h"
#include "core/data/Paths.h"
#include "core/data/PlayerProgress.h"
#include "core/data/SessionData.h"
#include "core/flags/ContextsFlags.h"
#include "core/generated/NetworkContext.h"
#include "core/generated/SharedContext.h"
#include "merge/mode/MergeController.h"
#include "merge_ui/orders/OrdersPanel.h"
#include "platform/device/Application.h"
#include "platform/dialogue/DialogueManager.h"
#include "services/ads/AdsSettings.h"
#include "services/config/ShopConfig.h"
#include "platform/base/Exception.h"
#include "platform/files/Files.h"
#include "platform/json/Json.h"
#include "platform/json/Record.h"
#include "platform/http/FakeHttpTransport.h"
#include "platform/http/Http.h"
#include "platform/l10n/LocaleSettings.h"
#include "platform/l10n/Localization.h"
#include "platform/prefs/Prefs.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/loop/Runtime.h"
#include "platform/loop/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/services/FakeServices.h"
#include "platform/services/Services.h"
#include "platform/ui/Widgets.h"
#include "protocol/auth.pb.h"
#include "server/EmbeddedServer.h"
#include "server/LoopbackServer.h"
#include "services/config/RemoteConfigs.h"
#include "services/content/ContentPaths.h"
#include "services/content/ContentUpdater.h"
#include "services/network/Authorization.h"
#include "services/saves/AESTool.h"
#include "services/time/ServerTime.h"
#include "services_startup/InitializeLoadSystem.h"
#include "services_startup/StartScreenLoop.h"
#include "world/buildings/DecorationPriceConfig.h"
#include "core/SystemsTree.h"
#include "world_loops/WorldLoop.h"
#include "world/sequencer/WorldSequencerCommands.h"
#include "world/reactions/CharacterFlyEffect.h"
#include "world/quests/DialogueSystemVariables.h"
#include "services/saves/SaveDataSystem.h"
#include "services/sync/PlayerRemoteDataClient.h"
#include "ui/windows/SelectPlayerDataWindow.h"
#include "services/config/NetworkConfig.h"
#include "ui/elements/GlobalUI.h"
#include "ui/hud/HUD.h"
#include "ui/loading/Loading.h"
#include "ui/loading/LoadingProgressPanel.h"
#include "ui/windows/LicenseAgreementWindow.h"
#include "ui/windows/WindowsController.h"
#include "core/world/Land.h"
#include "world/setup/InitializeMetaGame.h"
#if VEXA_DEV_TOOLS
#include "tools/testers/TestersScenes.h"
#endif

namespace vexa {

#ifndef VEXA_CONTENT_DIR
#define VEXA_CONTENT_DIR "content"
#endif

namespace {

// This installation's device, the same on every run: the server tells its uploads by it.
constexpr const char* DeviceId = "vexa-headless-device";
// The hash of the content catalogue the content server publishes for this version.
constexpr const char* PublishedCatalogueHash = "5f3c9a0e";
// The shop's table among the sample remote tables.
constexpr const char* ShopTableFile = "shop/MergeShop.json";
constexpr const char* OffersTableFile = "activities/Offers.json";
// Beside the content, as the deployment ships it.
constexpr const char* DeploymentFile = "deployment.json";
// The start design's two grade-1 berries a new player merges.
constexpr platform::Vector2Int MergeFrom{1, 1};
constexpr platform::Vector2Int MergeInto{3, 1};
// The start design's berry bush, which the player selects before the merged berry.
constexpr platform::Vector2Int Spawner{4, 2};
constexpr int SpawnerTaps = 6;
// Free cells a kept board is given back before its visit: the reward and a few drops.
constexpr int BoardRoom = 4;
// The conflict window retries its opening every two seconds of game time.
constexpr int ConflictFrames = 600;

game::PlayerRemoteDataClient* SyncClient(game::Contexts& contexts) {
    return dynamic_cast<game::PlayerRemoteDataClient*>(
        contexts.network()->hasPlayerRemoteDataClient() ? contexts.network()->playerRemoteDataClient()->value.get() : nullptr);
}

// A first run stopped between its upload and its sync record's write leaves the server holding a
// copy this folder has no record of: the login then waits to ask which copy to keep, and the
// window opens once nothing is in the way, in front of everything the job queues later. The job
// waits for it here and keeps this device's copy, the one it plays on.
bool SettleProgressConflict(game::Contexts& contexts, platform::Runtime& runtime) {
    game::PlayerRemoteDataClient* sync = SyncClient(contexts);
    if (!sync || !sync->WaitOpenWindow()) return true;
    game::SelectPlayerDataWindow* window = nullptr;
    const auto shown = [&] {
        game::IWindowsController* windows = game::ContextsFlags::Windows(contexts);
        window = windows ? dynamic_cast<game::SelectPlayerDataWindow*>(windows->GetTopWindow()) : nullptr;
        return window && window->Status() == game::ElementStatus::Shown;
    };
    // A start with the welcome offer still to show opens the offer's window first, and the
    // conflict window waits behind it: the player deals with the offer, then closes any offer
    // window still up.
    if (runtime.RunUntil([&] { return shown() || OfferWindowShown(contexts); }, ConflictFrames) && !shown()) {
        std::printf("vexa: an offer's window opens in front of the progress conflict window\n");
        if (!PlayWelcomeOffer(contexts, runtime)) return false;
        if (OfferWindowShown(contexts)) {
            if (game::IWindowsController* windows = game::ContextsFlags::Windows(contexts))
                if (game::IWindow* top = windows->GetTopWindow()) top->Close();
        }
    }
    if (!runtime.RunUntil(shown, ConflictFrames)) {
        platform::Debug::LogError("The progress conflict window did not open: " + sync->DescribeState() + ";" +
                                  BlockingState(contexts));
        return false;
    }
    std::printf("vexa: the progress conflict window asks which copy to keep: the server holds one this folder has no "
                "record of; the job keeps this device's\n");
    window->SelectLocalData();
    if (!runtime.RunUntil([&] { return !shown(); }, ConflictFrames)) {
        platform::Debug::LogError("The progress conflict window did not close");
        return false;
    }
    runtime.StepSeconds(1.0);
    std::printf("vexa: after the answer, %s\n", sync->DescribeState().c_str());
    return true;
}
// Bounds on the waits, in frames of the runtime's fixed step: every wait ends.
constexpr int StartFrames = 3000;
constexpr int SceneFrames = 600;

std::string Scenes() {
    std::string scenes;
    for (int32_t i = 0; i < platform::SceneManager::sceneCount(); ++i)
        scenes += (scenes.empty() ? "" : " ") + platform::SceneManager::GetSceneAt(i).name();
    return scenes;
}

game::Meta::World::InitializeMetaGame* MetaGame(game::Contexts& contexts) {
    game::InputContext& input = *contexts.input();
    if (!input.hasLand() || !input.land()->value) return nullptr;
    return dynamic_cast<game::Meta::World::InitializeMetaGame*>(input.land()->value->GetMetaGame());
}

void PrintProfile(game::Contexts& contexts, const char* step) {
    game::PlayerDataContext& data = *contexts.playerData();
    const int32_t launches = contexts.shared()->hasLaunchCounter() ? contexts.shared()->launchCounter()->Value : 0;
    std::printf("vexa: %s: launch %d, session %d, coins %d, gems %d, energy %d, level %d, experience %d, in %s, %s\n", step,
                launches, data.sessionData()->value->SessionNumber, data.coins()->value, data.gems()->value,
                data.energy()->value, data.level()->value, data.hasExperience() ? data.experience()->Exp : 0,
                data.activeLocation()->value.c_str(),
                data.hasMergeData() && !data.mergeData()->value.empty() ? "a merge save" : "no merge save yet");
}

void PrintSaveSet(const char* step) {
    std::string text;
    for (const char* name : {"/data", "/SessionData", "/Statistics", "/Events", "/MergeData", "/PlayerDataMeta"})
        if (platform::File::Exists(platform::FileRoots::PersistentDataPath() + name))
            text += (text.empty() ? "" : " ") + std::string(name);
    std::printf("vexa: save set %s: %s\n", step, text.empty() ? "nothing written" : text.c_str());
}

// This installation's deployment settings (the ad SDK's key and its rewarded unit), from the
// file the deployment ships beside the content; missing ones leave ads off, as the start logs.
struct DeploymentSettings {
    std::string adsSdkKey;
    std::string rewardedAdUnitId;
    PLAT_RECORD(DeploymentSettings, F(adsSdkKey), F(rewardedAdUnitId))
};

// The user agreement, when it is open: the player reads and accepts it.
bool AcceptAgreement(platform::Runtime& runtime, game::WindowsController& windows) {
    platform::Handle<game::BaseWindow> shown;
    if (!windows.GetWindowInstance(game::WindowType::LicenseAgreementWindow, shown) || !shown) return false;
    auto* window = dynamic_cast<game::LicenseAgreementWindow*>(shown.Get());
    if (!window || !window->confirmButton || !window->gameObject()->activeInHierarchy()) return false;
    window->confirmButton->Press();
    runtime.StepFrames(2);
    return true;
}

// Each tap on the spawner costs energy; below the cap the refill counts down at once.
bool SpendEnergy(game::Contexts& contexts, BoardDemo& board, platform::Runtime& runtime) {
    const int32_t before = contexts.playerData()->energy()->value;
    for (int tap = 0; tap < SpawnerTaps; ++tap) {
        board.Tap(Spawner);
        runtime.StepSeconds(0.5);
    }
    const int32_t after = contexts.playerData()->energy()->value;
    if (after >= before) {
        platform::Debug::LogError("Tapping the spawner spent no energy: " + std::to_string(before) + " -> " + std::to_string(after));
        return false;
    }
    const game::Data::Common::CooldownComponent* refill =
        contexts.playerData()->GetTimer(platform::EnumInfo<game::CooldownTypes>::ToString(game::CooldownTypes::RestoreEnergy))
            ->cooldown();
    std::printf("vexa: tapped the spawner at %s %d times: energy %d -> %d, ", CellText(Spawner).c_str(), SpawnerTaps, before,
                after);
    // At or above the cap no refill runs and the timer holds the unset time, long past: its
    // time left would read decades below zero.
    if (refill->IsActual())
        std::printf("the next point comes back in %.0f s\n", refill->value->LostTime().TotalSeconds());
    else
        std::printf("no refill runs at or above the cap of %d\n", game::Contexts::MaxEnergy);
    std::fputs(board.FieldText().c_str(), stdout);
    return true;
}

// A board kept over many visits fills up with the spawner's drops: the player merges pairs of
// the same item until `room` cells are free again, or no pair merges.
void MakeRoom(BoardDemo& board, platform::Runtime& runtime, int room) {
    const auto cells = [&board] {
        std::vector<game::Slot*> free;
        std::vector<game::AMergeContent*> items;
        for (game::Slot* slot : board.registry->SlotManager->GetAll()) {
            if (!slot || !slot->IsActiveSlot) continue;
            auto* item = dynamic_cast<game::AMergeContent*>(slot->Block());
            if (!slot->Block()) free.push_back(slot);
            else if (item && !dynamic_cast<game::ASpawner*>(item) && !item->IsDestroying()) items.push_back(item);
        }
        return std::make_pair(free.size(), items);
    };
    std::vector<std::pair<platform::Vector2Int, platform::Vector2Int>> tried;
    int merges = 0;
    for (int step = 0; step < 16; ++step) {
        auto [free, items] = cells();
        if (static_cast<int>(free) >= room) break;
        bool dragged = false;
        for (size_t i = 0; i < items.size() && !dragged; ++i)
            for (size_t j = i + 1; j < items.size() && !dragged; ++j) {
                if (items[i]->name() != items[j]->name() || items[i]->Layer() != items[j]->Layer()) continue;
                const std::pair pair{items[i]->Slot()->Coord(), items[j]->Slot()->Coord()};
                if (std::find(tried.begin(), tried.end(), pair) != tried.end()) continue;
                tried.push_back(pair);
                board.Drag(pair.first, pair.second);
                runtime.StepSeconds(1.0);
                dragged = true;
                if (cells().first > free) ++merges;
            }
        if (!dragged) break;
    }
    if (merges > 0) {
        std::printf("vexa: the kept board was nearly full: merged %d pair(s) to make room\n", merges);
        std::fputs(board.FieldText().c_str(), stdout);
    }
}

// Loads the board over the location through the run's loader, plays it and leaves it. A new
// player merges two berries; a returning one finds the board as it was left.
bool PlayMergeBoard(game::Contexts& contexts, platform::Runtime& runtime) {
    game::Loading* loading = game::Loading::Current();
    if (!loading) {
        platform::Debug::LogError("The game has no scene loader after start-up");
        return false;
    }
    const bool newBoard = !contexts.playerData()->hasMergeData() || contexts.playerData()->mergeData()->value.empty();
    loading->Load(game::SceneNames::Merge, game::LoadingScreenType::Default, false);
    if (!runtime.RunUntil([] { return platform::SceneManager::GetActiveScene().name() == game::SceneNames::Merge; },
                          SceneFrames)) {
        platform::Debug::LogError("The merge board's scene did not load over the location");
        return false;
    }
    UseMergeTables();
    UseInfoPanelData();
    BoardDemo board = BoardDemo::Build();
    MergeScene scene;
    if (!EnterMergeScene(board, runtime, scene)) return false;
    // The board's systems start once its design runs: the quest orders read its lesson flags.
    scene.AddLoop();
    // The board's field is ready: its controller takes the loading view away.
    game::Loading::set_IsLoadingViewShown(false);
    runtime.RunUntil([&] { return !loading->IsActive(); }, SceneFrames);
    std::printf("vexa: entered the merge board over %s (scenes %s) %s\n", contexts.playerData()->activeLocation()->value.c_str(),
                Scenes().c_str(), newBoard ? "as a new player: the start design" : "from the merge save");
    std::fputs(board.FieldText().c_str(), stdout);
    if (newBoard) {
        board.Drag(MergeFrom, MergeInto);
        runtime.StepSeconds(2.0);
        std::printf("vexa: merged the berry at 1x1 into the one at 3x1\n");
        std::fputs(board.FieldText().c_str(), stdout);
    }
    if (!newBoard) MakeRoom(board, runtime, BoardRoom);
    if (!PlayInfoPanel(board, runtime, scene, Spawner, MergeInto)) return false;
    PrintBoardActivities();
    std::printf("vexa: the board's music:%s\n", Playing().c_str());
    if (!PlayToolLesson(board, runtime, scene, newBoard)) return false;
    if (!PlayBoardTabs(board, runtime)) return false;
    if (!SpendEnergy(contexts, board, runtime)) return false;
    if (!PlayMergeOrderCups(contexts, runtime, board, scene)) return false;
    PrintQuestOrders();
    // The errand's order takes the player back to its quest; without it, the exit button does.
    // Either way the session stops, the saver writes the merge save and the scene goes.
    const bool byOrder = CompleteErrandOrder(*scene.panel);
    if (!byOrder) {
        scene.controller->ExitFromMerge(game::MergeExitReason::ExitButton);
        game::Loading::Unload(game::SceneNames::Merge, game::LoadingScreenType::Default, true, true, nullptr);
    }
    board.Keeper().StopSession(byOrder ? game::MergeExitReason::QuestComplete : game::MergeExitReason::ExitButton, true);
    scene.Unload();
    const auto gone = [] { return !platform::SceneManager::GetSceneByName(game::SceneNames::Merge).isLoaded(); };
    if (!runtime.RunUntil([&] { return gone() && !loading->IsActive(); }, SceneFrames)) {
        platform::Debug::LogError("The merge board's scene did not unload");
        return false;
    }
    const std::string path = game::Paths::MergeFilePath();
    const std::string saved = platform::File::Exists(path) ? platform::File::ReadAllText(path) : std::string();
    if (saved.empty()) {
        platform::Debug::LogError("Leaving the merge board wrote no merge save at " + path);
        return false;
    }
    // The location reads the board back from the merge save when it is next entered.
    contexts.playerData()->ReplaceMergeData(saved);
    std::printf("vexa: left the merge board: back in %s (scenes %s), the merge save holds %zu bytes\n",
                platform::SceneManager::GetActiveScene().name().c_str(), Scenes().c_str(), saved.size());
    if (byOrder) {
        PrintFocus("back from the board,");
        if (!ShowFocusedTask(contexts, runtime)) return false;
    }
    return true;
}

}  // namespace

void UseFolders(const std::string& prefsFolder, const std::string& dataFolder) {
    platform::PlayerPrefs::Use(prefsFolder);
    platform::ProtectedKeyStore::Use(dataFolder);
    platform::FileRoots::SetPersistentDataPath(dataFolder);
    game::Contexts::sharedInstance();
#if VEXA_DEV_TOOLS
    game::testers::InstallTestersTools();
#endif
}

void UseDeploymentSettings() {
    const std::string path = std::string(VEXA_CONTENT_DIR) + "/" + DeploymentFile;
    DeploymentSettings settings;
    try {
        platform::JsonUtility::FromJsonOverwrite(platform::File::ReadAllText(path), settings);
    } catch (const platform::Exception& e) {
        platform::Debug::LogError("vexa: the deployment settings " + path + " do not read: " + e.Message());
    }
    game::AdsSettings::Configure({settings.adsSdkKey, settings.rewardedAdUnitId});
}

bool StartToLocation(platform::Runtime& runtime, loopback::EmbeddedServer& server, GameStartup& startup) {
    platform::SystemInfo::Values device;
    device.deviceUniqueIdentifier = DeviceId;
    platform::SystemInfo::Set(device);
    platform::Application::set_internetReachability(platform::NetworkReachability::ReachableViaLocalAreaNetwork);
    game::ContextsFlags::set_CurrentServer(game::NetworkServer::LocalHost);
    game::AESTool::InstallSaveCipher();
    const platform::Ref<game::Contexts>& shared = game::Contexts::sharedInstance();
    game::Contexts& contexts = *shared;
    WatchFocus(contexts);
    // Store purchases grant what was bought from the first delivery on, also one left pending
    // by an earlier run.
    game::InAppPurchases::Install();
    // The ad SDK (a local fake) reports its consent dialog once it has initialised; the start-up
    // waits for it before the user agreement.
    auto& ads = platform::services::InstallFake<platform::services::FakeAdMediation>();
    // The store (a local fake) prices the welcome offer; its other products cost 0.99 USD.
    auto& store = platform::services::InstallFake<platform::services::FakePurchasing>();
    platform::services::Product welcome;
    welcome.id = welcome.storeSpecificId = "offer_welcome";
    welcome.availableToPurchase = true;
    welcome.metadata = {platform::Decimal(499, 0, 0, false, 2), "USD", "$4.99"};
    store.DefineProduct(std::move(welcome));
    ads.consentState = platform::services::ConsentDialogState::Applies;
    UseDeploymentSettings();

    // What the game's first scene holds across every scene change: the window manager, the HUD
    // (with its reward fly-ins) under its global interface, and the dialogue database the location's characters come from.
    game::samples::RegisterSampleWindows();
    game::samples::RegisterSampleToolsWindows();
    game::WindowsConfig windowsConfig = game::samples::SampleWindowsConfig();
    game::samples::AddSampleToolsWindows(windowsConfig);
    game::samples::RegisterSampleDecorationWindows();
    game::samples::AddSampleDecorationWindows(windowsConfig);
    game::samples::RegisterSampleMinionsWindow();
    game::samples::AddSampleMinionsWindow(windowsConfig);
    game::samples::RegisterSampleTaskWindow();
    game::samples::AddSampleTaskWindow(windowsConfig);
    game::samples::RegisterSampleNotebook();
    game::samples::AddSampleNotebook(windowsConfig);
    game::samples::RegisterSampleTaskExtras();
    game::samples::AddSampleTaskExtraWindows(windowsConfig);
    game::samples::AddSampleZoneWindows(windowsConfig);
    game::samples::RegisterSampleShopBlocks();
    game::samples::AddSampleShopWindows(windowsConfig);
    game::samples::RegisterSampleActivities();
    game::samples::AddSampleActivityWindows(windowsConfig);
    game::samples::AddSampleDailyBonusWindow(windowsConfig);
    game::samples::RegisterSampleOfferButton();
    game::samples::AddSampleOfferWindows(windowsConfig);
    game::samples::AddSamplePhotoFeedWindows(windowsConfig);
    AddMergeSpawnerWindow(windowsConfig);
#if VEXA_DEV_TOOLS
    // The window the testers' admin button opens.
    game::testers::AddAdminPanelWindow(windowsConfig);
#endif
    startup.windows = game::WindowsController::Create(std::move(windowsConfig));
    platform::Handle<game::WindowsController>& windows = startup.windows;
    game::samples::SampleHud hud = game::samples::BuildSampleHud(shared);
    // Rewards fly from where they are won to the HUD's counters, which credit them on landing.
    game::samples::AddSampleResourceCollector(*hud.hud);
    // The coin counter over the location, which follows the notebook's pages.
    hud.hud->TopPanel->tabsRoot = hud.tabsRoot;
    if (platform::Handle<game::AResourceTab> coins = game::samples::AddSampleResourceTab(*hud.tabsRoot, game::ResourceType::Coin))
        game::samples::AddSampleCoinTabMoves(*coins);
    // The game clock, kept for the whole run: server-dated things (the timed events) follow the server's time.
    if (!game::ServerTime::SharedInstance()) platform::GameObject::Create("ServerTime")->AddComponent<game::ServerTime>();
    platform::Handle<platform::GameObject> globalObject = platform::GameObject::Create("GlobalUI");
    globalObject->SetActive(false);
    platform::Handle<game::GlobalUI> global = globalObject->AddComponent<game::GlobalUI>();
    global->hud = hud.hud;
    global->darkPanel = hud.darkPanel;
    game::samples::RegisterSampleEventButton(*global);
    // The meta tutorial's panel, for the steps the location and its boards raise.
    game::samples::AddSampleTutorialPanel(*global);
    globalObject->SetActive(true);
    // The sample location's world markers, the quest hint arrow and the hint panels, with their
    // texts and the back key's quit question.
    game::samples::RegisterSampleIndicators();
    game::samples::InstallSampleHints(*global);
    if (auto* terms = dynamic_cast<game::InMemoryTermTable*>(&game::LocalizationHelper::GetTermTable())) {
        game::samples::AddSampleHintTerms(*terms);
        game::samples::AddSampleQuitTerms(*terms);
        game::samples::AddSampleMinionsTerms(*terms);
        game::samples::AddSampleTaskTerms(*terms);
        game::samples::AddSampleTaskExtraTerms(*terms);
        game::samples::AddSampleDecorationTerms(*terms);
        game::samples::AddSampleActivityTerms(*terms);
        game::samples::AddSampleDailyBonusTerms(*terms);
        game::samples::AddSampleJournalTerms(*terms);
        game::samples::AddSampleCollectionTerms(*terms);
        game::samples::AddSampleNotebookTerms(*terms);
        game::samples::AddSamplePhotoFeedTerms(*terms);
    }
    platform::Object::DontDestroyOnLoad(platform::Handle<platform::Object>(globalObject.Get()));
    platform::Object::DontDestroyOnLoad(platform::Handle<platform::Object>(hud.hud->gameObject()));
    global->SetActiveHud(false);
    hud.hud->Hide(game::Meta::World::InitializeMetaGame::HudLock);
    if (!platform::dialogue::DialogueManager::Instance().LoadDatabase(game::samples::SampleDialogueJson())) return false;
    // Which locations are open, and the quests' states, are read from the database's variables.
    game::DialogueSystemVariables::Use();

    // The interface languages, and the device's locale among them: the first start picks it.
    platform::LocalizationManager::AddLanguage("English", "en");
    platform::LocalizationManager::AddLanguage("German", "de");
    platform::LocalizationSettings::SetAvailableLocales({{"en", {}}, {"de", {}}});
    platform::LocalizationSettings::SetSelectedLocale(platform::Locale{"en", {}});
    // The content server (a local fake) publishes this version's catalogue: the first start
    // takes and caches it, later starts find its hash unchanged and load the cache.
    platform::http::FakeHttpTransport& content = platform::http::Http::Fake();
    content.Answer(game::ContentPaths::GetUpdateHash(), PublishedCatalogueHash);
    content.Answer(game::ContentPaths::GetUpdateCatalog(), R"({"catalogId": "published content 1", "keys": []})");

    game::samples::RegisterSampleScenes();
    game::samples::RegisterSampleLocation();
    game::RegisterGameSequencerCommands();
    game::Meta::Characters::CharacterFlyEffect::RegisterLookAtStandIn();
    game::samples::SampleStartOptions options;
    options.network = server.Config();
    options.remoteConfigs = platform::MakeRef<game::RemoteConfigs>();
    options.remoteConfigs->configs.push_back(game::samples::BuildSampleDecorPrice());
    options.remoteConfigs->configs.push_back(game::samples::BuildSampleLootBoxes());
    options.remoteConfigs->configs.push_back(game::samples::BuildSampleDailyBonus());
    // The offers table as the designers ship it: a welcome offer and a bank offer.
    auto offers = platform::MakeRef<game::OffersConfig>();
    if (offers->OverrideData(platform::File::ReadAllText(std::string(VEXA_CONTENT_DIR) + "/" + OffersTableFile)))
        options.remoteConfigs->configs.push_back(offers);
    // The level table, the loot boxes and the merge table with its energy refill interval.
    game::samples::AddSampleProgressionTables(*options.remoteConfigs);
    // The shop's table, as the designers ship it.
    auto shop = platform::MakeRef<game::ShopConfig>();
    if (shop->OverrideData(platform::File::ReadAllText(std::string(VEXA_CONTENT_DIR) + "/" + ShopTableFile)))
        options.remoteConfigs->configs.push_back(shop);
    game::samples::RegisterSampleStartScene(options);

    const int64_t startUs = runtime.UnscaledTimeUs();
    const int startFrame = platform::Time::frameCount();
    platform::SceneManager::LoadScene(game::SceneNames::Menu);
    runtime.StepFrames(1);

    const bool started = runtime.RunUntil(
        [&] {
            if (!startup.agreementAccepted) startup.agreementAccepted = AcceptAgreement(runtime, *windows);
            game::Meta::World::InitializeMetaGame* metaGame = MetaGame(contexts);
            return game::StartScreenLoop::Ready() && metaGame && metaGame->completedSetups() > 0;
        },
        StartFrames);
    if (!started) {
        game::Meta::World::InitializeMetaGame* metaGame = MetaGame(contexts);
        std::string state = game::StartScreenLoop::Ready() ? "the start scene is gone" : "the start scene is still up";
        if (platform::Handle<platform::GameObject> loopObject = platform::GameObject::Find("StartScreenLoop"))
            if (auto* loop = loopObject->GetComponent<game::StartScreenLoop>().Get(); loop && loop->systems())
                if (auto* pipeline = dynamic_cast<game::InitializeLoadSystem*>(loop->systems()->Find("InitializeLoadSystem")))
                    state += ", loading at " + std::to_string(static_cast<int>(pipeline->GetProgress() * 100)) + "%" +
                             (pipeline->gamePlayStarted() ? ", play started" : ", play not started");
        state += metaGame ? (metaGame->isWaiting() ? ", the location's set-up waits" : ", the location's set-up has not run")
                          : ", no location set-up";
        if (windows) state += "; windows:\n" + windows->StateText();
        platform::Debug::LogError("The start-up did not hand the game to the location: " + state + "; scenes: " + Scenes());
        return false;
    }
    startup.frames = platform::Time::frameCount() - startFrame;
    startup.gameSeconds = static_cast<double>(runtime.UnscaledTimeUs() - startUs) / 1e6;
    return true;
}

void PlayGameStart(platform::Runtime& runtime) {
    // The game's own server, as the LocalHost kind: nothing leaves the machine. It keeps the
    // player's progress in the data folder, as a real server keeps it from one visit to the next.
    loopback::EmbeddedServer server;
    if (!server.Start(platform::FileRoots::PersistentDataPath())) return;
    // The offer types the server lists as live: the sample table's welcome and bank offers.
    server.Server().SetActiveOffers({{1, static_cast<int32_t>(game::OfferType::Welcome)},
                                     {2, static_cast<int32_t>(game::OfferType::ShopSale)}});
    // The sample cup contest, announced as the game starts.
    AddSampleEvent(server.Server());
    std::printf("vexa: the loopback game server answers at %s\n", server.Server().Address().c_str());
    std::printf("vexa: the start scene \"menu\" runs the start-up\n");
    game::Contexts& contexts = *game::Contexts::sharedInstance();
    GameStartup startup;
    const auto wallStart = std::chrono::steady_clock::now();
    if (!StartToLocation(runtime, server, startup)) return;
    // The dialogue manager lives for the run from the moment the location is up: every activity
    // that queues a conversation (the journal's rating drop, the chores' welcome, an event's
    // cut-scene) may run it from then on, not only after a later step happens to create it.
    EnsureConversationController();
    // The ratings journal lives for the run: it reads its saved state, rates once a second and
    // saves what changed with the activities.
    static game::Journal journal(game::samples::SampleJournalDefaults(), game::samples::SampleJournalCeils());
    journal.Start();
    InstallTutorialConfig(contexts);
    const double wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart).count();
    if (startup.agreementAccepted)
        std::printf("vexa: the user agreement was shown over the loaded location; the player accepted it\n");
    game::Authorization* auth = contexts.network()->hasAuthorization() ? contexts.network()->authorization()->value.get() : nullptr;
    const bool loggedIn = auth && auth->User();
    std::printf("vexa: logged in to the loopback server: %s\n", loggedIn ? "yes" : "no (started offline)");
    std::printf("vexa: the location %s is ready: scenes %s, the start scene gone, %d frames and %.1f s of game time "
                "(%.0f ms on this machine)\n",
                contexts.playerData()->activeLocation()->value.c_str(), Scenes().c_str(),
                startup.frames, startup.gameSeconds, wallMs);
    std::printf("vexa: the content catalogue: %s\n",
                platform::PlayerPrefs::GetString(game::ContentUpdater::LastUpdatedRemoteCatalogHashKey, "") ==
                        PublishedCatalogueHash
                    ? "the published one, cached"
                    : "the built-in one");
    // The player is told when the folder's progress was damaged, and what the game did about it.
    if (const std::string& damage = game::PlayerProgress::DamageFound(); !damage.empty())
        std::printf("vexa: the saved progress in this folder was damaged: %s%s\n", damage.c_str(),
                    game::PlayerProgress::IsSettled()
                        ? ""
                        : "; it is kept aside and nothing is uploaded until the progress is settled with the server");
    PrintProfile(contexts, "the profile");
    PrintShop(contexts, "after logging in");
    // The location picks its focus 50 ms after it starts, then zooms in for a second.
    runtime.StepSeconds(0.1);
    PrintFocus("on entering the location,");
    runtime.RunUntil([&] { return !contexts.metaData()->IsImportantAction(); }, SceneFrames);
    if (const platform::Handle<platform::Camera> camera = platform::Camera::main())
        std::printf("vexa: the camera stands at (%.2f, %.2f), size %.2f\n", camera->transform()->position().x,
                    camera->transform()->position().y, camera->orthographicSize);

    if (!SettleProgressConflict(contexts, runtime)) return;
    if (!ReturnToMansion(contexts, runtime)) return;
    PrintWorldActivities();
    PrintOffers(contexts, "at the location,");
    if (!PlayWelcomeOffer(contexts, runtime)) return;
    if (!PlayEventStart(contexts, runtime)) return;
    if (!PlayLocationActivities(contexts, runtime)) return;
    if (!PlayDailyBonus(contexts, runtime)) return;
    if (!PlayLocationQuests(contexts, runtime)) return;
    if (!PlayMergeBoard(contexts, runtime)) return;
    if (!PlayEventCups(contexts, runtime)) return;
    const int32_t levelBefore = contexts.playerData()->level()->value;
    if (!PlayFountainQuest(contexts, runtime)) return;
    if (contexts.playerData()->level()->value > levelBefore) {
        if (!PlayLevelUp(contexts, runtime, levelBefore)) return;
    } else {
        PrintProfile(contexts, "no level-up on this visit");
    }
    if (!PlayLocationCharacters(contexts, runtime)) return;
    if (!PlayFindBoxes(contexts, runtime)) return;
    PrintChores(contexts, "after the day's play,");
    if (!PlayLocationOneTimeSpawner(contexts, runtime)) return;
    // With the day's coins earned the first start buys; the next one shows the counts its save kept.
    const int32_t launch = contexts.shared()->hasLaunchCounter() ? contexts.shared()->launchCounter()->Value : 0;
    if (launch == 1 && BuyShopItems(contexts, runtime)) PrintShop(contexts, "after the purchases");
    if (!PlayEventEnd(contexts, runtime, server.Server())) return;

    // The player leaves the game: everything is written at once and uploaded.
    bool saved = false;
    contexts.playerData()->SaveForce(game::DataTypes::All, [&saved] { saved = true; });
    if (!runtime.RunUntil([&] { return saved; }, SceneFrames)) {
        std::string state;
        for (const platform::Handle<platform::GameObject>& root : platform::SceneManager::GetActiveScene().GetRootGameObjects())
            if (auto loop = root->GetComponent<game::WorldLoop>(); loop && loop->systems())
                if (auto* system = dynamic_cast<game::SaveDataSystem*>(loop->systems()->Find("SaveDataSystem")))
                    state = system->DescribeState();
        // A hold on saving ends with the location: closing the game writes what was gathered.
        if (contexts.playerData()->hasSaveDataLock()) {
            std::printf("vexa: the closing save waits for a hold on saving (%s); closing the game ends it and writes\n",
                        state.c_str());
            return;
        }
        platform::Debug::LogError("The progress was not saved: " + (state.empty() ? std::string("no save system") : state));
        return;
    }
    runtime.StepSeconds(1.0);
    PrintSaveSet("written");
    if (game::PlayerRemoteDataClient* sync = SyncClient(contexts))
        std::printf("vexa: %s\n", sync->DescribeState().c_str());
    PrintProfile(contexts, "saved");
}

}  // namespace vexa
