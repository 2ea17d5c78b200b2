#pragma once
// The names of the drawing layers the board uses.

#include <string>

namespace game {

struct SortingLayersMap {
    std::string UI = "UI";
    std::string WorldUI = "WorldUI";
    std::string Default = "Default";
    std::string Chips = "Chips";
};

}  // namespace game
