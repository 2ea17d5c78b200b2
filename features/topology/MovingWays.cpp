/*
 * Walks pets along fixed roads of slots to a candy at the end. BeeExtension checks the level's
 * ways and builds a MovingWayView for each accepted one, which owns the walk and links pet, candy
 * and road tiles. A hit on a pet deals no damage: it asks the view for a step, and the view locks
 * two slots, clears or shoves aside what stands ahead, waits for another pet if need be, then
 * tweens and arrives. PathLeft shrinks from the front as the pet walks, while AllPath stays whole
 * so that tile indexes remain valid. The last step goes through FinalMove and ends in
 * BeeExtension's FinishHandler.
 */
#include "features/topology/MovingWays.h"

#include <algorithm>
#include <string>

#include "board/contents/AChip.h"
#include "board/contents/ContentPool.h"
#include "board/contents/HitBehaviours.h"
#include "board/contents/Presentation.h"
#include "board/engine/Project.h"
#include "board/engine/Utils.h"
#include "board/session/FieldAssistant.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotManager.h"
#include "features/topology/PassThrough.h"
#include "match3/Falling.h"
#include "platform/log/Log.h"
#include "platform/math/VectorText.h"
#include "platform/random/EngineRandom.h"
#include "platform/render/Renderer.h"
#include "platform/render/Skeleton.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"

namespace game {

namespace {

constexpr float ShoveTime = 0.45f;
constexpr float FinalMoveTime = 0.45f;

// A look-only pick: the board's seeded stream is never touched.
platform::Ref<platform::Sprite> RandomSprite(const std::vector<platform::Ref<platform::Sprite>>& sprites) {
    // An empty list gives a null sprite, so the tile shows no picture instead of reading past the
    // list.
    if (sprites.empty()) return nullptr;
    return sprites[static_cast<size_t>(platform::EngineRandom::Range(0, static_cast<int32_t>(sprites.size())))];
}

Side SideTowards(const Slot* from, const Slot* to) {
    if (!from || !to) return Side::Null;
    return SideExtension::ToSide(to->Coord() - from->Coord());
}

bool IsRightOrTop(Side side) {
    return side == Side::Right || side == Side::Top;
}

bool IsLeftOrBottom(Side side) {
    return side == Side::Left || side == Side::Bottom;
}

bool SameAxis(Side a, Side b) {
    // Side::Null would count as horizontal here, so UpdateSprite rules out missing sides before it
    // compares.
    const bool aVertical = a == Side::Top || a == Side::Bottom;
    const bool bVertical = b == Side::Top || b == Side::Bottom;
    return aVertical == bVertical;
}

// The content a pet meets in a slot: cover, block, chip, then a modifier that can be hit (road
// tiles cannot, so they never stand in the way).
ASlotContent* ContentAhead(Slot* slot) {
    return slot ? slot->CurrentContent() : nullptr;
}

bool CanBeHitByPet(ASlotContent* content) {
    // Content already being destroyed counts too: the way then waits for it to go instead of
    // shoving it into the slot behind.
    return content && (content->IsDestroying() || content->CanReceiveDamage(HitReason::PetMove));
}

}  // namespace

// ---- Pet ----

Pet::Pet(const Pet& o)
    : ABlock(o),
      IDestroyable(o),
      _runAnimation(o._runAnimation),
      _idleLoopAnimation(o._idleLoopAnimation),
      _finishAnimation(o._finishAnimation),
      _isDestroysRoadUnder(o._isDestroysRoadUnder),
      _moveTime(o._moveTime) {}

bool Pet::CanReceiveDamage(game::HitReason reason) {
    (void)reason;
    // A pet on the move, or one whose way is waiting for a blocker, takes no hits, so a step under
    // way cannot be asked for twice.
    return !(View && View->IsMoving());
}

int32_t Pet::Hit(game::HitReason reason, bool ignoreLayers, bool ignoreSpawn) {
    (void)ignoreLayers;
    (void)ignoreSpawn;
    set_HitReason(reason);
    // The hit becomes a request to walk one step. The returned 0 reports no damage, so the pet
    // stays on the field until its way collects it.
    if (View) View->Analyze(Falling::Of(*this));
    return 0;
}

void Pet::SetView(MovingWayView* view) {
    View = view;
    // Drops the listeners of an earlier way first; otherwise a pet set up twice would react twice
    // to one match beside it.
    ReleaseBehaviours();
    _hitOnNearMatchBeh = platform::MakeRef<HitOnNearMatchBehaviour>(this);
    _nearRiddleBeh = platform::MakeRef<HitOnNearChipDestroyedByRiddleBehaviour>(this);
}

platform::SkeletonAnimation* Pet::SkeletonAnimation() {
    if (!_skeletonAnimation && gameObject())
        _skeletonAnimation = gameObject()->GetComponentInChildren<platform::SkeletonAnimation>(true);
    return _skeletonAnimation.Get();
}

bool Pet::PlaySkeletal(const std::string& name, bool loop) {
    platform::SkeletonAnimation* skeleton = SkeletonAnimation();
    if (!skeleton) return false;
    const platform::Ref<platform::SkeletonDataAsset> data = skeleton->skeletonDataAsset();
    if (!data || !data->FindAnimation(name)) {
        platform::Debug::LogWarning("Pet: its skeleton has no animation \"" + name + "\"", gameObject());
        // True means that a skeleton exists, not that the animation played. Callers use the result
        // to choose between skeleton and animator, so a missing animation must not send them to
        // the other one.
        return true;
    }
    skeleton->AnimationState().SetAnimation(0, name, loop);
    return true;
}

void Pet::Start() {
    ABlock::Start();
    if (_started) return;
    _started = true;
    if (SkeletonAnimation()) PlayIdleLoopAnimation();
}

void Pet::SwapDirection() {
    ScaleX = -ScaleX;
    // The skeleton is mirrored by negating its own scale, which keeps its size. Without a skeleton
    // the whole transform is mirrored.
    if (platform::SkeletonAnimation* skeleton = SkeletonAnimation())
        skeleton->Skeleton().ScaleX = -skeleton->Skeleton().ScaleX;
    else
        transform()->set_localScale({static_cast<float>(ScaleX), 1.0f, 1.0f});
}

void Pet::PlayRunAnimation() {
    if (!PlaySkeletal(_runAnimation, false) && NativeAnimator) NativeAnimator->SetState(_runAnimation, true);
}

void Pet::PlayIdleLoopAnimation() {
    // The animator has no separate idle state here: idle is the run state switched off.
    if (!PlaySkeletal(_idleLoopAnimation, true) && NativeAnimator) NativeAnimator->SetState(_runAnimation, false);
}

void Pet::OnRemap(platform::ObjectRemap& remap) {
    ABlock::OnRemap(remap);
    remap.Remap(_skeletonAnimation);
}

void Pet::Collect() {
    Destroy();
}

platform::Routine Pet::Destroying() {
    if (PlaySkeletal(_finishAnimation, false)) {
        // Held by handle because the skeleton can vanish between frames. The loop also ends when
        // another animation has replaced the finish one, which covers a finish animation that was
        // not found.
        platform::Handle<platform::SkeletonAnimation> skeleton(SkeletonAnimation());
        while (skeleton) {
            const platform::Ref<platform::TrackEntry> entry = skeleton->AnimationState().GetCurrent(0);
            if (!entry || entry->animationName != _finishAnimation || entry->IsComplete()) break;
            co_yield nullptr;
        }
    } else if (NativeAnimator) {
        co_yield NativeAnimator->PlayAndWait(_finishAnimation);
    } else {
        co_yield WaitFixedFrame();
    }
}

void Pet::OnKill() {
    // The way is stopped while the pet still points to it, so that its tweens end and its slot
    // locks are released under this pet's name.
    if (View) View->OnKill();
    View = nullptr;
    ReleaseBehaviours();
    // Turns a mirrored pet back, so that a pooled copy starts its next way with a positive ScaleX.
    if (ScaleX < 0) SwapDirection();
    ABlock::OnKill();
    Project::SoundCall().Invoke("Pet/Away");
}

void Pet::OnDestroy() {
    ReleaseBehaviours();
    ABlock::OnDestroy();
}

void Pet::ReleaseBehaviours() {
    if (_hitOnNearMatchBeh) _hitOnNearMatchBeh->OnDestroy();
    if (_nearRiddleBeh) _nearRiddleBeh->OnDestroy();
    _hitOnNearMatchBeh.reset();
    _nearRiddleBeh.reset();
}

// ---- Candy ----

void Candy::Finish() {
    Destroy();
}

platform::Routine Candy::Destroying() {
    co_yield WaitForSecondsAsFixedFrames(_startDestroyDelay);
    // The detach is started and not awaited, so its delay runs alongside the finish animation
    // instead of after it.
    DetachAfter(_detachDelay);
    if (NativeAnimator) co_yield NativeAnimator->ForceStateAndWait("finish");
    else co_yield WaitFixedFrame();
}

// ---- Road tiles ----

void RoadTileCompositeVisual::Place(float rotation, platform::Vector3 position) {
    Rotation = rotation;
    if (!_rend) return;
    _rend->transform()->set_localEulerAngles({0.0f, 0.0f, rotation});
    _rend->transform()->set_localPosition(position);
}

// Chooses the tile's picture from the sides on which the road enters and leaves it. It reads the
// neighbouring entries of AllPath, so the whole path must be filled first. Straight and corner
// pictures are picked at random, so calling it again may change the look.
void RoadTileCompositeVisual::UpdateSprite() {
    IsOffsetY = false;
    _previousSide = Side::Null;
    _nextSide = Side::Null;
    RoadTile* tile = _tile.Get();
    MovingWayView* view = tile ? tile->View : nullptr;
    if (!view) return;
    const auto& path = view->AllPath;
    const int32_t index = tile->Index;
    if (index < 0 || index >= static_cast<int32_t>(path.size())) return;
    Slot* here = path[static_cast<size_t>(index)].Slot.Get();
    // Once the pet has reached this tile, the road behind it is gone, so the tile is drawn as a
    // beginning. With progress 2, tile 2 has no previous side, while tile 3 still has one.
    if (view->PetMoveProgress < index && index > 0)
        _previousSide = SideTowards(here, path[static_cast<size_t>(index - 1)].Slot.Get());
    if (index + 1 < static_cast<int32_t>(path.size()))
        _nextSide = SideTowards(here, path[static_cast<size_t>(index + 1)].Slot.Get());

    if (!SideExtension::IsNotNull(_previousSide)) {
        if (_rend) {
            _rend->sprite = RandomSprite(_middleForFinish);
            // The first tile is half as long, since the road starts under the pet at the slot's
            // centre.
            _rend->size = {1.0f, 0.5f};
        }
        UpdateRotation(SideExtension::OppositeSide(_nextSide));
    } else if (!SideExtension::IsNotNull(_nextSide)) {
        if (_rend) _rend->sprite = _petTile;
        UpdateRotation(SideExtension::OppositeSide(_previousSide));
    } else if (!SameAxis(_previousSide, _nextSide)) {
        if (_rend) _rend->sprite = RandomSprite(_angleTile);
        UpdateRotationForAngle(_previousSide, _nextSide);
    } else {
        if (_rend) _rend->sprite = RandomSprite(_middleTile);
        UpdateRotation(_previousSide);
    }
}

void RoadTileCompositeVisual::UpdateRotation(Side side) {
    IsAngle = false;
    if (_rend) _rend->flipY = true;
    // The last tile is given the side opposite to its entrance, and this flag undoes that turn. On
    // a road going right, a middle tile passes Left and the last passes Right, yet both end at -90
    // degrees and offset (0.5, 0).
    const bool last = !SideExtension::IsNotNull(_nextSide);
    switch (side) {
        case Side::Right: Place(last ? -90.0f : 90.0f, {last ? 0.5f : -0.5f, 0.0f, 0.0f}); break;
        case Side::Top: Place(last ? 0.0f : -180.0f, {0.0f, last ? 0.5f : -0.5f, 0.0f}); break;
        case Side::Left: Place(last ? 90.0f : -90.0f, {last ? -0.5f : 0.5f, 0.0f, 0.0f}); break;
        case Side::Bottom: Place(0.0f, {0.0f, 0.5f, 0.0f}); break;
        default: break;
    }
}

// A corner depends on the two sides it joins and not on the direction of travel: Right then Bottom
// and Bottom then Right both give -90 degrees at (-0.5, 0). The caller has ruled out two sides on
// one axis, so a match of both with Right or Top means one of each.
void RoadTileCompositeVisual::UpdateRotationForAngle(Side previous, Side next) {
    IsAngle = true;
    if (IsRightOrTop(previous)) {
        if (IsRightOrTop(next)) {
            Place(0.0f, {0.0f, -0.5f, 0.0f});
            // In this corner and the 180 degree one the sprite shortens along its width, which
            // RoadTile::SetLength reads from this flag.
            IsOffsetY = true;
        } else if (next == Side::Left) {
            Place(90.0f, {0.5f, 0.0f, 0.0f});
        } else if (next == Side::Bottom) {
            Place(-90.0f, {-0.5f, 0.0f, 0.0f});
        }
    } else if (IsLeftOrBottom(previous)) {
        if (next == Side::Right) {
            Place(-90.0f, {-0.5f, 0.0f, 0.0f});
        } else if (next == Side::Top) {
            Place(90.0f, {0.5f, 0.0f, 0.0f});
        } else if (IsLeftOrBottom(next)) {
            Place(180.0f, {0.0f, 0.5f, 0.0f});
            IsOffsetY = true;
        }
    }
}

// Turns a corner whose first half has been walked into a straight half tile towards the next slot.
// The offset flag is cleared so that later shortening works along the height again; UpdateRotation
// clears IsAngle.
void RoadTileCompositeVisual::ReplaceAngle() {
    if (_rend) {
        _rend->sprite = RandomSprite(_middleTile);
        _rend->size = {1.0f, 0.5f};
    }
    IsOffsetY = false;
    UpdateRotation(SideExtension::OppositeSide(_nextSide));
}

void RoadTileCompositeVisual::OnRemap(platform::ObjectRemap& remap) {
    platform::Behaviour::OnRemap(remap);
    remap.Remap(_tile);
    remap.Remap(_rend);
}

void RoadTile::SetView(MovingWayView* view, int32_t index) {
    View = view;
    Index = index;
    UpdateSprite();
}

void RoadTile::UpdateSprite() {
    if (_compositeVisual) _compositeVisual->UpdateSprite();
}

void RoadTile::SetLength(float value) {
    if (!RoadRenderer) return;
    const bool offsetY = _compositeVisual && _compositeVisual->IsOffsetY;
    RoadRenderer->size = offsetY ? platform::Vector2{value, 1.0f} : platform::Vector2{1.0f, value};
}

// Shortens the road in step with the pet, with half a step's time as the duration. For a step of
// 0.4 s, this tile goes from length 0.5 to 0 in the first 0.2 s, then the next straight one goes
// from 1 to 0.5 in the other 0.2 s. The next tile is thus already half long when its own folding
// begins.
void RoadTile::Folding(float duration) {
    if (Effect) Effect->SetActive(true);
    if (_folding && _folding->IsActive()) _folding->Kill();
    platform::Handle<RoadTile> self(this);
    _folding = platform::Tweens::To<float>([] { return 0.5f; },
                                           [self](float v) {
                                               if (self) self->SetLength(v);
                                           },
                                           0.0f, duration);
    _folding->SetEase(platform::Ease::Linear);
    _folding->SetTarget(static_cast<const platform::Object*>(this));
    _folding->OnComplete([self, duration] {
        RoadTile* tile = self.Get();
        MovingWayView* view = tile ? tile->View : nullptr;
        // A killed tile has lost its view, so a late completion stops here and leaves the next
        // tile alone.
        if (!view) return;
        const size_t next = static_cast<size_t>(tile->Index + 1);
        if (next >= view->AllPath.size()) return;
        RoadTile* nextTile = view->AllPath[next].RoadTile.Get();
        if (!nextTile || nextTile->FreeInPool) return;
        RoadTileCompositeVisual* visual = nextTile->_compositeVisual.Get();
        if (visual && visual->IsAngle) {
            platform::Handle<RoadTileCompositeVisual> later(visual);
            // A corner cannot simply be shortened, so it is swapped for a straight half partway
            // through the pet's entry, at 60 percent of the duration.
            platform::Tweens::DelayedCall(duration * 0.6f, [later] {
                if (later) later->ReplaceAngle();
            }, false)->SetTarget(static_cast<const platform::Object*>(nextTile));
            return;
        }
        platform::Handle<RoadTile> nextHandle(nextTile);
        auto grow = platform::Tweens::To<float>([] { return 1.0f; },
                                                [nextHandle](float v) {
                                                    if (nextHandle) nextHandle->SetLength(v);
                                                },
                                                0.5f, duration);
        grow->SetEase(platform::Ease::Linear);
        // The tween belongs to the tile it changes, so disabling that tile ends it, even though
        // this tile started it.
        grow->SetTarget(static_cast<const platform::Object*>(nextTile));
    });
}

void RoadTile::OnKill() {
    View = nullptr;
    if (_folding && _folding->IsActive()) _folding->Kill();
    _folding.reset();
    if (game::Slot* slot = Slot()) slot->DetachContent(static_cast<ASlotContent*>(this));
    if (RoadRenderer) {
        // Colour and size go back to their defaults because the tile returns to the pool
        // shortened, and its next road would otherwise begin with a folded piece.
        platform::Tweens::Kill(static_cast<const platform::Object*>(RoadRenderer.Get()));
        RoadRenderer->color = platform::Color::white();
        RoadRenderer->size = platform::Vector2::one();
    }
    if (Effect) Effect->SetActive(false);
    ASlotModifier::OnKill();
}

void RoadTile::OnDisable() {
    platform::Tweens::Kill(static_cast<const platform::Object*>(this));
    if (RoadRenderer) platform::Tweens::Kill(static_cast<const platform::Object*>(RoadRenderer.Get()));
    ASlotModifier::OnDisable();
}

void RoadTile::OnRemap(platform::ObjectRemap& remap) {
    ASlotModifier::OnRemap(remap);
    remap.Remap(_compositeVisual);
    remap.Remap(Effect);
    remap.Remap(RoadRenderer);
}

// ---- MovingWayView ----

MovingWayView::MovingWayView()
    : _destroyedHandler([this](ASlotContent* destroyed) { TryContinueMove(destroyed); }),
      _otherMovedHandler([this](game::Pet* pet) { OtherPetMoved(pet); }) {}

// The handlers and tweens refer to this object, so they are disconnected before it goes. Back
// pointers are cleared when they still name this way, since a pooled tile or pet may by now serve
// another.
MovingWayView::~MovingWayView() {
    StopListening();
    if (_petMoving && _petMoving->IsActive()) _petMoving->Kill();
    if (_otherMoving && _otherMoving->IsActive()) _otherMoving->Kill();
    if (Pet && Pet->View == this) Pet->View = nullptr;
    for (SlotPathItem& item : AllPath)
        if (item.RoadTile && item.RoadTile->View == this) item.RoadTile->View = nullptr;
}

void MovingWayView::set_IsMoving(bool value) {
    _isMoving = value;
    // Wakes the ways that wait for this pet to step. Listeners may start walking at once, so
    // callers bring the way's state up to date before they pass false.
    if (!value) Moved.Invoke(Pet.Get());
}

void MovingWayView::Init(ContentPool& pool, const MovingWay& wayData, const std::vector<game::Slot*>& slots) {
    WayData = wayData;
    AllPath.clear();
    for (game::Slot* slot : slots) {
        // The path is filled in this first pass and the tiles are linked in the next, because a
        // tile chooses its picture by looking at the tiles on both sides.
        RoadTile* tile = pool.Emit<RoadTile>();
        if (tile) tile->Setup(slot, {1, 1});
        AllPath.push_back({platform::Handle<game::Slot>(slot), platform::Handle<RoadTile>(tile)});
    }
    for (size_t i = 0; i < AllPath.size(); ++i)
        if (AllPath[i].RoadTile) AllPath[i].RoadTile->SetView(this, static_cast<int32_t>(i));
    PathLeft = AllPath;
    if (slots.empty()) return;
    game::Pet* pet = pool.Emit<game::Pet>();
    if (pet) {
        pet->Setup(slots.front(), {1, 1});
        pet->SetView(this);
    }
    Pet = platform::Handle<game::Pet>(pet);
    // Ways may end in the same slot: a candy already placed there is shared instead of adding a
    // second one. FinishHandler relies on this when it decides whether the candy may go.
    if (auto* candy = dynamic_cast<game::Candy*>(slots.back()->Block())) {
        Candy = platform::Handle<game::Candy>(candy);
    } else {
        game::Candy* made = pool.Emit<game::Candy>();
        if (made) made->Setup(slots.back(), {1, 1});
        Candy = platform::Handle<game::Candy>(made);
    }
}

void MovingWayView::Clear() {
    WayData = MovingWay();
    // Stops the walk while the pet still exists, as the locks are released under its name. The
    // pet's back pointer is then cleared so that its kill does not call into this way again.
    OnKill();
    if (Pet) {
        Pet->View = nullptr;
        Pet->Kill();
    }
    if (Candy) Candy->Kill();
    for (SlotPathItem& item : AllPath)
        if (item.RoadTile) item.RoadTile->Kill();
    AllPath.clear();
    PathLeft.clear();
}

void MovingWayView::Analyze(Falling* falling) {
    if (PathLeft.empty()) return;
    TryToMoveFurther(falling);
}

// Lock and Unlock must name the same slot, reason and pet. _petSlot and _nextSlotSlot are
// therefore left alone during a step; TryToMoveFurther returns before changing them while
// _isMoving is set.
void MovingWayView::Lock(game::Slot* slot) {
    if (slot) Falling::Hold(_manager, slot, LockReason::PetMove, Pet.Get());
}

void MovingWayView::Unlock(game::Slot* slot) {
    if (slot) Falling::Release(_manager, slot, LockReason::PetMove, Pet.Get());
}

void MovingWayView::StopListening() {
    if (_listeningDestroyed) {
        _listeningDestroyed = false;
        Project::OnSlotContentDestroyed() -= _destroyedHandler;
    }
    if (_waitingFor) {
        _waitingFor->Moved -= _otherMovedHandler;
        _waitingFor = nullptr;
    }
}

// Starts one step, unless one is under way or the road is used up. The Falling passed in is kept
// for the rest of the step, since later callbacks need it to release the locks.
void MovingWayView::TryToMoveFurther(Falling* falling) {
    if (_isMoving || !Pet || PathLeft.empty()) return;
    _manager = falling;
    _petSlot = platform::Handle<game::Slot>(Pet->Slot());
    const size_t next = static_cast<size_t>(PetMoveProgress + 1);
    _nextSlotSlot = next < AllPath.size() ? AllPath[next].Slot : platform::Handle<game::Slot>();
    if (!_petSlot || !_nextSlotSlot) return;
    if (IsCompleted()) {
        FinalMove();
        return;
    }
    if (Pet->Sound) Pet->Sound->Play("LayerDown");
    // Set before another pet is asked to move: if that request comes back round to this way, it
    // returns at the top instead of recursing without end.
    _isMoving = true;
    Lock(_petSlot.Get());
    Lock(_nextSlotSlot.Get());

    ASlotContent* ahead = ContentAhead(_nextSlotSlot.Get());
    if (auto* other = dynamic_cast<game::Pet*>(ahead)) {
        // The pet ahead gets the chance to leave first. It detaches from its slot as soon as it
        // starts walking, so the second look tells whether both can go at once or this one must
        // wait.
        if (other->View) other->View->TryToMoveFurther(falling);
        if (HandlePetAhead(ContentAhead(_nextSlotSlot.Get()))) return;
        ContinueMove();
    } else if (CanBeHitByPet(ahead)) {
        // Listening starts before the hit, because the content may be destroyed during the call
        // and the event would be missed. Content already on its way out is just waited for.
        _listeningDestroyed = true;
        Project::OnSlotContentDestroyed() += _destroyedHandler;
        if (!ahead->IsDestroying()) ahead->Hit(HitReason::PetMove, true, true);
    } else if (ahead) {
        Swap(ahead);
        ContinueMove();
    } else {
        ContinueMove();
    }
}

// Returns true when this way has been set to wait, in which case the caller must not walk on. It
// returns false for a slot without another pet, and for a pet that belongs to no way.
bool MovingWayView::HandlePetAhead(ASlotContent* content) {
    auto* other = dynamic_cast<game::Pet*>(content);
    if (!other || other == Pet.Get()) return false;
    // The pet ahead has not left yet (it waits for its own blocker, or it is idle with nowhere to
    // go): walking now would put two pets in one slot, so this way waits for it to step.
    if (other->View && other->View != this) {
        WaitForPet(other);
        return true;
    }
    return false;
}

void MovingWayView::WaitForPet(game::Pet* other) {
    // Drops the earlier wait first, so that a way listens either for destroyed content or for one
    // other pet, and not for both.
    StopListening();
    _waitingFor = other->View;
    _waitingFor->Moved += _otherMovedHandler;
}

void MovingWayView::OtherPetMoved(game::Pet* other) {
    (void)other;
    // One notice is enough, so the subscription ends here. The slot is then looked at afresh,
    // because yet another pet may have taken it in the meantime.
    if (_waitingFor) {
        _waitingFor->Moved -= _otherMovedHandler;
        _waitingFor = nullptr;
    }
    ASlotContent* ahead = ContentAhead(_nextSlotSlot.Get());
    if (auto* pet = dynamic_cast<game::Pet*>(ahead); pet && pet->View) {
        pet->View->TryToMoveFurther(_manager);
        if (HandlePetAhead(ContentAhead(_nextSlotSlot.Get()))) return;
    }
    ContinueMove();
}

// Runs for content destroyed anywhere on the board, so it ignores which one it was and looks at
// the slot ahead again. A cover may have gone and left a block beneath: that is hit in turn, and
// the way keeps listening until nothing hittable is left.
void MovingWayView::TryContinueMove(ASlotContent* destroyed) {
    (void)destroyed;
    ASlotContent* ahead = ContentAhead(_nextSlotSlot.Get());
    if (ahead) {
        if (auto* pet = dynamic_cast<game::Pet*>(ahead)) {
            if (pet->View && pet->View->IsMoving()) {
                WaitForPet(pet);
                return;
            }
            if (pet->View) pet->View->TryToMoveFurther(_manager);
            if (HandlePetAhead(ContentAhead(_nextSlotSlot.Get()))) return;
        } else if (CanBeHitByPet(ahead)) {
            if (!ahead->IsDestroying()) ahead->Hit(HitReason::PetMove, true, false);
            return;
        } else {
            Swap(ahead);
        }
    }
    // Listening stops before the walk, otherwise the next destroyed content on the board would
    // start the same step again.
    StopListening();
    ContinueMove();
}

// Shoves content that cannot be hit into the slot the pet is leaving. It leaves the slot ahead at
// once but joins the other when its tween ends. Both callers go on to ContinueMove, which takes
// the pet out of that slot.
void MovingWayView::Swap(ASlotContent* content) {
    game::Slot* next = _nextSlotSlot.Get();
    game::Slot* back = _petSlot.Get();
    if (!content || !next || !back) return;
    next->DetachContent(content);
    auto* passThrough = dynamic_cast<PassThroughChip*>(content);
    if (passThrough) passThrough->AnimateMoving(true);
    platform::Handle<ASlotContent> moved(content);
    platform::Handle<game::Slot> target(back);
    _otherMoving = platform::DOMove(*content->transform(), back->transform()->position(), ShoveTime);
    _otherMoving->SetEase(platform::Ease::InSine);
    // Content and slot are held by handle, since either can disappear during the shove; in that
    // case nothing is attached.
    _otherMoving->OnComplete([moved, target] {
        ASlotContent* item = moved.Get();
        game::Slot* slot = target.Get();
        if (!item || !slot) return;
        slot->AttachContent(item);
        item->transform()->SetParent(slot->transform(), true);
        item->transform()->set_position(slot->transform()->position());
        item->set_Slot(slot);
        if (auto* chip = dynamic_cast<PassThroughChip*>(item)) chip->AnimateMoving(false);
    });
}

void MovingWayView::ContinueMove() {
    game::Pet* pet = Pet.Get();
    game::Slot* from = _petSlot.Get();
    game::Slot* to = _nextSlotSlot.Get();
    if (!pet || !from || !to) return;
    const platform::Vector2Int step = to->Coord() - from->Coord();
    // Steps to the left mirror the pet, while steps to the right or along a column turn it back.
    // From ScaleX 1, a step of (-1, 0) gives -1 and a following (0, 1) gives 1 again.
    if ((step.x < 0 && pet->ScaleX > 0) || ((step.x > 0 || step.y != 0) && pet->ScaleX < 0)) pet->SwapDirection();
    pet->PlayRunAnimation();
    Project::PetMove().Invoke({from, to});
    if (pet->Slot() == from) from->DetachContent(static_cast<ABlock*>(pet));
    if (!PathLeft.empty() && PathLeft.front().RoadTile) PathLeft.front().RoadTile->Folding(pet->_moveTime * 0.5f);
    // A weak pointer, so the tween does not keep a cleared way alive and its completion does
    // nothing once the way is gone.
    std::weak_ptr<MovingWayView> weak = weak_from_this();
    _petMoving = platform::DOMove(*pet->transform(), to->transform()->position(), pet->_moveTime);
    _petMoving->SetEase(platform::Ease::Linear);
    _petMoving->OnComplete([weak] {
        if (platform::Ref<MovingWayView> self = weak.lock()) self->Arrive();
    });
}

void MovingWayView::Arrive() {
    // Keeps the way alive to the end of the method, because the calls below reach listeners that
    // may drop the last reference to it.
    platform::Ref<MovingWayView> keep = shared_from_this();
    if (!PathLeft.empty()) {
        if (PathLeft.front().RoadTile) PathLeft.front().RoadTile->Kill();
        PathLeft.erase(PathLeft.begin());
    }
    if (Pet) Pet->PlayIdleLoopAnimation();
    Project::SoundCall().Invoke("Pet/Idle");
    ++PetMoveProgress;
    // The pet is attached while both slots are still locked, so nothing can fall into its new slot
    // first. Reporting the end of the step comes last, when progress, slots and locks are settled
    // for the pets waiting behind.
    AttachPet();
    SettleChip(_petSlot.Get());
    Unlock(_petSlot.Get());
    Unlock(_nextSlotSlot.Get());
    set_IsMoving(false);
}

void MovingWayView::AttachPet() {
    game::Slot* next = _nextSlotSlot.Get();
    game::Slot* back = _petSlot.Get();
    if (!next || !Pet) return;
    // A chip can be here although the way was clear at the start: a pet walking ahead may have
    // shoved one into the slot it left. It is hit if it can be, otherwise it changes places with
    // the pet, provided the slot behind holds no chip.
    if (AChip* chip = next->Chip()) {
        if (chip->CanReceiveDamage(HitReason::PetMove)) {
            chip->Hit(HitReason::PetMove, false, false);
        } else if (back && !back->Chip()) {
            next->DetachContent(static_cast<ASlotContent*>(chip));
            back->AttachContent(chip);
            chip->transform()->SetParent(back->transform(), true);
            chip->transform()->set_position(back->transform()->position());
        }
    }
    next->AttachContent(static_cast<ABlock*>(Pet.Get()), true);
}

void MovingWayView::SettleChip(game::Slot* slot) {
    AChip* chip = slot ? slot->Chip() : nullptr;
    if (!chip || chip->IsDestroying()) return;
    // The chip came here by a shove and not by falling, so it is told that it has landed and then
    // tries to fall on from its new place.
    chip->Landed();
    chip->Mover().TryFall();
}

void MovingWayView::FinalMove() {
    // PathLeft must still hold the pet's slot and the candy's, in that order. The flag keeps a
    // second request from starting the last step again.
    if (_finalMoveStarted || PathLeft.size() < 2) return;
    _finalMoveStarted = true;
    _isMoving = true;
    game::Pet* pet = Pet.Get();
    if (pet->Sound) pet->Sound->Play("Destroying");
    // The tile under the pet goes at once here, whereas in an ordinary step it folds first and is
    // killed on arrival.
    if (PathLeft.front().RoadTile) PathLeft.front().RoadTile->Kill();
    pet->PlayRunAnimation();
    game::Slot* candySlot = PathLeft[1].Slot.Get();
    _nextSlotSlot = PathLeft[1].Slot;
    Lock(_petSlot.Get());
    Lock(candySlot);
    Project::PetMove().Invoke({_petSlot.Get(), candySlot});
    std::weak_ptr<MovingWayView> weak = weak_from_this();
    _petMoving = platform::DOMove(*pet->transform(), candySlot->transform()->position(), FinalMoveTime);
    _petMoving->SetEase(platform::Ease::InSine);
    _petMoving->OnComplete([weak] {
        if (platform::Ref<MovingWayView> self = weak.lock()) self->FinalArrive();
    });
}

void MovingWayView::FinalArrive() {
    // Needed here above all: Finish makes BeeExtension remove this way from its list, which may
    // hold the last other reference, and the code below still uses the members.
    platform::Ref<MovingWayView> keep = shared_from_this();
    // Two entries go, the pet's old slot and the candy's. The tile of the first was killed at the
    // start of the move, so just the second is killed now. With the path empty, later requests to
    // walk return early.
    if (!PathLeft.empty()) PathLeft.erase(PathLeft.begin());
    if (!PathLeft.empty()) {
        if (PathLeft.front().RoadTile) PathLeft.front().RoadTile->Kill();
        PathLeft.erase(PathLeft.begin());
    }
    Finish.Invoke(this);
    game::Pet* pet = Pet.Get();
    game::Slot* from = _petSlot.Get();
    if (pet && from && pet->Slot() == from) from->DetachContent(static_cast<ABlock*>(pet));
    Unlock(from);
    Unlock(_nextSlotSlot.Get());
    SettleChip(from);
    if (pet) {
        // The pet leaves for good: its kill must not reach back into this way.
        pet->View = nullptr;
        pet->Collect();
    }
    set_IsMoving(false);
}

void MovingWayView::OnKill() {
    StopListening();
    if (_petMoving && _petMoving->IsActive()) _petMoving->Kill();
    if (_otherMoving && _otherMoving->IsActive()) _otherMoving->Kill();
    _petMoving.reset();
    _otherMoving.reset();
    // Locks are held just while a step is under way, so they are released under the same
    // condition. Clearing the flag makes a second call harmless.
    if (_isMoving) {
        Unlock(_petSlot.Get());
        Unlock(_nextSlotSlot.Get());
        _isMoving = false;
    }
}

// ---- BeeExtension ----

bool BeeExtension::IsCompatibleWith(ASlotContent* content) {
    return dynamic_cast<Pet*>(content) || dynamic_cast<Candy*>(content) || dynamic_cast<RoadTile*>(content);
}

// Turns a way's positions into slots, or returns an empty road if one of them is unusable; a
// shortened road would break the link between steps and neighbours. It needs at least one
// position, which UpdateContents ensures by skipping ways shorter than two.
std::vector<game::Slot*> BeeExtension::ReadRoad(const MovingWay& way) {
    platform::Ref<game::SlotManager> slots = gameObject() ? SlotManager() : nullptr;
    if (!slots) return {};
    const std::string name = "Moving way " + std::to_string(way.Index);
    const size_t slotCount = slots->GetAll().size();
    // No slot may occur twice, so a way longer than the field cannot be valid: 82 positions on 81
    // slots must repeat one. Checking the count first spares the loop below.
    if (way.Positions.size() > slotCount) {
        platform::Debug::LogError(Utils::FormatText("{0} has {1} positions, more than the field's {2} slots; it is skipped.",
                                                    name, way.Positions.size(), slotCount),
                                  gameObject());
        return {};
    }
    std::vector<game::Slot*> road;
    for (const platform::Vector2Int at : way.Positions) {
        if (at.x < 0 || at.y < 0 || at.x >= FieldAssistant::MaxWidth || at.y >= FieldAssistant::MaxHeight) {
            platform::Debug::LogError(Utils::FormatText("{0}: the position {1} lies outside the field; the way is skipped.",
                                                        name, platform::ToString(at)),
                                      gameObject());
            return {};
        }
        game::Slot* slot = slots->GetActiveSlot(at);
        if (!slot) {
            platform::Debug::LogError(Utils::FormatText("{0}: no active slot at {1}; the way is skipped.", name,
                                                        platform::ToString(at)),
                                      gameObject());
            return {};
        }
        if (std::find(road.begin(), road.end(), slot) != road.end()) {
            // A road through one slot twice would make the pet wait for itself.
            platform::Debug::LogError(Utils::FormatText("{0} passes {1} twice; the way is skipped.", name,
                                                        platform::ToString(at)),
                                      gameObject());
            return {};
        }
        road.push_back(slot);
    }
    // Ways are built one after another, so this also finds a pet that an earlier way of the same
    // level has placed.
    if (dynamic_cast<Pet*>(road.front()->Block())) {
        platform::Debug::LogError(Utils::FormatText("{0} starts where another pet stands ({1}); the way is skipped.",
                                                    name, platform::ToString(road.front()->Coord())),
                                  gameObject());
        return {};
    }
    return road;
}

void BeeExtension::UpdateContents() {
    ALevelExtension::UpdateContents();
    // The contents may be read again for the same level, so old ways are taken down first and
    // their pets do not block the new starts.
    if (!Ways.empty()) ClearWays();
    LevelExtensionInfo* info = Data().get();
    if (!info) return;
    const std::optional<MovingWayCollections> collections = info->GetWayCollections();
    if (!collections) return;
    platform::Handle<ContentPool> pool = gameObject() ? Content() : nullptr;
    if (!pool) return;
    for (const MovingWay& way : collections->Ways) {
        if (way.Positions.size() < 2) continue;
        const std::vector<game::Slot*> road = ReadRoad(way);
        if (road.empty()) continue;
        auto view = platform::MakeRef<MovingWayView>();
        view->Init(*pool, way, road);
        view->Finish += platform::Bind(this, &BeeExtension::FinishHandler);
        Ways.push_back(view);
    }
}

void BeeExtension::ClearWays() {
    // Goes from the back and takes each way off the list before clearing it, so code reached from
    // Clear does not find it there. The local reference keeps it alive meanwhile.
    for (size_t i = Ways.size(); i-- > 0;) {
        platform::Ref<MovingWayView> view = Ways[i];
        Ways.erase(Ways.begin() + static_cast<std::ptrdiff_t>(i));
        if (view) view->Clear();
    }
}

bool BeeExtension::IsNextOnPath(game::Slot* slot, MovingWayView*& view) const {
    for (const auto& way : Ways) {
        if (!way || way->IsCompleted()) continue;
        // With progress 2 the slot compared is entry 3 of AllPath. The first matching way wins,
        // and the view argument is left untouched when none matches.
        const size_t next = static_cast<size_t>(way->PetMoveProgress + 1);
        if (next < way->AllPath.size() && way->AllPath[next].Slot.Get() == slot) {
            view = way.get();
            return true;
        }
    }
    return false;
}

std::string BeeExtension::Describe() const {
    auto where = [](const ASlotContent* content) {
        const game::Slot* slot = content ? content->Slot() : nullptr;
        return slot ? platform::ToString(slot->Coord()) : std::string("none");
    };
    std::string text;
    for (const auto& way : Ways) {
        if (!way) continue;
        if (!text.empty()) text += "\n";
        // The step is shown against the number of steps, one less than the number of slots: a pet
        // two steps along a road of six slots reads 2/5.
        text += "way " + std::to_string(way->WayData.Index) + ": pet " + where(way->Pet.Get()) + " step " +
                std::to_string(way->PetMoveProgress) + "/" + std::to_string(way->AllPath.size() - 1) + ", candy " +
                where(way->Candy.Get());
    }
    return text.empty() ? "no ways" : text;
}

void BeeExtension::FinishHandler(MovingWayView* view) {
    // Holds the way while it is removed from the list, since its candy is still needed below.
    platform::Ref<MovingWayView> keep;
    for (auto it = Ways.begin(); it != Ways.end(); ++it)
        if (it->get() == view) {
            keep = *it;
            Ways.erase(it);
            break;
        }
    WayFinished.Invoke();
    if (!view || !view->Candy) return;
    // The finished way has already left the list, so it does not count itself. When two ways share
    // a candy, the first arrival leaves it standing and the second one finishes it.
    const bool shared = std::any_of(Ways.begin(), Ways.end(), [view](const auto& way) {
        return way && way->Candy.Get() == view->Candy.Get();
    });
    if (!shared) view->Candy->Finish();
}

void BeeExtension::OnKill() {
    // The ways are cleared before the base class shuts down, so their pets and tiles are killed
    // and their locks released while the extension is still working.
    ClearWays();
    ALevelExtension::OnKill();
}

}  // namespace game
