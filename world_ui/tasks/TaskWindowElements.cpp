/*
 * Redirects the layout's handles after a window is copied, so that the copy drives its own labels,
 * buttons and item slots.
 */
#include "world_ui/tasks/TaskWindowElements.h"

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphics.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Widgets.h"
#include "world_ui/tasks/LootBoxInfoPopup.h"
#include "world_ui/tasks/ResourceElement.h"
#include "world_ui/tasks/TaskCompleteButton.h"
#include "world_ui/tasks/TaskThinksPopup.h"

namespace game {

// A handle added to the struct must be added here too, or a copied window would go on changing the
// widget of the window it came from.
void TaskWindowElements::Remap(platform::ObjectRemap& remap) {
    remap.Remap(Character);
    remap.Remap(Header);
    remap.Remap(ConditionHeader);
    remap.Remap(CompleteButton);
    remap.Remap(CancelButton);
    remap.Remap(InfoButton);
    remap.Remap(TimerRoot);
    remap.Remap(TimerText);
    remap.Remap(LootBoxInfoPopup);
    remap.Remap(ThinksPopup);
    for (auto& item : RequieredItems) remap.Remap(item);
    remap.Remap(DailyTaskRequieredItem);
    remap.Remap(RequiredLayout);
    for (auto& item : RewardItems) remap.Remap(item);
    remap.Remap(RewardsLayout);
}

}  // namespace game
