#pragma once
// The selection of the merge board: a tap selects an item, a tap on the selected item uses it
// (a spawner spawns, a resource is collected). The frame itself is the slot view's. Follows
// drags and drops, and is withdrawn when the selected item leaves the board.

#include "board/Fwd.h"
#include "platform/base/Event.h"
#include "platform/scene/Handle.h"

namespace game {

class ALiveContent;
class MergeDragRule;
class Slot;

class TapBehaviour {
public:
    explicit TapBehaviour(MergeDragRule* rule) : _rule(rule) {}
    TapBehaviour(const TapBehaviour&) = delete;
    TapBehaviour& operator=(const TapBehaviour&) = delete;

    Slot* SelectedSlot() const;
    // Whether the selected slot's view shows its frame.
    bool IsFrameShown() const;
    bool isSelectionAvailable() const { return _isSelectionAvailable; }

    void Initialize();
    void OnKill();
    // A tap that ended on `pressedSlot` (none off the board).
    void UpdateSelection(Slot* pressedSlot);
    void ForceSelection(Slot* selectedSlot);
    void Unselect();
    void Select(Slot* slot);
    void SelectWithoutFrameEffect(Slot* slot);
    void ReestoreFrameEffect();
    void TapOnSelectedSlot();

private:
    void OnContentMoved(ABlock* content);
    void OnContentRemoved(ALiveContent* content);
    void OnEngagedSlotsChanged(int count);

    MergeDragRule* _rule;
    platform::Handle<Slot> _selectedSlot;
    bool _isSelectionAvailable = true;
    bool _subscribed = false;
    platform::Delegate<void(ABlock*)> _onContentMoved = [this](ABlock* c) { OnContentMoved(c); };
    platform::Delegate<void(ALiveContent*)> _onContentRemoved = [this](ALiveContent* c) { OnContentRemoved(c); };
    platform::Delegate<void(int)> _onEngagedSlotsChanged = [this](int n) { OnEngagedSlotsChanged(n); };
};

}  // namespace game
