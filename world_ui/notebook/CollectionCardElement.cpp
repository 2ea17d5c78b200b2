/*
 * Draws one card of a shared save record and pays out its gem. Init stores the record and the
 * card's index, sets the artwork, then branches on IsComplete: SetCompleteState shows the whole
 * picture and its buttons, InitParts shows the pieces found. The state methods and GetReward look
 * the card up again through CurrentCard, so they see the shared record as it is at that moment.
 * The two button handlers are wired in Awake and report outward through events carrying the index,
 * not the card's own id.
 */
#include "world_ui/notebook/CollectionCardElement.h"

#include <string>

#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/Resource.h"
#include "core/data/ResourceCollectTarget.h"
#include "core/localization/LocalizationHelper.h"
#include "core/resources/CardSaveData.h"
#include "core/resources/ContextsResources.h"
#include "platform/log/Log.h"
#include "platform/math/Color.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Shown.h"
#include "platform/ui/Widgets.h"
#include "services/config/ConfigurableRoot.h"
#include "ui/config/NotebookCollectionConfig.h"
#include "world_ui_audio/SharedAudioCalls.h"
#include "world_ui_audio/TAudio.h"

namespace game {

namespace {

using platform::SetShown;

}  // namespace

CollectionCardElement::CollectionCardElement(const CollectionCardElement& o)
    : Behaviour(o), card(o.card), zoomInButton(o.zoomInButton), rewardButton(o.rewardButton),
      gemTransform(o.gemTransform), cardId(o.cardId), header(o.header) {}

void CollectionCardElement::Awake() {
    if (zoomInButton) zoomInButton->onClick.AddListener(platform::Bind(this, &CollectionCardElement::ZoomCard));
    if (rewardButton) rewardButton->onClick.AddListener(platform::Bind(this, &CollectionCardElement::GetReward));
}

void CollectionCardElement::OnDestroy() {
    if (zoomInButton) zoomInButton->onClick.RemoveListener(platform::Bind(this, &CollectionCardElement::ZoomCard));
    if (rewardButton) rewardButton->onClick.RemoveListener(platform::Bind(this, &CollectionCardElement::GetReward));
}

// The pointer leads into the shared vector, so it must not be kept past a change to that vector's
// size. A missing record or an index outside it gives null, which callers check.
CardSave* CollectionCardElement::CurrentCard() const {
    if (!_data || _id < 0 || _id >= static_cast<int32_t>(_data->cards.size())) return nullptr;
    return &_data->cards[static_cast<size_t>(_id)];
}

// id is a position in data->cards; the artwork is looked up by the id stored in the card found
// there. For position 4 the label reads 5, whatever the stored id is.
void CollectionCardElement::Init(platform::Ref<CardSaveData> data, int32_t id) {
    cardsSprites = ConfiguredNotebookCollection(Contexts::sharedInstance().get());
    _data = std::move(data);
    _id = id;
    CardSave* current = CurrentCard();
    if (!current) {
        platform::Debug::LogError("The card collection has no card at " + std::to_string(id) + " to show.");
        return;
    }
    InitCardResources(current->id);
    if (cardId) cardId->set_text(std::to_string(id + 1));
    if (current->IsComplete)
        SetCompleteState();
    else
        InitParts();
}

bool CollectionCardElement::InitCardResources(int32_t id) {
    const CardData* configured = cardsSprites ? cardsSprites->GetCardData(id) : nullptr;
    if (!configured) {
        platform::Debug::LogError("No notebook artwork for card " + std::to_string(id) + ".");
        return false;
    }
    if (card.cardPartsBackground) card.cardPartsBackground->sprite = configured->nonCollected;
    if (card.cardBackground) card.cardBackground->sprite = configured->collected;
    std::string text;
    // Without a translation for the key the header keeps its present text.
    if (header && LocalizationHelper::HasLocalization("diary/" + configured->locKey, text)) header->set_text(text);
    // Pieces are paired by Position, not by their order in either list; one with no configured
    // match keeps the sprite it has.
    for (CollectionCardPart& part : card.parts) {
        if (!part.PartImage) continue;
        for (const CardPartData& data : configured->parts)
            if (data.position == part.Position) {
                part.PartImage->sprite = data.ImagePart;
                break;
            }
    }
    return true;
}

void CollectionCardElement::SetCompleteState() {
    const CardSave* current = CurrentCard();
    SetShown(card.cardBackground, true);
    SetShown(card.cardPartsBackground, false);
    SetShown(zoomInButton, true);
    // The gem is offered just until IsCollected is set, while zooming stays available for as long
    // as the card is complete.
    SetShown(rewardButton, current && !current->IsCollected);
    if (cardId) cardId->color = platform::Color::black();
}

void CollectionCardElement::InitParts() {
    const CardSave* current = CurrentCard();
    SetShown(card.cardPartsBackground, true);
    for (CollectionCardPart& part : card.parts) {
        // A piece with no saved entry at its position counts as not found and stays hidden.
        bool collected = false;
        if (current)
            for (const CardPart& saved : current->Parts)
                if (saved.pos == part.Position) {
                    collected = saved.collected;
                    break;
                }
        SetShown(part.PartImage, collected);
        part.IsActive = collected;
    }
}

void CollectionCardElement::ZoomCard() {
    SharedAudioCalls::PlayAudioClip(TAudio::click);
    OnCardClicked.Invoke(_id);
}

void CollectionCardElement::GetReward() {
    CardSave* current = CurrentCard();
    // A second press before the button hides must not pay the gem twice.
    if (!current || current->IsCollected) return;
    SharedAudioCalls::PlayAudioClip(TAudio::goal_done);
    Contexts& contexts = *Contexts::sharedInstance();
    const ResourceCollectTarget from = gemTransform
                                           ? ResourceCollectTargetExtensions::GetResourceCollectTargetData(*gemTransform)
                                           : ResourceCollectTarget::Empty();
    ContextsResources::AddAnimatedResource(contexts, Resource(ResourceType::Gem, 1),
                                           ResourceInfoChange::Create(ResourceInfoCategory::Rewards, std::string("CardPart")),
                                           from, {});
    SetShown(rewardButton, false);
    // The flag goes into the shared record before the event is raised, because the page answers
    // the zoomed card's event by running Init on its own element of this card, and that hides the
    // button there from this flag.
    current->IsCollected = true;
    // The stored collection is addressed by the card's own id, unlike the event below, which
    // carries the index.
    contexts.playerData()->ReplaceCollection(current->id, 0, false, true);
    OnRewardTaken.Invoke(_id);
}

void CollectionCardElement::OnRemap(platform::ObjectRemap& remap) {
    Behaviour::OnRemap(remap);
    remap.Remap(card.backgroundRect);
    remap.Remap(card.cardBackground);
    remap.Remap(card.cardPartsBackground);
    for (CollectionCardPart& part : card.parts) remap.Remap(part.PartImage);
    remap.Remap(zoomInButton);
    remap.Remap(rewardButton);
    remap.Remap(gemTransform);
    remap.Remap(cardId);
    remap.Remap(header);
}

}  // namespace game
