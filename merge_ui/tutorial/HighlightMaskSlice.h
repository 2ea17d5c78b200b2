#pragma once
// One hole of the tutorial highlight: a four-quarter slice over a slot that joins the slices of
// the neighbouring highlighted slots into one opening.

#include "match3/effects/FourSquaredMultislotSlicing.h"

namespace game {

class HighlightMaskSlice : public FourSquaredMultislotSlicing {
public:
    HighlightMaskSlice() = default;
    HighlightMaskSlice(const HighlightMaskSlice&) = default;

    // Whether the shared highlight lists the slot; false while there is none.
    bool IsOccupied(game::Slot* slot) override;
};

}  // namespace game
