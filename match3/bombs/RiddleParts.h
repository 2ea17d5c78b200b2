#pragma once
// The small flying visuals of the riddle: each turns to face its target every frame and takes
// the riddle's colour.

#include <cstdint>
#include <vector>

#include "board/contents/ALiveContent.h"
#include "board/data/ItemColor.h"
#include "platform/math/Vectors.h"
#include "platform/scene/Handle.h"

namespace platform {
class ParticleSystem;
class Transform;
}  // namespace platform

namespace game {

class RiddlePartBehaviour : public ALiveContent {
public:
    // Tint the part with the riddle's colour.
    bool _isColored = true;
    platform::Handle<platform::ParticleSystem> butterflySystem;
    std::vector<platform::Handle<platform::ParticleSystem>> _subsytems;
    // The world point the part faces.
    platform::Vector3 _targetPosition;

    void CreateButterfly(platform::Transform* target, ItemColor color);
    // The riddle effect colour of the item colour on the main system and every subsystem.
    void SetColor(ItemColor color);
    // Turns about the axis out of the screen to face the target.
    void RotateToTarget();
    void Update() override;
    void OnRemap(platform::ObjectRemap& remap) override;

    // Stops and clears the main system and everything below it.
    void StopParticles();
    // Counts the part's flights: a delayed clean-up of an earlier flight leaves a reused part alone.
    uint64_t Flight() const { return _flight; }

private:
    uint64_t _flight = 0;
};

class ButterflyBehaviour : public RiddlePartBehaviour {};
class LaserBehaviour : public RiddlePartBehaviour {};

}  // namespace game
