/*
 * Finds a card by linear scan; the pointer returned points into cards, so changing that vector can
 * invalidate it.
 */
#include "ui/config/NotebookCollectionConfig.h"

namespace game {

const CardData* NotebookCollectionConfig::GetCardData(int32_t id) const {
    for (const CardData& card : cards)
        if (card.cardId == id) return &card;
    return nullptr;
}

}  // namespace game
