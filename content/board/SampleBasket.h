#pragma once
// The sample basket of three nails, the bottle its items fly in (or burst as, without a goal)
// and the basket goal that counts them.

#include <string>
#include <string_view>
#include <vector>

namespace game::samples {

inline constexpr std::string_view BasketName = "Basket";
inline constexpr std::string_view BasketBottleName = "BasketBottle";
inline constexpr std::string_view BasketGoalName = "BasketGoal";
// Nails in the sample basket.
inline constexpr int BasketNails = 3;

void RegisterBasketTemplates();
const std::vector<std::string>& BasketTemplateNames();

}  // namespace game::samples
