#pragma once
// The sample offer screens, each a template of the same name: the offer window ("OfferWindow":
// two general reward views, two price labels, the crossed-out price, the sale label and the buy
// and close buttons, a character whose 0.5 s entrance timeline leads into its "idle" loop and
// which plays "hide" when the window hides), the money box window ("MoneyBoxWindow": the offer window's parts, three
// fill states, the progress bar, the timer and the three count labels, the check box and the
// cannot-buy button) and the offer's HUD button ("OfferButton": an offer button with a timer
// label that opens "OfferWindow"; the behaviour sets which offer).

#include <string_view>

namespace game {
struct WindowsConfig;
}

namespace game::samples {

inline constexpr std::string_view OfferWindowName = "OfferWindow";
inline constexpr std::string_view MoneyBoxWindowName = "MoneyBoxWindow";
inline constexpr std::string_view OfferButtonKey = "OfferButton";

// Registers the button's template (again after a runtime reset).
void RegisterSampleOfferButton();
// Registers the two windows' templates (again after a runtime reset) and lists the windows
// (custom type, priority 0 so that the connection dialog opens over them, opened by name).
void AddSampleOfferWindows(WindowsConfig& config);

}  // namespace game::samples
