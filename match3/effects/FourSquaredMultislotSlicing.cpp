/*
 * Picks a picture for each corner quarter of a slot from three neighbours: the vertical, the
 * horizontal and the diagonal one on that corner's side. Both Setup overloads store what is drawn
 * and redraw at once. UpdateSprite puts each neighbour through HasPart, which combines the
 * subclass's answers on occupancy, state and layer, and Show then sets the picture on the
 * quarter's renderer.
 */
#include "match3/effects/FourSquaredMultislotSlicing.h"

#include <array>
#include <string>

#include "board/contents/ASlotContent.h"
#include "board/engine/Side.h"
#include "board/engine/Utils.h"
#include "board/slots/Slot.h"
#include "platform/log/Log.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"

namespace game {

namespace {

struct CornerSides {
    Side diagonal;
    Side vertical;
    Side horizontal;
};

// In corner order.
constexpr std::array<CornerSides, FourSquaredMultislotSlicing::CornerCount> kCorners = {{
    {Side::TopRight, Side::Top, Side::Right},
    {Side::TopLeft, Side::Top, Side::Left},
    {Side::BottomLeft, Side::Bottom, Side::Left},
    {Side::BottomRight, Side::Bottom, Side::Right},
}};

}  // namespace

FourSquaredMultislotSlicing::FourSquaredMultislotSlicing(const FourSquaredMultislotSlicing& o)
    : AObject(o),
      _sidePart(o._sidePart),
      _sidePartVerical(o._sidePartVerical),
      _outerAnglePart(o._outerAnglePart),
      _innerAnglePart(o._innerAnglePart),
      _middlePart(o._middlePart),
      _middlePartNoGradient(o._middlePartNoGradient),
      _part(o._part) {}

// The copied handles still name the template's renderers; without this step the copy would draw
// its quarters on the template.
void FourSquaredMultislotSlicing::OnRemap(platform::ObjectRemap& remap) {
    AObject::OnRemap(remap);
    for (auto& renderer : _part) remap.Remap(renderer);
}

void FourSquaredMultislotSlicing::Setup(ASlotContent* self) {
    _self = platform::Handle<ASlotContent>(self);
    UpdateSprite();
}

// A content given earlier still wins: while it lives, UpdateSprite replaces this slot with the
// content's own.
void FourSquaredMultislotSlicing::Setup(game::Slot* slot) {
    _slot = platform::Handle<game::Slot>(slot);
    UpdateSprite();
}

// A missing neighbour, as past the field's edge, counts as outside the patch. For a bare slot
// occupancy alone decides, since there is no own state or layer to compare with.
bool FourSquaredMultislotSlicing::HasPart(game::Slot* slot) {
    if (!slot || !IsOccupied(slot)) return false;
    ASlotContent* self = _self.Get();
    if (!self) return true;
    if (!HasSameState(slot, self)) return false;
    if (ILayered* layered = self->Layered()) return HasSameLayer(slot, layered->Layer());
    return true;
}

void FourSquaredMultislotSlicing::UpdateSprite() {
    if (ASlotContent* self = _self.Get()) _slot = platform::Handle<game::Slot>(self->Slot());
    game::Slot* slot = _slot.Get();
    // A content that is in no slot keeps the pictures it last showed.
    if (!slot) return;
    for (int32_t c = 0; c < CornerCount; ++c) {
        const CornerSides& sides = kCorners[static_cast<size_t>(c)];
        const bool vertical = HasPart((*slot)[sides.vertical]);
        const bool horizontal = HasPart((*slot)[sides.horizontal]);
        if (!vertical && !horizontal) {
            Show(c, _outerAnglePart, c);
        } else if (vertical != horizontal) {
            // One side neighbour plus the diagonal makes an inner corner, and the entry tells
            // which side it was. For the top-left quarter (c = 1), left and top-left present
            // without top give entry 1 + 4 = 5; top and top-left without left give entry 1.
            // Without the diagonal the edge is straight.
            if (HasPart((*slot)[sides.diagonal]))
                Show(c, _innerAnglePart, horizontal ? c + CornerCount : c);
            else
                Show(c, horizontal ? _sidePart : _sidePartVerical, c);
        } else {
            Show(c, HasPart((*slot)[sides.diagonal]) ? _middlePartNoGradient : _middlePart, c);
        }
    }
}

void FourSquaredMultislotSlicing::SetSingleSprite() {
    for (int32_t c = 0; c < CornerCount; ++c) Show(c, _outerAnglePart, c);
}

void FourSquaredMultislotSlicing::Show(int32_t corner,
                                       const std::vector<platform::Ref<platform::Sprite>>& pictures,
                                       int32_t entry) {
    // A template short of renderers or pictures keeps the quarter as it is.
    if (corner >= static_cast<int32_t>(_part.size()) || !_part[static_cast<size_t>(corner)] ||
        entry >= static_cast<int32_t>(pictures.size())) {
        platform::Debug::LogError(
            Utils::FormatText(
                "{0}: no renderer or picture {1} for quarter {2}; the quarter keeps its picture.", name(),
                entry, corner),
            gameObject());
        return;
    }
    _part[static_cast<size_t>(corner)]->sprite = pictures[static_cast<size_t>(entry)];
}

platform::Ref<platform::Sprite> FourSquaredMultislotSlicing::QuarterSprite(Corner corner) const {
    const auto index = static_cast<size_t>(corner);
    if (index >= _part.size() || !_part[index]) return nullptr;
    return _part[index]->sprite;
}

}  // namespace game
