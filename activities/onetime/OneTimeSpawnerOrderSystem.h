#pragma once
// The board side of the one-time spawner: while an event runs, the board carries its target
// order and, from the first grade-2 merge of the target item on, one helper order at a time;
// the board's event spawners drop from the event's probability entry. Completing the target
// closes the board and brings the camera to the event's first decoration.
//
// These orders are not in the merge save; they are added again at every board start.

#include <memory>
#include <string>

#include "platform/base/Ref.h"
#include "platform/ecs/Systems.h"

namespace game {

class ASlotContent;
class Contexts;
class OneTimeSpawnerConfigData;
class OneTimeSpawnerTrackable;
struct OneTimeSpawnerItem;

namespace orders {
class OrderData;
}

class OneTimeSpawnerOrderSystem : public platform::ecs::IInitializeSystem, public platform::ecs::ITearDownSystem {
public:
    explicit OneTimeSpawnerOrderSystem(platform::Ref<Contexts> contexts);
    ~OneTimeSpawnerOrderSystem() override;

    // Starts the set-up; it runs once no scene is loading any more.
    void Initialize() override;
    void TearDown() override;

    // The set-up itself (the routine calls it).
    void SetUp();

    void ContentLayerChanged(ASlotContent* content);
    void ContentMergedHandler(ASlotContent* content);
    void FailedByTimer();
    void OnComplete(orders::OrderData& order);
    void OnCompleteHelper(orders::OrderData& order);

private:
    void AddTargetOrder();
    void TryToAddHelperOrder();
    void AddHelperOrder();
    void ListenBoard(bool layers, bool merges);

    platform::Ref<Contexts> _contexts;
    platform::Ref<OneTimeSpawnerTrackable> _trackable;
    platform::Ref<OneTimeSpawnerConfigData> _config;
    const OneTimeSpawnerItem* _item = nullptr;
    std::string _targetItem;
    bool _timerSubscribed = false;
    bool _layersSubscribed = false;
    bool _mergesSubscribed = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace game
