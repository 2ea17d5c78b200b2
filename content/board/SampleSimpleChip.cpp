#include "content/board/SampleObstacles.h"

namespace game::samples {

void RegisterSimpleChipTemplates() {}

const std::vector<std::string>& SimpleChipTemplateNames() {
    static const std::vector<std::string> names;
    return names;
}

}  // namespace game::samples
