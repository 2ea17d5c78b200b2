/*
 * Turns a pointer click into an OnClickAction call, ignoring the event data.
 */
#include "world/objects/MGClickListener.h"

namespace game {

void MGClickListener::OnPointerClick(platform::PointerEventData& eventData) {
    (void)eventData;
    OnClickAction.Invoke(this);
}

}  // namespace game
