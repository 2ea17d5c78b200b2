/*
 * Plain records that group the handles of a card's images and rect, with read-only accessors
 * beside public fields; nothing here draws or changes what the handles point to.
 */
#pragma once
// The view records of one notebook card: its backgrounds and the pictures of its four parts.

#include <utility>
#include <vector>

#include "platform/scene/Handle.h"
#include "core/resources/CardSaveData.h"

namespace platform {
class Image;
class RectTransform;
}  // namespace platform

namespace game {

// A fresh record has an empty picture handle, the upper left position and is inactive, so a part
// elsewhere needs its Position set.
struct CollectionCardPart {
    platform::Handle<platform::Image> PartImage;
    CardPartPosition Position = CardPartPosition::UpperLeft;
    bool IsActive = false;
};

class CollectionCard {
public:
    CollectionCard() = default;
    // The rect is left unset.
    CollectionCard(platform::Handle<platform::Image> cardBackground_, platform::Handle<platform::Image> cardPartsBackground_,
                   std::vector<CollectionCardPart> parts_)
        : cardBackground(std::move(cardBackground_)), cardPartsBackground(std::move(cardPartsBackground_)),
          parts(std::move(parts_)) {}

    // The accessors return references to the fields, so the result must not outlive the card.
    const platform::Handle<platform::RectTransform>& BackgroundRect() const noexcept { return backgroundRect; }
    const platform::Handle<platform::Image>& CardBackground() const noexcept { return cardBackground; }
    const platform::Handle<platform::Image>& CardPartsBackground() const noexcept { return cardPartsBackground; }
    const std::vector<CollectionCardPart>& Parts() const noexcept { return parts; }

    // Test before use: a card built from images and parts has no rect until one is assigned here.
    platform::Handle<platform::RectTransform> backgroundRect;
    platform::Handle<platform::Image> cardBackground;
    platform::Handle<platform::Image> cardPartsBackground;
    // Kept in the order given; the number of parts is not checked.
    std::vector<CollectionCardPart> parts;
};

}  // namespace game
