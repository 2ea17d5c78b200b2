#pragma once
// The board's move counter: two digit labels written once a frame from the pending count, and
// the effect played when moves are gained.

#include <cstdint>
#include <string>

#include "board/session/BoardPanels.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace platform {
class TextLabel;
}

namespace game {

class MoveCounterUI : public MoveCounterPanel {
public:
    // The two digits count moves up to this; more show as this many.
    static constexpr int32_t MaxShown = 99;

    // The tens and the units digit. The bonus flights of a won level start at the second.
    platform::Handle<platform::TextLabel> Counter1;
    platform::Handle<platform::TextLabel> Counter2;
    // The count waiting for the next frame; empty when there is none.
    std::string _text;
    // The gained-moves popup, copied for each gain.
    platform::Handle<platform::TextLabel> AddMovesFXTemplate;

    // Endless moves show no number.
    void SetAmount(int32_t moves, bool isEndlessMoves) override;
    // Pulses the tens digit and floats a "+n" copy up that fades and goes.
    void MovesFX(int32_t amount) override;
    platform::TextLabel* FlightStartLabel() const override;
    // Writes the pending count into the digits.
    void Update() override;
    // A copy's labels are the ones under the copy.
    void OnRemap(platform::ObjectRemap& remap) override;
};

// A number label with a picture shown in its place for nothing left.
class LabelWithImageOnZero : public platform::Behaviour {
public:
    platform::Handle<platform::GameObject> ZeroImage;
    platform::Handle<platform::TextLabel> Label;

    void SetAmount(int32_t amount);
    void OnRemap(platform::ObjectRemap& remap) override;
};

}  // namespace game
