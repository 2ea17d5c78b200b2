/*
 * Carries chips and blocks round closed loops of slots between player moves, together with the
 * belt pieces under them. Setup reads the loops from the level data, leaves out those that do not
 * fit the field and makes a PlatformPathView for each of the rest. Before the board waits for the
 * next move, the extension enters the swap rule's activity list and starts the loops. Each loop
 * repeats its step until its distance is covered and then raises MoveComplete; after the last one
 * the extension leaves the list and the player can move.
 */
#include "features/topology/Conveyor.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <utility>

#include "board/contents/AChip.h"
#include "board/contents/BoardSession.h"
#include "board/data/LevelExtensionInfo.h"
#include "board/data/LevelParameter.h"
#include "board/engine/Project.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotManager.h"
#include "features/topology/PathView.h"
#include "match3/Match3SwapRule.h"
#include "platform/base/Exception.h"
#include "platform/base/HashSet.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/loop/Time.h"
#include "platform/math/VectorText.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/text/Format.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"

namespace game {

namespace {

const char* DirectionName(MoveDirections direction) {
    switch (direction) {
        case MoveDirections::Up: return "Up";
        case MoveDirections::Down: return "Down";
        case MoveDirections::Left: return "Left";
        case MoveDirections::Right: return "Right";
        case MoveDirections::Teleport: return "Teleport";
    }
    return "?";
}

// The belt picture points up when unturned and angles run counter-clockwise, so Left is 90 and
// Right is -90.
float TileAngle(MoveDirections direction) {
    switch (direction) {
        case MoveDirections::Down: return 180.0f;
        case MoveDirections::Left: return 90.0f;
        case MoveDirections::Right: return -90.0f;
        default: return 0.0f;
    }
}

// All slides of a step share StepTime, so contents, belt pieces and pictures arrive together. The
// target is local: by default a node goes to its parent's origin, so it must have its new parent
// by then.
platform::Ref<platform::Tween> SlideHome(platform::Transform& node, platform::Vector3 to = platform::Vector3::zero()) {
    platform::Ref<platform::Tween> tween = platform::DOLocalMove(node, to, PlatformPathView::StepTime);
    tween->SetEase(platform::Ease::InSine);
    return tween;
}

}  // namespace

// ---- one loop ----

PlatformPathView::~PlatformPathView() {
    // The sequence's completion calls back into this view, so it must not outlive it.
    if (_sequence && _sequence->IsActive()) _sequence->Kill();
}

void PlatformPathView::Init(game::SlotManager& slots, const MovingWay& platformPath) {
    _moveDistance = std::max(platformPath.MoveDistance, 1);
    _moveToSkip = std::max(platformPath.MovesToSkip, 0);
    _distanceCounter = 0;
    _skippedMovesCounter = 0;
    AllPath.clear();
    const std::vector<platform::Vector2Int>& positions = platformPath.Positions;
    const size_t count = positions.size();
    for (size_t i = 0; i < count; ++i) {
        const platform::Vector2Int position = positions[i];
        // The last position is followed by the first, which closes the loop: of four positions,
        // index 3 looks at index 0.
        const platform::Vector2Int next = positions[(i + 1) % count];
        SlotPathItem item;
        item.Slot = platform::Handle<game::Slot>(slots.GetSlot(position));
        item.NextSlotNear = ConveyorExtension::SlotIsNear(position, next);
        // A jump keeps the direction of the step before it; a loop that starts with a jump has none.
        if (item.NextSlotNear)
            item.PathDirection = ConveyorExtension::GetMoveDirection(position, next);
        else
            item.PathDirection = i > 0 ? AllPath[i - 1].PathDirection : MoveDirections::Teleport;
        AllPath.push_back(item);
    }
}

// Turns the tiles that are there even when some are not, and returns false if one was lacking, so
// the caller can try again later.
bool PlatformPathView::SetLinePath(std::vector<SlotPathItem>& path) {
    bool all = true;
    for (SlotPathItem& item : path) {
        PathView* view = CheckController(item.Slot.Get());
        if (!view) {
            all = false;
            continue;
        }
        view->transform()->set_localEulerAngles({0.0f, 0.0f, TileAngle(item.PathDirection)});
    }
    return all;
}

PathView* PlatformPathView::CheckController(Slot* slot) {
    if (!slot) return nullptr;
    for (const platform::Handle<ASlotModifier>& modifier : slot->Modifiers)
        if (auto* view = dynamic_cast<PathView*>(modifier.Get())) return view;
    return nullptr;
}

// Leaving and entering are opposite offsets of one tile. For Right, contents leave towards (1, 0)
// and enter from (-1, 0), so the movement looks continuous. Teleport has no direction and gives no
// offset.
platform::Vector3 PlatformPathView::CalculateAnimationOffset(MoveDirections direction, bool incomeAnimation) {
    const float sign = incomeAnimation ? -1.0f : 1.0f;
    switch (direction) {
        case MoveDirections::Up: return {0.0f, sign, 0.0f};
        case MoveDirections::Down: return {0.0f, -sign, 0.0f};
        case MoveDirections::Left: return {-sign, 0.0f, 0.0f};
        case MoveDirections::Right: return {sign, 0.0f, 0.0f};
        case MoveDirections::Teleport: break;
    }
    return platform::Vector3::zero();
}

void PlatformPathView::StartMovement() {
    // With _moveToSkip of 2, the first two turns only count up and the third moves and starts the
    // count again; with 0 the loop moves on every turn.
    if (_skippedMovesCounter >= _moveToSkip) {
        _skippedMovesCounter = 0;
        ContinueMovement();
        return;
    }
    ++_skippedMovesCounter;
    _distanceCounter = 0;
    // A skipped turn reports its end as well, because the extension waits for every loop it has
    // started.
    MoveComplete.Invoke(this);
}

void PlatformPathView::ContinueMovement() {
    // Reached once from StartMovement and again after each step. With a distance of 3 it steps at
    // counts 0, 1 and 2 and finishes at 3.
    if (_distanceCounter < _moveDistance) {
        AnalyzePath();
        return;
    }
    OnAllMovesComplete();
}

void PlatformPathView::OnAllMovesComplete() {
    _distanceCounter = 0;
    // Cleared before the event, so that a Stop called by a listener finds nothing left to undo.
    _stepping = false;
    MoveComplete.Invoke(this);
}

// Notes the contents so that entry i is what slot i will receive: A, B, C, D is stored as D, A, B,
// C. The slots themselves are not emptied here, so this must run before AnalyzePath empties them.
void PlatformPathView::ShiftRight(std::vector<SlotPathItem>& arr) {
    _shiftedContent.clear();
    if (arr.empty()) return;
    auto store = [](Slot* slot) {
        SlotContentStore entry;
        if (!slot) return entry;
        entry.chipInSlot = platform::Handle<AChip>(slot->Chip());
        entry.blockInSlot = platform::Handle<ABlock>(slot->Block());
        PathView* view = CheckController(slot);
        if (!view) return entry;
        entry.PVController = platform::Handle<PathView>(view);
        // Each lock is paired with the UnLockBridge in ClearSpriteList, which finds the view
        // through this entry.
        view->LockBridge();
        // The belt piece rides on the content it carries.
        if (platform::Transform* bridge = view->GetBridge()) {
            if (entry.chipInSlot)
                bridge->SetParent(entry.chipInSlot->transform(), true);
            else if (entry.blockInSlot)
                bridge->SetParent(entry.blockInSlot->transform(), true);
        }
        return entry;
    };
    _shiftedContent.push_back(store(arr.back().Slot.Get()));
    for (size_t i = 0; i + 1 < arr.size(); ++i) _shiftedContent.push_back(store(arr[i].Slot.Get()));
}

// Runs one step: note the contents, empty the slots, put everything into its new slot, and let one
// sequence slide the pictures after it. The slots hold their new contents as soon as this returns;
// only the pictures take StepTime.
void PlatformPathView::AnalyzePath() {
    // ClearSpriteList restores these entries but does not remove them, so the last step's are
    // dropped here.
    _spritesList.clear();
    _spritesMaskCache.clear();
    ShiftRight(AllPath);
    _stepping = true;
    platform::Ref<platform::Sequence> sequence = platform::Tweens::NewSequence();
    _sequence = sequence;
    const size_t count = AllPath.size();

    // Every slot gives up its own contents before any arrives: a block taken in by the first slot
    // must not be detached again when the last slot empties.
    for (const SlotPathItem& item : AllPath) {
        Slot* slot = item.Slot.Get();
        if (!slot) continue;
        if (slot->Chip()) slot->set_Chip(nullptr);
        if (ABlock* block = slot->Block()) slot->DetachContent(block);
    }

    bool anyTween = false;
    for (size_t i = 0; i < count; ++i) {
        Slot* slot = AllPath[i].Slot.Get();
        if (!slot) continue;
        if (!AllPath[i].NextSlotNear) {
            const size_t next = (i + 1) % count;
            if (Slot* nextSlot = AllPath[next].Slot.Get()) {
                // Entry next holds what this slot carried until now, so the contents that make the
                // jump are found there and not under i.
                MakeTeleportAnimation(slot, nextSlot, _shiftedContent[next], AllPath[i].PathDirection,
                                      AllPath[next].PathDirection, *sequence);
                anyTween = true;
            }
        }
        const SlotContentStore& store = _shiftedContent[i];
        AChip* chip = store.chipInSlot.Get();
        ABlock* block = store.blockInSlot.Get();
        if (chip || block) {
            // The chip first, so that a block holding a chip is parented under it as the slot does.
            if (chip) {
                slot->set_Chip(chip);
                platform::Ref<platform::Tween> slide = SlideHome(*chip->transform());
                // The chip may be gone or back in the pool before the slide ends. A pooled chip
                // still has a live handle, hence the second test; without it an unused chip would
                // play its landing.
                slide->OnComplete([held = platform::Handle<AChip>(chip)] {
                    if (held && !held->FreeInPool) held->Landed();
                });
                sequence->Insert(0.0f, slide);
            }
            if (block) {
                slot->AttachContent(block, false);
                sequence->Insert(0.0f, SlideHome(*block->transform()));
            }
            anyTween = true;
        } else if (store.PVController && store.PVController->GetBridge()) {
            // An empty slot passes its belt piece one tile forward, and it springs back.
            platform::Transform* bridge = store.PVController->GetBridge();
            // This belt piece belongs to the slot before and still hangs on its turned tile. Local
            // up is therefore one tile along the path whatever the direction: on a tile turned by
            // -90 it points right.
            platform::Ref<platform::Tween> slide = SlideHome(*bridge, {0.0f, 1.0f, 0.0f});
            slide->OnComplete([held = platform::Handle<platform::Transform>(bridge)] {
                // Set back at the end of the slide, so that the piece starts the next step over
                // its own tile.
                if (held) held->set_localPosition(platform::Vector3::zero());
            });
            sequence->Insert(0.0f, slide);
            anyTween = true;
        }
    }
    // A loop with nothing to show still takes its time.
    if (!anyTween) sequence->AppendInterval(StepTime);
    // The captured pointer holds because Stop and the destructor kill a running sequence before
    // the view goes.
    sequence->OnComplete([this] { AnimationsCompleteHandler(); });
}

// Copies the visible sprites below one node as plain pictures under another. Originals and copies
// are both limited to the inside of masks, so what leaves or enters past the edge of the belt is
// cut off there. ClearSpriteList lifts this from the originals; the copies go with their parent.
void PlatformPathView::CopySprites(platform::Transform& from, platform::Transform& into) {
    for (const platform::Handle<platform::SpriteRenderer>& renderer :
         from.gameObject()->GetComponentsInChildren<platform::SpriteRenderer>(false)) {
        if (!renderer || !renderer->enabled()) continue;
        // A belt piece riding on a chip is met twice.
        if (std::find(_spritesList.begin(), _spritesList.end(), renderer) != _spritesList.end()) continue;
        renderer->maskInteraction = platform::SpriteMaskInteraction::VisibleInsideMask;
        _spritesList.push_back(renderer);
        // A picture only: a copy of the content itself would be a second live chip or block.
        platform::Handle<platform::GameObject> copy = platform::GameObject::Create(renderer->gameObject()->name());
        copy->transform()->SetParent(&into, false);
        // Place and turn are taken in world space, so the copy lies exactly over its original. The
        // original must therefore still be at its old place when this runs.
        copy->transform()->set_position(renderer->transform()->position());
        copy->transform()->set_rotation(renderer->transform()->rotation());
        // The original's world scale is used as a local one, which fits as long as the slot and
        // the node holding the copies are unscaled.
        copy->transform()->set_localScale(renderer->transform()->lossyScale());
        platform::Handle<platform::SpriteRenderer> picture = copy->AddComponent<platform::SpriteRenderer>();
        picture->sprite = renderer->sprite;
        picture->color = renderer->color;
        picture->flipX = renderer->flipX;
        picture->flipY = renderer->flipY;
        picture->drawMode = renderer->drawMode;
        picture->size = renderer->size;
        picture->maskInteraction = platform::SpriteMaskInteraction::VisibleInsideMask;
        picture->sortingOrder = renderer->sortingOrder;
        picture->set_sortingLayerID(renderer->sortingLayerID());
        picture->set_sharedMaterial(renderer->sharedMaterial());
    }
}

// Shows a jump as two movements at once: copied pictures slide out of the current slot while the
// real contents slide into the next. The copies are made first, because the contents are moved to
// the next slot further down.
void PlatformPathView::MakeTeleportAnimation(Slot* current, Slot* next, const SlotContentStore& store,
                                             MoveDirections outDirection, MoveDirections inDirection,
                                             platform::Sequence& sequence) {
    platform::Handle<platform::GameObject> fake = platform::GameObject::Create("fakeSprite");
    fake->transform()->SetParent(current->transform(), false);
    fake->transform()->set_localPosition(platform::Vector3::zero());

    AChip* chip = store.chipInSlot.Get();
    ABlock* block = store.blockInSlot.Get();
    if (chip) CopySprites(*chip->transform(), *fake->transform());
    if (block) {
        // A block that hangs under the chip was already copied with the chip's children. The same
        // test below keeps it from being moved twice.
        if (!chip || block->transform()->parent() != chip->transform())
            CopySprites(*block->transform(), *fake->transform());
        for (const platform::Handle<platform::SpriteMask>& mask :
             block->gameObject()->GetComponentsInChildren<platform::SpriteMask>(false)) {
            if (!mask || !mask->enabled()) continue;
            // While sprites show only inside masks, a block's own mask would reveal them too, so
            // it is switched off for the step and noted for ClearSpriteList to switch on again.
            _spritesMaskCache.push_back(mask);
            mask->set_enabled(false);
        }
    }
    platform::Transform* bridge = store.PVController ? store.PVController->GetBridge() : nullptr;
    // If the belt piece rides on the chip or block, its sprites were met above and CopySprites
    // passes over them.
    if (bridge) CopySprites(*bridge, *fake->transform());

    // The contents enter the next slot from its far side; the step's own slide brings them home.
    const platform::Vector3 entry = CalculateAnimationOffset(inDirection, true);
    if (chip) {
        chip->transform()->SetParent(next->transform(), false);
        chip->transform()->set_localPosition(entry);
    }
    if (block && (!chip || block->transform()->parent() != chip->transform())) {
        block->transform()->SetParent(next->transform(), false);
        block->transform()->set_localPosition(entry);
    }
    if (!chip && !block && bridge) {
        // With nothing to carry it, the belt piece stays with its own tile, so a copy stands in
        // for it on the next slot. It is destroyed on arrival, where that tile's own piece takes
        // its place.
        platform::Handle<platform::Transform> copy =
            platform::Object::Instantiate(platform::Handle<platform::Transform>(bridge), next->transform(), false);
        copy->set_localPosition(entry);
        platform::Ref<platform::Tween> slide = SlideHome(*copy);
        slide->OnComplete([copy] {
            if (copy) platform::Object::Destroy(platform::Handle<platform::Object>(copy->gameObject()));
        });
        sequence.Insert(0.0f, slide);
    }
    // If the way out has no direction, the offset is zero and the pictures stay where they are
    // until the step ends.
    platform::Ref<platform::Tween> leave = SlideHome(*fake->transform(), CalculateAnimationOffset(outDirection, false));
    leave->OnComplete([fake] {
        if (fake) platform::Object::Destroy(platform::Handle<platform::Object>(fake.Get()));
    });
    sequence.Insert(0.0f, leave);
}

// Undoes what a step changed for its animation: the mask setting of the sprites, the blocks' masks
// and the locks on the belt pieces. Each handle is tested because its object may have been
// destroyed during the step.
void PlatformPathView::ClearSpriteList() {
    for (const platform::Handle<platform::SpriteRenderer>& renderer : _spritesList)
        if (renderer) renderer->maskInteraction = platform::SpriteMaskInteraction::None;
    for (const platform::Handle<platform::SpriteMask>& mask : _spritesMaskCache)
        if (mask) mask->set_enabled(true);
    for (const SlotContentStore& store : _shiftedContent)
        if (store.PVController) store.PVController->UnLockBridge();
}

void PlatformPathView::AnimationsCompleteHandler() {
    // Dropped before ContinueMovement, which may start the next step and store a new sequence
    // here; clearing it afterwards would lose that one.
    _sequence = nullptr;
    ClearSpriteList();
    ++_distanceCounter;
    ContinueMovement();
}

// Ends a running step early and does nothing between moves. It raises no MoveComplete, so the
// caller has to take the loop off its own list of moving ones.
void PlatformPathView::Stop() {
    if (!_stepping) return;
    _stepping = false;
    platform::Ref<platform::Sequence> sequence = std::move(_sequence);
    if (sequence && sequence->IsActive()) sequence->Kill();
    ClearSpriteList();
    _distanceCounter = 0;
}

// ---- the extension ----

ConveyorExtension::ConveyorExtension(const ConveyorExtension& o)
    : ALevelExtension(o),
      linePathMaterial(o.linePathMaterial),
      offsetSpeed(o.offsetSpeed),
      _offsetLimit(o._offsetLimit) {}

// The y axis grows upwards. Distance is not looked at: (2, 2) to (2, 5) is Up although it is no
// single step, which is why Init asks SlotIsNear first. Diagonal or equal positions give Teleport.
MoveDirections ConveyorExtension::GetMoveDirection(platform::Vector2Int position, platform::Vector2Int other) {
    if (position.x == other.x) {
        if (position.y < other.y) return MoveDirections::Up;
        if (other.y < position.y) return MoveDirections::Down;
    }
    if (position.y == other.y) {
        if (other.x < position.x) return MoveDirections::Left;
        if (position.x < other.x) return MoveDirections::Right;
    }
    return MoveDirections::Teleport;
}

// Near means at most one cell apart in a row or column. (3, 3) and (3, 4) are near; (3, 3) and (4,
// 4) share neither and count as a jump.
bool ConveyorExtension::SlotIsNear(platform::Vector2Int position, platform::Vector2Int other) {
    if (position.x == other.x) return std::abs(position.y - other.y) < 2;
    if (position.y == other.y) return std::abs(position.x - other.x) < 2;
    return false;
}

// Expects at least two positions, which Setup has made sure of, since the end of the check reads
// the first two. The first problem found refuses the whole loop.
bool ConveyorExtension::CheckWay(const MovingWay& way, game::SlotManager& slots) const {
    const std::string name = platform::Format("Conveyor loop {0}", way.Index);
    const size_t fieldSlots = slots.GetAll().size();
    // More positions than slots must repeat or miss one, so the loop is refused before its
    // positions are walked.
    if (way.Positions.size() > fieldSlots) {
        platform::Debug::LogError(platform::Format("{0} has {1} positions, more than the field's {2} slots; it is left out.",
                                                   name, way.Positions.size(), fieldSlots));
        return false;
    }
    platform::HashSet<platform::Vector2Int> seen;
    for (platform::Vector2Int at : way.Positions) {
        // The bounds are tested before the slot is looked up, so GetSlot is asked only for
        // coordinates within the field.
        if (at.x < 0 || at.y < 0 || at.x >= game::SlotManager::Width || at.y >= game::SlotManager::Height) {
            platform::Debug::LogError(
                platform::Format("{0}: the position {1} is outside the field; the loop is left out.", name, platform::ToString(at)));
            return false;
        }
        if (!slots.GetSlot(at)) {
            platform::Debug::LogError(
                platform::Format("{0}: the position {1} names no slot; the loop is left out.", name, platform::ToString(at)));
            return false;
        }
        // A slot listed twice would have to take in two contents in the same step.
        if (!seen.Add(at)) {
            platform::Debug::LogError(
                platform::Format("{0} passes {1} twice; the loop is left out.", name, platform::ToString(at)));
            return false;
        }
    }
    if (!SlotIsNear(way.Positions[0], way.Positions[1]))
        platform::Debug::LogWarning(platform::Format("{0} starts with a jump from {1} to {2}; its first slot has no direction.",
                                                     name, platform::ToString(way.Positions[0]),
                                                     platform::ToString(way.Positions[1])));
    return true;
}

void ConveyorExtension::Setup(platform::Ref<LevelExtensionInfo> levelExtensionInfo) {
    // Setup may be called again on a running extension. The old loops are stopped before they are
    // freed, and the list of moving ones, which holds plain pointers to them, is emptied along
    // with them.
    for (const auto& path : Paths) path->Stop();
    Paths.clear();
    _currentlyMoving.clear();
    _linesPending = false;
    set_Data(levelExtensionInfo);
    if (!levelExtensionInfo) return;
    platform::Ref<LevelParameter> parameter = levelExtensionInfo->Item(PlatformPathParameter, false);
    // A level without the parameter, or with empty text, simply has no loops; that is not logged.
    if (!parameter || parameter->Text.empty()) return;
    std::optional<MovingWayCollections> read;
    try {
        read = platform::JsonUtility::FromJson<MovingWayCollections>(parameter->Text);
    } catch (const platform::Exception& e) {
        platform::Debug::LogError("Conveyor: \"PlatformPath\" is not readable (" + e.ToString() + "); no loops.");
        return;
    }
    if (!read) return;
    const MovingWayCollections& collections = *read;
    platform::Ref<game::SlotManager> slots = gameObject() ? SlotManager() : nullptr;
    if (!slots) {
        platform::Debug::LogError("Conveyor: no slots to lay the loops on; no loops.");
        return;
    }
    // Taken by value because MoveDistance may be corrected below.
    for (MovingWay way : collections.Ways) {
        if (way.Positions.size() < 2) {
            platform::Debug::LogWarning(platform::Format("Conveyor loop {0} has fewer than 2 positions; it is ignored.", way.Index));
            continue;
        }
        if (!CheckWay(way, *slots)) continue;
        const int32_t length = static_cast<int32_t>(way.Positions.size());
        // A turn must always end: more steps than slots only come back round.
        if (way.MoveDistance > length) {
            platform::Debug::LogWarning(platform::Format("Conveyor loop {0}: MoveDistance {1} is cut to its length {2}.",
                                                         way.Index, way.MoveDistance, length));
            way.MoveDistance = length;
        } else if (way.MoveDistance < 1) {
            platform::Debug::LogWarning(
                platform::Format("Conveyor loop {0}: MoveDistance {1} reads 1.", way.Index, way.MoveDistance));
            way.MoveDistance = 1;
        }
        // Held by pointer so that a view keeps its address while Paths grows; _currentlyMoving and
        // the callbacks refer to it by that address.
        auto path = std::make_unique<PlatformPathView>();
        path->Init(*slots, way);
        path->MoveComplete += platform::Bind(this, &ConveyorExtension::MoveCompleteHandler);
        // The tiles may still be on their way into the slots; the first turn tries again.
        if (!path->SetLinePath(path->AllPath)) _linesPending = true;
        Paths.push_back(std::move(path));
    }
}

void ConveyorExtension::OnEnable() {
    ALevelExtension::OnEnable();
    // Keeps the handler from being added twice, which would start the second call while the loops
    // already move.
    if (_listening) return;
    _listening = true;
    Project::OnBeforeWaitingNextMove() += platform::Bind(this, &ConveyorExtension::OnBeforeWaitingNextMoveHandler);
}

void ConveyorExtension::OnDisable() {
    if (_listening) {
        _listening = false;
        Project::OnBeforeWaitingNextMove() -= platform::Bind(this, &ConveyorExtension::OnBeforeWaitingNextMoveHandler);
    }
    ALevelExtension::OnDisable();
}

void ConveyorExtension::OnBeforeWaitingNextMoveHandler() {
    // Without a loop nothing would ever take the extension off the list and the player could
    // not move again.
    if (Paths.empty()) return;
    // Loops still on the move are left to finish. Starting them again would overwrite the sequence
    // and the stored contents of the running step.
    if (!_currentlyMoving.empty()) {
        platform::Debug::LogWarning("Conveyor: a new turn began before the loops ended their move; it is not moved.");
        return;
    }
    if (_linesPending) {
        // Cleared before the second try, so there is just one: tiles still lacking now are logged,
        // and their loops move without a belt there.
        _linesPending = false;
        for (const auto& path : Paths) {
            path->SetLinePath(path->AllPath);
            for (const PlatformPathView::SlotPathItem& item : path->AllPath)
                if (!PlatformPathView::CheckController(item.Slot.Get()))
                    platform::Debug::LogError(platform::Format(
                        "Conveyor: the loop slot {0} has no PathView; its belt is not drawn.",
                        item.Slot ? platform::ToString(item.Slot->Coord()) : std::string("(gone)")));
        }
    }
    if (Match3SwapRule* rule = Match3SwapRule::Of(*this)) {
        auto& list = rule->BeforePlayerMoveContentActivity;
        // Listed at most once, because LeaveActivity removes a single entry; a second one would
        // keep the player waiting.
        const bool listed =
            std::any_of(list.begin(), list.end(), [this](const platform::Handle<ALiveContent>& h) { return h.Get() == this; });
        if (!listed) list.emplace_back(this);
    }
    // All loops are counted before any starts: a loop that skips this turn ends at once, and
    // must not let the player go while the others still move.
    for (const auto& path : Paths) _currentlyMoving.push_back(path.get());
    // A loop that skips its turn reports back from within StartMovement, and MoveCompleteHandler
    // then erases it from _currentlyMoving. Walking a copy keeps that from breaking this loop.
    std::vector<PlatformPathView*> starting = _currentlyMoving;
    for (PlatformPathView* path : starting) path->StartMovement();
}

// A loop that is no longer on the list is accepted. Whichever loop ends last frees the player, so
// the loops may have different distances.
void ConveyorExtension::MoveCompleteHandler(PlatformPathView* path) {
    auto it = std::find(_currentlyMoving.begin(), _currentlyMoving.end(), path);
    if (it != _currentlyMoving.end()) _currentlyMoving.erase(it);
    if (_currentlyMoving.empty()) LeaveActivity();
}

// Also called from OnKill, when the extension may not be listed or the rule may be absent; both
// are passed over quietly.
void ConveyorExtension::LeaveActivity() {
    Match3SwapRule* rule = gameObject() ? Match3SwapRule::Of(*this) : nullptr;
    if (!rule) return;
    auto& list = rule->BeforePlayerMoveContentActivity;
    auto it = std::find_if(list.begin(), list.end(), [this](const platform::Handle<ALiveContent>& h) { return h.Get() == this; });
    if (it != list.end()) list.erase(it);
}

void ConveyorExtension::Update() {
    ALevelExtension::Update();
    // Scrolls the belt texture through one material, so everything drawn with it moves alike. The
    // offset falls with time and returns to 0 once below the limit: with a limit of -1, -1.02 is
    // still shown for a frame and the next one counts from 0.
    _offset -= platform::Time::deltaTime() * offsetSpeed;
    if (linePathMaterial) linePathMaterial->SetTextureOffset("_MainTex", {_offset, 0.0f});
    if (_offset < _offsetLimit) _offset = 0.0f;
}

void ConveyorExtension::OnKill() {
    for (const auto& path : Paths) {
        // Unhooked before the stop, so no loop can report to an extension that is being put away.
        path->MoveComplete -= platform::Bind(this, &ConveyorExtension::MoveCompleteHandler);
        path->Stop();
    }
    // A kill during a move must not leave the next move waiting.
    _currentlyMoving.clear();
    LeaveActivity();
    // Freed only after _currentlyMoving is empty, since that list points into these views.
    Paths.clear();
    ALevelExtension::OnKill();
}

// Looks through every slot of each loop and passes over slots that are gone.
bool ConveyorExtension::IsLoopSlot(platform::Vector2Int coord) const {
    for (const auto& path : Paths)
        for (const PlatformPathView::SlotPathItem& item : path->AllPath)
            if (item.Slot && item.Slot->Coord() == coord) return true;
    return false;
}

// Writes one line per loop, giving for each slot its coordinate, its direction and the slot its
// belt piece lies over. At rest that is the slot itself. The loop number is its place in Paths,
// which differs from the level data's Index once a loop has been left out.
std::string ConveyorExtension::BeltText() const {
    std::string text;
    for (size_t index = 0; index < Paths.size(); ++index) {
        const PlatformPathView& path = *Paths[index];
        text += platform::Format("loop {0}:", index);
        for (const PlatformPathView::SlotPathItem& item : path.AllPath) {
            if (!item.Slot) continue;
            text += " " + platform::ToString(item.Slot->Coord()) + ">" + DirectionName(item.PathDirection);
            const PathView* view = PlatformPathView::CheckController(item.Slot.Get());
            const platform::Transform* bridge = view ? view->GetBridge() : nullptr;
            if (!bridge) {
                text += "[no belt]";
                continue;
            }
            // The belt piece is over the loop slot nearest to it.
            const platform::Vector3 at = bridge->position();
            const Slot* over = nullptr;
            float best = std::numeric_limits<float>::max();
            for (const PlatformPathView::SlotPathItem& other : path.AllPath) {
                if (!other.Slot) continue;
                const platform::Vector3 d = other.Slot->transform()->position() - at;
                // The squared distance is enough to compare, and depth is ignored. On a tie the
                // slot earlier in the loop wins.
                const float distance = d.x * d.x + d.y * d.y;
                if (distance < best) best = distance, over = other.Slot.Get();
            }
            if (over) text += "[belt " + platform::ToString(over->Coord()) + "]";
        }
        text += "\n";
    }
    return text;
}

}  // namespace game
