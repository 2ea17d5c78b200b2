/*
 * Shows the player's standing when the view is enabled. OnEnable asks the shared Journal whether
 * it is available and calls SetData or Disable; SetData reads the rating once, so later changes
 * show only after another SetData call.
 */
#include "activities/journal/JournalPositionView.h"

#include "core/localization/LocalizationHelper.h"
#include "platform/base/EnumInfo.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphics.h"

namespace game {

std::string JournalPositionView::StatusToken(ReputationStatus status) {
    // RustySplendor gives "gui/journal_status_RustySplendor", so renaming a value of
    // ReputationStatus also changes the token that is looked up.
    return "gui/journal_status_" + std::string(platform::EnumInfo<ReputationStatus>::ToString(status));
}

std::string JournalPositionView::CountText(const Journal& journal) {
    const RatingData own = journal.GetWorldData(0);
    const int absolute = journal.GetAbsoluteRating(static_cast<int>(own.Status), own.Score);
    return absolute < 0 ? "0" : std::to_string(absolute);
}

void JournalPositionView::OnEnable() {
    const Journal* journal = Journal::SharedInstance();
    if (journal && journal->IsAvailable())
        SetData();
    else
        Disable();
}

void JournalPositionView::SetData() {
    const Journal* journal = Journal::SharedInstance();
    // SetData is public and can be called without OnEnable's check; with no journal the view stays
    // as it was.
    if (!journal) return;
    if (root) root->SetActive(true);
    int position = 0;
    RatingData own;
    journal->GetPlayerData(position, own);
    if (positionView) positionView->set_text(std::to_string(position));
    if (idView) idView->set_text(LocalizationHelper::GetStringByToken(StatusToken(own.Status)));
    if (countView) countView->set_text(CountText(*journal));
}

void JournalPositionView::Disable() {
    if (root) root->SetActive(false);
}

void JournalPositionView::OnRemap(platform::ObjectRemap& remap) {
    Behaviour::OnRemap(remap);
    remap.Remap(root);
    remap.Remap(positionView);
    remap.Remap(idView);
    remap.Remap(countView);
}

}  // namespace game
