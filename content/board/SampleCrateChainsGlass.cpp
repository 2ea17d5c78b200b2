#include "content/board/SampleObstacles.h"

namespace game::samples {

void RegisterCrateChainsGlassTemplates() {}

const std::vector<std::string>& CrateChainsGlassTemplateNames() {
    static const std::vector<std::string> names;
    return names;
}

}  // namespace game::samples
