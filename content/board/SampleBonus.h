#pragma once
// The sample end-of-level bonus "BombsBonus": the moves left of a won level become the sample
// specials, each flown from the moves counter by "BombsBonusFlight"; its tap-to-continue
// button ends bonus time at once.

#include <string>
#include <string_view>
#include <vector>

namespace game::samples {

inline constexpr std::string_view BombsBonusName = "BombsBonus";
inline constexpr std::string_view BombsBonusFlightName = "BombsBonusFlight";
// The specials the bonus deals, one drawn for each move.
inline constexpr std::string_view BombsBonusSpecials[] = {"SimpleBomb", "HorizontalBomb", "VerticalBomb"};

// Registers after the specials, whose templates the bonus points at.
void RegisterBonusTemplates();
const std::vector<std::string>& BonusTemplateNames();

}  // namespace game::samples
