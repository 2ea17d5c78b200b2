/*
 * Works out which squares a figure may move to on the 8 by 8 board. GetPaths picks the movement
 * pattern from the figure's kind and builds it from single steps and sliding rays. Both accept a
 * square through the same test, on the board and free of figures, so nothing here changes the
 * board or keeps state.
 */
#include "world/objects/MGChessHelper.h"

#include <algorithm>
#include <cstdlib>

#include "world/objects/MGChessElement.h"

namespace game::MGChessHelper {

namespace {

using platform::Vector2Int;

// The range check runs first, so a point off the board never reaches the search through the
// figures.
bool Usable(Vector2Int point, const Figures& figures) {
    return IsValid(point) && !ContainFigure(point, figures);
}

void Step(Vector2Int from, int dx, int dy, const Figures& figures, std::vector<Vector2Int>& paths) {
    const Vector2Int target(from.x + dx, from.y + dy);
    if (Usable(target, figures)) paths.push_back(target);
}

void Ray(Vector2Int from, int dx, int dy, const Figures& figures, std::vector<Vector2Int>& paths) {
    // The null direction would never leave the figure's own square.
    if (dx == 0 && dy == 0) return;
    // The ray ends before the first blocked square. From (2, 5) with direction (1, 0) and a figure
    // on (5, 5) it adds (3, 5) and (4, 5).
    for (Vector2Int target(from.x + dx, from.y + dy); Usable(target, figures);
         target = Vector2Int(target.x + dx, target.y + dy))
        paths.push_back(target);
}

}  // namespace

std::vector<Vector2Int> GetPaths(const MGChessFigure& figure, const Figures& figures) {
    std::vector<Vector2Int> paths;
    const Vector2Int at = figure.currentPosition;
    switch (figure.figureSet.figure) {
        case Figure::King:
            // The pass with both offsets 0 targets the king's own square, which counts as occupied
            // as long as the king itself is in `figures`.
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy) Step(at, dx, dy, figures, paths);
            break;
        case Figure::Queen:
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy) Ray(at, dx, dy, figures, paths);
            break;
        case Figure::Bishop:
            Ray(at, -1, -1, figures, paths);
            Ray(at, -1, 1, figures, paths);
            Ray(at, 1, -1, figures, paths);
            Ray(at, 1, 1, figures, paths);
            break;
        case Figure::Rook:
            Ray(at, -1, 0, figures, paths);
            Ray(at, 1, 0, figures, paths);
            Ray(at, 0, -1, figures, paths);
            Ray(at, 0, 1, figures, paths);
            break;
        case Figure::Knight:
            // A sum of 3 keeps the eight offsets that pair a 1 with a 2: (2, -1) gives 3 and
            // passes, while (2, 2) gives 4 and (2, 0) gives 2.
            for (int dx = -2; dx <= 2; ++dx)
                for (int dy = -2; dy <= 2; ++dy)
                    if (std::abs(dx) + std::abs(dy) == 3) Step(at, dx, dy, figures, paths);
            break;
        case Figure::Pawn: {
            const bool white = figure.figureSet.color == ChessColor::White;
            // Rows grow downwards, so white moves towards row 0. A white pawn on row 6 is offered
            // rows 5 and 4, a black one on row 1 rows 2 and 3.
            const int forward = white ? -1 : 1;
            Step(at, 0, forward, figures, paths);
            if (at.y == (white ? 6 : 1)) Step(at, 0, 2 * forward, figures, paths);
            break;
        }
    }
    return paths;
}

bool ContainFigure(Vector2Int point, const Figures& figures) {
    return std::any_of(figures.begin(), figures.end(), [point](const platform::Handle<MGChessFigure>& f) {
        // Empty handles are skipped, so a figure that is gone blocks nothing.
        return f && f->currentPosition == point;
    });
}

// Matches when the figure on the square has one of the given colours; an empty list matches
// nothing.
bool ContainFigure(Vector2Int point, const Figures& figures, std::initializer_list<ChessColor> colors) {
    return std::any_of(figures.begin(), figures.end(),
                       [point, colors](const platform::Handle<MGChessFigure>& f) {
                           return f && f->currentPosition == point &&
                                  std::find(colors.begin(), colors.end(), f->figureSet.color) != colors.end();
                       });
}

bool IsValid(Vector2Int point) noexcept {
    return point.x >= 0 && point.x < 8 && point.y >= 0 && point.y < 8;
}

}  // namespace game::MGChessHelper
