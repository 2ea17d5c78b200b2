#include "match3/Falling.h"

#include "board/slots/Slot.h"

namespace game {

void Falling::QueueToFill(Slot* slot) {
    SlotsToFill.push_back(platform::Handle<Slot>(slot));
}

}  // namespace game
