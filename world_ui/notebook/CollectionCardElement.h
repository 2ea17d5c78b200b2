#pragma once
// One card on the notebook's cards page: its artwork, its header and 1-based number, and either
// the parts found so far or, once complete, the whole picture with its zoom and reward buttons.

#include <cstdint>

#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "world/objects/CollectionCard.h"

namespace platform {
class Button;
class TextLabel;
class Transform;
}  // namespace platform

namespace game {

class NotebookCollectionConfig;
struct CardSaveData;
struct CardSave;

class CollectionCardElement : public platform::Behaviour {
public:
    CollectionCardElement() = default;
    // A copy keeps the designer's fields, not the card it showed nor the page's subscription.
    CollectionCardElement(const CollectionCardElement& o);

    // Raised by the zoom button with the card id.
    platform::Event<int32_t> OnCardClicked;
    // Raised with the card's index once its gem is taken here.
    platform::Event<int32_t> OnRewardTaken;
    CollectionCard card;
    platform::Handle<platform::Button> zoomInButton;
    platform::Handle<platform::Button> rewardButton;
    // Where the reward's gem starts its flight.
    platform::Handle<platform::Transform> gemTransform;
    platform::Handle<platform::TextLabel> cardId;
    platform::Handle<platform::TextLabel> header;

    // Shows the card at index `id` of `data`, which the element shares with its page.
    void Init(platform::Ref<CardSaveData> data, int32_t id);
    // The configured artwork of card `id`; false (nothing changed) when none is configured.
    bool InitCardResources(int32_t id);
    void SetCompleteState();
    void InitParts();
    void ZoomCard();
    void GetReward();

    int32_t Id() const noexcept { return _id; }

    void Awake() override;
    void OnDestroy() override;
    void OnRemap(platform::ObjectRemap& remap) override;

private:
    CardSave* CurrentCard() const;

    int32_t _id = 0;
    platform::Ref<NotebookCollectionConfig> cardsSprites;
    platform::Ref<CardSaveData> _data;
};

}  // namespace game
