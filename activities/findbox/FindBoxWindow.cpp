/*
 * Fills one view per chapter from the saved find-box state when the window is shown. Show
 * refreshes the views before it hands over to BaseWindow. Refresh rebuilds each view's box list,
 * and the active state, the indicator and the counter follow from it; the lock is decided
 * separately.
 */
#include "activities/findbox/FindBoxWindow.h"

#include <string>
#include <utility>

#include "activities_common/TrackableConfig.h"
#include "core/Contexts.h"
#include "core/activities/ActivitiesTypes.h"
#include "core/contexts/ActivitiesContext.h"
#include "core/data/GlobalChapters.h"
#include "core/helpers/LocationsHelper.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphics.h"

namespace game {

namespace {

void SetActive(const platform::Handle<platform::GameObject>& object, bool value) {
    if (object) object->SetActive(value);
}

}  // namespace

void FindBoxWindow::Show(Action callback) {
    // Without Contexts the window still opens, with the views as they were.
    if (platform::Ref<Contexts> contexts = Contexts::sharedInstance()) Refresh(*contexts);
    BaseWindow::Show(std::move(callback));
}

void FindBoxWindow::Refresh(Contexts& contexts) {
    const TrackableConfig* saved = TrackableConfig::Saved(contexts);
    for (FindBoxLocationView& location : locations) {
        location._boxes.clear();
        // With no saved state or no FindBox part the list stays empty, so the chapter shows as
        // non-active.
        if (saved && saved->FindBox)
            for (const platform::Ref<BoxTrackableData>& box : saved->FindBox->GetBoxesByChapter(location.globalChapter))
                if (contexts.activities()->FindBoxActive(box)) location._boxes.push_back(box);
        const bool any = !location._boxes.empty();
        SetActive(location.activeState, any);
        SetActive(location.chestIndicatorRoot, any);
        SetActive(location.nonActiveState, !any);
        if (any && location.indicatorCounterText)
            location.indicatorCounterText->set_text(std::to_string(location._boxes.size()));
        std::string scene;
        // A chapter without a scene name counts as locked, and the unlock check is then not run at
        // all.
        const bool locked = !GlobalChapters::TryGetChapterSceneName(location.globalChapter, scene) ||
                            !LocationsHelper::LocationIsUnLocked(scene);
        SetActive(location.lockIcon, locked);
    }
}

void FindBoxWindow::OnRemap(platform::ObjectRemap& remap) {
    BaseWindow::OnRemap(remap);
    // Each handle of a view needs its own line here; _boxes holds data, and Refresh rebuilds it.
    for (FindBoxLocationView& location : locations) {
        remap.Remap(location.nonActiveState);
        remap.Remap(location.activeState);
        remap.Remap(location.lockIcon);
        remap.Remap(location.chestIndicatorRoot);
        remap.Remap(location.indicatorCounterText);
    }
}

}  // namespace game
