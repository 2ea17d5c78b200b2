/*
 * Lays tape parts along a path of slots and rolls the tape in. UpdateView matches the number of
 * parts to the path, tells each part its neighbours, then picks its shape and turn.
 * AnimatedPartDestroy relies on that result: the state a part plays depends on its own shape and
 * on whether the part before it is a corner. The callback that follows is tagged with the view, so
 * that a kill or destroy can cancel it.
 */
#include "features/obstacles/TapeView.h"

#include <string>
#include <utility>

#include "board/slots/Slot.h"
#include "features/obstacles/Curtain.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Animator.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"

namespace game {

// ---- TapePart ----

void TapePart::OnRemap(platform::ObjectRemap& remap) {
    platform::Behaviour::OnRemap(remap);
    remap.Remap(Animator);
    remap.Remap(_line);
    remap.Remap(_angle);
    remap.Remap(_end);
    remap.Remap(PreviousPart);
}

// Only records the neighbours; the shape is chosen separately. AnimateFolding later reads all
// three values, so they must match the latest path.
void TapePart::Embed(Side previous, Side next, TapePart* previousPart) {
    Previous = previous;
    Next = next;
    PreviousPart = platform::Handle<TapePart>(previousPart);
}

// The shape is remembered even when its object is not set, so IsAnglePart answers from _shape and
// not from what is visible.
void TapePart::Activate(Shape shape) {
    _shape = shape;
    if (_line) _line->SetActive(shape == Shape::Line);
    if (_angle) _angle->SetActive(shape == Shape::Angle);
    if (_end) _end->SetActive(shape == Shape::End);
}

// The degrees are kept as given because a rotation read back need not return the same number: 270
// and -90 are one turn.
void TapePart::SetAngle(float degrees) {
    _angleDegrees = degrees;
    transform()->set_localRotation(platform::Quaternion::Euler(0.0f, 0.0f, degrees));
}

void TapePart::PlayState(const std::string& state) {
    if (Animator) Animator->Play(state);
}

void TapePart::AnimateFolding(bool disappear) {
    switch (_shape) {
        case Shape::End: {
            if (disappear) {
                PlayState("endpart_dissppear");
                break;
            }
            // The end follows the part it rolls onto. Behind a straight part the index is 0 and it
            // plays "endpart_move"; behind a corner with Previous Bottom and Next Left it is 1 and
            // it plays "endpart_rot_1".
            const int32_t k = GetAngleIndex(PreviousPart.Get());
            PlayState(k < 1 ? std::string("endpart_move") : "endpart_rot_" + std::to_string(k));
            break;
        }
        case Shape::Line:
            PlayState(disappear ? "line_dissappear" : "line_idle");
            break;
        case Shape::Angle: {
            const std::string k = std::to_string(GetAngleIndex(this));
            PlayState(disappear ? "angle_rot_" + k : "angle_idle_" + k);
            break;
        }
    }
}

// For a corner the index tells which way the path turns: 2 clockwise, 1 counter-clockwise. Coming
// from Right and leaving by Top means moving left and then up, a clockwise turn, so 2; from Right
// to Bottom gives 1.
int32_t TapePart::GetAngleIndex(const TapePart* part) const {
    if (!part || !part->IsAnglePart()) return 0;
    switch (part->Previous) {
        case Side::Right:
            return part->Next == Side::Top ? 2 : 1;
        case Side::Top:
            return part->Next == Side::Left ? 2 : 1;
        case Side::Left:
            return part->Next == Side::Top ? 1 : 2;
        case Side::Bottom:
            return part->Next == Side::Left ? 1 : 2;
        default:
            return 0;
    }
}

// ---- TapeView ----

TapeView::TapeView(const TapeView& o)
    : platform::Behaviour(o), _partRendPrefab(o._partRendPrefab), _startTapePart(o._startTapePart) {}

// The part prefab is left out because it is a shared template, and a copied view has no parts yet
// to remap.
void TapeView::OnRemap(platform::ObjectRemap& remap) {
    platform::Behaviour::OnRemap(remap);
    remap.Remap(_startTapePart);
}

// Can be called again with a longer or shorter path. Parts are added or removed at the far end
// only, and those that stay keep their position, so slot i is expected to be the same slot as in
// the last call.
void TapeView::UpdateView(const std::vector<platform::Handle<game::Slot>>& slots, Curtain* curtain) {
    const auto count = static_cast<int32_t>(slots.size());
    if (_startTapePart) _startTapePart->SetActive(count > 0);
    game::Slot* cassette = curtain ? curtain->Slot() : nullptr;
    const platform::Vector2Int origin = cassette ? cassette->Coord() : platform::Vector2Int{};
    // The coordinate of path slot i, or of the slot before it when that slot is gone.
    std::vector<platform::Vector2Int> coords;
    coords.reserve(slots.size());
    for (const auto& slot : slots)
        coords.push_back(slot ? slot->Coord() : (coords.empty() ? origin : coords.back()));

    for (auto i = static_cast<int32_t>(_tapeParts.size()); i < count && _partRendPrefab; ++i) {
        platform::Handle<TapePart> part = platform::Object::Instantiate(_partRendPrefab, transform(), false);
        // One cell is one local unit: with the cassette at (2, 3), a slot at (4, 3) puts its part
        // at (2, 0).
        const platform::Vector2Int offset = coords[static_cast<size_t>(i)] - origin;
        part->transform()->set_localPosition(
            {static_cast<float>(offset.x), static_cast<float>(offset.y), 0.0f});
        part->transform()->set_localRotation(platform::Quaternion::identity());
        _tapeParts.push_back(part);
    }
    while (static_cast<int32_t>(_tapeParts.size()) > count) {
        if (TapePart* part = _tapeParts.back().Get())
            platform::Object::Destroy(platform::Handle<platform::Object>(part->gameObject()));
        _tapeParts.pop_back();
    }
    for (const auto& part : _tapeParts)
        if (part) part->ActivateLine();

    // Without a prefab there can be fewer parts than slots. There are never more, after the loop
    // above, so coords[i] stays in range.
    const auto parts = static_cast<int32_t>(_tapeParts.size());
    for (int32_t i = 0; i < parts; ++i) {
        TapePart* part = _tapeParts[static_cast<size_t>(i)].Get();
        if (!part) continue;
        const platform::Vector2Int at = coords[static_cast<size_t>(i)];
        const platform::Vector2Int before = i == 0 ? origin : coords[static_cast<size_t>(i - 1)];
        // Both sides are seen from this part. With the cassette at (2, 3) and the first slot at
        // (3, 3) the difference is (-1, 0), so previous is Left.
        const Side previous = SideExtension::ToSide(before - at);
        const Side next =
            i + 1 < count ? SideExtension::ToSide(coords[static_cast<size_t>(i + 1)] - at) : Side::Null;
        part->Embed(previous, next, i > 0 ? _tapeParts[static_cast<size_t>(i - 1)].Get() : nullptr);
        if (i == parts - 1) {
            part->ActivateEnd();
            // The end is turned by its heading, not by the side it came from: a path running up
            // has previous Bottom, so Top is passed and the end gets 90 degrees.
            UpdateRotation(i, SideExtension::OppositeSide(previous));
        } else if (SideExtension::IsVertical(previous) != SideExtension::IsVertical(next)) {
            part->ActivateAngle();
            UpdateRotationForAngle(part, previous, next);
        } else {
            part->ActivateLine();
            UpdateRotation(i, previous);
        }
    }
}

// The part must be live; UpdateView has checked it. For the last part the side given is the
// heading, for the others it is the side of the part before.
void TapeView::UpdateRotation(int32_t partIndex, Side previous) {
    const auto parts = static_cast<int32_t>(_tapeParts.size());
    TapePart* part = _tapeParts[static_cast<size_t>(partIndex)].Get();
    const bool last = partIndex == parts - 1;
    float angle = 0.0f;
    switch (previous) {
        case Side::Left:
            angle = last ? 180.0f : 0.0f;
            break;
        case Side::Bottom:
            angle = last ? -90.0f : 90.0f;
            break;
        case Side::Top:
            angle = 90.0f;
            break;
        default:
            break;
    }
    // A plain line looks the same both ways, but the one before the end is played away by the
    // roll-in and needs a direction. Previous Top gives 90 + 180 = 270, which is downwards, the
    // way the path runs.
    if (partIndex == parts - 2 && (previous == Side::Right || previous == Side::Top)) angle += 180.0f;
    part->SetAngle(angle);
}

// Only the pair of sides matters, not their order: Right to Top and Top to Right both give 0, Left
// to Bottom and Bottom to Left both give 180.
void TapeView::UpdateRotationForAngle(TapePart* part, Side previous, Side next) {
    const bool rightOrTop = previous == Side::Right || previous == Side::Top;
    switch (next) {
        case Side::Right:
            part->SetAngle(rightOrTop ? 0.0f : -90.0f);
            break;
        case Side::Top:
            part->SetAngle(rightOrTop ? 0.0f : 90.0f);
            break;
        case Side::Left:
            part->SetAngle(rightOrTop ? 90.0f : 180.0f);
            break;
        case Side::Bottom:
            part->SetAngle(rightOrTop ? -90.0f : 180.0f);
            break;
        default:
            break;
    }
}

void TapeView::AnimatedPartDestroy(std::function<void()> callback) {
    const auto parts = static_cast<int32_t>(_tapeParts.size());
    for (int32_t i = parts - 1; i >= 0; --i) {
        // The end moves back over the part before it, so that part vanishes. Of three parts, 2
        // moves, 1 disappears and 0 stays idle; a single part has nothing to move onto and
        // disappears itself.
        const bool disappear = i == parts - 2 || (i == parts - 1 && parts == 1);
        if (TapePart* part = _tapeParts[static_cast<size_t>(i)].Get()) part->AnimateFolding(disappear);
    }
    // An earlier call still pending keeps running: dropping it would lose its callback.
    _callBackTween = platform::Tweens::DelayedCall(CallBackDelay, std::move(callback), false);
    _callBackTween->SetTarget(static_cast<const platform::Object*>(this));
}

void TapeView::StopCallBack() {
    // Killing by target also reaches earlier calls that _callBackTween no longer holds. The
    // pointer must be cast just as in SetTarget, or the two addresses could differ.
    platform::Tweens::Kill(static_cast<const void*>(static_cast<const platform::Object*>(this)));
    _callBackTween.reset();
}

void TapeView::OnKill() {
    for (const auto& part : _tapeParts)
        if (part) platform::Object::Destroy(platform::Handle<platform::Object>(part->gameObject()));
    StopCallBack();
    _tapeParts.clear();
}

void TapeView::OnDestroy() {
    // The parts are children of this view's transform and are not destroyed one by one here, as
    // OnKill does.
    StopCallBack();
    platform::Behaviour::OnDestroy();
}

}  // namespace game
