#pragma once
// The conveyor tile of one loop slot: a slot modifier drawing the slot's piece of the belt and
// holding the belt piece (the bridge) that the conveyor carries along with the slot's contents
// during a step. At rest the bridge is kept upright however the tile is turned.

#include "board/contents/SlotContents.h"
#include "platform/scene/Handle.h"

namespace platform {
class Transform;
}

namespace game {

class PathView : public ASlotModifier {
public:
    // Template values: the belt piece, may be absent.
    platform::Handle<platform::Transform> _bridge;
    // Where the bridge goes back to when the conveyor lets go of it.
    platform::Handle<platform::Transform> _bridgeParent;
    bool _lockedBridge = false;

    bool IsDetailOfExtension() const override { return true; }
    bool CanReceiveDamage(game::HitReason reason) override {
        (void)reason;
        return false;
    }

    platform::Transform* GetBridge() const { return _bridge.Get(); }
    bool IsBridgeLocked() const { return _lockedBridge; }
    // The conveyor takes the bridge: its parent is remembered, the upright rule stops.
    void LockBridge();
    // Back under the remembered parent, at its origin.
    void UnLockBridge();

    void Start() override;
    void Update() override;
    void OnRemap(platform::ObjectRemap& remap) override;

private:
    bool _widthSet = false;
};

}  // namespace game
