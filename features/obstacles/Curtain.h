#pragma once
// A cover made of a cassette in one slot and a tape laid from it over a path of further slots.
// Each hit that reaches any part of it rolls one piece of tape back into the cassette, the far
// end first, and uncovers that slot once the piece is in; with no tape left the next hit
// destroys the cassette. One content, registered as the cover of every slot of its path.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "board/contents/Capabilities.h"
#include "board/contents/SlotContents.h"
#include "board/engine/Side.h"
#include "platform/base/Ref.h"
#include "platform/json/Record.h"
#include "platform/loop/Routine.h"
#include "platform/math/VectorInt.h"
#include "platform/scene/Handle.h"

namespace platform {
class Animator;
}  // namespace platform

namespace game {

class HitOnNearChipDestroyedByRiddleBehaviour;
class HitOnNearMatchBehaviour;
class TapeView;

// The tape's path as the level data and the editor keep it: the slot next to the cassette
// first, each further one a straight neighbour of the one before; the cassette's own slot is
// not in it.
struct PositionsData {
    std::vector<platform::Vector2Int> Positions;
    PLAT_RECORD(PositionsData, F(Positions))
};

class Curtain : public ACover, public IDestroyable, public IConfigurable {
public:
    static constexpr std::string_view DirectionParam = "side";
    static constexpr std::string_view PositionsParam = "coords";
    static constexpr std::string_view _horizontalActionAnimKey = "hAction";

    Curtain() = default;
    // A copy gets the template's designer values, not its tape or behaviours.
    Curtain(const Curtain& o);

    bool LetsSmartTargetsThrough() const override { return true; }

    // Destroyed when killed, never handed out again.
    bool IsReusable() const override { return false; }
    // "side" and "coords" of the level data; covers the path.
    void ApplyContentSettings(game::Slot* slot, SlotContent* info) override;
    Side GetDirection() const { return _direction; }
    // The covered path slots in order, then the cassette's slot.
    std::vector<platform::Vector2Int> GetCoords() const override;
    bool IsNearByCells() const override { return true; }
    // One roll-in step whatever the reason and flags; always 0.
    int32_t Hit(game::HitReason reason, bool ignoreLayers, bool ignoreSpawn) override;
    // The cassette's disappearing, _destroyAnimDuration long in fixed steps.
    platform::Routine Destroying() override;
    void OnKill() override;
    void OnDestroy() override;
    void OnRemap(platform::ObjectRemap& remap) override;

    // Readings of the roll-in.
    const std::vector<platform::Handle<game::Slot>>& Slots() const { return _slots; }
    int32_t CurrentPartIndex() const { return _currentPartIndex; }
    int32_t AnimatedPartIndex() const { return _animatedPartIndex; }
    bool IsFoldingInProgress() const { return _isFoldingInProgress; }

    // Designer values.
    std::string _verticalActionAnimKey = "vAction";
    platform::Handle<TapeView> _view;
    platform::Handle<platform::Animator> _cassetteAnimator;
    // Turned after the direction.
    platform::Handle<platform::Animator> _shakeAnimator;
    float _destroyAnimDuration = 1.1f;

private:
    void ReadDirection(SlotContent* info);
    void ApplyDirection();
    std::vector<platform::Vector2Int> ReadPositions(SlotContent* info);
    void SetupState(game::Slot* slot, SlotContent* info);
    // Why the tape cannot go on to the slot at `at`, or none.
    const char* PathFault(game::Slot* part, platform::Vector2Int at, platform::Vector2Int before,
                          platform::Vector2Int cassette) const;
    void TryStartFolding();
    void AnimatePartDestroy();
    void AnimateLastTapePartDisappear();
    // The view's roll-in, calling back when it ends.
    void RollIn();
    void PartDestroyAnimatedHandler();
    platform::Routine Folding();
    bool IsHorizontal() const { return SideExtension::IsHorizontal(_direction); }
    void ReleaseBehaviours();
    std::string Where() const;

    Side _direction = Side::Bottom;
    platform::Ref<HitOnNearMatchBehaviour> _nearMatchBeh;
    platform::Ref<HitOnNearChipDestroyedByRiddleBehaviour> _nearRiddleBeh;
    // The path slots still covered, in path order.
    std::vector<platform::Handle<game::Slot>> _slots;
    // The last piece that stays after the hits so far: -1 when none, below -1 once the cassette
    // itself has been hit.
    int32_t _currentPartIndex = -1;
    // The piece removed when the running roll-in ends.
    int32_t _animatedPartIndex = -1;
    bool _isFoldingInProgress = false;
};

}  // namespace game
