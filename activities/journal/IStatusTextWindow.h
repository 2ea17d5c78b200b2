#pragma once
// What the ratings journal asks of the window that announces a new status: the text to show and
// a call when it has hidden, so that the promotion's animation goes on only then.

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

}  // namespace game
