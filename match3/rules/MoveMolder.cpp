#include "match3/rules/MoveMolder.h"

namespace game {

MoveMolder::MoveMolder(Match3SwapRule* rule) : _rule(rule) {}

bool MoveMolder::TryMoldAtLeastOneMove() { return true; }

platform::Routine MoveMolder::ClearMoves() { co_return; }

}  // namespace game
