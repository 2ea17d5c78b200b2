#pragma once
// The notebook's card collection as the designer sets it: per card its id, its localisation key,
// its two whole pictures and the pictures of its four parts.

#include <cstdint>
#include <string>
#include <vector>

#include "core/resources/CardPartPosition.h"
#include "platform/base/Ref.h"

namespace platform {
class Sprite;
}  // namespace platform

namespace game {

struct CardPartData {
    platform::Ref<platform::Sprite> ImagePart;
    CardPartPosition position = CardPartPosition::UpperLeft;
};

struct CardData {
    int32_t cardId = 0;
    std::string locKey;
    platform::Ref<platform::Sprite> nonCollected;
    platform::Ref<platform::Sprite> collected;
    std::vector<CardPartData> parts;
};

class NotebookCollectionConfig {
public:
    std::vector<CardData> cards;

    int32_t GetCardsCount() const { return static_cast<int32_t>(cards.size()); }
    // The first card with that id, or none.
    const CardData* GetCardData(int32_t id) const;
};

}  // namespace game
