#include "features/boosters/MoveCounterUI.h"

#include "platform/ui/Graphics.h"

namespace game {

void MoveCounterUI::OnRemap(platform::ObjectRemap& remap) {
    platform::Behaviour::OnRemap(remap);
    remap.Remap(Counter1);
    remap.Remap(Counter2);
}

}  // namespace game
