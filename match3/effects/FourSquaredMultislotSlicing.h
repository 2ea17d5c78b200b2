#pragma once
// The four-quarter art of a content spread over neighbouring slots as one patch: each slot is
// drawn as four corner quarters whose pictures follow which neighbours belong to the same patch,
// so that the pieces of a patch join without seams. Each user says which slots hold its patch.

#include <cstdint>
#include <vector>

#include "board/engine/AObject.h"
#include "platform/base/Ref.h"
#include "platform/scene/Handle.h"

namespace platform {
class Sprite;
class SpriteRenderer;
}  // namespace platform

namespace game {

class FourSquaredMultislotSlicing : public AObject {
public:
    // The index of a quarter in every per-corner list.
    enum class Corner : int32_t { TopRight = 0, TopLeft = 1, BottomLeft = 2, BottomRight = 3 };
    static constexpr int32_t CornerCount = 4;

    FourSquaredMultislotSlicing() = default;
    // A copy gets the template's pictures and renderers, not what it was drawing.
    FourSquaredMultislotSlicing(const FourSquaredMultislotSlicing& o);

    // Whether the slot holds a piece of the same patch kind.
    virtual bool IsOccupied(game::Slot* slot) = 0;
    virtual bool HasSameLayer(game::Slot* slot, int32_t layer) {
        (void)slot, (void)layer;
        return true;
    }
    virtual bool HasSameState(game::Slot* slot, ASlotContent* self) {
        (void)slot, (void)self;
        return true;
    }

    // Draws for a content (its slot is read at each update), or for a bare slot.
    void Setup(ASlotContent* self);
    void Setup(game::Slot* slot);
    // Recomputes the four quarters from the neighbours; the users call it when the patch changes.
    void UpdateSprite();
    // Every quarter shows its outer corner: a lone piece.
    void SetSingleSprite();
    // Whether that neighbour belongs to the same patch.
    bool HasPart(game::Slot* slot);

    // The picture the quarter shows, or none.
    platform::Ref<platform::Sprite> QuarterSprite(Corner corner) const;
    void OnRemap(platform::ObjectRemap& remap) override;

    // Designer values: one picture per corner in each list, eight inner corners (entry c when
    // the vertical neighbour continues the patch, c + 4 when the horizontal one does).
    std::vector<platform::Ref<platform::Sprite>> _sidePart;
    std::vector<platform::Ref<platform::Sprite>> _sidePartVerical;
    std::vector<platform::Ref<platform::Sprite>> _outerAnglePart;
    std::vector<platform::Ref<platform::Sprite>> _innerAnglePart;
    std::vector<platform::Ref<platform::Sprite>> _middlePart;
    std::vector<platform::Ref<platform::Sprite>> _middlePartNoGradient;
    // The four quarters, in corner order.
    std::vector<platform::Handle<platform::SpriteRenderer>> _part;

protected:
    platform::Handle<ASlotContent> _self;
    platform::Handle<game::Slot> _slot;

private:
    void Show(int32_t corner, const std::vector<platform::Ref<platform::Sprite>>& pictures, int32_t entry);
};

}  // namespace game
