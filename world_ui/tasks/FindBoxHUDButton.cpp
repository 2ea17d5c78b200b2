/*
 * Keeps a counter button in step with the boxes waiting on the location. Waking counts once and
 * then subscribes one handler to two activity groups, each addition to which triggers a new count;
 * destruction takes the handler off again. The subscription remembers the contexts it was made in,
 * since removal has to reach those same groups.
 */
#include "world_ui/tasks/FindBoxHUDButton.h"

#include <string>

#include "activities_common/TrackableConfig.h"
#include "core/Contexts.h"
#include "core/contexts/ActivitiesContext.h"
#include "core/generated/ActivitiesEntity.h"
#include "core/generated/ActivitiesMatcher.h"
#include "core/generated/SharedEntity.h"
#include "platform/ecs/Group.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"

namespace game {

namespace {

// Subscribing and unsubscribing both walk this list, so a matcher added here is covered by both.
const platform::ecs::Matcher* const WatchedGroups[] = {&ActivitiesMatcher::FindBoxCompleted(),
                                                       &ActivitiesMatcher::ActiveFindBox()};

}  // namespace

void FindBoxHUDButton::OnAwakeAction() {
    WindowButton::OnAwakeAction();
    Refresh();
    const platform::Ref<Contexts>& contexts = Contexts::sharedInstance();
    if (!contexts) return;
    // The handler holds a handle instead of a bare pointer, so a call that comes after the button
    // is gone does nothing.
    const platform::Handle<FindBoxHUDButton> self(this);
    _onAdded = Handler([self](platform::ecs::Group<ActivitiesEntity>*, ActivitiesEntity*, int, platform::ecs::IComponent*) {
        if (FindBoxHUDButton* owner = self.Get()) owner->Refresh();
    });
    for (const platform::ecs::Matcher* matcher : WatchedGroups)
        contexts->activities()->GetGroup(*matcher)->OnEntityAdded += _onAdded;
    _subscribedContexts = contexts;
    _isSubscribed = true;
}

void FindBoxHUDButton::OnDestroyAction() {
    Unsubscribe();
    WindowButton::OnDestroyAction();
}

// May be called repeatedly: the flag lets the removal run once per subscription. If the contexts
// have gone, there are no groups left to leave.
void FindBoxHUDButton::Unsubscribe() {
    if (!_isSubscribed) return;
    _isSubscribed = false;
    const platform::Ref<Contexts> contexts = _subscribedContexts.lock();
    _subscribedContexts.reset();
    if (!contexts) return;
    for (const platform::ecs::Matcher* matcher : WatchedGroups)
        contexts->activities()->GetGroup(*matcher)->OnEntityAdded -= _onAdded;
}

// No saved record, or one without box data, counts as zero and hides the button. The subscription
// lasts until destruction, not until hiding, so a later addition can show it again.
void FindBoxHUDButton::Refresh() {
    int32_t count = 0;
    if (const TrackableConfig* saved = TrackableConfig::Saved(); saved && saved->FindBox)
        count = saved->FindBox->BoxOnLocationCount();
    if (count < 1) {
        gameObject()->SetActive(false);
        return;
    }
    gameObject()->SetActive(true);
    if (_chestCounterText) _chestCounterText->set_text(std::to_string(count));
}

void FindBoxHUDButton::OnRemap(platform::ObjectRemap& remap) {
    WindowButton::OnRemap(remap);
    remap.Remap(_chestCounterText);
}

}  // namespace game
