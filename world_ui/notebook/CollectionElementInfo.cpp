/*
 * Lays the grades of up to two merge contents over a fixed row of tiles and tracks the rewards
 * taken. Init clears the counters, then runs SetData for the element and the spawner, the second
 * continuing at the _currentIndex where the first stopped. Afterwards _currentIndex holds the
 * tiles filled and _discoveredCount the rewards taken among them; UpdateRewardPanel compares the
 * two. Tiles report back through events: a taken reward raises the count, and a reinit call passes
 * the content's name on to the root view.
 */
#include "world_ui/notebook/CollectionElementInfo.h"

#include "merge/contents/AMergeContent.h"
#include "merge/discovery/CollectionsManager.h"
#include "merge/discovery/DiscoveryManager.h"
#include "merge/mode/MergeElementChains.h"
#include "merge/save/MergeDataProvider.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/text/Format.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Shown.h"
#include "platform/ui/Widgets.h"
#include "world_ui_audio/SharedAudioCalls.h"
#include "world_ui_audio/TAudio.h"
#include "world_ui/notebook/CollectionMergeElement.h"
#include "world_ui/notebook/CollectionMergeView.h"

namespace game {
namespace {

using platform::SetShown;

}  // namespace

// _wired starts false in the copy; were it carried over, Awake would return early and the copy's
// buttons and tiles would stay unheard.
CollectionElementInfo::CollectionElementInfo(const CollectionElementInfo& o)
    : platform::Behaviour(o),
      backButton(o.backButton),
      header(o.header),
      elements(o.elements),
      itemsCount(o.itemsCount),
      _rewardButton(o._rewardButton),
      _rewardDescription(o._rewardDescription),
      _rewardProgressBar(o._rewardProgressBar),
      _rewardFiller(o._rewardFiller),
      _rewardProgress(o._rewardProgress),
      _completedLabel(o._completedLabel) {}

void CollectionElementInfo::Awake() {
    if (_wired) return;
    _wired = true;
    for (const auto& tile : elements) {
        if (!tile) continue;
        tile->OnRewardTaken += platform::Bind(this, &CollectionElementInfo::RewardTakenHandler);
        tile->OnReinitCall += platform::Bind(this, &CollectionElementInfo::ReinitRootHandler);
    }
    if (backButton) backButton->onClick.AddListener(platform::Bind(this, &CollectionElementInfo::Close));
    if (_rewardButton)
        _rewardButton->onClick.AddListener(platform::Bind(this, &CollectionElementInfo::RewardButtonClickedHandler));
}

void CollectionElementInfo::OnDestroy() {
    if (!_wired) return;
    _wired = false;
    for (const auto& tile : elements) {
        if (!tile) continue;
        tile->OnRewardTaken -= platform::Bind(this, &CollectionElementInfo::RewardTakenHandler);
        tile->OnReinitCall -= platform::Bind(this, &CollectionElementInfo::ReinitRootHandler);
    }
    if (backButton) backButton->onClick.RemoveListener(platform::Bind(this, &CollectionElementInfo::Close));
    if (_rewardButton)
        _rewardButton->onClick.RemoveListener(platform::Bind(this, &CollectionElementInfo::RewardButtonClickedHandler));
}

void CollectionElementInfo::Init(CollectionMergeView* rootView, AMergeContent* element, AMergeContent* spawner) {
    _rootView = platform::Handle<CollectionMergeView>(rootView);
    // The spawner's name wins over the element's; with neither, the key is empty and no tile is
    // filled.
    _collectionKey = spawner ? spawner->name() : element ? element->name() : std::string();
    if (header) header->SetText(MergeInfoName(_collectionKey));
    _currentIndex = 0;
    _discoveredCount = 0;
    _unshownGrades = 0;
    // An element with 5 grades and a spawner with 3 fill tiles 0 to 4 and 5 to 7; tiles from 8 on
    // are switched off below.
    SetData(element);
    SetData(spawner);
    if (_unshownGrades > 0)
        platform::Debug::LogWarning(platform::Format("The details of {0} have {1} grade tiles; {2} grades are not shown",
                                                     _collectionKey, elements.size(), _unshownGrades));
    for (size_t i = static_cast<size_t>(_currentIndex); i < elements.size(); ++i)
        if (elements[i]) elements[i]->Disable();
    // The last filled tile has no neighbour to be parted from. A tile's Init turns its separator
    // on again, so this has to follow both SetData calls.
    if (_currentIndex > 0 && elements[_currentIndex - 1]) elements[_currentIndex - 1]->DisableSeparator();
    UpdateRewardPanel();
}

void CollectionElementInfo::SetData(AMergeContent* content) {
    if (!content) return;
    for (int32_t grade = 1; grade <= content->GetLayerCount(); ++grade) {
        // The template has a fixed number of tiles; the rest of a longer chain cannot be shown.
        if (static_cast<size_t>(_currentIndex) >= elements.size() || !elements[_currentIndex]) {
            // Counts this grade and the ones after it: with 7 grades and no tile at grade 5, 7 - 5
            // + 1 adds 3. An empty handle stops the filling just like the end of the list.
            _unshownGrades += content->GetLayerCount() - grade + 1;
            return;
        }
        elements[_currentIndex]->Init(content, grade);
        // Counted as the tile shows it: a tile offering its reward is not counted until it is taken.
        if (elements[_currentIndex]->IsRewardTaken()) ++_discoveredCount;
        ++_currentIndex;
    }
}

void CollectionElementInfo::UpdateRewardPanel() {
    DiscoveryManager* discovery = DiscoveryManager::SharedInstance();
    if (discovery && discovery->IsCompleted(_collectionKey)) {
        SetShown(_completedLabel, true);
        SetShown(_rewardButton, false);
        SetShown(_rewardProgressBar, false);
        SetShown(_rewardDescription, false);
        return;
    }
    SetShown(_completedLabel, false);
    // With no grades both counters are 0 after Init, which lands here and keeps a zero divisor out
    // of the other branch.
    if (_currentIndex == _discoveredCount) {
        SetShown(_rewardProgressBar, false);
        SetShown(_rewardDescription, true);
        SetShown(_rewardButton, true);
    } else {
        SetShown(_rewardButton, false);
        SetShown(_rewardDescription, false);
        SetShown(_rewardProgressBar, true);
        if (_rewardProgress) _rewardProgress->SetText(platform::Format("{0}/{1}", _discoveredCount, _currentIndex));
        if (_rewardFiller)
            _rewardFiller->set_fillAmount(static_cast<float>(_discoveredCount) / static_cast<float>(_currentIndex));
    }
    if (itemsCount) itemsCount->SetText(platform::Format("{0}", _currentIndex));
    // Visible is not yet pressable: the shown tiles may be taken while the collection's entry
    // count differs, and then the button stays disabled.
    if (_rewardButton) _rewardButton->set_interactable(IsReadyForCompletion(_collectionKey));
}

bool CollectionElementInfo::IsReadyForCompletion(const std::string& collectionKey) const {
    game::MergeDataProvider* provider = MergeElementChains::MergeDataProvider();
    MergeCollectionData* collection = provider ? provider->GetCollection(collectionKey) : nullptr;
    return collection && static_cast<int32_t>(collection->ContentIds.size()) == _discoveredCount;
}

void CollectionElementInfo::RewardButtonClickedHandler() {
    SharedAudioCalls::PlayAudioClip(TAudio::goal_done);
    if (DiscoveryManager* discovery = DiscoveryManager::SharedInstance()) discovery->CompleteCollection(_collectionKey);
    // The panel asks the manager again, so the completed label depends on what it recorded, not on
    // the click.
    UpdateRewardPanel();
}

void CollectionElementInfo::Close() {
    SharedAudioCalls::PlayAudioClip(TAudio::click);
    if (_rootView) _rootView->CloseElementInfoView();
}

void CollectionElementInfo::ReinitRootHandler(const std::string& elementName) {
    if (_rootView) _rootView->UpdateContentsChain(elementName);
}

void CollectionElementInfo::RewardTakenHandler() {
    // The tile counts as taken without being filled again. Going from 4 to 5 of 5 makes the
    // counters equal, and the panel swaps the progress bar for the button.
    ++_discoveredCount;
    UpdateRewardPanel();
}

void CollectionElementInfo::OnRemap(platform::ObjectRemap& remap) {
    remap.Remap(backButton);
    remap.Remap(header);
    for (auto& tile : elements) remap.Remap(tile);
    remap.Remap(itemsCount);
    remap.Remap(_rewardButton);
    remap.Remap(_rewardDescription);
    remap.Remap(_rewardProgressBar);
    remap.Remap(_rewardFiller);
    remap.Remap(_rewardProgress);
    remap.Remap(_completedLabel);
}

}  // namespace game
