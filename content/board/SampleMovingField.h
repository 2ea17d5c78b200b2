#pragma once
// The sample moving field: the "MovingField" extension and the "MovingPlatform" it emits, one
// per platform of the level data.

#include <string>
#include <string_view>
#include <vector>

namespace game::samples {

inline constexpr std::string_view MovingFieldName = "MovingField";
inline constexpr std::string_view MovingPlatformName = "MovingPlatform";

void RegisterMovingFieldTemplates();
const std::vector<std::string>& MovingFieldTemplateNames();

}  // namespace game::samples
