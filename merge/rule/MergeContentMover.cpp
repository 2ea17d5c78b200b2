/*
 * Flies an item to its slot and keeps a list of the reasons it is moving, from which its drawing
 * layer and indications follow. MoveInto attaches the item, adds the Move reason and starts a
 * tween sequence whose completion calls EndMove. A drag adds and removes its own reason through
 * StartMove and EndMove, so a released item can lose Drag while Move still holds it above the
 * board.
 */
#include "merge/rule/MergeContentMover.h"

#include <algorithm>
#include <cmath>

#include "board/engine/Project.h"
#include "board/session/Info.h"
#include "board/slots/Slot.h"
#include "merge/contents/AMergeContent.h"
#include "merge/contents/Covers.h"
#include "platform/log/Log.h"
#include "platform/math/AnimationCurve.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"

namespace game {

namespace {

SortingLayersMap LayersOf(AMergeContent& item) {
    auto info = item.Info();
    return info ? info->SortingLayersMap : SortingLayersMap{};
}

}  // namespace

bool MergeContentMover::IsMovingFor(MoveReason reason) const {
    return std::find(_moveReasons.begin(), _moveReasons.end(), reason) != _moveReasons.end();
}

// For example, 5 units at speed 2 give k = 20 / 5 = 4 and 5 / (4 * 2) = 0.625; 12 units give k =
// 10 and 12 / (10 * 2) = 0.6.
float MergeContentMover::DurationFor(float distance, float speed) {
    if (speed <= 0) return 0;
    const float k = 10.0f - distance < 0 ? 10.0f : 20.0f / (10.0f - distance);
    // At exactly 10 units k is infinite: the move takes no time.
    if (std::isinf(k)) return 0;
    return distance / (k * speed);
}

void MergeContentMover::MoveInto(Slot* slot, float speed, const platform::AnimationCurve* scaleCurve,
                                 const platform::AnimationCurve* moveCurve, float duration,
                                 std::function<void()> onComplete) {
    if (!slot) {
        platform::Debug::LogError("MoveInto without a slot");
        return;
    }
    // The item is attached before the tween is built, because the tween runs to local zero, the
    // centre of the new slot.
    slot->AttachContent(static_cast<ABlock*>(_self), false);
    auto& t = *_self->transform();
    if (duration < 0) {
        const platform::Vector3 from = t.position();
        const platform::Vector3 to = slot->transform()->position();
        duration = DurationFor(std::hypot(to.x - from.x, to.y - from.y), speed);
    }
    StartMove(MoveReason::Move);
    // A new move replaces one still in flight, and the replaced move's onComplete is not called.
    if (_animSequence && _animSequence->IsActive()) _animSequence->Kill();
    auto sequence = platform::Tweens::NewSequence();
    _animSequence = sequence;
    sequence->OnComplete([this, onComplete = std::move(onComplete)] {
        // The reason is removed first, so the callback sees the item as landed.
        EndMove(MoveReason::Move);
        if (onComplete) onComplete();
    });
    auto move = platform::DOLocalMove(t, {0, 0, 0}, duration);
    if (moveCurve) move->SetEase(*moveCurve);
    if (scaleCurve) {
        t.set_localScale({0, 0, 0});
        auto scale = platform::DOScale(t, 1.0f, duration);
        scale->SetEase(*scaleCurve);
        sequence->Join(scale);
        // The landing effect joins here once the board has its landing effect template.
    }
    sequence->Join(move);
}

void MergeContentMover::StartMove(MoveReason reason) {
    if (CoverElement* cover = _self->ForcedCover.Get()) {
        const SortingLayersMap layers = LayersOf(*_self);
        cover->SetSortingLayer(reason == MoveReason::Drag ? layers.UI : layers.WorldUI);
        if (Slot* slot = _self->Slot()) slot->AttachContent(static_cast<ACover*>(cover), false, false);
    }
    if (IsMovingFor(reason))
        platform::Debug::LogErrorFormat("Already moving by {0} reason!", platform::EnumInfo<MoveReason>::ToString(reason));
    else
        _moveReasons.push_back(reason);
    OnMovingUpdate();
}

// ContentMoved is announced for each ended reason, even when the other reason remains or this one
// was not listed.
void MergeContentMover::EndMove(MoveReason reason) {
    auto it = std::find(_moveReasons.begin(), _moveReasons.end(), reason);
    if (it != _moveReasons.end()) _moveReasons.erase(it);
    _self->ApplyForcedCover();
    OnMovingUpdate();
    Project::ContentMoved().Invoke(_self);
}

void MergeContentMover::OnMovingUpdate() {
    _self->UpdateGradeIndicator();
    _self->ToggleIndication(!IsMoving());
    const SortingLayersMap layers = LayersOf(*_self);
    // Drag is tested first: an item both dragged and flying is drawn on the UI layer.
    if (IsMovingFor(MoveReason::Drag))
        _self->SetSortingLayer(layers.UI);
    else if (IsMoving())
        _self->SetSortingLayer(layers.WorldUI);
    else
        _self->SetSortingLayer(layers.Chips);
}

void MergeContentMover::OnKill() {
    // The sequence's completion captures this mover, so it must not run after the item is gone.
    if (_animSequence && _animSequence->IsActive()) _animSequence->Kill();
    _animSequence = nullptr;
    _moveReasons.clear();
    _self->SetSortingLayer(LayersOf(*_self).Chips);
}

}  // namespace game
