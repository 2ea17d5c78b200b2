#pragma once
// What the info panel needs of the sale confirmation window (WindowType::SellConfirmWindow):
// the price and the localised name to show, and the answer once the window has hidden.

#include <cstdint>
#include <functional>
#include <string>

namespace game {

class ISellConfirmWindow {
public:
    virtual ~ISellConfirmWindow() = default;
    // `result` is called once after the window hides: true only after the confirm button.
    virtual void Initialize(int32_t price, const std::string& localizedName, std::function<void(bool)> result) = 0;
};

}  // namespace game
