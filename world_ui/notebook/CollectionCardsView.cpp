/*
 * Builds the cards page from the stored collection string. IsReadyToShow parses it into a fresh
 * record and chooses the tab button; SetData hands that record with an index to the page's
 * elements, adding elements when there are too few, and writes the totals. Page elements and the
 * zoomed card work on the same record, so a gem taken in the zoom is already marked when
 * ZoomedRewardTaken redraws the page's element. Clicks on page elements arrive at ZoomIn with the
 * same index.
 */
#include "world_ui/notebook/CollectionCardsView.h"

#include <string>
#include <utility>

#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/Resource.h"
#include "core/data/ResourceCollectTarget.h"
#include "core/resources/CardSaveData.h"
#include "core/resources/ContextsResources.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"
#include "platform/text/Format.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "services/config/ConfigurableRoot.h"
#include "ui/config/NotebookCollectionConfig.h"
#include "world_ui/notebook/CardsCollectionStore.h"
#include "world_ui/notebook/CollectionCardElement.h"
#include "world_ui/notebook/CollectionCardZoom.h"

namespace game {

namespace {

NotebookCollectionConfig* NotebookConfig(const Contexts& contexts) { return ConfiguredNotebookCollection(&contexts).get(); }

bool HasCollectedPart(const CardSaveData& data) {
    for (const CardSave& card : data.cards)
        for (const CardPart& part : card.Parts)
            if (part.collected) return true;
    return false;
}

}  // namespace

void CollectionCardsView::Awake() {
    CollectionBaseView::Awake();
    for (const platform::Handle<CollectionCardElement>& element : cards)
        if (element) element->OnCardClicked += platform::Bind(this, &CollectionCardsView::ZoomIn);
    if (cardZoom && cardZoom->card)
        cardZoom->card->OnRewardTaken += platform::Bind(this, &CollectionCardsView::ZoomedRewardTaken);
}

// Walks the same list as Awake, by now including elements that CreateNewCard appended, so their
// subscriptions end here too.
void CollectionCardsView::OnDestroy() {
    for (const platform::Handle<CollectionCardElement>& element : cards)
        if (element) element->OnCardClicked -= platform::Bind(this, &CollectionCardsView::ZoomIn);
    if (cardZoom && cardZoom->card)
        cardZoom->card->OnRewardTaken -= platform::Bind(this, &CollectionCardsView::ZoomedRewardTaken);
    CollectionBaseView::OnDestroy();
}

void CollectionCardsView::ReadData() {
    Contexts& contexts = *Contexts::sharedInstance();
    // Without a config the parser gets a card count of 0, and SetData fills no element.
    const NotebookCollectionConfig* config = NotebookConfig(contexts);
    // The collection system logs and mends the store; the page only shows it.
    CardsCollectionLoad load = CardsCollectionStore::Parse(
        contexts.playerData()->GetStringValue(CardsCollectionKey, ""), config ? config->GetCardsCount() : 0);
    // Each read makes a new record. Elements filled earlier go on sharing the previous one until
    // SetData runs Init on them again.
    data = platform::MakeRef<CardSaveData>(std::move(load.data));
}

void CollectionCardsView::IsReadyToShow() {
    ReadData();
    const bool anyPart = HasCollectedPart(*data);
    if (tabButton) tabButton->gameObject()->SetActive(anyPart);
    if (fakeTabButton) fakeTabButton->gameObject()->SetActive(!anyPart);
}

void CollectionCardsView::SetData() {
    if (!data) ReadData();
    const NotebookCollectionConfig* config = NotebookConfig(*Contexts::sharedInstance());
    // A missing element of the designer's list is passed over and not counted.
    int32_t missing = 0;
    for (const platform::Handle<CollectionCardElement>& element : cards)
        if (!element) ++missing;
    if (missing > 0)
        platform::Debug::LogError(platform::Format("The cards page has {0} missing card elements; they are skipped.", missing));
    // slot walks the elements and i the stored cards, and they can drift apart. If the card at
    // index 1 has no picture, index 2 lands in slot 1 but still gets i = 2, so its label reads 3
    // and its events name the right card.
    size_t slot = 0;
    int32_t complete = 0;
    for (int32_t i = 0; i < static_cast<int32_t>(data->cards.size()); ++i) {
        const CardSave& saved = data->cards[static_cast<size_t>(i)];
        // A stored card without a picture stays in the record but gets no element.
        if (!config || !config->GetCardData(saved.id)) continue;
        while (slot < cards.size() && !cards[slot]) ++slot;
        if (slot >= cards.size()) CreateNewCard();
        // Without a template CreateNewCard adds nothing, so the bounds are tested again and the
        // remaining cards go unshown.
        if (slot >= cards.size()) break;
        cards[slot]->Init(data, i);
        ++slot;
        if (saved.IsComplete) ++complete;
    }
    // Counted after the loop because cards may have grown in it; missing stays valid since added
    // elements are real ones. With 10 entries, 1 of them missing, and 3 complete cards the label
    // is 3/9 and the bar a third full.
    const auto elements = static_cast<int32_t>(cards.size()) - missing;
    if (openedCards) openedCards->set_text(platform::Format("{0}/{1}", complete, elements));
    if (filler) filler->set_fillAmount(elements > 0 ? static_cast<float>(complete) / static_cast<float>(elements) : 0.0f);
}

void CollectionCardsView::SetEnable() {
    CollectionBaseView::SetEnable();
    // Done on every call, selected before or not, so the page opens without a zoom left over; no
    // hide animation is played.
    if (cardZoom) cardZoom->gameObject()->SetActive(false);
}

void CollectionCardsView::CreateNewCard() {
    if (!cardTemplate) {
        platform::Debug::LogError("The cards page has no card template to add a card.");
        return;
    }
    platform::Handle<CollectionCardElement> element =
        poolRoot ? platform::Object::Instantiate(cardTemplate, poolRoot.Get()) : platform::Object::Instantiate(cardTemplate);
    element->gameObject()->SetActive(true);
    cards.push_back(element);
    // Awake subscribes just to the elements listed when it runs, so a later one has to be hooked
    // up here for its zoom button to work.
    element->OnCardClicked += platform::Bind(this, &CollectionCardsView::ZoomIn);
}

void CollectionCardsView::ZoomIn(int32_t id) {
    if (!cardZoom || !data) return;
    cardZoom->Init(data, id);
    cardZoom->Show();
}

void CollectionCardsView::ZoomedRewardTaken(int32_t id) {
    for (const platform::Handle<CollectionCardElement>& element : cards)
        if (element && element->Id() == id) element->Init(data, id);
}

void CollectionCardsView::AddNewPart() {
#if defined(MORV_DEVELOPER_BUILD) && MORV_DEVELOPER_BUILD
    Contexts& contexts = *Contexts::sharedInstance();
    const ResourceCollectTarget from = infoButton
                                           ? ResourceCollectTargetExtensions::GetResourceCollectTargetData(*infoButton->transform())
                                           : ResourceCollectTarget::Empty();
    ContextsResources::AddAnimatedResource(
        contexts, Resource(ResourceType::CollectionCardPart, 1),
        ResourceInfoChange::Create(ResourceInfoCategory::Rewards, std::string("CardCollectionPart")), from, {});
#endif
}

void CollectionCardsView::OnRemap(platform::ObjectRemap& remap) {
    CollectionBaseView::OnRemap(remap);
    remap.Remap(cardTemplate);
    for (platform::Handle<CollectionCardElement>& element : cards) remap.Remap(element);
    remap.Remap(poolRoot);
    remap.Remap(openedCards);
    remap.Remap(filler);
    remap.Remap(cardZoom);
    remap.Remap(infoButton);
    remap.Remap(fakeTabButton);
}

}  // namespace game
