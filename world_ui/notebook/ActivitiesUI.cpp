#include "world_ui/notebook/ActivitiesUI.h"

#include "activities/events/EventsHelper.h"
#include "core/Contexts.h"
#include "core/contexts/OffersContext.h"
#include "core/flags/ContextsFlags.h"
#include "platform/log/Log.h"
#include "activities/photofeed/IVoriruredWindow.h"

namespace game {

void ActivitiesUI::Start() {
    if (_subscribed) return;
    EventsHelper::OpenEventWindowCall() += platform::Bind(this, &ActivitiesUI::OnOpenEventWindow);
    _subscribed = true;
}

void ActivitiesUI::OnDestroy() {
    // The request is class-wide and outlives the scene: a subscription left behind would call
    // into this destroyed object, and the next scene's opener would answer every request twice.
    if (!_subscribed) return;
    EventsHelper::OpenEventWindowCall() -= platform::Bind(this, &ActivitiesUI::OnOpenEventWindow);
    _subscribed = false;
}

void ActivitiesUI::OnOpenEventWindow(const platform::Ref<morv::common::LeaderBoard>& leaderBoard, OffersEntity* entity,
                                     WindowSource source) {
    Contexts* contexts = _contexts ? _contexts.get() : Contexts::sharedInstance().get();
    if (!contexts || !contexts->gameUI()->hasWindowsController()) {
        platform::Debug::LogError("ActivitiesUI: no window manager to open the event window");
        return;
    }
    // The window may show later, when it waits behind another; by then the event's entity may be
    // destroyed and reused for another, so it is handed on only while it is still the same one.
    const int32_t creationIndex = entity ? entity->creationIndex() : -1;
    ContextsFlags::Windows(*contexts)->Show(
        WindowType::VoriruredWindow,
        [leaderBoard, entity, creationIndex](IWindow* shown) {
            OffersEntity* event =
                entity && entity->isEnabled() && entity->creationIndex() == creationIndex ? entity : nullptr;
            auto* window = dynamic_cast<IVoriruredWindow*>(shown);
            if (!window) {
                platform::Debug::LogError("ActivitiesUI: the shown event window has no events view");
                return;
            }
            window->SetEventsActive(false);
            IVoriruredEventsView* view = window->GetEventView();
            if (!view) {
                platform::Debug::LogError("ActivitiesUI: the event window has no events view");
                return;
            }
            const bool announced = event && event->hasEventStatusData() &&
                                   event->eventStatusData()->value == EventStatus::Announcement;
            view->SetState(announced ? VoriruredEventViewState::Announced : VoriruredEventViewState::Activated);
            view->SetEventData(leaderBoard, event);
        },
        source);
}

}  // namespace game
