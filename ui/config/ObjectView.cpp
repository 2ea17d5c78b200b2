/*
 * Tracks the disabling sources as a set, not a counter, so one enable undoes repeated disables
 * from the same source.
 */
#include "ui/config/ObjectView.h"

namespace game {

void ObjectView::SetEnable(bool enable, ObjectEnableSource source) {
    if (!enable) {
        activitySources.Add(source);
        status = false;
        return;
    }
    activitySources.Remove(source);
    if (activitySources.Empty()) status = true;
}

}  // namespace game
