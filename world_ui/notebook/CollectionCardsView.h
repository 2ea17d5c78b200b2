#pragma once
// The card collection sub-tab: one element per stored card with a configured picture, the count
// of complete cards over the number of elements, and the zoomed card. While no part of any card
// has been found, a second, inert tab button stands in for the real one.

#include <cstdint>
#include <vector>

#include "platform/base/Ref.h"
#include "platform/scene/Handle.h"
#include "world_ui/notebook/CollectionBaseView.h"

namespace platform {
class Button;
class Image;
class TextLabel;
class Transform;
}  // namespace platform

namespace game {

class CollectionCardElement;
class CollectionCardZoom;
struct CardSaveData;

class CollectionCardsView : public CollectionBaseView {
public:
    CollectionCardsView() = default;
    CollectionCardsView(const CollectionCardsView& o) = default;

    platform::Handle<CollectionCardElement> cardTemplate;
    // The elements in page order; the designer may place some in advance.
    std::vector<platform::Handle<CollectionCardElement>> cards;
    platform::Handle<platform::Transform> poolRoot;
    platform::Handle<platform::TextLabel> openedCards;
    platform::Handle<platform::Image> filler;
    platform::Handle<CollectionCardZoom> cardZoom;
    platform::Handle<platform::Button> infoButton;
    platform::Handle<platform::Button> fakeTabButton;

    // Reads the stored collection afresh and picks which tab button is visible.
    virtual void IsReadyToShow();
    void SetData() override;
    void SetEnable() override;
    // A new element under poolRoot, appended to `cards`.
    void CreateNewCard();
    void ZoomIn(int32_t id);
    // Grants one card part with its fly-in, for testers only.
    void AddNewPart();

    const platform::Ref<CardSaveData>& Data() const noexcept { return data; }

    void Awake() override;
    void OnDestroy() override;
    void OnRemap(platform::ObjectRemap& remap) override;

private:
    void ReadData();
    // The zoom took a card's gem: the page's element of that card hides its button too.
    void ZoomedRewardTaken(int32_t id);

    platform::Ref<CardSaveData> data;
};

}  // namespace game
