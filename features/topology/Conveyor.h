#pragma once
// Conveyor loops: closed loops of slots along which chips, blocks and belt pieces advance one
// slot per step before the player's next move. Where two consecutive positions are not
// neighbours the contents go through a masked tunnel: a copy slides out of the one slot while
// the content slides into the other. One extension holds every loop of a level; each loop is run
// by a plain PlatformPathView.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "board/contents/SlotContents.h"
#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "platform/math/Vectors.h"
#include "platform/math/VectorInt.h"
#include "platform/scene/Handle.h"

namespace platform {
class Material;
class Sequence;
class SpriteMask;
class SpriteRenderer;
class Transform;
}  // namespace platform

namespace game {

class AChip;
class ContentPool;
class MovingWay;
class PathView;
class Slot;
class SlotManager;

enum class MoveDirections : int32_t { Up = 0, Down = 1, Left = 2, Right = 3, Teleport = 4 };

class PlatformPathView {
public:
    struct SlotPathItem {
        platform::Handle<game::Slot> Slot;
        // The side the contents leave the slot by.
        MoveDirections PathDirection = MoveDirections::Teleport;
        // The next position is a straight neighbour (or the same slot).
        bool NextSlotNear = true;
    };
    struct SlotContentStore {
        platform::Handle<AChip> chipInSlot;
        platform::Handle<ABlock> blockInSlot;
        platform::Handle<PathView> PVController;
    };

    // Seconds of one step.
    static constexpr float StepTime = 0.5f;

    PlatformPathView() = default;
    PlatformPathView(const PlatformPathView&) = delete;
    PlatformPathView& operator=(const PlatformPathView&) = delete;
    // A step's tweens call back into the loop: they go with it.
    ~PlatformPathView();

    std::vector<SlotPathItem> AllPath;
    // Raised when this turn's move has ended or was skipped.
    platform::Event<PlatformPathView*> MoveComplete;

    // The loop's positions must name slots; Setup checks them first.
    void Init(game::SlotManager& slots, const MovingWay& platformPath);
    void StartMovement();
    void ContinueMovement();
    void OnAllMovesComplete();
    // Turns every tile's belt along its direction; false when a slot carries no PathView.
    bool SetLinePath(std::vector<SlotPathItem>& path);
    static platform::Vector3 CalculateAnimationOffset(MoveDirections direction, bool incomeAnimation);
    static PathView* CheckController(Slot* slot);
    void ShiftRight(std::vector<SlotPathItem>& arr);
    // Stops a step under way; its contents stay where the step put them.
    void Stop();

    // Readings.
    int32_t MoveDistance() const { return _moveDistance; }
    int32_t MovesToSkip() const { return _moveToSkip; }
    bool IsStepping() const { return _stepping; }
    const std::vector<SlotContentStore>& ShiftedContent() const { return _shiftedContent; }
    const std::vector<platform::Handle<platform::SpriteRenderer>>& MaskedSprites() const { return _spritesList; }
    const std::vector<platform::Handle<platform::SpriteMask>>& MasksOff() const { return _spritesMaskCache; }

private:
    void AnalyzePath();
    void AnimationsCompleteHandler();
    void ClearSpriteList();
    void MakeTeleportAnimation(Slot* current, Slot* next, const SlotContentStore& store, MoveDirections outDirection,
                               MoveDirections inDirection, platform::Sequence& sequence);
    void CopySprites(platform::Transform& from, platform::Transform& into);

    std::vector<SlotContentStore> _shiftedContent;
    std::vector<platform::Handle<platform::SpriteRenderer>> _spritesList;
    std::vector<platform::Handle<platform::SpriteMask>> _spritesMaskCache;
    int32_t _moveDistance = 1;
    int32_t _distanceCounter = 0;
    int32_t _moveToSkip = 0;
    int32_t _skippedMovesCounter = 0;
    bool _stepping = false;
    platform::Ref<platform::Sequence> _sequence;
};

class ConveyorExtension : public ALevelExtension {
public:
    static constexpr std::string_view PlatformPathParameter = "PlatformPath";
    static constexpr std::string_view MovesToSkipKey = "movesToSkip";

    // Template values.
    platform::Ref<platform::Material> linePathMaterial;
    float offsetSpeed = 0.8f;
    float _offsetLimit = -10.0f;
    float _offset = 0.0f;

    std::vector<std::unique_ptr<PlatformPathView>> Paths;

    ConveyorExtension() = default;
    // A copy gets the template's values, not its loops.
    ConveyorExtension(const ConveyorExtension& o);

    static MoveDirections GetMoveDirection(platform::Vector2Int position, platform::Vector2Int other);
    static bool SlotIsNear(platform::Vector2Int position, platform::Vector2Int other);

    // Reads the loops of "PlatformPath"; the base setup (contents by coordinate) is not used.
    void Setup(platform::Ref<LevelExtensionInfo> levelExtensionInfo) override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnKill() override;

    // Whether a loop's move of this turn has not ended yet.
    bool IsMoving() const { return !_currentlyMoving.empty(); }
    bool IsLoopSlot(platform::Vector2Int coord) const;
    // One line per loop: each slot with its direction, and the slot each belt piece is over.
    std::string BeltText() const;

private:
    void OnBeforeWaitingNextMoveHandler();
    void MoveCompleteHandler(PlatformPathView* path);
    void LeaveActivity();
    bool CheckWay(const MovingWay& way, game::SlotManager& slots) const;

    std::vector<PlatformPathView*> _currentlyMoving;
    bool _listening = false;
    bool _linesPending = false;
};

}  // namespace game
