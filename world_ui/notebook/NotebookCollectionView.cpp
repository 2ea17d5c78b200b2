/*
 * Runs the two sub-tabs of the collection page so that selecting one disables the other. Awake
 * binds each sub-tab's button to its handler and OnDestroy unbinds the same pairs. Each handler
 * plays the click, disables the other view, then fills and enables its own; UpdateData makes the
 * same switch to the merge view without the sound.
 */
#include "world_ui/notebook/NotebookCollectionView.h"

#include "platform/ui/Widgets.h"
#include "world_ui_audio/SharedAudioCalls.h"
#include "world_ui_audio/TAudio.h"
#include "world_ui/notebook/CollectionCardsView.h"
#include "world_ui/notebook/CollectionMergeView.h"

namespace game {

void NotebookCollectionView::Awake() {
    NotebookBaseView::Awake();
    if (collectionCards && collectionCards->TabButton())
        collectionCards->TabButton()->onClick.AddListener(platform::Bind(this, &NotebookCollectionView::EnableCardsCollection));
    if (collectionMerge && collectionMerge->TabButton())
        collectionMerge->TabButton()->onClick.AddListener(platform::Bind(this, &NotebookCollectionView::EnableMergeCollection));
}

void NotebookCollectionView::OnDestroy() {
    NotebookBaseView::OnDestroy();
    // The binding built here must name the same object and method as the one in Awake, or the
    // listener would stay on the button.
    if (collectionCards && collectionCards->TabButton())
        collectionCards->TabButton()->onClick.RemoveListener(platform::Bind(this, &NotebookCollectionView::EnableCardsCollection));
    if (collectionMerge && collectionMerge->TabButton())
        collectionMerge->TabButton()->onClick.RemoveListener(platform::Bind(this, &NotebookCollectionView::EnableMergeCollection));
}

void NotebookCollectionView::EnableCardsCollection() {
    SharedAudioCalls::PlayAudioClip(TAudio::click);
    collectionMerge->SetDisable();
    // The data is set before the view is enabled, so the view does not appear with its earlier
    // contents.
    collectionCards->SetData();
    collectionCards->SetEnable();
}

void NotebookCollectionView::EnableMergeCollection() {
    SharedAudioCalls::PlayAudioClip(TAudio::click);
    collectionCards->SetDisable();
    collectionMerge->SetData();
    collectionMerge->SetEnable();
}

void NotebookCollectionView::UpdateData() {
    collectionCards->IsReadyToShow();
    collectionCards->SetDisable();
    collectionMerge->SetData();
    collectionMerge->SetEnable();
}

void NotebookCollectionView::OnRemap(platform::ObjectRemap& remap) {
    NotebookBaseView::OnRemap(remap);
    remap.Remap(collectionCards);
    remap.Remap(collectionMerge);
}

}  // namespace game
