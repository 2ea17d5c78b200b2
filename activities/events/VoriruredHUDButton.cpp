#include "activities/events/VoriruredHUDButton.h"

#include "activities/events/EventsHelper.h"
#include "core/ui/UIServices.h"
#include "platform/scene/GameObject.h"
#include "platform/tasks/Task.h"
#include "platform/ui/Graphics.h"

namespace game {

namespace {

// The request outlives nothing: the button may be destroyed (the event finished) while it runs.
platform::Task<void> OpenWindow(platform::Handle<VoriruredHUDButton> button, bool* startOpenWindow) {
    try {
        co_await EventsHelper::TryOpenWindow(WindowSource::Button);
    } catch (...) {
        // A failed request must not keep the button from asking again.
    }
    if (button) *startOpenWindow = false;
}

}  // namespace

void VoriruredHUDButton::SetTime(const std::string& time) {
    _time = time;
    if (_timer) _timer->set_text(time);
}

void VoriruredHUDButton::Mark(bool mark) {
    _marked = mark;
    if (_mark) _mark->SetActive(mark);
}

void VoriruredHUDButton::SetParts(platform::Handle<platform::TextLabel> timer, platform::Handle<platform::GameObject> mark) {
    _timer = timer;
    _mark = mark;
}

void VoriruredHUDButton::OnClickAction() {
    if (_startOpenWindow) return;
    _startOpenWindow = true;
    BaseButton::OnClickAction();
    OpenWindow(platform::Handle<VoriruredHUDButton>(this), &_startOpenWindow).Forget();
}

void VoriruredHUDButton::OnRemap(platform::ObjectRemap& remap) {
    BaseButton::OnRemap(remap);
    remap.Remap(_timer);
    remap.Remap(_mark);
}

}  // namespace game
