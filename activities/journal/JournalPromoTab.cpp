/*
 * Builds the localized text for a newly reached status and opens the window that announces it; the
 * lambda passed to Show hands that window the text and the hide callback.
 */
#include "activities/journal/JournalPromoTab.h"

#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "core/flags/ContextsFlags.h"
#include "core/localization/LocalizationHelper.h"
#include "platform/log/Log.h"

namespace game {

std::string JournalPromoTab::StatusText(const std::string& status) {
    // The status's own name is translated first, because it goes into the second text as its
    // "status" argument.
    const std::string name = LocalizationHelper::GetStringByToken("gui/journal_status_" + status);
    return LocalizationHelper::GetStringByToken("gui/journal_new_status", "status", name);
}

void JournalPromoTab::ShowStatusUpgrade(const std::string& status, std::function<void()> onHidden) {
    Contexts* contexts = Contexts::sharedInstance().get();
    if (!contexts || !contexts->gameUI()->hasWindowsController()) {
        platform::Debug::LogError("The status window cannot open: no window manager is in place.");
        return;
    }
    ContextsFlags::Windows(*contexts)->Show(
        WindowType::StatusUpgradeWindow,
        [text = StatusText(status), onHidden = std::move(onHidden)](IWindow* window) mutable {
            auto* statusWindow = dynamic_cast<IStatusTextWindow*>(window);
            if (!statusWindow) return;
            statusWindow->SetStatusText(text);
            // Moving the captured callback out is why the lambda is mutable; it can supply one
            // window only.
            statusWindow->SetOnHidden(std::move(onHidden));
        },
        WindowSource::Default);
}

}  // namespace game
