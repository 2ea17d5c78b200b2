/*
 * Turns a status into the token "gui/journal_status_" plus its EnumInfo text, so changing that
 * text changes the token looked up.
 */
#include "world_ui/notebook/JournalText.h"

#include "core/localization/LocalizationHelper.h"
#include "platform/base/EnumInfo.h"
#include "platform/text/Format.h"

namespace game {

std::string StatusName(ReputationStatus status) {
    return LocalizationHelper::GetStringByToken(
        platform::Format("gui/journal_status_{0}", platform::EnumInfo<ReputationStatus>::ToString(status)));
}

}  // namespace game
