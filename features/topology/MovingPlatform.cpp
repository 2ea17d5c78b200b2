/*
 * Carries a group of slots along a list of path points, one tweened step at a time. Init takes the
 * slots, records the slots its path covers and refreshes their borders. A call of Move either
 * counts a waited turn or starts a chain in which ProcessMove calls itself from the tween's
 * completion until the step count runs out. Slot coordinates change when a step's tween ends, so
 * during a step they still name the cells being left. The turn's callback sits in _pending during
 * a move, where OnKill can find it and report in place of the lost tween.
 */
#include "features/topology/MovingPlatform.h"

#include <algorithm>
#include <utility>

#include "board/contents/BoardSession.h"
#include "board/engine/Project.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotManager.h"
#include "features/topology/MovingFieldData.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"

namespace game {

namespace {

constexpr float StepTime = 0.5f;
// Carried slots are held at this local depth; GiveSlotsBack returns them to 0.
constexpr float CarriedDepth = -0.5f;

float Spacing() {
    auto hub = Project::Main();
    return hub ? hub->DistanceBetweenSlots : 1.0f;
}

}  // namespace

void MovingPlatform::Init(platform::Ref<MovingPlatformData> data) {
    Data = std::move(data);
    _movesWaited = 0;
    _currentPathIndex = 0;
    _moveDistanceIndex = 0;
    _moveDistance = 0;
    _isMovingBackward = false;
    // Compared with _movesWaited, which counts up from 0: a value of 2 makes the first two calls
    // of Move wait and the third one travel.
    _nextAvailableMove = Data ? Data->MovesBeforeStart : 0;
    _pending = nullptr;
    _killing = false;
    Slots.clear();
    Head = nullptr;
    PathSlots.clear();
    // A pooled copy comes back where its last level left it.
    transform()->set_localPosition({0.0f, 0.0f, 0.0f});
    platform::Ref<game::SlotManager> manager = SlotManager();
    if (!Data || !manager) return;
    // The depth is set while the slot is still under its old parent, and the reparenting then
    // keeps its world position, so taking a slot does not shift it across the field. A cell
    // without an active slot is passed over.
    for (platform::Vector2Int cell : Data->GetPositions(Data->Head)) {
        Slot* slot = manager->GetActiveSlot(cell);
        if (!slot) continue;
        platform::Transform* node = slot->transform();
        const platform::Vector3 local = node->localPosition();
        node->set_localPosition({local.x, local.y, CarriedDepth});
        node->SetParent(transform(), true);
        slot->set_ParentPlatform(this);
        Slots.emplace_back(slot);
        if (cell == Data->Head) Head = platform::Handle<Slot>(slot);
    }
    UpdatePath();
    UpdateVisual();
}

void MovingPlatform::UpdatePath() {
    PathSlots.clear();
    platform::Ref<game::SlotManager> manager = SlotManager();
    if (!Data || !manager) return;
    std::vector<platform::Vector2Int> cells;
    // The areas covered at neighbouring path points can overlap, so a cell is kept at its first
    // appearance and skipped afterwards.
    for (platform::Vector2Int point : Data->Path)
        for (platform::Vector2Int cell : Data->GetPositions(point))
            if (std::find(cells.begin(), cells.end(), cell) == cells.end()) cells.push_back(cell);
    for (platform::Vector2Int cell : cells)
        if (Slot* slot = manager->GetSlot(cell)) PathSlots.emplace_back(slot);
    // The search before adding keeps a slot from listing this platform twice when the path is read
    // again. OnKill removes the entries.
    for (const auto& slot : PathSlots) {
        auto& passing = slot->PassingPlatforms;
        if (std::find(passing.begin(), passing.end(), this) == passing.end()) passing.push_back(this);
    }
}

void MovingPlatform::UpdateVisual() {
    platform::Ref<game::SlotManager> manager = SlotManager();
    if (!manager) return;
    // Neighbour links are refreshed before the borders that depend on them. Slots beside the path
    // are included, because their outline changes where it meets the path.
    for (const auto& slot : PathSlots) {
        if (!slot) continue;
        manager->UpdateNeighboursFor(slot.Get());
        for (const auto& [side, near] : slot->FallPath->NearSlot) {
            (void)side;
            if (!near) continue;
            manager->UpdateNeighboursFor(near.Get());
            near->UpdateBorders();
        }
        slot->UpdateBorders();
    }
}

platform::Vector2Int MovingPlatform::CurrentPathPoint() const {
    if (!Data || Data->Path.empty()) return Data ? Data->Head : platform::Vector2Int{};
    return Data->Path[static_cast<size_t>(std::clamp<int32_t>(_currentPathIndex, 0,
                                                               static_cast<int32_t>(Data->Path.size()) - 1))];
}

bool MovingPlatform::IsMoving() const { return _tween && _tween->IsActive() && !_tween->IsComplete(); }

void MovingPlatform::Move(std::function<void()> callback) {
    if (!Data || _movesWaited < _nextAvailableMove) {
        ++_movesWaited;
        callback();
        return;
    }
    const auto& distances = Data->MoveDistance;
    // The distances are used in turn and start over at the end: {1, 3} gives moves of one, three,
    // one, then three steps.
    if (_moveDistanceIndex >= static_cast<int32_t>(distances.size())) _moveDistanceIndex = 0;
    // The data is checked when it is read; a list emptied since then still moves one step.
    _moveDistance = distances.empty() ? 1 : distances[static_cast<size_t>(_moveDistanceIndex)];
    ++_moveDistanceIndex;
    Project::BeforePlatformMove().Invoke(this);
    _pending = std::move(callback);
    const platform::Handle<MovingPlatform> self(this);
    // The handle covers a platform destroyed or pooled before the chain ends. The callback leaves
    // _pending before it runs, so a move started from inside it can store its own there.
    ProcessMove([self] {
        if (!self || self->FreeInPool) return;
        std::function<void()> done = std::move(self->_pending);
        self->_pending = nullptr;
        if (BoardSession::IsPreparing(*self)) return;
        // Raises the threshold instead of resetting the counter: with both at 2 and MovesToIdle 1,
        // the threshold becomes 3, so one turn is waited before the next move.
        if (self->Data->MovesToIdle > 0) self->_nextAvailableMove += self->Data->MovesToIdle;
        if (done) done();
    });
}

void MovingPlatform::ProcessMove(std::function<void()> callback) {
    const int32_t count = static_cast<int32_t>(Data->Path.size());
    // A path of one point has no step to take, so the move ends at once without a tween.
    if (count <= 1) {
        callback();
        return;
    }
    int32_t next = _isMovingBackward ? _currentPathIndex - 1 : _currentPathIndex + 1;
    // An open path turns round at its end: with four points, index 3 is followed by 2, and the
    // direction flag stays set until index 0. A closed path goes from 3 straight to 0 and does not
    // turn back.
    if (next >= count) {
        if (Data->IsClosedPath) {
            next = 0;
        } else {
            next = _currentPathIndex - 1;
            _isMovingBackward = true;
        }
    }
    // Reached when travelling backward from index 0: the direction flips and the platform heads
    // for point 1.
    if (next < 0) {
        _isMovingBackward = false;
        next = 1;
    }
    const platform::Vector2Int step =
        Data->Path[static_cast<size_t>(next)] - Data->Path[static_cast<size_t>(_currentPathIndex)];
    Project::PlatformMove().Invoke(this, step);
    const float d = Spacing();
    platform::Transform* node = transform();
    const platform::Vector3 end = node->localPosition() + platform::Vector3{step.x * d, step.y * d, 0.0f};
    const platform::Handle<MovingPlatform> self(this);
    _tween = platform::DOLocalMove(*node, end, StepTime);
    _tween->SetEase(platform::Ease::InSine).OnComplete([self, step, next, callback = std::move(callback)] {
        if (!self || self->FreeInPool) return;
        // The slots take their new coordinates before the next step or the callback runs, so
        // whatever follows sees the platform where it now stands.
        for (const auto& slot : self->Slots)
            if (slot) slot->set_Coord(slot->Coord() + step);
        self->_currentPathIndex = next;
        --self->_moveDistance;
        if (self->_moveDistance > 0)
            self->ProcessMove(callback);
        else
            callback();
    });
}

void MovingPlatform::GiveSlotsBack() {
    for (const auto& slot : Slots) {
        if (!slot) continue;
        platform::Transform* node = slot->transform();
        // The parent changes first, because the depth written below is local to the scene folder
        // and not to the platform.
        BoardSession::PutUnderSceneFolder(*this, node, true);
        const platform::Vector3 local = node->localPosition();
        node->set_localPosition({local.x, local.y, 0.0f});
        slot->set_ParentPlatform(nullptr);
    }
    Slots.clear();
    Head = nullptr;
}

void MovingPlatform::OnKill() {
    _killing = true;
    // Read before the tween is killed, since IsMoving is false afterwards and the waiting turn
    // would then get no report.
    const bool moving = IsMoving();
    if (moving) Project::AfterPlatformMove().Invoke(this);
    if (_tween) _tween->Kill();
    _tween.reset();
    platform::DOKill(*transform());
    std::function<void()> pending = std::move(_pending);
    _pending = nullptr;
    ALiveContent::OnKill();
    // The path entries go before the slots are handed back, so a border refresh caused by the
    // handover no longer finds this platform passing over them.
    for (const auto& slot : PathSlots)
        if (slot) std::erase(slot->PassingPlatforms, this);
    GiveSlotsBack();
    // The turn waits for every platform; one killed on its way must still report, or the
    // player could never move again.
    if (moving && pending) pending();
}

}  // namespace game
