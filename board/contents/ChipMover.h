#pragma once
// A chip's mover as the slots use it: let the chip fall, or reset its motion. The falling
// itself is the chip-falling code's.

namespace game {

class ChipMover {
public:
    virtual ~ChipMover() = default;
    virtual void TryFall() { ++FallRequests; }
    // For a chip a generator created above its slot: the chip moves from there into the slot.
    virtual void FallIntoSpawnPoint() { TryFall(); }
    virtual void Reset() { ++Resets; }
    // How often the slots asked; read by traces and tests.
    int FallRequests = 0;
    int Resets = 0;
};

}  // namespace game
