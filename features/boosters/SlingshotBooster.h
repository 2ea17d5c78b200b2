#pragma once
// The slingshot: the player picks one active slot; a shot lands there, a shock wave pushes the
// chips around it, and the slot and its eight neighbours are hit, any bomb among them set off.

#include <vector>

#include "board/session/ABooster.h"
#include "platform/math/Vectors.h"
#include "platform/scene/Handle.h"

namespace platform {
class GameObject;
}  // namespace platform

namespace game {

class ControlAssistant;
class Slot;

class SlingshotBooster : public AMultipleUseBooster {
public:
    static constexpr float ListenDelay = 0.3f;
    static constexpr float CheckInterval = 0.1f;
    static constexpr float ShockWaveRadius = 4.95f;
    static constexpr float ShockWaveForce = 5.0f;
    static constexpr float ShockWaveDuration = 0.3f;

    // The shot effect, copied at the picked slot.
    platform::Handle<platform::GameObject> EffectPrefab;
    float _shockWaveDelay = 0.0f;
    float _timeBeforeExplosion = 0.0f;
    float _timeAfterExplosion = 0.0f;

    platform::Routine Logic() override;
    // A click on a cell; a later click replaces an earlier one.
    void OnClick(game::Slot* slot);
    platform::Routine ShockWaveDelayed(platform::Vector3 pos);
    // A copy destroyed while it still listens for clicks leaves the input first.
    void OnDestroy() override;

    game::Slot* PickedSlot() const;

private:
    void Listen(bool on);

    bool IsValidPick() const;
    // The eight neighbours, then the slot itself, announced as one blast.
    void HitAround(game::Slot* centre);

    platform::Handle<game::Slot> _slot;
    platform::Handle<game::ControlAssistant> _listeningTo;
    std::vector<platform::Handle<game::Slot>> _targets;
};

}  // namespace game
