#include "board/data/RealColors.h"

namespace game::RealColors {

int32_t GetColorsCount() { return 7; }

}  // namespace game::RealColors
