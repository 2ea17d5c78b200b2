#include "merge/rule/TapBehaviour.h"

#include <string>

#include "board/engine/Project.h"
#include "board/slots/Slot.h"
#include "merge/contents/AMergeContent.h"
#include "merge/rule/MergeData.h"

namespace game {

game::Pair<std::string> MergeData::Pair() const {
    return {First ? First->name() : std::string(), Second ? Second->name() : std::string()};
}

game::Pair<platform::Handle<AMergeContent>> MergeData::RefPair() const { return {First, Second}; }

Slot* TapBehaviour::SelectedSlot() const { return _selected.Get(); }

void TapBehaviour::ForceSelection(Slot* slot) {
    _selected = slot;
    _frameShown = slot != nullptr;
    Project::OnSlotSelection().Invoke(slot);
}

void TapBehaviour::SelectWithoutFrameEffect(Slot* slot) {
    if (!slot) return;
    _selected = slot;
    _frameShown = false;
}

void TapBehaviour::Unselect() {
    const bool wasShown = _frameShown;
    _selected = nullptr;
    _frameShown = false;
    if (wasShown) Project::OnSlotSelection().Invoke(nullptr);
}

}  // namespace game
