#include "match3/rules/Baker.h"

namespace game {

Baker::Baker(Match3SwapRule* rule) : _rule(rule) {}

void Baker::Bake() {}

bool Baker::Shuffle(int32_t iteration) {
    (void)iteration;
    return true;
}

}  // namespace game
