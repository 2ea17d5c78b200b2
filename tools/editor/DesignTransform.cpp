#include "tools/editor/DesignTransform.h"

#include "board/data/LevelDesign.h"

namespace game::editor {

bool FlipDesignHorizontally(LevelDesign& design) {
    (void)design;
    return false;
}

bool FlipDesignVertically(LevelDesign& design) {
    (void)design;
    return false;
}

bool TurnDesign(LevelDesign& design) {
    (void)design;
    return false;
}

}  // namespace game::editor
