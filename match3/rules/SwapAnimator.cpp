/*
 * Plays the swap of two chips as a coroutine: both chips are hung on animated placements, the
 * clips move them, and fixed steps are counted until the time is up or a chip goes away. Each chip
 * then returns to the slot it came from, so the board's own contents stay as they were. Both slots
 * are required, while an unset animator or placement only drops the part of the show that needs
 * it.
 */
#include "match3/rules/SwapAnimator.h"

#include "board/contents/AChip.h"
#include "board/slots/Slot.h"
#include "platform/loop/Time.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Animator.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"

namespace game {

namespace {

// An empty handle does not count as ended, so a swap with a chipless slot still runs its full
// time.
bool Ended(const platform::Handle<AChip>& chip) { return chip.IsSet() && (!chip || chip->IsDestroying()); }

void ShiftSortingOrder(AChip* chip, int32_t by) {
    if (!chip) return;
    if (platform::Handle<platform::SpriteRenderer> renderer = chip->GetMainRenderer()) renderer->sortingOrder += by;
}

// The reset has to follow the reparenting: it puts the chip exactly on the new parent, whatever
// local pose it had before.
void Carry(AChip* chip, platform::Transform* parent) {
    if (!chip || !parent) return;
    chip->transform()->SetParent(parent);
    SwapAnimator::ResetAnimatedValues(chip);
}

}  // namespace

// A swap to the right gives right_first and left_second, its playback right_second and left_first.
// Any side besides Right, Left and Top takes the down clips.
std::pair<std::string_view, std::string_view> SwapAnimator::Clips(Side side, bool inversely) {
    switch (side) {
        case Side::Right: return inversely ? std::pair{"right_second", "left_first"} : std::pair{"right_first", "left_second"};
        case Side::Left: return inversely ? std::pair{"left_second", "right_first"} : std::pair{"left_first", "right_second"};
        case Side::Top: return inversely ? std::pair{"up_second", "down_first"} : std::pair{"up_first", "down_second"};
        default: return inversely ? std::pair{"down_second", "up_first"} : std::pair{"down_first", "up_second"};
    }
}

void SwapAnimator::ResetAnimatedValues(AChip* chip) {
    if (!chip) return;
    platform::Transform* t = chip->transform();
    t->set_localScale(platform::Vector3::one());
    t->set_localRotation(platform::Quaternion::identity());
    t->set_localPosition(platform::Vector3::zero());
}

platform::Routine SwapAnimator::Swap(game::Slot* a, game::Slot* b, bool inversely) {
    if (!a || !b) co_return;
    // Slots and chips can be destroyed while the routine is suspended, so handles are kept across
    // the yields and tested again afterwards.
    platform::Handle<game::Slot> slotA(a), slotB(b);
    platform::Handle<AChip> chipA(a->Chip()), chipB(b->Chip());
    if (_firstChipAnimator) _firstChipAnimator->transform()->set_position(a->transform()->position());
    if (_secondChipAnimator) _secondChipAnimator->transform()->set_position(b->transform()->position());

    // The chip drawn over the other: the moved one, or on the playback the one coming back.
    platform::Handle<AChip> raised = inversely && chipB ? chipB : chipA;
    ShiftSortingOrder(raised.Get(), 1);
    Carry(chipA.Get(), _firstChipPlacement.Get());
    Carry(chipB.Get(), _secondChipPlacement.Get());

    const auto [first, second] = Clips(SideExtension::ToSide(b->Coord() - a->Coord()), inversely);
    if (_firstChipAnimator) _firstChipAnimator->Play(first);
    if (_secondChipAnimator) _secondChipAnimator->Play(second);

    float timer = 0.0f;
    // With 0.35 s and a step of 0.02 s, for example, this runs 18 steps; a duration of zero skips
    // the loop.
    while (timer < _animDuration) {
        co_yield WaitFixedFrame();
        timer += platform::Time::fixedDeltaTime();
        if (Ended(chipA) || Ended(chipB)) break;
    }

    // An early break also comes through here, so a surviving chip gets its slot and its sorting
    // order back.
    if (slotA) Carry(chipA.Get(), slotA->transform());
    if (slotB) Carry(chipB.Get(), slotB->transform());
    ShiftSortingOrder(raised.Get(), -1);
}

void SwapAnimator::OnRemap(platform::ObjectRemap& remap) {
    AObject::OnRemap(remap);
    remap.Remap(_firstChipAnimator);
    remap.Remap(_secondChipAnimator);
    remap.Remap(_firstChipPlacement);
    remap.Remap(_secondChipPlacement);
}

}  // namespace game
