#include "match3/rules/MoveAnalizer.h"

namespace game {

MoveAnalizer::MoveAnalizer(Match3SwapRule* rule, MatchAnalizer* analizer) : _rule(rule), _analizer(analizer) {}

void MoveAnalizer::FindMoves() {}

}  // namespace game
