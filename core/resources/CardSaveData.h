#pragma once
// The notebook's card-collection save, kept as JSON text under "CardsCollection" in the
// profile's key-value store.

#include <cstdint>
#include <vector>

#include "platform/base/EnumInfo.h"
#include "platform/json/Record.h"

namespace game {

enum class CardPartPosition : int32_t { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
PLATFORM_ENUM(CardPartPosition, UpperLeft, UpperRight, LowerLeft, LowerRight)

struct CardPart {
    CardPartPosition pos = CardPartPosition::UpperLeft;
    bool collected = false;
    PLAT_RECORD(CardPart, F(pos), F(collected))
};

struct CardSave {
    int32_t id = 0;
    bool IsComplete = false;
    bool IsCollected = false;
    std::vector<CardPart> Parts;
    PLAT_RECORD(CardSave, F(id), F(IsComplete), F(IsCollected), F(Parts))
};

struct CardSaveData {
    std::vector<CardSave> cards;
    PLAT_RECORD(CardSaveData, F(cards))
};

inline constexpr const char* CardsCollectionKey = "CardsCollection";

}  // namespace game
