#pragma once
// The least of the tap selection that the drag rule needs until the selection itself comes:
// which slot is selected, and whether its frame shows. A tap only selects; spawning and
// collecting on the selected item come with the selection.

#include "platform/scene/Handle.h"

namespace game {

class Slot;

class TapBehaviour {
public:
    Slot* SelectedSlot() const;
    bool IsFrameShown() const { return _frameShown; }
    void ForceSelection(Slot* slot);
    void SelectWithoutFrameEffect(Slot* slot);
    void UpdateSelection(Slot* slot) { ForceSelection(slot); }
    void Unselect();

private:
    platform::Handle<Slot> _selected;
    bool _frameShown = false;
};

}  // namespace game
