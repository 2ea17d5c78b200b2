#pragma once
// The sample slot boosters: the "SlingshotBooster" with its shot effect and the
// "BedokurBooster" with its character, each with a sound player.

#include <string>
#include <string_view>
#include <vector>

namespace game::samples {

inline constexpr std::string_view SlingshotBoosterName = "SlingshotBooster";
inline constexpr std::string_view SlingshotShotName = "SlingshotShot";
inline constexpr std::string_view BedokurBoosterName = "BedokurBooster";

void RegisterSlingshotTemplates();
// The pool's templates; the shot effect is copied by the slingshot, not by the pool.
const std::vector<std::string>& SlingshotTemplateNames();

}  // namespace game::samples
