#pragma once
// The ratings journal's promotion: it opens the status window with the text of the new status
// and continues its own animation once that window hides. The least form until the journal
// comes: the status window implements IStatusTextWindow to take the text.

#include <functional>
#include <string>

namespace game {

class IStatusTextWindow {
public:
    virtual ~IStatusTextWindow() = default;
    virtual void SetStatusText(const std::string& text) = 0;
    // Called once when the window hides; replaces an earlier one.
    virtual void SetOnHidden(std::function<void()> onHidden) = 0;
};

class JournalPromoTab {
public:
    // Shows WindowType::StatusUpgradeWindow with the text of "gui/journal_new_status", its
    // "%status%" the localised "gui/journal_status_" + status; `onHidden` runs when it hides.
    static void ShowStatusUpgrade(const std::string& status, std::function<void()> onHidden);
    // The text the window gets for that status.
    static std::string StatusText(const std::string& status);
};

}  // namespace game
