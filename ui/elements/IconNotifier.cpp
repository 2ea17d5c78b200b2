/*
 * Switches a badge object on or off and fills a title label and a count label; an unassigned
 * handle is skipped, so either label can be missing.
 */
#include "ui/elements/IconNotifier.h"

#include "core/localization/LocalizationHelper.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphics.h"

namespace game {

void IconNotifier::Mark(bool mark) {
    if (_target) _target->SetActive(mark);
}

void TitleWithCount::SetData(const std::string& titleToken, int32_t count) {
    if (_titleElement) _titleElement->set_text(LocalizationHelper::GetStringByToken(titleToken));
    if (_countElement) _countElement->set_text(std::to_string(count));
}

}  // namespace game
