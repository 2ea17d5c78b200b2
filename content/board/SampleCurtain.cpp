#include "content/board/SampleObstacles.h"

namespace game::samples {

void RegisterCurtainTemplates() {}

const std::vector<std::string>& CurtainTemplateNames() {
    static const std::vector<std::string> names;
    return names;
}

}  // namespace game::samples
