#pragma once
// The world side of the one-time spawner: offers the chain's next event with a character's
// conversation, hands over the event's start resources, follows the event's timer, and ends the
// event with the success sequence (decorations opened, success conversation) or the failure
// conversation, then rests through the cooldown before the next offer. The first system of the
// location's activities.

#include <memory>
#include <string>
#include <vector>

#include "core/generated/ActivitiesEntity.h"
#include "platform/base/Ref.h"
#include "platform/ecs/Systems.h"
#include "platform/scene/Handle.h"

namespace platform {
class GameObject;
}

namespace game {

class Contexts;
class OneTimeSpawnerConfigData;
class OneTimeSpawnerTrackable;
struct OneTimeSpawnerItem;

class OneTimeSpawnerSystem : public platform::ecs::ReactiveSystem<ActivitiesEntity>,
                             public platform::ecs::IInitializeSystem,
                             public platform::ecs::ITearDownSystem {
public:
    static constexpr const char* ActionID = "OneTimeSpawnerSystem";
    static constexpr const char* HudLockReason = "OneTimeSpawner";
    static constexpr const char* RewardTitleToken = "gui/PersonalRewardTitle";
    static constexpr const char* ImportantAction = "cs";
    static constexpr float OfferDelay = 0.75f;
    static constexpr float FailDelay = 0.7f;

    explicit OneTimeSpawnerSystem(platform::Ref<Contexts> contexts);
    ~OneTimeSpawnerSystem() override;

    using ReactiveSystem::Execute;
    void Initialize() override;
    void TearDown() override;
    // Back from a board scene: a completed target plays the success sequence, a timer that ran
    // out on the board plays the failure conversation.
    void Activate() override;
    void Deactivate() override;

    // The names RemoveAll clears when an event ends: the target's, the spawner's and the helper
    // rewards', without grade digits, each once.
    static std::vector<std::string> ItemsToRemove(const OneTimeSpawnerItem& item);

protected:
    bool Filter(ActivitiesEntity* entity) override;
    void Execute(std::vector<ActivitiesEntity*>& entities) override;

private:
    friend struct OneTimeSpawnerRoutines;

    void CheckConditionToStart(platform::Handle<platform::GameObject> actor);
    void Unsubscribe();
    // Takes the table when it has come; false while there is none.
    bool LoadConfig();
    void TryStart();
    void OnCooldowCompleted();
    void LaunchStartConversation(const std::string& conversation);
    void OnStartConversationFinished(platform::Handle<platform::GameObject> actor);
    void OnStart();
    void FailedByTimer();
    void LaunchFailConversation(float delay);
    void OnFailConversationFinished(platform::Handle<platform::GameObject> actor);
    void StartCompletion();
    void OnSuccessConversation(platform::Handle<platform::GameObject> actor);
    void OnFinish(bool success);
    const OneTimeSpawnerItem* NextItem() const;
    bool IsEvent(OneTimeSpawnerAction action);
    void SubscribeTimerFailure(bool on);
    void SubscribeCooldownEnd(bool on);

    platform::Ref<Contexts> _contexts;
    platform::Ref<OneTimeSpawnerTrackable> _trackable;
    platform::Ref<OneTimeSpawnerConfigData> _config;
    bool _isSubscribedToConversation = false;
    bool _waitsStartConversation = false;
    bool _waitsFailConversation = false;
    bool _waitsSuccessConversation = false;
    bool _timerFailureSubscribed = false;
    bool _cooldownSubscribed = false;
    bool _completionRunning = false;
    bool _missingLogged = false;
    // Replaced at teardown: callbacks and routines left behind hold the old one and stop.
    std::shared_ptr<bool> _alive;
};

}  // namespace game
