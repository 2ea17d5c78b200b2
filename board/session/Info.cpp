/*
 * Fills the effect colour table on waking and sorts live contents into slot-content kinds by their
 * run-time type.
 */
#include "board/session/Info.h"

#include "board/contents/AChip.h"
#include "board/contents/SlotContents.h"
#include "board/data/RealColors.h"

namespace game {

void Info::Awake() { RealColors::InitEffectColors(); }

SlotContent::Type Info::GetContentType(const ALiveContent* content) {
    if (!content) return SlotContent::Type::Unknown;
    // A cast also matches derived classes, so the first hit in this order decides the kind.
    if (dynamic_cast<const AChip*>(content) || dynamic_cast<const ACoin*>(content)) return SlotContent::Type::Chip;
    if (dynamic_cast<const ABlock*>(content)) return SlotContent::Type::Block;
    if (dynamic_cast<const ACover*>(content)) return SlotContent::Type::Cover;
    if (dynamic_cast<const ASlotModifier*>(content)) return SlotContent::Type::Modifier;
    return SlotContent::Type::Unknown;
}

}  // namespace game
