#pragma once
// The tap selection of the match-3 board: a tap selects a chip, a tap on a straight neighbour
// swaps the two, a second tap on a selected special sets it off. Owned by the swap rule.

#include <cstdint>

#include "platform/base/Event.h"
#include "platform/math/VectorInt.h"
#include "platform/scene/Handle.h"

namespace game {

class Match3SwapRule;
class Slot;
enum class Side : int32_t;

namespace rules {

class TapBehaviour {
public:
    explicit TapBehaviour(Match3SwapRule* rule) : _rule(rule) {}
    TapBehaviour(const TapBehaviour&) = delete;
    TapBehaviour& operator=(const TapBehaviour&) = delete;
    // Only leaves the hub: the scene may already be going, so its selection frame is not touched.
    ~TapBehaviour() { Unsubscribe(); }

    Slot* SelectedSlot() const { return _selectedSlot.Get(); }
    bool isSelectionAvailable() const { return _isSelectionAvailable; }

    // Listens to the dialogue finger, booster activations and swaps.
    void Initialize();
    // A tap that ended on the slot (none off the field).
    void UpdateSelection(Slot* pressedSlot);
    // Selects without the frame.
    void SetSelectedSlot(Slot* slot) { _selectedSlot = slot; }
    void TapOnSelectedSlot();
    void ClearSelection();
    void SetSelection(Slot* slot);
    void OnKill();

private:
    void Unsubscribe();
    void OnEngagedSlotsChanged(int count);

    Match3SwapRule* _rule;
    platform::Handle<Slot> _selectedSlot;
    bool _isSelectionAvailable = true;
    bool _subscribed = false;
    platform::Delegate<void(int)> _onEngagedSlotsChanged = [this](int n) { OnEngagedSlotsChanged(n); };
    platform::Delegate<void()> _onBoosterActivated = [this] { ClearSelection(); };
    platform::Delegate<void(platform::Vector2Int, Side)> _onSwap = [this](platform::Vector2Int, Side) {
        ClearSelection();
    };
};

}  // namespace rules
}  // namespace game
