#pragma once
// The day's three tasks from the world's characters. One instance runs in each scene loop: the
// location one (isCore false) introduces the activity with its conversations and reminds the
// player before the day ends; the board one (isCore true) follows completions on the board. Both
// share the saved record and one table of character indicators.

#include <memory>
#include <string>
#include <vector>

#include "core/generated/MetaDataEntity.h"
#include "core/generated/PlayerDataEntity.h"
#include "platform/ecs/Group.h"
#include "platform/base/Ref.h"
#include "platform/ecs/Systems.h"
#include "platform/scene/Handle.h"

namespace platform {
class GameObject;
}

namespace game {

class Contexts;
class DailyTasksConfigData;
class DailyTasksTrackable;
class IndicatorView;
struct DailyTask;
struct DailyTaskTrackable;

class DailyTasksSystem : public platform::ecs::ReactiveSystem<PlayerDataEntity>,
                         public platform::ecs::IInitializeSystem {
public:
    static constexpr const char* TutorialActionID = "StartDailyTaskTutorialCS";
    static constexpr const char* WelcomeActionID = "StartDailyTaskWelcomeCS";
    static constexpr const char* RemindActionID = "StartDailyRemindCS";
    static constexpr const char* RewardActionPrefix = "DailyTaskReward";
    static constexpr const char* RewardTitleToken = "gui/DailyTaskPersonalRequestComplite";
    static constexpr const char* SoulsPanel = "souls_panel";

    DailyTasksSystem(platform::Ref<Contexts> contexts, bool isCore);
    ~DailyTasksSystem() override;

    using ReactiveSystem::Execute;
    void Initialize() override;
    // The location's instance starts following the day's end here.
    void Activate() override;
    void Deactivate() override;

    // The day turns: the ended day's common reward when earned, then the new day's tasks.
    void StartNewTasks();
    // A task's reward window completed: that task is paid.
    void OnTaskRewardRecieved(const std::string& taskID);

    // The indicator over each character with an open task, in the loaded scene.
    static std::vector<std::pair<std::string, platform::Handle<IndicatorView>>>& Indicators();

    // Picks a task of the band for position i, trying the character there and then the next one
    // (which then takes position i). None when neither has one.
    static const DailyTask* GenerateTask(const DailyTasksConfigData& config, std::vector<std::string>& characters,
                                         size_t i, int32_t min, int32_t max);

protected:
    bool Filter(PlayerDataEntity* entity) override;
    void Execute(std::vector<PlayerDataEntity*>& entities) override;

private:
    void EnablePanel();
    void StartTutorial();
    // The tutorial's last decoration step finished: the decoration conversation plays.
    void OnTutorialStepFinished(MetaDataEntity* entity);
    void UnsubscribeTutorialSteps();
    void WelcomeToTasks();
    void OnConversatioEnd(platform::Handle<platform::GameObject> actor);
    void RemindOnConversatioEnd(platform::Handle<platform::GameObject> actor);
    void CheckCommonReward();
    void ClearPreviousTasks();
    void TimerToNextDay();
    void AddNewTasks();
    void AddNewTask(const DailyTask& task, const std::string& character);
    void OnCompleteTask(DailyTaskTrackable& task);
    void RecievePersonalReward(const DailyTaskTrackable& task);
    void CheckPersonalReward();
    void CheckRemindCS();
    void GenerateView();
    void RemoveView(const DailyTaskTrackable& task);
    void RemoveCollector(ActionType type, const std::string& id);
    void SubscribeDayEnd();
    void UnsubscribeDayEnd();
    void OnDayEnd();

    platform::Ref<Contexts> _contexts;
    bool _isCore = false;
    platform::Ref<DailyTasksTrackable> _trackable;
    platform::Ref<DailyTasksConfigData> _config;
    bool _dayEndSubscribed = false;
    bool _welcomeSubscribed = false;
    bool _remindSubscribed = false;
    // Expires with the system: its deferred conversations, run later on the shared host, stop.
    std::shared_ptr<bool> _alive;
    platform::Ref<Contexts> _stepsContexts;  // set while the tutorial steps are watched
    platform::Delegate<void(platform::ecs::Group<MetaDataEntity>*, MetaDataEntity*, int, platform::ecs::IComponent*)>
        _onStepFinished;
};

}  // namespace game
