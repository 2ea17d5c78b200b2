#pragma once
// The notebook's collection page: two sub-tabs, the card collection and the merge collection.
// Selecting the page always shows the merge collection first.

#include "platform/scene/Handle.h"
#include "world_ui/notebook/NotebookBaseView.h"

namespace game {

class CollectionCardsView;
class CollectionMergeView;

class NotebookCollectionView : public NotebookBaseView {
public:
    NotebookCollectionView() = default;
    NotebookCollectionView(const NotebookCollectionView& o) = default;

    platform::Handle<CollectionCardsView> collectionCards;
    platform::Handle<CollectionMergeView> collectionMerge;

    void UpdateData() override;
    // The sub-tab buttons' handlers.
    void EnableCardsCollection();
    void EnableMergeCollection();

    void OnRemap(platform::ObjectRemap& remap) override;

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game
