#pragma once
// The Bedokur booster: the player picks one active slot; a bomb standing there goes off first,
// then the character shows at the slot and fires a cross of rockets from it that runs past the
// line stoppers to the field's edge, letting carpet out of a stone about to break there.

#include <vector>

#include "board/session/ABooster.h"
#include "platform/scene/Handle.h"

namespace platform {
class GameObject;
}  // namespace platform

namespace game {

class ControlAssistant;
class Slot;

class BedokurBooster : public AMultipleUseBooster {
public:
    static constexpr float CheckInterval = 0.1f;

    // The character shown at the slot before the explosion.
    platform::Handle<platform::GameObject> _devil;
    float _beforeExplosionDelay = 1.0f;
    float _afterExplosionDelay = 1.0f;

    platform::Routine Logic() override;
    // A click on a cell; a later click replaces an earlier one.
    void ClickHandler(game::Slot* clickedSlot);
    // The cross from the picked slot; nothing without a cross-bomb template in the pool.
    void Explode();
    // Lets carpet leave a slot whose stone chip is about to break: onto each straight
    // neighbour that can take it.
    void ForceSpreadCarpetOutsideOfBlockingChip(game::Slot* slot);
    void OnRemap(platform::ObjectRemap& remap) override;
    // A copy destroyed while it still listens for clicks leaves the input first.
    void OnDestroy() override;

    game::Slot* Slot() const;

private:
    void Listen(bool on);

    bool IsValidPick() const;

    platform::Handle<game::Slot> _slot;
    platform::Handle<game::ControlAssistant> _listeningTo;
    std::vector<platform::Handle<game::Slot>> _targets;
};

}  // namespace game
