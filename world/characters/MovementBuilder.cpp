#include "world/characters/MovementBuilder.h"

#include <utility>

#include "platform/rx/Observable.h"

namespace game {

MovementBuilder::MovementBuilder(CharacterEntity* character, std::deque<platform::Vector3> movementPoints)
    : character_(character), movementPoints_(std::move(movementPoints)) {
    if (!movementPoints_.empty()) destination_ = movementPoints_.back();
}

MovementBuilder::~MovementBuilder() = default;

MovementBuilder& MovementBuilder::Instantly(bool instantly) {
    instantly_ = instantly;
    return *this;
}
MovementBuilder& MovementBuilder::OnMoveComplete(Callback callback) {
    onMoveComplete_ = std::move(callback);
    return *this;
}
MovementBuilder& MovementBuilder::WithTimeout(float seconds) {
    timeoutInSeconds_ = seconds;
    return *this;
}
MovementBuilder& MovementBuilder::WarpToViewport(bool needWarp, bool cinematic) {
    needWarpToViewport_ = needWarp;
    cinematic_ = cinematic;
    return *this;
}
MovementBuilder& MovementBuilder::InstantlyMoveIfPathInvalid() {
    instantlyMoveIfPathInvalid_ = true;
    return *this;
}
MovementBuilder& MovementBuilder::FinishMoveAfterBreak() {
    finishMoveAfterBreak_ = true;
    return *this;
}
MovementBuilder& MovementBuilder::WithStopDistance(float) { return *this; }

void MovementBuilder::Move() {}

}  // namespace game
