#pragma once
// The view that sells one state of a decoration object: buying spends the price, unlocks and shows
// the state and saves at once; lacking the price, the order is remembered and the board starts.

#include <cstdint>
#include <string>

#include "core/data/Resource.h"
#include "platform/base/Ref.h"
#include "world_ui/tasks/PlotTaskView.h"

namespace game {

class DecorationOrderTrackable;
class WorldEntity;

class DecorationTaskView : public PlotTaskView {
public:
    static constexpr const char* MissingEntityError = "DecorationTaskView: cannot find entity with id: ";
    // The interior analytics action of a state bought from the task window.
    static constexpr const char* BuyAction = "buy_by_task";

    explicit DecorationTaskView(std::string name);
    ~DecorationTaskView() override;

    // A new order with these values, then GenerateResources.
    void SetDecorationData(std::string objectID, int32_t state, std::string scene, Resource price);
    // Keeps the order itself, then GenerateResources; none is ignored.
    void SetDecorationData(platform::Ref<DecorationOrderTrackable> order);
    // The price as the only condition; the state as the only reward.
    void GenerateResources();

    void UpdatePosition() override;
    void UpdateButtonBuy() override;
    void OnComplete() override;

    const platform::Ref<DecorationOrderTrackable>& Order() const noexcept { return _nextTrackable; }

private:
    // The object's world entity, or none (logged).
    WorldEntity* FindObject() const;
    // Spends the price and unlocks the state.
    void Purchase(WorldEntity& entity);
    // Remembers the order and sends the player to the board.
    void ToBoard(WorldEntity& entity);

    platform::Ref<DecorationOrderTrackable> _nextTrackable;
};

}  // namespace game
