/*
 * Answers lookups into the chess data: a level by its index, and a figure's sprite, picked first
 * by side and then by kind.
 */
#include "world/objects/ChessData.h"

#include "platform/log/Log.h"
#include "platform/render/Texture.h"

namespace game {

platform::Ref<platform::Sprite> ChessSprites::GetSprite(Figure figure) const {
    switch (figure) {
        case Figure::King:
            return kingSprite;
        case Figure::Queen:
            return queenSprite;
        case Figure::Bishop:
            return bishopSprite;
        case Figure::Knight:
            return knightSprite;
        case Figure::Rook:
            return rookSprite;
        case Figure::Pawn:
            return pawnSprite;
    }
    return {};
}

// The whole rule is copied into levelRule on success; on failure the caller's object keeps what it
// held before.
bool MGChessConfig::GetLevel(int32_t levelNumber, ChessRule& levelRule) const {
    // A negative index is as invalid as one past the end.
    if (levelNumber >= 0 && levelNumber < static_cast<int32_t>(levels.size())) {
        levelRule = levels[static_cast<size_t>(levelNumber)];
        return true;
    }
    platform::Debug::LogError("Invalid level number:" + std::to_string(levelNumber));
    return false;
}

// Uses the same upper bound as GetLevel: with 3 levels, 2 gives true and 3 gives false.
bool MGChessConfig::HasLevels(int32_t lastPlayed) const noexcept {
    return lastPlayed < static_cast<int32_t>(levels.size());
}

// A colour other than Black takes the white set, so a white knight ends at
// whiteSprites.knightSprite.
platform::Ref<platform::Sprite> MGChessConfig::GetFigureSprite(const FigureSet& set) const {
    return set.color == ChessColor::Black ? blackSprites.GetSprite(set.figure)
                                          : whiteSprites.GetSprite(set.figure);
}

}  // namespace game
