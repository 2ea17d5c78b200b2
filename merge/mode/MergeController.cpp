/*
 * Takes the merge board from saved text to a played session and back. Save text, the start design
 * or the editor's design becomes a save object, UpdateMergeData makes it the current one, and
 * CreateSession plays the design it holds. Awake registers the one live controller, Start connects
 * it to the content and the scene's other parts, and OnSceneChange begins a session or waits for
 * the design. While a session runs, board events are handled here and passed to the storage,
 * discovery, orders, tutorials, windows and sounds. Most handlers run only between
 * ProjectSubscribe and ProjectUnsubscribe.
 */
#include "merge/mode/MergeController.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "board/contents/ContentPool.h"
#include "board/contents/RuntimeContentManager.h"
#include "board/data/LevelObject.h"
#include "board/engine/ConsequentRandom.h"
#include "board/engine/Project.h"
#include "board/engine/RunTime.h"
#include "board/session/SessionAssistant.h"
#include "board/session/SessionInfo.h"
#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "core/contexts/MetaDataContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/ResourceStatistics.h"
#include "core/generated/SharedContext.h"
#include "core/data/DataTypes.h"
#include "core/data/SessionData.h"
#include "core/generated/PluginsContext.h"
#include "core/generated/PluginsEntity.h"
#include "core/network/IAdsController.h"
#include "core/data/Resource.h"
#include "core/data/ResourceServices.h"
#include "core/data/StatisticAction.h"
#include "core/flags/ContextsFlags.h"
#include "core/resources/ContextsResources.h"
#include "core/shared/TutorialComponent.h"
#include "merge/IMergeTutorials.h"
#include "merge/config/MergeConfigTables.h"
#include "merge/contents/AChestSpawner.h"
#include "merge/contents/Bubbles.h"
#include "merge/contents/MergeElements.h"
#include "merge/contents/SpawnerConfiguration.h"
#include "merge/contents/SpawnerKinds.h"
#include "merge/contents/BubblesBehaviour.h"
#include "merge/contents/Storage.h"
#include "merge/discovery/CollectionsManager.h"
#include "merge/discovery/DiscoveryManager.h"
#include "merge/mode/BallanceUpdater.h"
#include "merge/mode/IMergeInventoryWindow.h"
#include "merge/mode/MergeElementChains.h"
#include "merge/orders/OrdersAssistant.h"
#include "merge/rule/MergeDragRule.h"
#include "merge/rule/MergeTools.h"
#include "merge/save/AutoFix.h"
#include "merge/save/LevelSaver.h"
#include "merge/save/IMergeToolsPanel.h"
#include "merge/save/MergeDataProvider.h"
#include "merge/save/MergeGameData.h"
#include "merge/save/MergeGameDataTweaker.h"
#include "merge/mode/EnergyBehaviour.h"
#include "board/engine/LevelEditorLink.h"
#include "platform/base/Exception.h"
#include "platform/base/StaticState.h"
#include "platform/content/Content.h"
#include "platform/ecs/Group.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/text/Format.h"
#include "platform/time/DateTime.h"
#include "services/config/RemoteConfigs.h"
#include "ui/hud/HUD.h"
#include "ui/loading/Loading.h"
#include "world_ui_audio/SharedAudioCalls.h"
#include "world_ui_audio/TAudio.h"

namespace game {

namespace {

// Holds the live controller, and the configuration values used while no table was given or found.
struct Shared {
    platform::Handle<MergeController> instance;
    MergeConfigData defaults;
};

Shared& S() { return platform::StaticState<Shared>::Get(); }

// Null when there are no contexts, so every caller tests the result before using it.
PlayerDataContext* PlayerData() {
    const platform::Ref<Contexts>& contexts = Contexts::sharedInstance();
    return contexts ? contexts->playerData() : nullptr;
}

// The contexts, the plugins context and the ads component can each be missing; any gap gives null.
IAdsController* Ads() {
    const platform::Ref<Contexts>& contexts = Contexts::sharedInstance();
    PluginsContext* plugins = contexts ? contexts->plugins() : nullptr;
    return plugins && plugins->hasAds() ? plugins->ads()->Controller.get() : nullptr;
}

// The found flag is dropped on purpose of the return type: a table that was not filled in stays
// null, and the callers test for that.
platform::Ref<MergeConfigData> RemoteMergeConfig() {
    platform::Ref<MergeConfigData> table;
    RemoteConfigs::TryGetConfigByType<MergeConfigData>(ConfigType::Merge, table);
    return table;
}

}  // namespace

// The meta tutorial's step notifications, passed to the controller.
class MergeController::MetaTutorialListener final : public IAnyTutorialStepListener,
                                                     public IAnyTutorialStepFinishTriggerListener {
public:
    explicit MetaTutorialListener(MergeController& owner) : _owner(owner) {}
    void OnAnyTutorialStep(MetaDataEntity*, const std::string& id) override { _owner.MetaTutorialStep(id); }
    void OnAnyTutorialStepFinishTrigger(MetaDataEntity*, const std::string& step) override {
        _owner.MetaTutorialStepFinished(step);
    }

private:
    // A plain reference is enough, as the controller owns the listener and drops it in
    // StopTrackingMetaTutorials.
    MergeController& _owner;
};

MergeController* MergeController::SharedInstance() { return S().instance.Get(); }

// Throws when no controller is live. A held table is returned as it is; otherwise the remote one
// is looked up, and looked up again on the next call as long as none is found, with the shared
// defaults answering meanwhile. The reference points into the held table, so do not keep it across
// Init or Start, which can replace that table.
const MergeConfigData& MergeController::GetConfig() {
    MergeController* live = SharedInstance();
    if (!live) throw platform::InvalidOperationError("The merge configuration is read before a merge controller exists");
    if (!live->_config) live->_config = RemoteMergeConfig();
    return live->_config ? *live->_config : S().defaults;
}

MergeController::MergeController() = default;
MergeController::~MergeController() = default;

// The table given here serves until Start, which replaces it if the remote configuration has one.
void MergeController::Init(platform::Ref<MergeConfigData> config) { _config = std::move(config); }

void MergeController::Awake() {
    AObject::Awake();
    // A second controller marks itself before it is destroyed. Start and OnDestroy return at once
    // on that mark, so the copy neither hooks events nor clears the live instance and its
    // subscriptions.
    if (MergeController* other = SharedInstance(); other && other != this) {
        _isDuplicate = true;
        platform::Object::Destroy(gameObject());
        return;
    }
    // The provider goes to the player data here without content; Start adds the content pool.
    _provider = platform::MakeRef<MergeDataProvider>();
    if (PlayerDataContext* data = PlayerData()) data->ReplaceCoreDataProvider(_provider);
    S().instance = platform::Handle<MergeController>(this);

    Loading::OnLoadSceneAction() += platform::Bind(this, &MergeController::OnSceneLoaded);
    Loading::OnUnloadSceneAction() += platform::Bind(this, &MergeController::OnSceneUnloaded);
    // In the editor the board plays the design being edited, so replacements of the player's merge
    // data are not followed there.
    if (!LevelEditorLink::Instance()) {
        if (PlayerDataContext* data = PlayerData()) {
            data->GetGroup(PlayerDataMatcher::MergeData())->OnEntityUpdated +=
                platform::Bind(this, &MergeController::MergeDataReplaced);
            // Tells OnDestroy that this hook was really made; the editor mode and top window hooks
            // have flags of their own for the same reason.
            _listensToMergeData = true;
        }
    }
    if (IAdsController* ads = Ads()) {
        if (PluginsEntity* entity = ads->GetRewardedAdEntity(GamePlacement::Merge)) {
            entity->OnComponentReplaced += platform::Bind(this, &MergeController::RewardedAdReplaced);
            _adEntity = entity;
            // Kept beside the pointer so that OnDestroy can tell the hooked entity from the same
            // object in use again under another index.
            _adEntityCreation = entity->creationIndex();
        }
    }
}

// Connects what Awake could not rely on yet: the content pool, the scene's saver, the discovery
// manager, the contexts. Steps whose partner is missing are passed over.
void MergeController::Start() {
    if (_isDuplicate) return;
    if (platform::Ref<MergeConfigData> table = RemoteMergeConfig()) _config = table;
    platform::Handle<game::ContentPool> pool = Content();
    _provider->SetContent(pool);
    // The notebook, the item windows and the shop read the chains after the board has gone.
    if (pool) MergeElementChains::GetCurrentMergeChainsData();
    // The chains of the rule template the provider took.
    if (_mergeDataTweaker) _mergeDataTweaker->Initialize(_provider->GetCollectionsManager(), pool);
    // A saver that is already set is kept; the scene is searched only when there is none.
    if (!_levelSaver) _levelSaver = platform::Object::FindObjectOfType<LevelSaver>();
    if (_levelSaver) {
        // The assistant is looked up at each call, not once here. Until it has loaded its orders
        // the source answers null, so the saver is not handed orders that were never filled in.
        _levelSaver->OrdersSource = [] () -> const orders::OrdersSavedData* {
            orders::OrdersAssistant* assistant = orders::OrdersAssistant::SharedInstance();
            return assistant && assistant->IsLoaded() ? &assistant->GetActualData() : nullptr;
        };
        // A save may have come in before Start, when UpdateMergeData had no saver to pass it to;
        // it is handed over now.
        if (_currentMergeData) _levelSaver->SetSavedData(*_currentMergeData);
    }
    if (DiscoveryManager* discovery = DiscoveryManager::SharedInstance())
        discovery->SaveDiscovery = platform::Bind(this, &MergeController::SaveDiscovery);

    // In the editor no save is loaded: the session comes from OnEditorModeChanged once design mode
    // is left.
    if (LevelEditorLink::Instance()) {
        LevelEditorLink::EditorModeChanged() += platform::Bind(this, &MergeController::OnEditorModeChanged);
        _listensToEditorMode = true;
        if (orders::OrdersAssistant* assistant = orders::OrdersAssistant::SharedInstance())
            assistant->ToggleTerminableOrders(true);
    } else {
        StartCoroutine(LoadMergeDesign());
    }

    if (const platform::Ref<Contexts>& contexts = Contexts::sharedInstance()) {
        _energyBehaviour = std::make_unique<game::EnergyBehaviour>(*contexts);
        _energyBehaviour->OrdersAssistant = platform::MakeRef<orders::OrdersEnergyTracker>();
        // ProjectSubscribe passes over a missing energy behaviour. If the board events were hooked
        // before this object existed, its own subscription is made up for here.
        if (_hubSubscribed) _energyBehaviour->ProjectSubscribe();
        if (GameUIContext* ui = contexts->gameUI()) {
            // The group reports replaced components, so a record has to exist before the first
            // window opens. -1 stands for no window, the value TopWindowReplaced tests for.
            if (!ui->hasTopWindow()) ui->ReplaceTopWindow(-1);
            ui->GetGroup(GameUIMatcher::TopWindow())->OnEntityUpdated +=
                platform::Bind(this, &MergeController::TopWindowReplaced);
            _listensToTopWindow = true;
        }
    }
    StartTrackingMetaTutorials();
}

// Undoes the hooks of Awake, Start and CreateSession. Each is removed only if it was made, and the
// contexts are tested again because they may be gone by now.
void MergeController::OnDestroy() {
    if (_isDuplicate) return;
    // The handle is cleared only while it names this controller, so another one's registration
    // stays.
    if (S().instance.Get() == this) S().instance = {};
    // Runs while the energy behaviour still exists, since that is unsubscribed along with the
    // rest.
    ProjectUnsubscribe();
    Loading::OnLoadSceneAction() -= platform::Bind(this, &MergeController::OnSceneLoaded);
    Loading::OnUnloadSceneAction() -= platform::Bind(this, &MergeController::OnSceneUnloaded);
    if (_listensToMergeData) {
        if (PlayerDataContext* data = PlayerData())
            data->GetGroup(PlayerDataMatcher::MergeData())->OnEntityUpdated -=
                platform::Bind(this, &MergeController::MergeDataReplaced);
        _listensToMergeData = false;
    }
    if (_listensToEditorMode) {
        LevelEditorLink::EditorModeChanged() -= platform::Bind(this, &MergeController::OnEditorModeChanged);
        _listensToEditorMode = false;
    }
    if (_listensToTopWindow) {
        if (const platform::Ref<Contexts>& contexts = Contexts::sharedInstance(); contexts && contexts->gameUI())
            contexts->gameUI()->GetGroup(GameUIMatcher::TopWindow())->OnEntityUpdated -=
                platform::Bind(this, &MergeController::TopWindowReplaced);
        _listensToTopWindow = false;
    }
    // The ads controller may have replaced its entity meanwhile; a gone one has no listeners.
    if (_adEntity && _adEntity->isEnabled() && _adEntity->creationIndex() == _adEntityCreation)
        _adEntity->OnComponentReplaced -= platform::Bind(this, &MergeController::RewardedAdReplaced);
    _adEntity = nullptr;
    if (_energyBehaviour) _energyBehaviour->OnDestroy();
    StopTrackingMetaTutorials();
    // The delegate is bound to this controller; left in place, the discovery manager would call
    // into a destroyed object.
    if (DiscoveryManager* discovery = DiscoveryManager::SharedInstance())
        discovery->SaveDiscovery = {};
    AObject::OnDestroy();
}

// Player data with a non-empty text ends the routine at once. Otherwise the start design is
// loaded, with one yield per step until the load is done, and the result goes to
// OnStartDesignLoaded.
platform::Routine MergeController::LoadMergeDesign() {
    if (PlayerDataContext* data = PlayerData(); data && data->hasMergeData() && !data->mergeData()->value.empty()) {
        // A text that cannot be read is logged by the reader; the player's save is left as it
        // is rather than replaced by the start design.
        ParsePlayerMergeData();
        co_return;
    }
    const std::string address = _enginePaths.Levels + "/" + StartDesignFile;
    auto load = platform::Content::LoadAssetAsync<platform::TextAsset>(address);
    while (!load->isDone()) co_yield nullptr;
    OnStartDesignLoaded(*load);
}

// Makes a new player's first save from the loaded file. Each way to fail leaves the design null
// and its reason in the failure text, so the one test further down covers a failed load,
// unreadable text and a file without a design.
void MergeController::OnStartDesignLoaded(const platform::ContentHandle<platform::TextAsset>& load) {
    const std::string address = _enginePaths.Levels + "/" + StartDesignFile;
    std::string failure;
    platform::Ref<LevelDesign> design;
    if (load.Status() != platform::AsyncOperationStatus::Succeeded || !load.Result()) {
        failure = "the content load failed";
        if (load.OperationException()) {
            try {
                std::rethrow_exception(load.OperationException());
            } catch (const platform::Exception& e) {
                failure = e.ToString();
            }
        }
    } else {
        try {
            if (auto file = platform::JsonUtility::FromJson<LevelObject>(load.Result()->text)) design = file->LevelInfo;
            if (!design) failure = "the file holds no design";
        } catch (const platform::Exception& e) {
            failure = e.ToString();
        }
    }
    if (!design) {
        platform::Debug::LogError("Failed to load the start design " + address + ": " + failure);
        return;
    }
    auto save = platform::MakeRef<MergeGameData>(MergeGameData::NewGame(design));
    // The text is written under the guard of WriteMergeData, so it is not parsed back; the object
    // itself is made current by the next call.
    WriteMergeData(save->ToJson());
    UpdateMergeData(save);
    // The scene may have been entered before the design arrived.
    if (_sessionWaitsForDesign && IsInsideMergeLevel && _currentDesign) {
        // Cleared before the session is made, so one entry into the scene leads to one session
        // from here.
        _sessionWaitsForDesign = false;
        CreateSession();
    }
}

// Puts the controller's own text into the player data without reacting to it as if it came from
// elsewhere.
void MergeController::WriteMergeData(const std::string& text) {
    PlayerDataContext* data = PlayerData();
    if (!data) return;
    // The replacement notifies MergeDataReplaced, which returns at once while this flag is up.
    // Without it a write from UpdateMergeData would parse the text and enter UpdateMergeData
    // again.
    _writingMergeData = true;
    data->ReplaceMergeData(text);
    _writingMergeData = false;
}

// The one way a save becomes current, whether it comes from the player data, the start design or
// the editor. Null changes nothing. The save is migrated before the provider and the saver get it,
// so neither sees the older form.
void MergeController::UpdateMergeData(platform::Ref<MergeGameData> data) {
    if (!data) return;
    bool hasChanges = false;
    if (_mergeDataTweaker) _mergeDataTweaker->Tweak(*data, MergeGameData::CurrentVersion, hasChanges);
    // Comes after the migration, so it is given the save in its current version.
    AutoFix fix(*data);
    // The controller, the provider and the later session work from the same save, and the current
    // design is the one inside it. Set both together, or the session would play a design that the
    // save does not hold.
    _currentMergeData = data;
    _currentDesign = data->Design;
    _provider->UpdateData(data);
    if (_levelSaver) _levelSaver->SetSavedData(*data);
    if (hasChanges) {
        // The save system writes the text the player data holds: it must be the migrated one.
        WriteMergeData(data->ToJson());
        // Forced at once, after the player data got the new text, so the migrated form does not
        // wait for the next regular save.
        if (PlayerDataContext* player = PlayerData()) player->SaveForce(DataTypes::Merge, {});
    }
}

// With no text, or text that cannot be read, the current save and design stay as they were.
void MergeController::ParsePlayerMergeData() {
    PlayerDataContext* data = PlayerData();
    if (!data || !data->hasMergeData()) return;
    if (std::optional<MergeGameData> save = MergeGameData::FromJson(data->mergeData()->value))
        UpdateMergeData(platform::MakeRef<MergeGameData>(std::move(*save)));
}

// Takes in merge data that something other than WriteMergeData put into the player data, through
// the same path as a save read at scene entry.
void MergeController::MergeDataReplaced(MergeDataGroup*, PlayerDataEntity*, int, platform::ecs::IComponent*,
                                        platform::ecs::IComponent* current) {
    if (_writingMergeData) return;
    auto* component = dynamic_cast<Data::Resources::MergeDataComponent*>(current);
    // Null or a component of another type gives a null cast and is ignored.
    if (!component) return;
    if (std::optional<MergeGameData> save = MergeGameData::FromJson(component->value))
        UpdateMergeData(platform::MakeRef<MergeGameData>(std::move(*save)));
}

// Only the loading of the merge scene counts as entering. Unloading it, or loading any other
// scene, lowers both flags and gives up a session that was still waiting for its design.
void MergeController::OnSceneChange(const std::string& scene, bool isLoading) {
    const bool entering = isLoading && scene == SceneNames::Merge;
    IsInsideMergeLevel = entering;
    _isPreparingLevel = entering;
    if (!entering) {
        _sessionWaitsForDesign = false;
        return;
    }
    // Seeded before the session is created, the same order the editor's test play keeps.
    ConsequentRandom::Init(platform::DateTime::Now().Millisecond());
    // Read again at each entry, so the session starts from the text the player data holds now and
    // not from a save parsed earlier.
    ParsePlayerMergeData();
    if (_currentDesign) {
        CreateSession();
    } else {
        // A new player's start design is still loading; the session is created when it comes.
        _sessionWaitsForDesign = true;
    }
}

// Entering design mode needs nothing here; leaving it starts a test play of the edited design.
void MergeController::OnEditorModeChanged(bool isDesignMode) {
    if (isDesignMode) return;
    platform::Ref<LevelDesign> edited = LevelEditorLink::currentDesign();
    if (!edited) {
        platform::Debug::LogError("The editor's test play has no design");
        return;
    }
    // The test plays a copy so that what the player does never reaches the edited design.
    auto design = platform::MakeRef<LevelDesign>(edited->Clone());
    ToolCounts tools;
    if (platform::Handle<game::ContentPool> pool = Content()) {
        // The counts are keyed by prefab name and each is set to 100: three tools with different
        // names give three entries of 100, while two of the same name share one.
        for (AMergeTool* tool : pool->GetPrefabList<AMergeTool>()) tools[tool->name()] = 100;
    }
    // Apart from the design and the tools the test save begins empty: no stored items, nothing
    // discovered, no orders in the list.
    auto save = platform::MakeRef<MergeGameData>(design, StorageData{}, std::vector<DiscoveredItemData>{},
                                                 orders::OrdersSavedData(-1, {}), std::move(tools));
    ConsequentRandom::Init(platform::DateTime::Now().Millisecond());
    UpdateMergeData(save);
    CreateSession();
}

// Builds and starts a session on the current design, so UpdateMergeData must have run first. The
// order matters: event hooks, balance, session, settings of the rule, then Run.
void MergeController::CreateSession() {
    platform::Handle<game::SessionAssistant> keeper = RunTimeInstance() ? SessionAssistant() : nullptr;
    if (!keeper) {
        platform::Debug::LogError("The merge session cannot be created: the board has no session keeper");
        return;
    }
    // Stays up until OnLevelPipelineStart. It is set here as well as in OnSceneChange because a
    // test play starts without a scene change.
    _isPreparingLevel = true;
    // Done before the session exists, so that events raised while the board is made and run find
    // their handlers. A repeated call is harmless, as the subscription flag stops it.
    ProjectSubscribe();
    // The templates take the remote balance before the board makes anything from them.
    if (BallanceUpdater* balance = BallanceUpdater::SharedInstance()) balance->ApplyActualBallance(false, false);
    // Asked for early, as loading takes time; RewardedAdReplaced reports when the ad's state
    // changes.
    if (IAdsController* ads = Ads()) ads->PreloadRewardedAd(GamePlacement::Merge);
    platform::Ref<SessionInfo> session = keeper->CreateSession(false, 0, _currentDesign);
    if (!session) return;
    // The drops and bubble settings go in before Run, so the rule has them from its first move.
    if (MergeDragRule* rule = session->MergeRule.Get()) {
        SetPredefinedDrops(*rule);
        rule->BubblesBehaviour().SetAvailabilityConditionsCheck(platform::Bind(this, &MergeController::CanSpawnBubble));
        rule->BubblesBehaviour().SetCumulationTime(GetConfig().StandartBubblesCumulationSeconds);
    }
    if (IMergeTutorials* tutorials = IMergeTutorials::Of(*RunTimeInstance())) {
        const platform::Ref<Contexts>& contexts = Contexts::sharedInstance();
        // Tutorials are on unless the contexts say they are disabled; with no contexts they are on
        // as well.
        tutorials->ToggleTutorials(!(contexts && ContextsFlags::DisabledTutorials(*contexts)));
    }
    if (session->Rule) session->Rule->Run();
    // RewardedAdReplaced passes on changes only. An ad that was ready before this session existed
    // would go unnoticed without this first report.
    session->UpdateAdsAvailability(CanWatchAds());
}

// Hands the rule the fixed drops of each spawner. The list in the design wins as soon as its key
// is present, even if it is empty or cannot be read; the remote table serves only a design without
// the key.
void MergeController::SetPredefinedDrops(MergeDragRule& rule) {
    std::vector<MergePredefinedDropData> source;
    if (_currentDesign && _currentDesign->HasParameter(MergeDragRule::PredefinedDropsDataKey)) {
        try {
            if (auto container = platform::JsonUtility::FromJson<MergePredefinedDropDataContainer>(
                    _currentDesign->Item(MergeDragRule::PredefinedDropsDataKey)->Text))
                source = std::move(container->Drops);
        } catch (const platform::Exception& e) {
            // Without them the spawners drop at random; the board itself still plays.
            platform::Debug::LogError("The predefined drops of the merge save cannot be read: " + e.ToString());
        }
    } else {
        platform::Ref<PredefinedDropConfigData> table;
        if (RemoteConfigs::TryGetConfigByType<PredefinedDropConfigData>(ConfigType::PredefinedDrop, table))
            source = table->DropsData;
    }
    for (const MergePredefinedDropData& spawner : source) {
        // The item id is split into a name and a grade, and the item is queued once per unit of
        // its amount. Two entries with amounts 2 and 1 make three calls, in the order of the list;
        // an amount of 0 makes none.
        for (const MergeResourceData& drop : spawner.Drops) {
            int32_t grade = 0;
            const std::string name = MergeElementData::ParseId(drop.N, grade);
            for (int32_t i = 0; i < drop.A; ++i) rule.PredefineDrop(spawner.SpawnerName, ItemData(name, grade));
        }
    }
}

// The flag keeps this to one set of handlers, however many sessions are created in a row; doubled
// handlers would, for example, count a merge twice. Each line needs its partner in
// ProjectUnsubscribe.
void MergeController::ProjectSubscribe() {
    if (_hubSubscribed) return;
    _hubSubscribed = true;
    Project::FieldCreated() += platform::Bind(this, &MergeController::OnFieldCreated);
    Project::OnLevelStart() += platform::Bind(this, &MergeController::OnLevelStart);
    Project::LevelReady() += platform::Bind(this, &MergeController::OnLevelReady);
    Project::OnLevelPipelineStart() += platform::Bind(this, &MergeController::OnLevelPipelineStart);
    Project::AfterPipelineStart() += platform::Bind(this, &MergeController::OnAfterPipelineStart);
    Project::OnTutorialShow() += platform::Bind(this, &MergeController::OnTutorialShow);
    Project::ContentMerged() += platform::Bind(this, &MergeController::OnContentMerged);
    Project::OnSlotContentDestroyed() += platform::Bind(this, &MergeController::OnSlotContentDestroyed);
    Project::OnSessionStop() += platform::Bind(this, &MergeController::OnSessionStop);
    Project::CheckActiveTutorialsCall() += platform::Bind(this, &MergeController::OnCheckActiveTutorials);
    Project::OnStorageIsFull() += platform::Bind(this, &MergeController::OnStorageIsFull);
    Project::SoundCall() += platform::Bind(this, &MergeController::OnSoundCall);
    Project::SoundArrayCall() += platform::Bind(this, &MergeController::OnSoundArrayCall);
    DiscoveryManager::OnElementDiscovered() += platform::Bind(this, &MergeController::OnElementDiscovered);
    // The helpers follow the controller's subscription instead of keeping their own timing; one
    // that is missing is passed over.
    if (DiscoveryManager* discovery = DiscoveryManager::SharedInstance()) discovery->ProjectSubscribe();
    if (IMergeToolsPanel* tools = IMergeToolsPanel::Shared()) tools->ProjectSubscribe();
    if (_energyBehaviour) _energyBehaviour->ProjectSubscribe();
}

// The mirror of ProjectSubscribe. It does nothing when not subscribed, so the session's stop and
// OnDestroy may both call it.
void MergeController::ProjectUnsubscribe() {
    if (!_hubSubscribed) return;
    _hubSubscribed = false;
    Project::FieldCreated() -= platform::Bind(this, &MergeController::OnFieldCreated);
    Project::OnLevelStart() -= platform::Bind(this, &MergeController::OnLevelStart);
    Project::LevelReady() -= platform::Bind(this, &MergeController::OnLevelReady);
    Project::OnLevelPipelineStart() -= platform::Bind(this, &MergeController::OnLevelPipelineStart);
    Project::AfterPipelineStart() -= platform::Bind(this, &MergeController::OnAfterPipelineStart);
    Project::OnTutorialShow() -= platform::Bind(this, &MergeController::OnTutorialShow);
    Project::ContentMerged() -= platform::Bind(this, &MergeController::OnContentMerged);
    Project::OnSlotContentDestroyed() -= platform::Bind(this, &MergeController::OnSlotContentDestroyed);
    Project::OnSessionStop() -= platform::Bind(this, &MergeController::OnSessionStop);
    Project::CheckActiveTutorialsCall() -= platform::Bind(this, &MergeController::OnCheckActiveTutorials);
    Project::OnStorageIsFull() -= platform::Bind(this, &MergeController::OnStorageIsFull);
    Project::SoundCall() -= platform::Bind(this, &MergeController::OnSoundCall);
    Project::SoundArrayCall() -= platform::Bind(this, &MergeController::OnSoundArrayCall);
    DiscoveryManager::OnElementDiscovered() -= platform::Bind(this, &MergeController::OnElementDiscovered);
    if (DiscoveryManager* discovery = DiscoveryManager::SharedInstance()) discovery->ProjectUnSubscribe();
    if (IMergeToolsPanel* tools = IMergeToolsPanel::Shared()) tools->ProjectUnsubscribe();
    if (_energyBehaviour) _energyBehaviour->ProjectUnsubscribe();
    // Forgotten with the session, so the first merge of the next one starts the rising sounds from
    // the beginning.
    prevMergedElement = {};
}

void MergeController::OnFieldCreated() {
    // The loading state is held in two places, the Loading class and the shared context's entity;
    // both are lowered once the field exists.
    Loading::set_IsLoadingViewShown(false);
    if (const platform::Ref<Contexts>& contexts = Contexts::sharedInstance())
        if (SharedContext* shared = contexts->shared(); shared && shared->loadingActiveEntity())
            shared->loadingActiveEntity()->set_isLoadingActive(false);
}

void MergeController::OnLevelStart(LevelRule*) {
    // Test plays in the editor do not raise the player's game counter.
    if (LevelEditorLink::Instance()) return;
    if (PlayerDataContext* data = PlayerData()) data->IncreaseGameCounter();
}

// Hands the parts of the current save to their owners: the storage, the discovery manager, the
// tools panel and the orders. Without a save nothing is handed out, and an owner that is missing
// is passed over.
void MergeController::OnLevelReady() {
    if (!_currentMergeData) return;
    MergeGameData& save = *_currentMergeData;
    if (Storage* storage = Storage::SharedInstance())
        storage->UpdateData(save.Inventory, CurrentMergeRule(), platform::Bind(this, &MergeController::OnStorageButton));
    if (DiscoveryManager* discovery = DiscoveryManager::SharedInstance()) discovery->Restart(save.Discovered);
    if (IMergeToolsPanel* tools = IMergeToolsPanel::Shared()) tools->UpdateData(save.ToolsData);
    if (orders::OrdersAssistant* assistant = orders::OrdersAssistant::SharedInstance())
        assistant->LoadOrders(save.OrdersData);
}

void MergeController::OnLevelPipelineStart(SessionInfo*) {
    // Ends the preparation begun in OnSceneChange or CreateSession.
    _isPreparingLevel = false;
    IsInitialized = true;
}

void MergeController::OnAfterPipelineStart() {
    if (orders::OrdersAssistant* assistant = orders::OrdersAssistant::SharedInstance())
        assistant->UpdateTerminableOrder();
}

void MergeController::OnTutorialShow(bool showing) {
    if (platform::Handle<HUD> hud = HUD::Instance()) hud->BlockRaycast(showing);
}

// Plays a rising sound for merges that climb one chain, and counts the result in the statistics.
void MergeController::OnContentMerged(ASlotContent* result) {
    if (!result) return;
    // With no previous element, or one that is gone, the result is compared with itself. Its layer
    // is then not lower than its own, so the count restarts at 1.
    ASlotContent* previous = prevMergedElement ? prevMergedElement.Get() : result;
    const ILayered* now = result->Layered();
    const ILayered* before = previous->Layered();
    const bool climbs = previous->name() == result->name() && now && before && before->Layer() < now->Layer();
    // Results of the same name at layers 2, 3 and 4 in a row give counts 1, 2 and 3, so match_1,
    // match_2 and match_3 play. Another name, or a layer that is not higher, goes back to 1. The
    // cap keeps the index into the sound table in range, so a longer climb repeats the last sound.
    _soundCount = climbs ? std::min(_soundCount + 1, MaxSoundCount) : 1;
    prevMergedElement = platform::Handle<ASlotContent>(result);
    static constexpr TAudio MergeSounds[MaxSoundCount] = {TAudio::match_1, TAudio::match_2, TAudio::match_3,
                                                          TAudio::match_4, TAudio::match_5};
    SharedAudioCalls::PlayAudioClip(MergeSounds[_soundCount - 1]);

    PlayerDataContext* data = PlayerData();
    if (data && data->hasResourceStatistics() && data->resourceStatistics()->Data) {
        const int32_t grade = now ? now->Layer() : 0;
        // The statistic's id is the name with the layer put right behind it: a result named Cup at
        // layer 3 counts under Cup3, and one without layers under Cup0.
        data->resourceStatistics()->Data->Add(
            Resource(ResourceType::MergeElement, result->name() + std::to_string(grade), 1));
    }
}

void MergeController::OnSlotContentDestroyed(ASlotContent* content) {
    // Other contents give no reward, and neither does an insert that is destroyed while the game
    // is not running.
    if (!RunTime::IsRunning() || !dynamic_cast<ChewingGumInsert*>(content)) return;
    const platform::Ref<Contexts>& contexts = Contexts::sharedInstance();
    if (!contexts) return;
    // One card part is added, and its animation starts from the place of the destroyed insert.
    ContextsResources::AddAnimatedResource(*contexts, Resource(ResourceType::CollectionCardPart, "", 1),
                                           ResourceInfoChange::Create(ResourceInfoCategory::Rewards, "CardCollectionPart"),
                                           ResourceCollectTarget::FromWorldPosition(content->Position()), nullptr);
}

// The hooks last as long as the session; the next CreateSession makes them again.
void MergeController::OnSessionStop(MergeExitReason) { ProjectUnsubscribe(); }

// A given callback is called exactly once, with false when the contexts or the tutorial record are
// missing, so the asker gets an answer in each case.
void MergeController::OnCheckActiveTutorials(platform::Delegate<void(bool)> callback) {
    if (!callback) return;
    bool active = false;
    if (const platform::Ref<Contexts>& contexts = Contexts::sharedInstance())
        if (SharedContext* shared = contexts->shared(); shared && shared->hasTutorial())
            active = shared->tutorial()->HasActiveTutorial();
    callback(active);
}

void MergeController::OnStorageIsFull() {
    if (PlayerDataContext* data = PlayerData()) data->CreateAction(ActionType::InventoryIsFull, 1, "", "");
}

void MergeController::OnSoundCall(const std::string& name) { SharedAudioCalls::PlayAudioClip(name); }
void MergeController::OnSoundArrayCall(const std::vector<std::string>& names) { SharedAudioCalls::PlayAudioClip(names); }

// Decides what a press on the storage button does: break off a drag, take an item directly in the
// editor, or open the inventory window.
void MergeController::OnStorageButton(StorageData&, platform::Delegate<void(int32_t, platform::Vector3)> cellHandler) {
    MergeDragRule* rule = CurrentMergeRule();
    if (!rule) return;
    // A press during a drag only ends the drag; the window would otherwise open over an item still
    // being held.
    if (rule->DraggingItem()) {
        rule->BreakInteractions();
        return;
    }
    if (LevelEditorLink::Instance()) {
        // The editor's test play has no inventory window, so the press acts as a tap on the first
        // cell.
        if (Storage* storage = Storage::SharedInstance()) rule->ProcessTapOnStorageCell(storage->GetFirstCell());
        return;
    }
    const platform::Ref<Contexts>& contexts = Contexts::sharedInstance();
    GameUIContext* ui = contexts ? contexts->gameUI() : nullptr;
    if (!ui || !ui->hasWindowsController() || !ui->windowsController()->value) {
        platform::Debug::LogError("No window manager for the inventory window");
        return;
    }
    ContextsFlags::Windows(*contexts)->Show(
        WindowType::MergeInventoryWindow,
        [cellHandler](IWindow* window) {
            auto* inventory = dynamic_cast<IMergeInventoryWindow*>(window);
            if (!inventory) return;
            // A handle and not the bare pointer: the window may be gone by the time a tap has been
            // handled, and the handle then tests false.
            platform::Handle<IMergeInventoryWindow> shown(inventory);
            inventory->SetCellClickedHandler([cellHandler, shown](int32_t cellIndex, platform::Vector3 position) {
                // The tap is handled before the rebuild, so the cells show what the storage holds
                // after it.
                if (cellHandler) cellHandler(cellIndex, position);
                if (shown) shown->UpdateData();
            });
            inventory->UpdateData();
        },
        WindowSource::Default);
}

// Announces a newly found spawner with its window, and holds the board tutorials back meanwhile.
// The tests before that drop discoveries made during a tutorial, during loading or while the board
// is still being filled.
void MergeController::OnElementDiscovered(AMergeContent* element) {
    const platform::Ref<Contexts>& contexts = Contexts::sharedInstance();
    if (!contexts || ContextsFlags::IsTutorial(*contexts) || ContextsFlags::IsLoading(*contexts)) return;
    IMergeTutorials* tutorials = RunTimeInstance() ? IMergeTutorials::Of(*RunTimeInstance()) : nullptr;
    if (RunTime::IsRunning() && tutorials && tutorials->HasActiveStep()) return;
    MergeDragRule* rule = CurrentMergeRule();
    if (rule && rule->IsPreparing()) return;

    auto* spawner = dynamic_cast<ASpawner*>(element);
    // Reward and chest spawners are spawners too, so they have to be sorted out by type.
    if (!spawner || dynamic_cast<RewardsSpawner*>(spawner) || dynamic_cast<AChestSpawner*>(spawner)) return;
    SpawnerConfiguration* configuration = spawner->Configuration();
    const int32_t grade = spawner->Layered() ? spawner->Layered()->Layer() : 0;
    // Layers count from 1 here while IsPermanent is asked from 0: a spawner at layer 3 asks about
    // 2. Spawners that are not permanent get no window.
    if (!configuration || !configuration->IsPermanent(grade - 1)) return;
    // A window from an earlier discovery still blocks the tutorials, so a second one is not
    // opened.
    if (_tutorialBlockerWindowType >= 1) return;
    if (tutorials && !tutorials->IsTutorialsDisabled()) {
        // Set only when tutorials were on and are turned off right here. If they were already
        // disabled the mark stays unset, and TopWindowReplaced will not turn them on by mistake.
        _tutorialBlockerWindowType = static_cast<int32_t>(WindowType::MergeSpawnerWindow);
        tutorials->ToggleTutorials(false);
    }
    if (LevelEditorLink::Instance()) {
        platform::Debug::Log(platform::Format("New Spawner: {0}{1}", spawner->name(), grade));
        return;
    }
    // The spawner window fills itself in once the merge windows come.
    if (GameUIContext* ui = contexts->gameUI(); ui && ui->hasWindowsController() && ui->windowsController()->value)
        ContextsFlags::Windows(*contexts)->Show(WindowType::MergeSpawnerWindow, {}, WindowSource::Default);
}

void MergeController::TopWindowReplaced(TopWindowGroup*, GameUIEntity*, int, platform::ecs::IComponent*,
                                        platform::ecs::IComponent* current) {
    if (!RunTime::IsRunning()) return;
    auto* top = dynamic_cast<Data::UI::TopWindowComponent*>(current);
    // A missing record or -1 means no window is left. One window replacing another keeps the
    // tutorials off until the last has closed.
    if (_tutorialBlockerWindowType > 0 && (!top || top->WindowTypeID == -1)) {
        if (IMergeTutorials* tutorials = RunTimeInstance() ? IMergeTutorials::Of(*RunTimeInstance()) : nullptr)
            tutorials->ToggleTutorials(true);
        // Lowers the mark, so the tutorials are not switched on again at the next closing and a
        // later discovery can open its window.
        _tutorialBlockerWindowType = -1;
    }
    // Any change of the top window ends a drag in progress, whether a window opened or closed.
    if (MergeDragRule* rule = CurrentMergeRule(); rule && rule->DraggingItem()) rule->BreakInteractions();
}

// Registers one listener object for both the step and the step finish notifications. Without a
// meta context or its entity nothing is registered, and the flag stays down.
void MergeController::StartTrackingMetaTutorials() {
    const platform::Ref<Contexts>& contexts = Contexts::sharedInstance();
    MetaDataContext* meta = contexts ? contexts->metaData() : nullptr;
    if (!meta) return;
    // The editor has no meta world to make the entity.
    if (LevelEditorLink::Instance()) meta->ReplaceParameters({});
    MetaDataEntity* entity = meta->parametersEntity();
    if (!entity) return;
    _metaTutorialListener = std::make_unique<MetaTutorialListener>(*this);
    // The casts choose the interface part of the object; StopTrackingMetaTutorials makes the same
    // casts, so it removes the very pointers added here.
    entity->AddAnyTutorialStepListener(static_cast<IAnyTutorialStepListener*>(_metaTutorialListener.get()));
    entity->AddAnyTutorialStepFinishTriggerListener(
        static_cast<IAnyTutorialStepFinishTriggerListener*>(_metaTutorialListener.get()));
    _isTrackingMetaTutorials = true;
}

void MergeController::StopTrackingMetaTutorials() {
    if (!_isTrackingMetaTutorials) return;
    _isTrackingMetaTutorials = false;
    const platform::Ref<Contexts>& contexts = Contexts::sharedInstance();
    MetaDataContext* meta = contexts ? contexts->metaData() : nullptr;
    // The presence of the parameters is tested before the entity is asked for, as the meta data
    // may have been cleared since the start.
    if (MetaDataEntity* entity = meta && meta->hasParameters() ? meta->parametersEntity() : nullptr) {
        auto* step = static_cast<IAnyTutorialStepListener*>(_metaTutorialListener.get());
        auto* finish = static_cast<IAnyTutorialStepFinishTriggerListener*>(_metaTutorialListener.get());
        if (entity->hasAnyTutorialStepListener()) entity->RemoveAnyTutorialStepListener(step);
        if (entity->hasAnyTutorialStepFinishTriggerListener()) entity->RemoveAnyTutorialStepFinishTriggerListener(finish);
    }
    // Destroyed only after it was taken off the entity, which was given plain pointers to it.
    _metaTutorialListener.reset();
}

// The step's id does not matter: whichever step begins, the player's drag is broken off so that it
// does not run on beneath the tutorial.
void MergeController::MetaTutorialStep(const std::string&) {
    if (!RunTime::IsRunning()) return;
    if (MergeDragRule* rule = CurrentMergeRule()) rule->BreakInteractions();
}

// While the game runs, the session's tutorials complete the step. Otherwise the step is marked in
// the saved design, so that the next session finds it done.
void MergeController::MetaTutorialStepFinished(const std::string& step) {
    if (RunTime::IsRunning()) {
        if (IMergeTutorials* tutorials = RunTimeInstance() ? IMergeTutorials::Of(*RunTimeInstance()) : nullptr)
            tutorials->CompleteTutorial(step);
        return;
    }
    if (!_currentMergeData || !_currentMergeData->Design) return;
    // The mark is a design parameter named by the step: a step called intro sets T:intro to true.
    _currentMergeData->Design->Item("T:" + step)->set_Bool(true);
    if (PlayerDataContext* data = PlayerData()) data->ReplaceMergeData(_currentMergeData->ToJson());
}

// Null without a board, without a session, or when the session's rule is not a merge rule, so
// callers test the result.
MergeDragRule* MergeController::CurrentMergeRule() {
    SessionInfo* session = RunTimeInstance() ? Current() : nullptr;
    return session ? session->MergeRule.Get() : nullptr;
}

// With no board, keeper or current session there is nothing to stop, so a repeated call does
// nothing once the session is gone.
void MergeController::ExitFromMerge(MergeExitReason reason) {
    platform::Handle<game::SessionAssistant> keeper = RunTimeInstance() ? SessionAssistant() : nullptr;
    if (keeper && keeper->CurrentSession()) keeper->StopSession(reason, false);
}

// Called through the delegate that Start gives to the discovery manager. The list passed in
// replaces the saved one as a whole, so it has to be complete.
void MergeController::SaveDiscovery(const std::vector<DiscoveredItemData>& discovered) {
    if (!_currentMergeData) {
        platform::Debug::LogError("Failed to save discovery! No Merge data.");
        return;
    }
    _currentMergeData->Discovered = discovered;
    // Unlike WriteMergeData this raises no guard: outside the editor MergeDataReplaced reads the
    // text back, and a newly parsed save takes the place of the current one. Keep no reference
    // into the old save across this call.
    if (PlayerDataContext* data = PlayerData()) data->ReplaceMergeData(_currentMergeData->ToJson());
}

// Says whether ads can be offered on the board right now. In the editor the answer is yes;
// elsewhere the player must be marked as a non-payer, a session must exist and the ad must be
// ready. Missing session data counts as not marked.
bool MergeController::CanWatchAds() {
    if (LevelEditorLink::Instance()) return true;
    PlayerDataContext* data = PlayerData();
    const bool nonPayer = data && data->hasSessionData() && data->sessionData()->value &&
                          data->sessionData()->value->IsMarkedAsNonPayer;
    IAdsController* ads = Ads();
    if (!nonPayer || !ads) return false;
    if (!RunTimeInstance() || !Current()) return false;
    return ads->IsRewardedAdReady(GamePlacement::Merge);
}

void MergeController::RewardedAdReplaced(platform::ecs::Entity*, int, platform::ecs::IComponent*,
                                         platform::ecs::IComponent* current) {
    auto* ready = dynamic_cast<Data::Services::ADS::RewardedAdReadyComponent*>(current);
    // The new status alone is not enough: CanWatchAds adds the conditions on the player and the
    // session.
    const bool available = ready && ready->status == Data::Services::ADS::Status::Ready && CanWatchAds();
    if (SessionInfo* session = RunTimeInstance() ? Current() : nullptr) session->UpdateAdsAvailability(available);
}

// The bubble rule's check before a new bubble: first the room on the field, then the player's
// level.
bool MergeController::CanSpawnBubble() {
    // Reads the held table directly and not through GetConfig, so the check neither throws nor
    // starts a remote lookup.
    const MergeConfigData& config = _config ? *_config : S().defaults;
    platform::Ref<game::RuntimeContentManager> contents = RunTimeInstance() ? RuntimeContentManager() : nullptr;
    const int32_t bubbles = contents ? contents->Count<ABubble>() : 0;
    // The limit is the highest count allowed: with a limit of 2, one bubble on the field lets
    // another come and two do not.
    if (bubbles >= config.MaxBubblesOnTheField) return false;
    if (LevelEditorLink::Instance()) return true;
    PlayerDataContext* data = PlayerData();
    // An unknown player level does not hold bubbles back.
    if (!data || !data->hasLevel()) return true;
    // The unlock level itself is enough: with an unlock at 5, a player at level 5 gets bubbles and
    // one at 4 does not.
    return data->level()->value >= config.BubblesUnlockPlayerLevel;
}

}  // namespace game
