/*
 * Fills one ratings row from a RatingData and picks its look by whose world it is. UpdateData
 * writes the texts, then SetVisual applies one of the two settings; widgets that are not set are
 * skipped.
 */
#include "world_ui/notebook/RatingEntry.h"

#include <string>

#include "core/localization/LocalizationHelper.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"
#include "platform/scene/Transform.h"
#include "platform/text/Number.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/RectLayout.h"
#include "world_ui/notebook/JournalText.h"

namespace game {

float RatingEntry::Height() const { return _rt ? platform::RectLayout::GetRect(*_rt).height : 0.0f; }

void RatingEntry::UpdateData(int number, const RatingData& data) {
    if (_number) _number->SetText(platform::ToString(number));
    if (_worldName) _worldName->SetText(LocalizationHelper::GetStringByToken("gui/journal_world_" + data.Id));
    if (_status) _status->SetText(StatusName(data.Status));
    if (_rating) {
        const Journal* journal = Journal::SharedInstance();
        // Without a journal the raw score stands in for the absolute rating.
        const int absolute = journal ? journal->GetAbsoluteRating(static_cast<int>(data.Status), data.Score) : data.Score;
        // Negative ratings are shown as zero: -5 gives "0", 120 gives "120".
        _rating->SetText(absolute < 0 ? std::string("0") : platform::ToString(absolute));
    }
    // Both settings go through the same assignments, so a row filled again for another world keeps
    // nothing of its earlier look.
    SetVisual(data.Id == Journal::PlayerWorldId ? _vorirured : _common);
}

void RatingEntry::SetVisual(const RatingEntrySetting& setting) {
    if (_background) _background->color = setting.BackgroundColor;
    if (_icon) _icon->sprite = setting.Icon;
    if (_worldName) _worldName->fontSharedMaterial = setting.TitleMaterial;
    // The status has no material of its own in the setting and follows the world name's.
    if (_status) _status->fontSharedMaterial = setting.TitleMaterial;
    if (_rating) _rating->fontSharedMaterial = setting.CountMaterial;
}

void RatingEntry::OnRemap(platform::ObjectRemap& remap) {
    ScrollerCellView::OnRemap(remap);
    remap.Remap(_number);
    remap.Remap(_worldName);
    remap.Remap(_status);
    remap.Remap(_rating);
    remap.Remap(_icon);
    remap.Remap(_background);
    remap.Remap(_rt);
}

}  // namespace game
