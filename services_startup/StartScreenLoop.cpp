/*
 * Ties the start-up systems to the life of the start scene. Awake builds the tree without running
 * it, Start initialises it, Update executes and cleans up each frame, and OnDestroy stops and
 * frees it. The readiness flag in StartScreenState brackets that span: it is lowered before
 * anything is built and raised after everything is gone. CreateSystems also installs the hooks
 * that other code uses for rewards, the merge table and player levels.
 */
#include "services_startup/StartScreenLoop.h"

#include "merge/config/MergeConfigs.h"

#include <string>

#include "activities/rewards/RewardWindowBuilder.h"
#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "core/generated/AssetsContext.h"
#include "platform/scene/Object.h"
#include "merge/config/MergeConfigs.h"
#include "services/config/PlayerLevelsConfigData.h"
#include "services_startup/InitializeLoadSystem.h"
#include "services/network/NetworkStartup.h"
#include "services/saves/SaveDataSystem.h"
#include "services_startup/FirstLaunchInitializeSystem.h"
#include "services_startup/InitializeLoadScreenSystem.h"
#include "services_startup/InitializePlayerDataSystem.h"
#include "services_startup/InitializePluginsSystem.h"
#include "services_startup/LoadGameSceneSystems.h"
#include "services_startup/StartLanguage.h"
#include "services/startup/StartScreenState.h"
#include "services_startup/InAppUpdateSystem.h"
#include "ui/animations/BaseAnimation.h"
#include "ui/back/BackButtonSystem.h"
#include "services/config/ConfigurableRoot.h"
#include "ui/hud/HudUpdateSystem.h"
#include "ui/loading/LoadingProgressPanel.h"
#include "ui/loading/LoadingScreen.h"
#include "core/SystemsTree.h"

namespace game {

using platform::MakeRef;

// The constructor and destructor are defined here because the header only declares SystemsTree,
// and the unique_ptr member needs the complete type to delete it.
StartScreenLoop::StartScreenLoop() = default;
StartScreenLoop::~StartScreenLoop() = default;

bool StartScreenLoop::Ready() { return StartScreenState::Ready(); }

// Besides building the list, this changes shared state: the reward window and the two config
// sources are installed before any system is constructed. Nothing is initialised here; that waits
// for Start.
std::unique_ptr<SystemsTree> StartScreenLoop::CreateSystems(const platform::Ref<Contexts>& contexts,
                                                            platform::Handle<game::LoadingScreen> loadingScreen,
                                                            platform::Handle<LoadingProgressPanel> progressPanel,
                                                            platform::Handle<BaseAnimation> postLoadingAnimation) {
    // Stays null when the assets context has no configurable root or its handle is empty, and is
    // passed to the network feature in that state.
    platform::Ref<NetworkConfig> networkConfig;
    AssetsContext& assets = *contexts->assets();
    if (assets.hasConfigurableRoot())
        if (ConfigurableRoot* root = assets.configurableRoot()->value.Get()) networkConfig = root->NetworkConfig;

    // Every reward list of the game is shown and granted through the reward window from here on.
    RewardWindowBuilder::Install(*contexts->gameUI());
    // Core's reads of the merge table (the energy refill interval) and of the player levels go
    // to the remote tables.
    InstallMergeConfigSource();
    InstallPlayerLevelConfigs();

    auto tree = std::make_unique<SystemsTree>("Start screen");
    // The reference stays valid through the return, since only the owning pointer moves and the
    // tree itself stays where it is.
    SystemsTree& t = *tree;
    // Initialize runs in this order, and each needs what the ones before put in the contexts.
    t.Add("InitializePlayerDataSystem", MakeRef<InitializePlayerDataSystem>(contexts));
    t.Add("InitializeNetworkFeature",
          MakeRef<InitializeNetworkFeature>(*contexts, networkConfig, "Initialize Network feature"));
    // The true flag marks the start screen; with false this system's Initialize returns at once.
    t.Add("InitializePluginsSystem", MakeRef<InitializePluginsSystem>(contexts, true));
    t.Add("FirstLaunchInitializeSystem", MakeRef<FirstLaunchInitializeSystem>(*contexts));
    t.Add("InitializeLoadScreenSystem", MakeRef<InitializeLoadScreenSystem>(contexts, loadingScreen));
    // The post-loading animation may be an empty handle, as the scene data allows none.
    t.Add("InitializeLoadSystem", MakeRef<InitializeLoadSystem>(contexts, progressPanel, postLoadingAnimation));
    t.Add("LoadGameSceneSystems", MakeRef<LoadGameSceneSystems>(*contexts));
    t.Add("HudUpdateSystem", MakeRef<HudUpdateSystem>(contexts));
    t.Add("SaveDataSystem", MakeRef<SaveDataSystem>(*contexts));
    t.Add("BackButtonSystem", MakeRef<BackButtonSystem>(contexts));
    t.Add("InAppUpdateSystem", MakeRef<InAppUpdateSystem>());
    return tree;
}

// Readiness is lowered first, so it already reads false while the tree is being built.
void StartScreenLoop::Awake() {
    StartScreenState::SetReady(false);
    _contexts = Contexts::sharedInstance();
    Systems = CreateSystems(_contexts, LoadingScreen, loadingProgressPanel, postLoadingAnimation);
    // The language is settled in Awake, after the systems are constructed but before Start
    // initialises them, so their Initialize calls run with the choice already made.
    StartLanguage::CheckLanguage();
}

void StartScreenLoop::Start() {
    // Without a tree from Awake there is nothing to run, and _isInit stays false, which keeps
    // Update idle as well.
    if (!Systems) return;
    Systems->Initialize();
    // Set only after Initialize has returned. If it throws, the flag stays false and Update never
    // executes a partly initialised tree.
    _isInit = true;
}

void StartScreenLoop::Update() {
    if (!_isInit) return;
    Systems->Execute();
    // Cleanup follows Execute in the same frame, so what the systems leave for cleaning does not
    // carry over into the next frame's Execute.
    Systems->Cleanup();
}

void StartScreenLoop::OnDestroy() {
    // The tree is absent if Awake did not complete. Otherwise a last Cleanup runs before Stop, and
    // the tree is freed only after both.
    if (Systems) {
        Systems->Cleanup();
        Systems->Stop();
        Systems.reset();
    }
    _isInit = false;
    // Raised last, so whoever sees Ready() return true knows this loop's systems have been stopped
    // and freed.
    StartScreenState::SetReady(true);
}

// Covers all three scene handles of the class; a handle added to the scene data needs its own line
// here.
void StartScreenLoop::OnRemap(platform::ObjectRemap& remap) {
    remap.Remap(LoadingScreen);
    remap.Remap(loadingProgressPanel);
    remap.Remap(postLoadingAnimation);
}

}  // namespace game
