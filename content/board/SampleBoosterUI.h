#pragma once
// The boosters' part of a sample board screen: the character booster's panel with its bar,
// glow, full effect and text beside a goals-and-moves block, and the two-digit move counter
// with its gained-moves popup.

#include "platform/scene/Handle.h"

namespace game {
class Info;
class CumulitiveBusterDecorations;
class MoveCounterUI;
}  // namespace game

namespace game::samples {

struct BoosterUI {
    platform::Handle<CumulitiveBusterDecorations> Panel;
    platform::Handle<game::MoveCounterUI> MoveCounter;
};

// Makes both under the board's Info and links them there as its CumulitiveUI and MoveCounterUI.
BoosterUI MakeBoosterUI(Info& info);

}  // namespace game::samples
