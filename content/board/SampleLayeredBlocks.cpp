#include "content/board/SampleObstacles.h"

namespace game::samples {

void RegisterLayeredBlockTemplates() {}

const std::vector<std::string>& LayeredBlockTemplateNames() {
    static const std::vector<std::string> names;
    return names;
}

}  // namespace game::samples
