#pragma once
// The chess puzzles' move generator. Figures never capture: any occupied square blocks.

#include <initializer_list>
#include <vector>

#include "platform/math/VectorInt.h"
#include "platform/scene/Handle.h"
#include "world/objects/ChessData.h"

namespace game {

class MGChessFigure;

namespace MGChessHelper {

using Figures = std::vector<platform::Handle<MGChessFigure>>;

// The squares the figure can move to, in generation order (king and queen: dx outer, dy inner;
// bishop and rook: their rays in fixed order; knight: dx outer; pawn: one step, then two from
// its start row without looking at the square between).
std::vector<platform::Vector2Int> GetPaths(const MGChessFigure& figure, const Figures& figures);
bool ContainFigure(platform::Vector2Int point, const Figures& figures);
bool ContainFigure(platform::Vector2Int point, const Figures& figures,
                   std::initializer_list<ChessColor> colors);
bool IsValid(platform::Vector2Int point) noexcept;

}  // namespace MGChessHelper

}  // namespace game
