/*
 * Runs the merge board's systems while its scene lives. Awake prepares what they rely on: the
 * contexts, the two controllers, the tutorial entry and the remote merge table. Start builds the
 * tree and initializes it, Update runs it, and OnDestroy stops it and takes the tutorial entry
 * back out. The tree sits in a static slot, not in the object, so a new board can clear one that
 * an earlier board left, and Systems can reach it without a loop object.
 */
#include "world_loops/MergeLoop.h"

#include "activities/DecorationTaskSystem.h"
#include "activities/daily/DailyBonusCooldownSystem.h"
#include "activities/daily/DailyTasksSystem.h"
#include "activities/offers/OfferSystems.h"
#include "activities/onetime/OneTimeSpawnerOrderSystem.h"
#include "activities/shop/ShopFeature.h"
#include "activities/statistics/StatisticCleanUpSystem.h"
#include "activities/statistics/StatisticSystem.h"
#include "core/Contexts.h"
#include "core/generated/ActivitiesEventSystems.h"
#include "core/generated/SharedContext.h"
#include "core/shared/TutorialComponent.h"
#include "merge/config/MergeConfigTables.h"
#include "merge/discovery/DiscoveryManager.h"
#include "merge/mode/MergeController.h"
#include "merge/mode/MergeTutorial.h"
#include "platform/base/StaticState.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Messages.h"
#include "platform/scene/Scene.h"
#include "services/config/RemoteConfigs.h"
#include "services/network/CollectResourceRemoteSystem.h"
#include "services/player/CooldownSystem.h"
#include "services/player/EnergySystem.h"
#include "services/player/LevelUpSystem.h"
#include "services/saves/SaveDataSystem.h"
#include "services_startup/InitializeLoadScreenSystem.h"
#include "services_startup/InitializePlayerDataSystem.h"
#include "services_startup/InitializePluginsSystem.h"
#include "services/config/ConfigurableRoot.h"
#include "ui/hud/HudUpdateSystem.h"
#include "ui/hud/ResourceAnimationCollectorSystem.h"
#include "ui/tutorial/TutorialSystem.h"
#include "world_loops/BackButtonForMergeSystem.h"
#include "core/SystemsTree.h"
#include "world/quests/GameTriggerSystem.h"
#include "world/quests/MetaOrdersSystem.h"
#include "world_ui_audio/ManagerAudio.h"
#include "world_ui/notebook/CollectionSystem.h"

namespace game {

using platform::MakeRef;

namespace {
// The slot is found by its type. This struct is in an unnamed namespace, so it is a different type
// from the Slot of the meta events loop, and the two loops keep separate trees.
struct Slot {
    std::unique_ptr<SystemsTree> systems;
};
std::unique_ptr<SystemsTree>& s_systems() { return platform::StaticState<Slot>::Get().systems; }

constexpr const char* LevelEditorScene = "LevelEditor";
constexpr float PlayMusicDelay = 0.5f;
}  // namespace

MergeLoop::MergeLoop() = default;
MergeLoop::~MergeLoop() = default;

SystemsTree* MergeLoop::Systems() { return s_systems().get(); }

// Stop runs while the slot still holds the tree; the reset then frees it. A second call finds the
// slot empty and returns, so Start and OnDestroy can both call this without checking first.
void MergeLoop::StopAndClear() {
    auto& slot = s_systems();
    if (!slot) return;
    slot->Stop();
    slot.reset();
}

void MergeLoop::Awake() {
    // A local static is initialized once per process, so the name is registered once however many
    // boards are opened. The Invoke in Start finds the method by this name, so the two texts have
    // to match.
    static const bool registered = [] {
        platform::Messages::Register("PlayMusic", &MergeLoop::PlayMusic);
        return true;
    }();
    (void)registered;

    _contexts = Contexts::sharedInstance();
    ContextsHelper::Init(*_contexts);
    if (_configurableRoot) _configurableRoot->TryInjectIntoAssetsContext();
    // A controller that exists already is kept; otherwise one is added to this object. This has to
    // come before the end of Awake, where the remote table is handed to the shared controller.
    if (!MergeController::SharedInstance()) gameObject()->AddComponent<MergeController>();
    if (!DiscoveryManager::SharedInstance()) gameObject()->AddComponent<DiscoveryManager>();
    if (!mergeTutorial) mergeTutorial = MakeRef<MergeTutorial>();

    SharedContext& shared = *_contexts->shared();
    // A list that exists is kept, with whatever tutorials others have put in it; a new one is made
    // when the component or its list is missing.
    if (!shared.hasTutorial() || !shared.tutorial()->TutorialsList)
        shared.ReplaceTutorial(MakeRef<platform::HashSet<ITutorial*>>());
    // The set holds a bare pointer and does not keep the tutorial alive. The mergeTutorial field
    // does that, and OnDestroy takes the entry out before the field goes.
    shared.tutorial()->TutorialsList->Add(mergeTutorial.get());

    // Without a remote merge table the controller keeps what it had.
    platform::Ref<MergeConfigData> config;
    if (RemoteConfigs::TryGetConfigByType(ConfigType::Merge, config) && config)
        if (MergeController* controller = MergeController::SharedInstance()) controller->Init(config);
}

void MergeLoop::Start() {
    // One board tree at a time: one left by an earlier board goes first.
    StopAndClear();
    s_systems() = CreateSystems(Contexts::sharedInstance());
    s_systems()->Initialize();
    // The delayed call looks the audio manager up when it runs, half a second later, and does
    // nothing if there is none by then.
    Invoke("PlayMusic", PlayMusicDelay);
}

void MergeLoop::SearchForTrash() {
    // The entity framework's debug views are not built in this engine: nothing is left behind.
}

// Only builds the tree: storing and initializing it is left to the caller. The result has 8
// entries with the level editor loaded and 26 without it. Entries run in the order they are added,
// so moving a line can change behaviour.
std::unique_ptr<SystemsTree> MergeLoop::CreateSystems(const platform::Ref<Contexts>& contexts) {
    SearchForTrash();
    auto tree = std::make_unique<SystemsTree>("MergeLoop");
    SystemsTree& t = *tree;
    t.Add("InitializeLoadScreenSystem", MakeRef<InitializeLoadScreenSystem>(contexts, loadingScreen));
    t.Add("InitializePlayerDataSystem", MakeRef<InitializePlayerDataSystem>(contexts));
    t.Add("CollectResourceRemoteSystem", MakeRef<CollectResourceRemoteSystem>(*contexts));
    t.Add("EnergySystem", MakeRef<EnergySystem>(contexts));
    t.Add("CooldownSystem", MakeRef<CooldownSystem>(contexts));
    t.Add("HudUpdateSystem", MakeRef<HudUpdateSystem>(contexts));
    t.Add("ResourceAnimationCollectorSystem", MakeRef<ResourceAnimationCollectorSystem>(*contexts));
    t.Add("TutorialSystem", MakeRef<TutorialSystem>(*contexts));

    // The level editor runs the board without the game around it.
    if (platform::SceneManager::GetSceneByName(LevelEditorScene).name() == LevelEditorScene) return tree;

    t.Add("SaveDataSystem", MakeRef<SaveDataSystem>(*contexts));
    t.Add("LevelUpSystem", MakeRef<LevelUpSystem>(contexts));
    // No disposal at tear-down: the location's shop stays.
    t.Add("ShopFeature", platform::MakeRef<ShopFeature>(contexts, false, "Shop feature"));
    t.Add("InitializePluginsSystem", MakeRef<InitializePluginsSystem>(contexts, false));
    t.Add("BackButtonForMergeSystem", MakeRef<BackButtonForMergeSystem>(contexts));
    t.Add("DailyBonusCooldownSystem", MakeRef<DailyBonusCooldownSystem>(contexts));
    t.Add("OffersStatusSystem", MakeRef<OffersStatusSystem>(contexts));
    t.Add("OfferForceOpenSystem", MakeRef<OfferForceOpenSystem>(contexts));
    t.Add("GameTriggerSystem", MakeRef<GameTriggerSystem>(contexts));
    t.Add("MetaOrdersSystem", MakeRef<MetaOrdersSystem>(contexts));
    t.Add("CollectionSystem", MakeRef<CollectionSystem>(contexts));
    t.Add("StatisticSystem", MakeRef<StatisticSystem>(contexts));
    t.Add("DailyTasksSystem", MakeRef<DailyTasksSystem>(contexts, true));  // board side
    t.Add("OfferActionSystem", MakeRef<OfferActionSystem>(contexts));
    t.Add("OneTimeSpawnerOrderSystem", MakeRef<OneTimeSpawnerOrderSystem>(contexts));
    t.Add("ActivitiesEventSystems", MakeRef<ActivitiesEventSystems>(contexts.get()));
    t.Add("DecorationTaskSystem", MakeRef<DecorationTaskSystem>(contexts, true));  // board side
    // Keeps the last place, as in the location's tree, so it gets its turn after the other systems
    // of the frame.
    t.Add("StatisticCleanUpSystem", MakeRef<StatisticCleanUpSystem>(contexts));
    return tree;
}

// The whole tree executes before any of it cleans up, so what a system leaves for Cleanup to
// remove can still be seen by the systems after it.
void MergeLoop::Update() {
    if (SystemsTree* t = Systems()) {
        t->Execute();
        t->Cleanup();
    }
}

void MergeLoop::PlayMusic() {
    if (const platform::Handle<ManagerAudio> audio = ManagerAudio::SharedInstance()) audio->PlayCoreMusic(0, 0);
}

void MergeLoop::OnDestroy() {
    // The tree goes first, while the tutorial it may be using is still listed.
    StopAndClear();
    // Without contexts or a tutorial there is no entry to remove. The shared component is tested
    // again below, since it may have gone since Awake.
    if (!_contexts || !mergeTutorial) return;
    SharedContext& shared = *_contexts->shared();
    if (shared.hasTutorial() && shared.tutorial()->TutorialsList)
        shared.tutorial()->TutorialsList->Remove(mergeTutorial.get());
}

}  // namespace game
