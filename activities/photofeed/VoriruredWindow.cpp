/*
 * Switches between the window's views and fills the Events one with a leaderboard. Each switch
 * goes through SetViewState, which initialises and shows the chosen view, hides those of other
 * types and records the type that ClosableByBack reads later. SetEventsActive can also start
 * LoadEvent, a coroutine that finds the active event, awaits its board and checks the window,
 * entity and view again before touching them. Back handling needs ClosableByBack to run before
 * Close, because the first sets the flag that the second consumes.
 */
#include "activities/photofeed/VoriruredWindow.h"

#include <exception>
#include <string>
#include <utility>

#include "activities/events/EventsHelper.h"
#include "activities/photofeed/VoriruredEventsView.h"
#include "core/Contexts.h"
#include "core/contexts/OffersContext.h"
#include "core/flags/ContextsFlags.h"
#include "core/activities/ActivitiesTypes.h"
#include "core/localization/LocalizationHelper.h"
#include "platform/base/StaticState.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphics.h"
#include "platform/tasks/Task.h"
#include "platform/text/Format.h"
#include "platform/ui/Shown.h"
#include "platform/ui/Widgets.h"
#include "protocol/common.pb.h"
#include "ui/windows/WindowsController.h"
#include "world_ui_audio/SharedAudioCalls.h"
#include "world_ui_audio/TAudio.h"

namespace game {

namespace {

using platform::SetShown;

// The result can still be null when neither instance exists, so callers test it before use.
Contexts* ContextsOf(const platform::Ref<Contexts>& own) { return own ? own.get() : Contexts::sharedInstance().get(); }

}  // namespace

// Returned by reference, so functions assigned to it reach later LoadEvent calls.
VoriruredWindow::EventSource& VoriruredWindow::Events() { return platform::StaticState<EventSource>::Get(); }

void VoriruredWindow::ViewWrapper::SetActive(bool active) const {
    if (View) View->gameObject()->SetActive(active);
    SetShown(ActiveButton, active);
    SetShown(DisabledButton, !active);
    // A tab being switched off keeps its last title; the text is looked up again at each
    // activation.
    if (!active || !_title) return;
    const std::string format = LocalizationHelper::GetStringByToken(_localizationKey);
    try {
        _title->set_text(platform::Format(format, _localizationKeyCurrent));
    } catch (const std::exception& e) {
        // A translated text with a broken placeholder must not take the window down.
        platform::Debug::LogError("VoriruredWindow: the tab title \"" + _localizationKey + "\" is no format (" +
                                  e.what() + ")");
        _title->set_text(format);
    }
}

void VoriruredWindow::OnShowAction() {
    BaseWindow::OnShowAction();
    SetViewState(CurrentViewType::Profile);
}

void VoriruredWindow::SetViewState(CurrentViewType type) {
    // Entries are handled in list order. If none has the requested type, all are hidden and the
    // type is still recorded.
    for (const ViewWrapper& wrapper : _views) {
        if (wrapper.Type == type) {
            // Init comes before activation so that the view already knows its root window when its
            // object becomes active.
            if (wrapper.View) wrapper.View->Init(*this);
            wrapper.SetActive(true);
        } else {
            wrapper.SetActive(false);
        }
    }
    _currentViewType = type;
}

void VoriruredWindow::SetProfileActive() {
    SharedAudioCalls::PlayAudioClip(TAudio::click);
    SetViewState(CurrentViewType::Profile);
}

void VoriruredWindow::SetSubsActive() {
    SharedAudioCalls::PlayAudioClip(TAudio::click);
    SetViewState(CurrentViewType::Subs);
}

void VoriruredWindow::SetEventsActive(bool loadEventData) {
    SharedAudioCalls::PlayAudioClip(TAudio::click);
    SetViewState(CurrentViewType::Events);
    // The task is detached: the tab is on screen at once and the board arrives later. Switching
    // first also means the view has been initialised before LoadEvent sets its state.
    if (loadEventData) LoadEvent().Forget();
}

VoriruredEventsView* VoriruredWindow::EventsView() const {
    for (const ViewWrapper& wrapper : _views)
        if (wrapper.Type == CurrentViewType::Events) return dynamic_cast<VoriruredEventsView*>(wrapper.View.Get());
    return nullptr;
}

IVoriruredEventsView* VoriruredWindow::GetEventView() { return EventsView(); }

platform::Task<void> VoriruredWindow::LoadEvent() {
    // The window can be destroyed during the await, so the code after it goes through this handle
    // instead of the raw this pointer.
    const platform::Handle<VoriruredWindow> self(this);
    // A copy: the defaults filled in below do not alter the shared source, and the loader stays
    // alive across the await even if the source is replaced.
    EventSource source = Events();
    if (!source.getActiveEvent)
        source.getActiveEvent = [](OffersEntity*& found) { return EventsHelper::GetActiveEvent(found, 0); };
    if (!source.loadLeaderBoard) source.loadLeaderBoard = &EventsHelper::LoadLeaderBoard;
    OffersEntity* entity = nullptr;
    if (!source.getActiveEvent(entity) || !entity) {
        if (VoriruredEventsView* view = EventsView()) view->SetState(EventsViewState::Disabled);
        co_return;
    }
    const EventStatus eventStatus =
        entity->hasEventStatusData() ? entity->eventStatusData()->value : EventStatus::Announcement;
    // A finished event ends here without a request and leaves the view's state untouched.
    if (eventStatus == EventStatus::Finished) co_return;
    const uint64_t id = entity->hasEventData() ? entity->eventData()->id : 0;
    // Taken before the await to recognise a reused entity: with 7 here and 9 afterwards, the board
    // belongs to the previous event and is dropped.
    const int32_t creationIndex = entity->creationIndex();
    platform::Ref<morv::common::LeaderBoard> board;
    board = co_await source.loadLeaderBoard(id);
    VoriruredWindow* window = self.Get();
    if (!window) co_return;
    if (!board) {
        Contexts* contexts = ContextsOf(window->_contexts);
        if (IWindowsController* windows = contexts ? ContextsFlags::Windows(*contexts) : nullptr)
            windows->Show(WindowType::NoInternet, nullptr, WindowSource::Default);
        co_return;
    }
    // The entity may have been released and reused while the board loaded.
    if (!entity->isEnabled() || entity->creationIndex() != creationIndex) co_return;
    VoriruredEventsView* view = window->EventsView();
    if (!view) co_return;
    // Read afresh instead of using eventStatus, since an announced event may have started while
    // the board loaded.
    const bool announced =
        entity->hasEventStatusData() && entity->eventStatusData()->value == EventStatus::Announcement;
    view->SetState(announced ? EventsViewState::Announced : EventsViewState::Activated);
    view->SetEventData(board, entity);
}

bool VoriruredWindow::ClosableByBack() {
    // Recomputed on every query, so a flag left from an earlier visit to Subs cannot affect
    // another view.
    _closeByBack = _currentViewType == CurrentViewType::Subs;
    return BaseWindow::ClosableByBack();
}

void VoriruredWindow::Close() {
    Contexts* contexts = ContextsOf(_contexts);
    // The in-process checks exist on the concrete controller, so with no controller of that type
    // the guard below is skipped and closing goes on.
    auto* windows = contexts ? dynamic_cast<WindowsController*>(ContextsFlags::Windows(*contexts)) : nullptr;
    // The manager drops a closing window from its active ones at once, so windows still closing
    // (this one too) are asked for apart from those still opening.
    if (windows && (windows->IsWindowInProcess() || windows->HasClosingProcessWindows())) return;
    // Back on Subs arrives with the flag set, clears it and shows Profile. The next back finds
    // Profile current, gets false from ClosableByBack and reaches BaseWindow::Close.
    if (_closeByBack) {
        _closeByBack = false;
        SetProfileActive();
        return;
    }
    BaseWindow::Close();
}

void VoriruredWindow::OnRemap(platform::ObjectRemap& remap) {
    BaseWindow::OnRemap(remap);
    // The copy constructor copies _views as they are, so each handle still refers to the source
    // window's objects until it is remapped here.
    for (ViewWrapper& wrapper : _views) {
        remap.Remap(wrapper.View);
        remap.Remap(wrapper.ActiveButton);
        remap.Remap(wrapper.DisabledButton);
        remap.Remap(wrapper._title);
    }
}

}  // namespace game
