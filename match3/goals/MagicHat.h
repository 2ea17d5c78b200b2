#pragma once
// A block that sends a candy to the magic hat goal each time it is hit, a moment after its
// animation starts; hits never break it. It rests once that goal completes, and from the start
// in a level without one.

#include <cstdint>
#include <vector>

#include "board/contents/SlotContents.h"
#include "platform/base/Ref.h"
#include "platform/scene/Handle.h"

namespace platform {
class Animation;
class Sequence;
}  // namespace platform

namespace game {

class ALevelGoal;
class ASessionGoal;
class HitOnNearChipDestroyedByRiddleBehaviour;
class HitOnNearMatchBehaviour;
class ItemFlyingToGoal;
class ParticleEffect;

class MagicHat : public ABlock {
public:
    MagicHat() = default;
    MagicHat(const MagicHat& o);

    // Designer values.
    platform::Handle<ItemFlyingToGoal> _candy;
    platform::Handle<platform::Animation> _anim;
    float _collectDelay = 0.3f;
    platform::Handle<ParticleEffect> _collectEffect;

    bool CanItContainChip() const override { return false; }
    void Initialize() override;
    // Every hit is taken and none breaks the hat.
    int32_t Hit(game::HitReason reason, bool ignoreLayers, bool ignoreSpawn) override;
    void GoalCompleted(ASessionGoal* goal);
    void OnKill() override;
    void OnDestroy() override;
    void OnRemap(platform::ObjectRemap& remap) override;

    bool Completed() const { return _completed; }
    int32_t PendingCollects() const;

private:
    void Collect();
    void ReleaseBehaviours();
    void StopListening();

    bool _completed = false;
    bool _listening = false;
    platform::Ref<HitOnNearMatchBehaviour> _nearMatchbeh;
    platform::Ref<HitOnNearChipDestroyedByRiddleBehaviour> _nearRiddleBeh;
    // Every call still pending: a quick second hit sends a second candy, and a kill stops all.
    std::vector<platform::Ref<platform::Sequence>> _collectTweens;
};

}  // namespace game
