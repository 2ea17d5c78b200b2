#pragma once
// The controller of the merge scene and the merge mode's entry: it makes the merge data
// provider, reads the merge save (or makes one from the start design), migrates and repairs
// it, creates and runs the board session once the scene has loaded and a design exists,
// relays the board's hub events to the rest of the game, and stops the session when the
// player leaves. At most one lives at a time.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "board/engine/AObject.h"
#include "board/engine/BoardEnums.h"
#include "board/engine/MergeEnums.h"
#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "platform/math/Vectors.h"
#include "platform/scene/Handle.h"

namespace platform {
struct TextAsset;
template <class T>
class ContentHandle;
namespace ecs {
class Entity;
class IComponent;
template <class TEntity>
class Group;
}  // namespace ecs
}  // namespace platform

namespace game {

class AMergeContent;
class ASlotContent;
class ContentPool;
class GameUIEntity;
class DiscoveredItemData;
class EnergyBehaviour;
class LevelDesign;
class LevelSaver;
class MergeConfigData;
class MergeDataProvider;
class MergeDragRule;
class MergeGameData;
class MergeGameDataTweaker;
class PlayerDataEntity;
class PluginsEntity;
class SessionInfo;
class StorageData;

class MergeController : public AObject {
public:
    // Where the start design lives in the content: `Levels` + "/" + StartDesignFile.
    struct EnginePaths {
        std::string Engine;
        std::string Levels = "Levels";
    };
    static constexpr const char* StartDesignFile = "MergeLevel.json";
    // The merge sounds escalate up to this step.
    static constexpr int32_t MaxSoundCount = 5;

    // The live controller, none when no merge scene is loaded.
    static MergeController* SharedInstance();
    // The live controller's configuration (a controller must exist); when it has none yet, the
    // remote Merge table is taken first. The record's defaults without either.
    static const MergeConfigData& GetConfig();

    // Designer values; all optional.
    EnginePaths _enginePaths;
    platform::Handle<MergeGameDataTweaker> _mergeDataTweaker;
    // The scene's saver; when unset, the first one found on the first frame.
    platform::Handle<LevelSaver> _levelSaver;

    bool IsInsideMergeLevel = false;
    bool IsInitialized = false;

    MergeController();
    ~MergeController() override;

    void Init(platform::Ref<MergeConfigData> config);
    platform::Handle<game::ContentPool> ContentPool() { return Content(); }
    bool IsPreparingLevel() const { return _isPreparingLevel; }
    game::EnergyBehaviour* EnergyBehaviour() const { return _energyBehaviour.get(); }
    const platform::Ref<MergeGameData>& CurrentMergeData() const { return _currentMergeData; }
    const platform::Ref<LevelDesign>& CurrentDesign() const { return _currentDesign; }
    const platform::Ref<MergeDataProvider>& Provider() const { return _provider; }
    // The merge-sound step of the last merge, 1 to MaxSoundCount.
    int32_t SoundCount() const { return _soundCount; }

    // Stops the current session with the reason, keeping the field; nothing without one.
    void ExitFromMerge(MergeExitReason reason);
    // The discovery records into the current save and its text into the player data; logged
    // and nothing else without a save.
    void SaveDiscovery(const std::vector<DiscoveredItemData>& discovered);
    bool CanWatchAds();
    bool CanSpawnBubble();

    // Migrates (with a tweaker) and repairs the save, then works on it; none does nothing.
    void UpdateMergeData(platform::Ref<MergeGameData> data);

    // The meta tutorial's steps: any step breaks the board's interactions; a finished step
    // completes the board tutorial of that id, or, without a board, is kept in the save.
    void MetaTutorialStep(const std::string& id);
    void MetaTutorialStepFinished(const std::string& step);
    // The window type holding the board tutorials back, 0 before any and -1 once released.
    int32_t TutorialBlockerWindowType() const { return _tutorialBlockerWindowType; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    using MergeDataGroup = platform::ecs::Group<PlayerDataEntity>;
    using TopWindowGroup = platform::ecs::Group<GameUIEntity>;
    class MetaTutorialListener;

    platform::Routine LoadMergeDesign();
    // The start design arrived (or not): a new save is made from it and, when the scene is
    // waiting for a design, the session is created.
    void OnStartDesignLoaded(const platform::ContentHandle<platform::TextAsset>& load);
    void WriteMergeData(const std::string& text);
    void MergeDataReplaced(MergeDataGroup* group, PlayerDataEntity* entity, int index,
                           platform::ecs::IComponent* previous, platform::ecs::IComponent* current);
    void ParsePlayerMergeData();

    void OnSceneLoaded(const std::string& scene) { OnSceneChange(scene, true); }
    void OnSceneUnloaded(const std::string& scene) { OnSceneChange(scene, false); }
    void OnSceneChange(const std::string& scene, bool isLoading);
    void CreateSession();
    void SetPredefinedDrops(MergeDragRule& rule);

    void ProjectSubscribe();
    void ProjectUnsubscribe();
    void OnFieldCreated();
    void OnLevelStart(class LevelRule* rule);
    // The editor left design mode: a test play on a copy of its design.
    void OnEditorModeChanged(bool isDesignMode);
    void OnLevelReady();
    void OnLevelPipelineStart(SessionInfo* session);
    void OnAfterPipelineStart();
    void OnTutorialShow(bool showing);
    void OnContentMerged(ASlotContent* result);
    void OnSlotContentDestroyed(ASlotContent* content);
    void OnSessionStop(MergeExitReason reason);
    void OnCheckActiveTutorials(platform::Delegate<void(bool)> callback);
    void OnStorageIsFull();
    void OnSoundCall(const std::string& name);
    void OnSoundArrayCall(const std::vector<std::string>& names);
    void OnElementDiscovered(AMergeContent* element);
    void TopWindowReplaced(TopWindowGroup* group, GameUIEntity* entity, int index, platform::ecs::IComponent* previous,
                           platform::ecs::IComponent* current);
    void StartTrackingMetaTutorials();
    void StopTrackingMetaTutorials();
    void OnStorageButton(StorageData& data, platform::Delegate<void(int32_t, platform::Vector3)> cellClicked);
    // The Merge placement's rewarded ad changed its readiness.
    void RewardedAdReplaced(platform::ecs::Entity* entity, int index, platform::ecs::IComponent* previous,
                            platform::ecs::IComponent* current);

    MergeDragRule* CurrentMergeRule();

    bool _isPreparingLevel = false;
    platform::Ref<MergeConfigData> _config;
    platform::Ref<MergeGameData> _currentMergeData;
    platform::Ref<LevelDesign> _currentDesign;
    platform::Ref<MergeDataProvider> _provider;
    platform::Handle<ASlotContent> prevMergedElement;
    int32_t _soundCount = 1;
    bool _isTrackingMetaTutorials = false;
    int32_t _tutorialBlockerWindowType = 0;

    std::unique_ptr<game::EnergyBehaviour> _energyBehaviour;
    std::unique_ptr<MetaTutorialListener> _metaTutorialListener;
    bool _listensToTopWindow = false;
    // Entered the scene without a design: the session waits for the start design.
    bool _sessionWaitsForDesign = false;
    // This controller came second and destroys itself.
    bool _isDuplicate = false;
    bool _listensToMergeData = false;
    bool _listensToEditorMode = false;
    bool _hubSubscribed = false;
    // The Merge placement's ad entity listened to, with its creation index to tell a reused one.
    PluginsEntity* _adEntity = nullptr;
    int32_t _adEntityCreation = 0;
    // The controller writes the merge text itself: the replacement is not read back.
    bool _writingMergeData = false;
};

}  // namespace game
