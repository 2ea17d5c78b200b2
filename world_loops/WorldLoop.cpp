/*
 * Runs the location's systems from the start of its scene to its end. Awake prepares the contexts
 * and subscribes to their activate and deactivate events; Start builds the main tree and a
 * late-update tree, initializes both and activates them; Update and LateUpdate run one tree each.
 * The flag _isInit marks the span in which the trees may be used, and frame calls or events
 * outside it do nothing. OnDestroy stops the trees, clears the shared contexts and unsubscribes.
 */
#include "world_loops/WorldLoop.h"

#include <utility>

#include "activities/ActivitiesFeature.h"
#include "activities/shop/ShopFeature.h"
#include "activities/statistics/StatisticCleanUpSystem.h"
#include "activities/statistics/StatisticSystem.h"
#include "core/Contexts.h"
#include "core/behaviours/CustomInputModule.h"
#include "core/generated/AssetsContext.h"
#include "core/generated/InputContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/generated/PluginsContext.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "services/external/ExternalFeature.h"
#include "services/network/CollectResourceRemoteSystem.h"
#include "services/player/CooldownSystem.h"
#include "services/player/EnergySystem.h"
#include "services/player/LevelUpSystem.h"
#include "services/saves/SaveDataSystem.h"
#include "services/social/FacebookManager.h"
#include "services_startup/InitializeLoadScreenSystem.h"
#include "services_startup/InitializePlayerDataSystem.h"
#include "services_startup/InitializePlayerStatisticsSystem.h"
#include "services_startup/InitializePluginsSystem.h"
#include "services/startup/Injectable.h"
#include "services_startup/MetaReloadSystem.h"
#include "ui/hud/HudUpdateSystem.h"
#include "ui/hud/ResourceAnimationCollectorSystem.h"
#include "ui/tutorial/TutorialSystem.h"
#include "world/characters/NavigationBlockSystem.h"
#include "world_loops/AutoTestSlot.h"
#include "world_loops/WorldFeatures.h"
#include "world/objects/InteractiveControlSystem.h"
#include "world/quality/GraphicQualitySystem.h"
#include "world/objects/MetaParameters.h"
#include "world/quests/GameTriggerSystem.h"
#include "world/quests/QuestHintSystem.h"
#include "world/quests/QuestsStatesSystem.h"
#include "world_ui_audio/ManagerAudio.h"
#include "world_ui/input/InputFeature.h"
#include "world_ui/notebook/CollectionSystem.h"

namespace game {

using platform::MakeRef;

namespace {

// The location scene's parameters (its config holds the hint delays); none outside a location.
platform::Handle<MetaParameters> SceneMetaParameters() {
    MetaParameters* parameters = MetaParameters::Current();
    return parameters ? platform::Handle<MetaParameters>(parameters) : platform::Handle<MetaParameters>();
}

}  // namespace

WorldLoop::WorldLoop() = default;
WorldLoop::~WorldLoop() = default;

// Only builds the tree; Start stores and initializes it. The tree has 30 named places whether or
// not the walkthrough is present. The scene name need only last for this call, since the
// characters group copies it.
std::unique_ptr<SystemsTree> WorldLoop::CreateSystems(const platform::Ref<Contexts>& contexts,
                                                      const platform::Ref<ReactionsManager>& reactions,
                                                      std::string_view sceneName,
                                                      platform::Handle<LoadingScreen> loadingScreen) {
    auto tree = std::make_unique<SystemsTree>("World loop");
    SystemsTree& t = *tree;
    // Later systems see in the same frame what earlier ones changed: the order is behaviour.
    t.Add("InitializePlayerDataSystem", MakeRef<InitializePlayerDataSystem>(contexts));
    t.Add("InitializePlayerStatisticsSystem", MakeRef<InitializePlayerStatisticsSystem>(contexts));
    t.Add("CooldownSystem", MakeRef<CooldownSystem>(contexts));
    t.Add("InitializeLoadScreenSystem", MakeRef<InitializeLoadScreenSystem>(contexts, std::move(loadingScreen)));
    t.Add("InitializePluginsSystem", MakeRef<InitializePluginsSystem>(contexts, false));
    t.Add("EnergySystem", MakeRef<EnergySystem>(contexts));
    t.Add("CollectResourceRemoteSystem", MakeRef<CollectResourceRemoteSystem>(*contexts));
    t.Add("ResourceAnimationCollectorSystem", MakeRef<ResourceAnimationCollectorSystem>(*contexts));
    // Stands before input and the game systems, so what those change in a frame is seen by its
    // Execute in the next one.
    t.Add("SaveDataSystem", MakeRef<SaveDataSystem>(*contexts));
    // The input module is looked up once, while the tree is being built, so it has to be in the
    // scene by then.
    t.Add("InputFeature", MakeRef<InputFeature>(contexts, platform::Object::FindObjectOfType<CustomInputModule>(), "Input feature"));
    t.Add("ShopFeature", MakeRef<ShopFeature>(contexts, true, "Shop feature"));  // disposes the shop at tear-down
    t.Add("BuildingFeature", MakeRef<BuildingFeature>(contexts, "Building feature"));
    t.Add("CharactersFeature", MakeRef<CharactersFeature>(contexts, reactions, sceneName, "Characters feature"));
    t.Add("NavigationBlockSystem", MakeRef<NavigationBlockSystem>(contexts));
    // Before the triggers, level-up and hints, so these work with the quest states of the same
    // frame.
    t.Add("QuestsStatesSystem", MakeRef<QuestsStatesSystem>(contexts));
    t.Add("GameTriggerSystem", MakeRef<GameTriggerSystem>(contexts));
    t.Add("LevelUpSystem", MakeRef<LevelUpSystem>(contexts));
    t.Add("QuestHintSystem", MakeRef<QuestHintSystem>(contexts, SceneMetaParameters()));
    t.Add("InteractiveControlSystem", MakeRef<InteractiveControlSystem>(contexts));
    // Read once per build: a factory set after this point takes effect when the next location
    // builds its tree.
    if (AutoTestSystemFactory makeAutoTest = GetAutoTestSystemFactory())
        t.Add("AutoTestSystem", makeAutoTest(contexts));
    else
        t.Pending("AutoTestSystem");
    t.Add("TutorialSystem", MakeRef<TutorialSystem>(*contexts));
    t.Add("MetaReloadSystem", MakeRef<MetaReloadSystem>(contexts));
    // After the game systems above, so the HUD can show in this frame what they have just changed.
    t.Add("HudUpdateSystem", MakeRef<HudUpdateSystem>(contexts));
    t.Add("CollectionSystem", MakeRef<CollectionSystem>(contexts));
    t.Add("GraphicQualitySystem", MakeRef<GraphicQualitySystem>(contexts));
    t.Add("IndicatorsFeature", MakeRef<IndicatorsFeature>(contexts, "Indicators systems"));
    t.Add("ExternalFeature", MakeRef<ExternalFeature>(contexts, "External systems"));
    t.Add("ActivitiesFeature", MakeRef<ActivitiesFeature>(contexts, "Activities systems"));
    t.Add("StatisticSystem", MakeRef<StatisticSystem>(contexts));
    t.Add("StatisticCleanUpSystem", MakeRef<StatisticCleanUpSystem>(contexts));
    return tree;
}

void WorldLoop::Awake() {
    // A manager that is already there is kept, so entering another location does not make a second
    // one. Without a template nothing is made.
    if (!ManagerAudio::SharedInstance() && managerAudioTemplate) platform::Object::Instantiate(managerAudioTemplate);
    _contexts = Contexts::sharedInstance();
    ContextsHelper::Init(*_contexts);
    if (injectableCollection) injectableCollection->Inject(_contexts);
    _contexts->systemsActivateEvent += platform::Bind(this, &WorldLoop::ActivateAllSystems);
    _contexts->systemsDeactivateEvent += platform::Bind(this, &WorldLoop::DeacticateAllSystems);
}

void WorldLoop::Start() {
    // The scene's name is taken from the object itself, so it is the scene that holds this loop,
    // whichever other scenes are loaded.
    _systems = CreateSystems(_contexts, reactions, gameObject()->scene().name(), loadingScreen);
    _systems->Initialize();
    // No system is added to this tree, but it exists whenever _isInit is set, so LateUpdate and
    // the activation methods need no null test.
    _lateUpdateSystems = std::make_unique<SystemsTree>("Late update");
    _lateUpdateSystems->Initialize();
    // Set once both trees are initialized and before the call to ActivateAllSystems below, which
    // would otherwise return at once and leave the reactive systems without their activation.
    _isInit = true;

    // A social login made while no location ran asked for a full save once one does.
    PluginsContext& plugins = *_contexts->plugins();
    // Checked after the trees are initialized, so the save is made when the start-up systems have
    // already dealt with the player data.
    if (plugins.hasFacebook() && plugins.facebook()->value && plugins.facebook()->value->needToSave) {
        plugins.facebook()->value->LockNeedSave(false);
        _contexts->playerData()->Save();
    }
    ActivateAllSystems();
}

void WorldLoop::Update() {
    if (!_isInit) return;
    // Cleanup waits until the whole tree has executed, so systems late in the order still see what
    // is to be cleaned up.
    _systems->Execute();
    _systems->Cleanup();
}

void WorldLoop::LateUpdate() {
    if (!_isInit) return;
    _lateUpdateSystems->Execute();
    _lateUpdateSystems->Cleanup();
}

void WorldLoop::ActivateAllSystems() {
    // Before the tree exists there is nothing to wake: Start activates it itself.
    if (!_isInit) return;
    // Injected again before the systems wake, so they start on fresh injections. Start comes
    // through here too, so a normal start has the Inject of Awake followed by one Reinject.
    if (injectableCollection) injectableCollection->Reinject();
    _systems->ActivateReactiveSystems();
    _lateUpdateSystems->ActivateReactiveSystems();
}

// Raised through the contexts' event and undone by ActivateAllSystems. Before Start or after the
// tear-down it does nothing.
void WorldLoop::DeacticateAllSystems() {
    if (!_isInit) return;
    // Only collecting stops; the tree still executes each frame.
    _systems->DeactivateReactiveSystems();
    _lateUpdateSystems->DeactivateReactiveSystems();
}

void WorldLoop::OnDestroy() {
    // Skipped when Start never ran, as there are no trees to stop then.
    if (_contexts && _isInit) {
        // Every hold on saving ends with the location (the player data's tear-down below ends it
        // too): ended first, the save system's tear-down writes what was gathered under it.
        if (_contexts->playerData()->hasSaveDataLock()) _contexts->playerData()->UnlockSave(nullptr);
        // The trees stop before the entities are destroyed, because a system may still use its
        // entities while it is torn down. The contexts themselves go last.
        _systems->Stop();
        _lateUpdateSystems->TearDown();
        _contexts->input()->DestroyAllEntities();
        _contexts->assets()->DestroyAllEntities();
        ContextsHelper::TearDown(*_contexts);
        // The tree objects are not freed here, so lowering the flag is what keeps a later frame
        // call or event from using them.
        _isInit = false;
    }
    // Outside the block above because Awake subscribes even if Start never follows. Each removal
    // has to name the same object and method as in Awake; an entry left behind would call a
    // destroyed loop.
    if (_contexts) {
        _contexts->systemsActivateEvent -= platform::Bind(this, &WorldLoop::ActivateAllSystems);
        _contexts->systemsDeactivateEvent -= platform::Bind(this, &WorldLoop::DeacticateAllSystems);
    }
}

}  // namespace game
