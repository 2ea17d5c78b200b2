/*
 * Shows one day of the login bonus in the look that belongs to its status. SetStatus stores the
 * status and switches the images or starts the opening animation, and OnEnable reads the stored
 * status when the item is enabled.
 */
#include "activities/daily/DailyBonusPopupItem.h"

#include "platform/render/Animator.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Shown.h"

namespace game {

namespace {
using platform::SetShown;
}  // namespace

void DailyBonusPopupItem::ShowRewards(bool value) {
    // Only the reward images are switched; the texts in Items are left as they are.
    for (const DailyItem& item : Items) SetShown(item.ImageComponent, value);
}

void DailyBonusPopupItem::SetStatus(DailyBonusItemStatus status) {
    _status = status;
    switch (status) {
        case DailyBonusItemStatus::Closed:
            ShowRewards(false);
            SetShown(CompleteMark, false);
            SetShown(WinImage, false);
            SetShown(ForeGroundImagemage, true);
            break;
        case DailyBonusItemStatus::Opened:
            ShowRewards(true);
            SetShown(CompleteMark, true);
            SetShown(WinImage, false);
            SetShown(ForeGroundImagemage, false);
            SetShown(BackGroundImagemage, false);
            break;
        case DailyBonusItemStatus::NeedOpen:
            ShowRewards(false);
            SetShown(CompleteMark, false);
            SetShown(WinImage, true);
            SetShown(ForeGroundImagemage, true);
            break;
        case DailyBonusItemStatus::OpenAnimation:
            // Sends the trigger only: the images stay as the previous status left them as far as
            // this method is concerned.
            if (animator) animator->SetTrigger("open");
            break;
    }
}

void DailyBonusPopupItem::OnEnable() {
    // Sent at each enable and not from SetStatus, so an item that is shown again starts its idle
    // animation again.
    if (_status == DailyBonusItemStatus::NeedOpen && animator) animator->SetTrigger("idle");
}

void DailyBonusPopupItem::OnRemap(platform::ObjectRemap& remap) {
    Behaviour::OnRemap(remap);
    remap.Remap(Title);
    remap.Remap(ForeGroundImagemage);
    remap.Remap(BackGroundImagemage);
    remap.Remap(WinImage);
    remap.Remap(CompleteMark);
    // Taken by reference, since remapping a copy would leave the stored items pointing at the old
    // objects. A reference field added to the class or to DailyItem needs its own Remap call here.
    for (DailyItem& item : Items) {
        remap.Remap(item.ImageComponent);
        remap.Remap(item.TextComponent);
    }
    remap.Remap(animator);
}

}  // namespace game
