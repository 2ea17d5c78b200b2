/*
 * Fills the list of merge chains with tiles, using those already in elements and making more from
 * the prefab when they run out, and swaps that list for one chain's details and back. SetData
 * walks the chains and gives each one it shows the next tile; a tile's click arrives in
 * UpdateContentsChain with its element name. The active state of the details tells
 * CloseElementInfoView whether there is anything to close. _subscribed records the tiles whose
 * OnClick is bound, so that OnDestroy can release them.
 */
#include "world_ui/notebook/CollectionMergeView.h"

#include <algorithm>

#include "core/Contexts.h"
#include "core/contexts/MetaDataContext.h"
#include "merge/contents/AMergeContent.h"
#include "merge/contents/MergeElements.h"
#include "merge/contents/SpawnerKinds.h"
#include "merge/discovery/DiscoveryManager.h"
#include "merge/mode/MergeElementChains.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/text/Format.h"
#include "platform/scene/Transform.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/Widgets.h"
#include "world_ui_audio/SharedAudioCalls.h"
#include "world_ui_audio/TAudio.h"
#include "world_ui/notebook/CollectionElementInfo.h"
#include "world_ui/notebook/CollectionMergeElement.h"

namespace game {

CollectionMergeView::CollectionMergeView(const CollectionMergeView& o)
    : CollectionBaseView(o),
      mergeCollectionRoot(o.mergeCollectionRoot),
      elementInfo(o.elementInfo),
      instantiateRoot(o.instantiateRoot),
      elementPrefab(o.elementPrefab),
      elements(o.elements),
      _elementsScroll(o._elementsScroll) {}

void CollectionMergeView::Awake() {
    // The search passes over a tile listed twice, and one that SetData made and bound before Awake
    // ran; a second binding would open the chain twice per tap.
    for (const auto& tile : elements) {
        if (!tile || std::find(_subscribed.begin(), _subscribed.end(), tile) != _subscribed.end()) continue;
        tile->OnClick += platform::Bind(this, &CollectionMergeView::UpdateContentsChain);
        _subscribed.push_back(tile);
    }
}

void CollectionMergeView::OnDestroy() {
    // Goes through _subscribed, not elements, so that the tiles released are the ones that were
    // bound.
    for (const auto& tile : _subscribed)
        if (tile) tile->OnClick -= platform::Bind(this, &CollectionMergeView::UpdateContentsChain);
    _subscribed.clear();
}

bool CollectionMergeView::IsTutorialLock() {
    const platform::Ref<Contexts>& contexts = Contexts::sharedInstance();
    MetaDataContext* meta = contexts ? contexts->metaData() : nullptr;
    if (!meta || !meta->hasCurrentTutorialStep()) return false;
    const std::string& step = meta->currentTutorialStep()->value;
    // The step only has to contain the tutorial's name. CollectEnergyForDiscovery5 gives false in
    // any case, so a SetData during that last step leaves scrolling on.
    return step.find(DiscoveryManager::CollectRewardsTutorial) != std::string::npos && step != TutorialLastStep;
}

void CollectionMergeView::SetData() {
    // With the details open, this runs a complete nested SetData before the rest continues. The
    // details are inactive by then, so the nested call returns from here at once.
    CloseElementInfoView();
    const bool lock = IsTutorialLock();
    if (_elementsScroll) _elementsScroll->set_enabled(!lock);

    // Counts tiles, not chains: it moves past an empty handle or a filled tile. With a normal
    // chain, an event chain and another normal chain, tiles 0 and 1 are used.
    size_t index = 0;
    int32_t missing = 0;
    const std::string shownElementBase = MergeElementChains::BaseName(ElementShownChain);
    for (const auto& entry : MergeElementChains::MergeChains()) {
        const MergeChainData& chain = entry.Value;
        // A missing tile of the designer's list is passed over; the chain takes the next one.
        while (index < elements.size() && !elements[index]) {
            ++index;
            ++missing;
        }
        if (index >= elements.size()) {
            if (!elementPrefab) break;
            platform::Handle<CollectionMergeElementLarge> made =
                platform::Object::Instantiate(elementPrefab, instantiateRoot.Get());
            if (!made) break;
            elements.push_back(made);
            made->OnClick += platform::Bind(this, &CollectionMergeView::UpdateContentsChain);
            _subscribed.push_back(made);
        }
        // Skipping leaves index alone, so a tile just made for this chain goes to the next one, or
        // is disabled after the loop if none follows.
        if (dynamic_cast<EventElement*>(chain.Element()) || dynamic_cast<EventSpawner*>(chain.Spawner())) continue;
        // A chain with a spawner shows the spawner, except the one matching ElementShownChain;
        // without a spawner the element is shown.
        AMergeContent* content =
            chain.Spawner() && MergeElementChains::BaseName(entry.Key) != shownElementBase ? chain.Spawner() : chain.Element();
        if (!content) continue;
        if (lock && instantiateRoot) instantiateRoot->anchoredPosition = platform::Vector2::zero();
        // Grades count from 1, so the layer count is the top grade: a content with 8 layers is
        // shown at grade 8.
        elements[index]->Init(content, content->GetLayerCount());
        ++index;
    }
    for (size_t i = index; i < elements.size(); ++i)
        if (elements[i]) elements[i]->Disable();
    if (missing > 0)
        platform::Debug::LogError(platform::Format("The merge collection has {0} missing chain tiles; they are skipped.", missing));
}

void CollectionMergeView::UpdateContentsChain(const std::string& elementName) {
    SharedAudioCalls::PlayAudioClip(TAudio::click);
    MergeChainData chain;
    // Both early returns come before the list is hidden, so an unknown name or absent details
    // leave the list on screen.
    if (!MergeElementChains::GetChain(elementName, chain)) return;
    if (!elementInfo) return;
    elementInfo->Init(this, chain.Element(), chain.Spawner());
    if (mergeCollectionRoot) mergeCollectionRoot->gameObject()->SetActive(false);
    elementInfo->gameObject()->SetActive(true);
}

void CollectionMergeView::CloseElementInfoView() {
    if (!elementInfo || !elementInfo->gameObject()->activeSelf()) return;
    // Must precede SetData, which calls back into this method first; were the details still
    // active, the two would call each other without end.
    elementInfo->gameObject()->SetActive(false);
    if (mergeCollectionRoot) mergeCollectionRoot->gameObject()->SetActive(true);
    SetData();
}

// Takes the same path as a tap, click sound included.
void CollectionMergeView::ReinitChain(const std::string& element) { UpdateContentsChain(element); }

void CollectionMergeView::OnRemap(platform::ObjectRemap& remap) {
    CollectionBaseView::OnRemap(remap);
    remap.Remap(mergeCollectionRoot);
    remap.Remap(elementInfo);
    remap.Remap(instantiateRoot);
    for (auto& tile : elements) remap.Remap(tile);
    remap.Remap(_elementsScroll);
}

}  // namespace game
