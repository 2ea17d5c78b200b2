/*
 * Runs the journal page: its sub-tabs, the look of its notebook tab and the start of the rating
 * tutorial. Initialize wires the sub-tab buttons to SetActiveTab, which records the choice in
 * _activeTabIndex and shows the matching content; UpdateData then refreshes only that sub-tab.
 * UpdateAvailability asks the shared journal whether the page is open, sets the tab's button and
 * icon accordingly, and may request a tutorial step.
 */
#include "world_ui/notebook/RatingsView.h"

#include <string>

#include "activities/journal/Journal.h"
#include "core/Contexts.h"
#include "core/contexts/MetaDataContext.h"
#include "core/generated/SharedContext.h"
#include "core/generated/MetaDataEntity.h"
#include "core/generated/SharedEntity.h"
#include "core/shared/TutorialComponent.h"
#include "platform/log/Log.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "world_ui_audio/SharedAudioCalls.h"
#include "world_ui_audio/TAudio.h"
#include "world_ui/notebook/JournalTab.h"

namespace game {

bool RatingsView::IsAvailable() const {
    const Journal* journal = Journal::SharedInstance();
    return journal && journal->IsAvailable();
}

void RatingsView::Initialize(NotebookWindow& owner) {
    platform::Handle<RatingsView> self(this);
    for (int32_t i = 0; i < static_cast<int32_t>(_tabs.size()); ++i) {
        JournalTab* tab = _tabs[static_cast<size_t>(i)].Get();
        if (!tab || !tab->Button()) continue;
        tab->Button()->onClick.AddListener([self, i] {
            if (RatingsView* view = self.Get()) view->SetActiveTab(i);
        });
    }
    // The remembered sub-tab is marked directly and not through SetActiveTab, which would play the
    // click sound during set-up.
    if (_activeTabIndex >= 0 && _activeTabIndex < static_cast<int32_t>(_tabs.size()))
        if (JournalTab* active = _tabs[static_cast<size_t>(_activeTabIndex)].Get()) active->SetState(true);
    NotebookBaseView::Initialize(owner);
}

void RatingsView::SetActiveTab(int32_t index) {
    // Played before the index is checked, so callers in code get the sound too, even for an index
    // that is then refused.
    SharedAudioCalls::PlayAudioClip(TAudio::click);
    if (index < 0 || index >= static_cast<int32_t>(_tabs.size())) {
        platform::Debug::LogWarning("RatingsView: there is no sub-tab " + std::to_string(index) + "; the page stays as it is");
        return;
    }
    _activeTabIndex = index;
    for (size_t i = 0; i < _tabs.size(); ++i) {
        JournalTab* tab = _tabs[i].Get();
        if (!tab) continue;
        const bool chosen = static_cast<int32_t>(i) == index;
        // Tab is the sub-tab's content object, switched on for the chosen index only; SetState
        // marks the sub-tab itself.
        if (tab->Tab) tab->Tab->SetActive(chosen);
        tab->SetState(chosen);
    }
}

void RatingsView::UpdateData() {
    if (_activeTabIndex < 0 || _activeTabIndex >= static_cast<int32_t>(_tabs.size())) return;
    if (JournalTab* tab = _tabs[static_cast<size_t>(_activeTabIndex)].Get()) tab->UpdateData();
}

void RatingsView::UpdateAvailability() {
    NotebookBaseView::UpdateAvailability();
    const bool available = IsAvailable();
    if (tabButton) tabButton->set_interactable(available);
    // A page that is selected keeps the available icon even when the journal is not available.
    if (IsActive() || available) {
        if (icon) icon->sprite = availableIconSprite;
    } else {
        if (icon) icon->sprite = notAvailableIconSprite;
        if (_title) _title->fontSharedMaterial = notAvailableFontPreset;
    }
    if (!available) return;
    Contexts* contexts = Contexts::sharedInstance().get();
    // The journal is used without a null check because IsAvailable has just returned true, which
    // needs a journal. A score of 0 or more for world 0 ends here; -1 goes on to the tutorial.
    if (!contexts || Journal::SharedInstance()->GetWorldData(0).Score >= 0) return;
    SharedContext& shared = *contexts->shared();
    // A tutorial already running takes precedence, and no step is added beside it.
    if (shared.hasTutorial() && shared.tutorial()->HasActiveTutorial()) return;
    // The step goes on a new entity, created on each call that passes the checks above.
    contexts->metaData()->CreateEntity()->AddTutorialStep(TutorialStepName);
}

void RatingsView::OnRemap(platform::ObjectRemap& remap) {
    NotebookBaseView::OnRemap(remap);
    for (platform::Handle<JournalTab>& tab : _tabs) remap.Remap(tab);
    remap.Remap(_title);
    remap.Remap(icon);
}

}  // namespace game
