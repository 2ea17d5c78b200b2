#pragma once
// The automatic walkthrough: plays a location's story by itself so that testers run through its
// quests quickly. While the meta data's AutoTest status is Playing it advances quests, clicks
// through conversations and the windows they open, finishes building work at once, walks the
// heroine onto trigger zones, uses interactive objects and skips zoom scenes, at a raised time
// scale, keeping a save copy at every cut-scene and, when asked, a log file.
//
// The main loop and its settings are in AutoTestSystem.cpp; the routines for each kind of story
// element in AutoTestSteps.cpp.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/meta/MetaDataTypes.h"
#include "core/world/ITriggerObject.h"
#include "platform/base/Ref.h"
#include "platform/ecs/Systems.h"
#include "platform/loop/Routine.h"
#include "platform/scene/Handle.h"

namespace platform {
class GameObject;
}  // namespace platform

namespace game {
class Contexts;
class InteractiveObject;
class MetaDataEntity;
class WorldEntity;
}  // namespace game

namespace game::walkthrough {

class AutoTestSystem final : public platform::ecs::ReactiveSystem<MetaDataEntity>,
                             public platform::ecs::IInitializeSystem,
                             public platform::ecs::ITearDownSystem {
public:
    // The stored preferences, read at every start.
    static constexpr const char* TimeScaleKey = "AutoTestTimeScale";
    static constexpr const char* QuestKey = "AutoTestQuest";
    static constexpr const char* LogKey = "AutoTestLog";
    static constexpr const char* SessionKey = "AutoTestSession";
    static constexpr float DefaultTimeScale = 10.f;
    // Activated when no quest is: the story's first quest.
    static constexpr const char* FirstQuest = "ch0/q1";

    explicit AutoTestSystem(platform::Ref<Contexts> contexts);
    ~AutoTestSystem() override;

    using ReactiveSystem::Execute;
    void Initialize() override;
    void TearDown() override;

    void HandleAutoTestStateChange(AutoTestStatus status);
    void Start();
    void Stop();
    bool IsRunning() const { return static_cast<bool>(progressCoroutine); }
    const std::string& Logs() const { return logs; }
    bool WithLogs() const { return _withLogs; }
    // Start reads it from the preferences; the step routines' tests set it directly.
    void set_WithLogs(bool value) { _withLogs = value; }
    bool WithSave() const { return _withSave; }
    const std::string& TargetQuestName() const { return targetQuestName; }

    // The main loop (AutoTestSystem.cpp).
    platform::Routine Progress();
    platform::Routine Walkthrough();
    bool TryToGetQuest(std::string& questName);
    void StartCompleteQuest(const std::string& questName);
    void AddLog(const std::string& line);
    void SaveLogs();
    // A save copy under "/Saves/" + name + "/"; a name that would leave that folder is refused
    // (logged, no copy). False when no copy was taken.
    bool Save(const std::string& name);
    // Whether a save copy's name stays inside "/Saves/": "/" separates chapter and quest, and no
    // part is empty or "..", and nothing leads out or makes a name the file system would not keep.
    static bool IsSafeSaveName(std::string_view name);
    void LoadMetaScene();
    void ShowPauseButton();
    void HidePauseButton();
    bool IsLoading() const;

    // The step routines (AutoTestSteps.cpp).
    platform::Routine WaitLoading();
    platform::Routine WaitConversation();
    void CheckConversationCases();
    platform::Routine WaitQuestEntity(std::string questName);
    platform::Routine WaitBuilding(std::string buildingId);
    platform::Routine WaitMignonsInWork(std::string buildingId);
    void CompleteWork(WorldEntity* entity);
    platform::Routine TryMoveToActiveTrigger();
    void MoveToTriggerObject(ITriggerObject* trigger);
    platform::Routine InteractiveSkip(std::vector<InteractiveObject*> objects);
    platform::Routine WaitWindows();
    platform::Routine WaitCloseWindows();

    // The trigger the heroine was last sent to; none when none.
    ITriggerObject* ActiveTrigger() const;

protected:
    bool Filter(MetaDataEntity*) override { return true; }
    void Execute(std::vector<MetaDataEntity*>& entities) override;

private:
    platform::Ref<Contexts> _contexts;
    platform::Coroutine progressCoroutine;
    platform::Handle<platform::GameObject> pauseButton;
    bool _withLogs = false;
    bool _withSave = false;
    std::string logs;
    std::string targetQuestName;
    platform::Handle<ITriggerObject> _activeTrigger;
    // Seen by callbacks that may outlive the system (the heroine's move ends in a later scene).
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

// Fills the world loop's walkthrough slot with this system; the executables and the tests that
// play a location call it once at start-up.
void InstallAutoTestSystem();

}  // namespace game::walkthrough
