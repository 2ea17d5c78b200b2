#pragma once
// A decoration the player could not pay for becomes a task: on the board it is a cancellable
// order for the price in coins, and completing that order takes the player back to the world with
// the camera on the decoration. Buying the state anywhere, or cancelling the order, ends the task.
// One instance runs in each scene loop: the board one (isCore true) adds the order at every board
// start; both end the task on a purchase of the decoration.

#include <vector>

#include "core/generated/PlayerDataEntity.h"
#include "platform/base/Ref.h"
#include "platform/ecs/Systems.h"

namespace game {

class Contexts;
class DecorationOrderTrackable;
namespace orders {
class OrderData;
}

class DecorationTaskSystem : public platform::ecs::ReactiveSystem<PlayerDataEntity>,
                             public platform::ecs::IInitializeSystem {
public:
    // The item a decoration order asks for.
    static constexpr const char* CoinItem = "Coin";

    DecorationTaskSystem(platform::Ref<Contexts> contexts, bool isCore);

    using ReactiveSystem::Execute;
    void Initialize() override;

    void OnComplete(orders::OrderData& order);
    void OnCancel(orders::OrderData& order);
    void CreateOrder(const DecorationOrderTrackable& trackable);
    void CancelOrder();
    // The board flavour: it adds the order at every board start.
    bool isCore() const noexcept { return _isCore; }

    // The order's callbacks hold the contexts, not the system: the board's tree may be gone by
    // the time the player completes or cancels the order.
    static void Complete(const platform::Ref<Contexts>& contexts);
    static void Cancel(Contexts& contexts);

protected:
    bool Filter(PlayerDataEntity* entity) override;
    void Execute(std::vector<PlayerDataEntity*>& entities) override;

private:
    platform::Ref<Contexts> _contexts;
    bool _isCore = false;
};

}  // namespace game
