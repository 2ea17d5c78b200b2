#pragma once
// The meta layer's quest state machine: turns every quest-log change marked on a quest entity
// into icons on the map, the cost and reward of a finished quest, its building work or its
// success with statistics, closing conversation and save.

#include <string>
#include <utility>
#include <vector>

#include "core/generated/MetaDataEntity.h"
#include "platform/base/Ref.h"
#include "platform/ecs/Systems.h"
#include "platform/loop/Routine.h"
#include "platform/scene/Handle.h"

namespace platform {
class GameObject;
}

namespace game {

class Contexts;
enum class IndicatorType : int32_t;
enum class QuestType : int32_t;

class QuestsStatesSystem : public platform::ecs::ReactiveSystem<MetaDataEntity>,
                           public platform::ecs::IInitializeSystem,
                           public platform::ecs::ITearDownSystem {
public:
    explicit QuestsStatesSystem(platform::Ref<Contexts> contexts);
    ~QuestsStatesSystem() override;

    using ReactiveSystem::Execute;

    // Completes building quests whose building reached the required state while away.
    void Initialize() override;
    void TearDown() override;
    // Changes raised while paused are handled on waking.
    void Activate() override;

    static IndicatorType GetIndicatorType(QuestType type);
    // True while the HUD's left panel is not fully shown: icons wait for it. False without a HUD.
    static bool CanShowIndicators();

    // Icons still to be made, and still to be removed, in arrival order.
    const std::vector<std::string>& AddedQuests() const noexcept { return addedQuests; }
    const std::vector<std::pair<std::string, platform::Handle<platform::GameObject>>>& RemovedQuests() const noexcept {
        return removedQuests;
    }

protected:
    bool Filter(MetaDataEntity* entity) override;
    void Execute(std::vector<MetaDataEntity*>& entities) override;

private:
    void ApplyPresent();
    void Apply(MetaDataEntity* entity);
    void StartQuest(const std::string& questName);
    void OnSuccessQuest(const std::string& questName);
    void CreateIcon(MetaDataEntity* entity);
    void RemoveQuestIcon(MetaDataEntity* entity);
    void CheckWorkers(MetaDataEntity* entity);
    void StartUpdateLeftPanel(bool needWait);
    platform::Routine UpdateLeftPanel(bool needWait);
    void StopUpdateLeftPanel();
    void StartQuestConversation(const std::string& questName);
    static void CompleteQuest(const std::string& questName);
    void OnSuccessQuestStatistic(const std::string& questName);

    platform::Ref<Contexts> _contexts;
    std::vector<std::string> addedQuests;
    std::vector<std::pair<std::string, platform::Handle<platform::GameObject>>> removedQuests;
    platform::Coroutine updateLeftPanelCoroutine;
    bool _updateRunning = false;
    // Quests whose start waits for the save lock: a repeated grantable change meanwhile pays
    // nothing more. Shared with the waiting step, which may run after a tear-down.
    platform::Ref<std::vector<std::string>> _starting = platform::MakeRef<std::vector<std::string>>();
};

}  // namespace game
