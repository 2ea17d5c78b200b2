#pragma once
// Moving ways: roads of slots with a pet at the start and a candy at the end. Each hit moves the
// pet one slot along its road; on the way it breaks walls, knocks out what can be hit and shoves
// back what cannot, and the road tile it leaves folds away. When every pet heading to a candy has
// arrived, the candy is eaten.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "board/contents/Capabilities.h"
#include "board/contents/SlotContents.h"
#include "board/engine/Side.h"
#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "platform/loop/Routine.h"
#include "platform/math/Vectors.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace platform {
class GameObject;
class SkeletonAnimation;
class Sprite;
class SpriteRenderer;
class Tween;
}  // namespace platform

namespace game {

class ContentPool;
class Falling;
class HitOnNearChipDestroyedByRiddleBehaviour;
class HitOnNearMatchBehaviour;
class MovingWayView;
class RoadTile;

struct SlotPathItem {
    platform::Handle<game::Slot> Slot;
    platform::Handle<game::RoadTile> RoadTile;
};

// A block that walks its road one slot per hit and is never destroyed by a hit.
class Pet : public ABlock, public IDestroyable {
public:
    // Designer values.
    std::string _runAnimation = "Run";
    std::string _idleLoopAnimation = "Idle";
    std::string _finishAnimation = "Finish";
    bool _isDestroysRoadUnder = false;
    float _moveTime = 0.45f;

    MovingWayView* View = nullptr;
    // Facing: 1 right, -1 left.
    int32_t ScaleX = 1;

    Pet() = default;
    // A copy gets the template's values, not its way or its hit sources.
    Pet(const Pet& o);

    bool IsDestroysRoadUnder() const { return _isDestroysRoadUnder; }
    bool IsDetailOfExtension() const override { return true; }
    // Not while its way is stepping: a second hit during a step is lost.
    bool CanReceiveDamage(game::HitReason reason) override;
    bool CanItContainChip() const override { return false; }
    // Tries one step of its way; never damages the pet (0).
    int32_t Hit(game::HitReason reason, bool ignoreLayers, bool ignoreSpawn) override;

    void SetView(MovingWayView* view);
    void SwapDirection();
    void PlayRunAnimation();
    void PlayIdleLoopAnimation();
    // Destroys the pet with its leaving animation.
    void Collect();
    platform::Routine Destroying() override;
    // The skeletal animation among its children, none for a pet drawn without one.
    platform::SkeletonAnimation* SkeletonAnimation();

    void Start() override;
    void OnKill() override;
    void OnDestroy() override;
    void OnRemap(platform::ObjectRemap& remap) override;

private:
    void ReleaseBehaviours();
    // Plays the named animation on track 0 when the skeleton has it; false without one.
    bool PlaySkeletal(const std::string& name, bool loop);

    platform::Handle<platform::SkeletonAnimation> _skeletonAnimation;
    bool _started = false;

    platform::Ref<HitOnNearMatchBehaviour> _hitOnNearMatchBeh;
    platform::Ref<HitOnNearChipDestroyedByRiddleBehaviour> _nearRiddleBeh;
};

// The block at the end of one or more ways; eaten when the last of their pets arrives.
class Candy : public ABlock, public IDestroyable {
public:
    float _startDestroyDelay = 0.35f;
    float _detachDelay = 0.5f;

    bool IsDetailOfExtension() const override { return true; }
    bool CanReceiveDamage(game::HitReason reason) override {
        (void)reason;
        return false;
    }
    bool CanItContainChip() const override { return false; }
    void Finish();
    platform::Routine Destroying() override;
};

// Draws one road tile: the sprite for its place on the road and its rotation.
class RoadTileCompositeVisual : public platform::Behaviour {
public:
    platform::Handle<game::RoadTile> _tile;
    platform::Handle<platform::SpriteRenderer> _rend;
    platform::Ref<platform::Sprite> _petTile;
    std::vector<platform::Ref<platform::Sprite>> _middleTile;
    std::vector<platform::Ref<platform::Sprite>> _angleTile;
    std::vector<platform::Ref<platform::Sprite>> _middleForFinish;
    bool IsOffsetY = false;
    bool IsAngle = false;
    Side _previousSide = Side::Null;
    Side _nextSide = Side::Null;
    // The renderer's rotation in degrees as last set, before any normalising of the transform.
    float Rotation = 0.0f;

    void UpdateSprite();
    void UpdateRotation(Side side);
    void UpdateRotationForAngle(Side previous, Side next);
    void ReplaceAngle();
    void OnRemap(platform::ObjectRemap& remap) override;

private:
    void Place(float rotation, platform::Vector3 position);
};

// The road under one slot of a way.
class RoadTile : public ASlotModifier {
public:
    platform::Handle<RoadTileCompositeVisual> _compositeVisual;
    MovingWayView* View = nullptr;
    int32_t Index = 0;
    platform::Handle<platform::GameObject> Effect;
    platform::Handle<platform::SpriteRenderer> RoadRenderer;
    float Duration = 0.3f;

    bool IsDetailOfExtension() const override { return true; }
    void SetView(MovingWayView* view, int32_t index);
    void UpdateSprite();
    // The road shrinks away behind the pet, and the next tile is readied for it.
    void Folding(float duration);

    void OnKill() override;
    void OnDisable() override;
    void OnRemap(platform::ObjectRemap& remap) override;

private:
    void SetLength(float value);
    platform::Ref<platform::Tween> _folding;
};

// One way at play time: its road, pet and candy, and the step in progress.
class MovingWayView : public std::enable_shared_from_this<MovingWayView> {
public:
    std::vector<SlotPathItem> PathLeft;
    std::vector<SlotPathItem> AllPath;
    platform::Handle<game::Pet> Pet;
    platform::Handle<game::Candy> Candy;
    int32_t PetMoveProgress = 0;
    MovingWay WayData;

    platform::Event<game::Pet*> Moved;
    platform::Event<MovingWayView*> Finish;

    MovingWayView();
    MovingWayView(const MovingWayView&) = delete;
    MovingWayView& operator=(const MovingWayView&) = delete;
    ~MovingWayView();

    bool IsMoving() const { return _isMoving; }
    void set_IsMoving(bool value);
    // Only the pet's slot and the candy's slot are left.
    bool IsCompleted() const { return PathLeft.size() < 3; }

    // Builds the road, the pet and (unless one already stands there) the candy. The slots are
    // the way's active slots in walking order.
    void Init(ContentPool& pool, const MovingWay& wayData, const std::vector<game::Slot*>& slots);
    void Clear();
    void Analyze(Falling* falling);
    void TryToMoveFurther(Falling* falling);
    void OnKill();

private:
    void ContinueMove();
    void Arrive();
    void AttachPet();
    void Swap(ASlotContent* content);
    void TryContinueMove(ASlotContent* destroyed);
    void WaitForPet(game::Pet* other);
    void OtherPetMoved(game::Pet* other);
    void FinalMove();
    void FinalArrive();
    void SettleChip(game::Slot* slot);
    void Lock(game::Slot* slot);
    void Unlock(game::Slot* slot);
    void StopListening();
    // True when the content ahead is another pet and this way now waits for it.
    bool HandlePetAhead(ASlotContent* content);

    platform::Ref<platform::Tween> _petMoving;
    platform::Ref<platform::Tween> _otherMoving;
    bool _finalMoveStarted = false;
    bool _isMoving = false;
    Falling* _manager = nullptr;
    platform::Handle<game::Slot> _petSlot;
    platform::Handle<game::Slot> _nextSlotSlot;
    bool _listeningDestroyed = false;
    platform::Delegate<void(ASlotContent*)> _destroyedHandler;
    MovingWayView* _waitingFor = nullptr;
    platform::Delegate<void(game::Pet*)> _otherMovedHandler;
};

class BeeExtension : public ALevelExtension {
public:
    std::vector<platform::Ref<MovingWayView>> Ways;
    platform::Event<> WayFinished;

    std::string MovingWayParameter() const override { return std::string(LevelExtensionInfo::MovingWayParameter); }
    // Not a detail extension: the palette lists it, and its ways are drawn from that entry.
    bool HasDetails() const override { return false; }
    bool IsCompatibleWith(ASlotContent* content) override;
    void UpdateContents() override;
    void ClearWays();
    bool IsNextOnPath(game::Slot* slot, MovingWayView*& view) const;
    // One line per running way: "way <index>: pet (x, y) step <made>/<steps>, candy (x, y)";
    // "no ways" when every pet has arrived.
    std::string Describe() const;
    void OnKill() override;

private:
    // The way's slots in order, or none when the way cannot be laid (logged).
    std::vector<game::Slot*> ReadRoad(const MovingWay& way);
    void FinishHandler(MovingWayView* view);
};

}  // namespace game
