#pragma once
// The card collection sub-tab. A stand-in until the card collection is built: it has no content
// and its cards sub-tab button always shows.

#include "world_ui/notebook/CollectionBaseView.h"

namespace game {

class CollectionCardsView : public CollectionBaseView {
public:
    CollectionCardsView() = default;
    CollectionCardsView(const CollectionCardsView& o) = default;

    // Decides which cards sub-tab button is visible when the collection page opens.
    virtual void IsReadyToShow() {}
    void SetData() override {}
};

}  // namespace game
