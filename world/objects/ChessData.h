#pragma once
// The chess puzzles' designer data: figure kinds and sides, the figures of a level with their
// start and final squares, the levels and their rewards, and the sprites of both sides.

#include <cstdint>
#include <string>
#include <vector>

#include "core/data/Resource.h"
#include "platform/base/EnumInfo.h"
#include "platform/base/Ref.h"
#include "platform/math/VectorInt.h"
#include "world/objects/MiniGameConfig.h"

namespace platform {
class Sprite;
}

namespace game {

enum class Figure : int32_t { King = 0, Queen = 1, Bishop = 2, Knight = 3, Rook = 4, Pawn = 5 };
PLATFORM_ENUM(Figure, King, Queen, Bishop, Knight, Rook, Pawn)

enum class ChessColor : int32_t { White = 0, Black = 1 };
PLATFORM_ENUM(ChessColor, White, Black)

// One placed figure of a level.
struct FigureSet {
    Figure figure = Figure::King;
    ChessColor color = ChessColor::White;
    platform::Vector2Int position;
    // (-1, -1): the figure has no square to reach.
    platform::Vector2Int positionFinal{-1, -1};
};

// One level: the side the player moves, the figures in creation order, the cooldown after a
// win and the reward for solving it.
struct ChessRule {
    std::string titleToken;
    ChessColor chessColor = ChessColor::White;
    std::vector<FigureSet> field;
    double _cooldownHours = 0;
    ResourceList reward;

    double CooldownHours() const noexcept { return _cooldownHours; }
    const ResourceList& GetReward() const noexcept { return reward; }
};

struct ChessSprites {
    platform::Ref<platform::Sprite> kingSprite;
    platform::Ref<platform::Sprite> queenSprite;
    platform::Ref<platform::Sprite> bishopSprite;
    platform::Ref<platform::Sprite> knightSprite;
    platform::Ref<platform::Sprite> rookSprite;
    platform::Ref<platform::Sprite> pawnSprite;

    // None for a value outside the enumeration.
    platform::Ref<platform::Sprite> GetSprite(Figure figure) const;
};

class MGChessConfig : public MiniGameConfig {
public:
    std::vector<ChessRule> levels;
    std::string youWinToken;
    // Carried with the data; a lost move shows nothing.
    std::string youLoseToken;
    ChessSprites whiteSprites;
    ChessSprites blackSprites;

    // False with the error "Invalid level number:" and the number when it is not a level's index.
    bool GetLevel(int32_t levelNumber, ChessRule& levelRule) const;
    bool HasLevels(int32_t lastPlayed) const noexcept;
    platform::Ref<platform::Sprite> GetFigureSprite(const FigureSet& set) const;
};

}  // namespace game
