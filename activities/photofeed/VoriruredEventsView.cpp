/*
 * Presents the event's state, its leaderboard rows and its countdown. SetState picks which of
 * three roots is visible, while SetEventData takes the board and the entity, fills the rows and
 * subscribes to the timer text. That text comes from an event shared through EventStatusSystem, so
 * the view remembers which of its two handlers it added and removes that one on disable, on
 * destruction or before subscribing again.
 */
#include "activities/photofeed/VoriruredEventsView.h"

#include <algorithm>

#include "activities_common/IGameLoopWindow.h"
#include "activities/events/EventStatusSystem.h"
#include "activities/photofeed/VoriruredLeaderboardItem.h"
#include "core/Contexts.h"
#include "core/activities/ActivitiesTypes.h"
#include "core/contexts/OffersContext.h"
#include "core/flags/ContextsFlags.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Shown.h"
#include "platform/ui/Widgets.h"
#include "protocol/LeaderBoardExtensions.h"
#include "protocol/common.pb.h"
#include "services/network/Authorization.h"
#include "activities/photofeed/PhotoFeedCommon.h"

namespace game {

namespace {

using platform::SetShown;

// The players ordered by place; equal places keep the order received.
std::vector<const morv::common::LeaderBoardPlayer*> ByPlace(const morv::common::LeaderBoard& board) {
    // The pointers refer into the board, so the list must not outlive it.
    std::vector<const morv::common::LeaderBoardPlayer*> players;
    for (const morv::common::LeaderBoardPlayer& player : board.players()) players.push_back(&player);
    // The sort has to be stable; otherwise players with the same place could swap rows between
    // updates.
    std::stable_sort(players.begin(), players.end(),
                     [](const auto* a, const auto* b) { return a->place() < b->place(); });
    return players;
}

}  // namespace

// Only the scene references are copied. The event data and the timer subscription belong to the
// original view.
VoriruredEventsView::VoriruredEventsView(const VoriruredEventsView& o)
    : VoriruredBaseView(o),
      IVoriruredEventsView(o),
      _itemsPool(o._itemsPool),
      _root(o._root),
      _announcementRoot(o._announcementRoot),
      _disabledRoot(o._disabledRoot),
      infoButton(o.infoButton),
      _AnnouncementTimer(o._AnnouncementTimer),
      _timerRoot(o._timerRoot),
      _timer(o._timer) {}

// The timer event is not owned by the view and would go on calling a destroyed one if the handler
// stayed.
VoriruredEventsView::~VoriruredEventsView() { RemoveTimer(); }

void VoriruredEventsView::Start() {
    // The flag keeps a repeated Start from opening the window twice for one tap.
    if (_infoBound || !infoButton) return;
    _infoBound = true;
    infoButton->onClick.AddListener(platform::Bind(this, &VoriruredEventsView::ShowGameLoopWindow));
}

void VoriruredEventsView::ShowGameLoopWindow() {
    Contexts* contexts = PhotoFeed::ContextsOr(nullptr);
    IWindowsController* windows = contexts ? ContextsFlags::Windows(*contexts) : nullptr;
    if (!windows) return;
    windows->Show(
        WindowType::GameLoopWindow,
        [](IWindow* shown) {
            // The data is set in the callback, once the window exists; a window of another kind is
            // left alone.
            if (auto* window = dynamic_cast<IGameLoopWindow*>(shown)) window->SetData(GameLoopWindowType::VoriruredCup);
        },
        WindowSource::Default);
}

// Each case sets all three roots, so exactly one is shown whatever the previous state was.
void VoriruredEventsView::SetState(EventsViewState state) {
    switch (state) {
        case EventsViewState::Activated:
            SetShown(_root, true);
            SetShown(_announcementRoot, false);
            SetShown(_disabledRoot, false);
            break;
        case EventsViewState::Announced:
            SetShown(_root, false);
            SetShown(_announcementRoot, true);
            SetShown(_disabledRoot, false);
            break;
        case EventsViewState::Disabled:
            SetShown(_root, false);
            SetShown(_announcementRoot, false);
            SetShown(_disabledRoot, true);
            break;
    }
}

void VoriruredEventsView::SetState(VoriruredEventViewState state) {
    // The interface knows two states, so anything but Announced becomes Activated; Disabled is
    // reachable only through the other overload.
    SetState(state == VoriruredEventViewState::Announced ? EventsViewState::Announced : EventsViewState::Activated);
}

void VoriruredEventsView::SetEventData(const platform::Ref<morv::common::LeaderBoard>& data, OffersEntity* entity) {
    _leaderbordData = data;
    _eventEntity = entity;
    // The creation index is kept beside the pointer so that AddTimer can tell this entity from a
    // later one at the same address.
    _eventCreationIndex = entity ? entity->creationIndex() : -1;
    const bool announced = entity && entity->hasEventStatusData() &&
                           entity->eventStatusData()->value == EventStatus::Announcement;
    // An announced event has no standings to show yet, so its rows are left untouched.
    if (!announced && data) UpdateLeaderBoards(*data);
    AddTimer();
}

// Chooses which places of the sorted list fill the rows, at most six. A player near the top sees
// the first six; one further down sees the first three and then their own neighbourhood.
std::vector<int32_t> VoriruredEventsView::RowPositions(int32_t playerIndex, int32_t count) {
    std::vector<int32_t> positions;
    // Index 5 is the last that fits the plain top six. A negative index takes this branch too and
    // gives the same rows.
    if (playerIndex <= 5) {
        for (int32_t i = 0; i < std::min(count, 6); ++i) positions.push_back(i);
        return positions;
    }
    for (int32_t i = 0; i < std::min(count, 3); ++i) positions.push_back(i);
    // Index 6 of 20 gives 0, 1, 2, 5, 6, 7. Index 19 of 20 gives 0, 1, 2, 18, 19, as position 20
    // does not exist. The neighbours start at 5 or later, so they cannot repeat the first three.
    for (int32_t i = playerIndex - 1; i <= playerIndex + 1; ++i)
        if (i < count) positions.push_back(i);
    return positions;
}

void VoriruredEventsView::UpdateLeaderBoards(const morv::common::LeaderBoard& board) {
    const platform::Ref<Authorization> login = PhotoFeed::Login(nullptr);
    // Without an authorised login the id 0 is used for the lookup.
    const uint64_t userId = login && login->IsAuthorized() ? login->UserID() : 0;
    const std::vector<const morv::common::LeaderBoardPlayer*> players = ByPlace(board);
    const std::vector<int32_t> rows =
        RowPositions(protocol::GetPlayerIndex(board, userId), static_cast<int32_t>(players.size()));
    for (size_t row = 0; row < _itemsPool.size(); ++row) {
        const platform::Handle<VoriruredLeaderboardItem>& item = _itemsPool[row];
        if (!item) continue;
        // Rows left over are hidden, so a short board shows no stale players from an earlier
        // update.
        const bool filled = row < rows.size();
        item->gameObject()->SetActive(filled);
        // RowPositions yields only positions below the player count, so this index stays within
        // the list.
        if (filled) item->SetData(*players[static_cast<size_t>(rows[row])]);
    }
}

void VoriruredEventsView::AddTimer() {
    // The stored entity is used only while it is enabled and still has the creation index noted in
    // SetEventData; otherwise it is treated as gone.
    OffersEntity* entity = _eventEntity && _eventEntity->isEnabled() && _eventEntity->creationIndex() == _eventCreationIndex
                               ? _eventEntity
                               : nullptr;
    if (!entity) return;
    // An entity without a status counts as announced, so the text goes to the preview label.
    const EventStatus status =
        entity->hasEventStatusData() ? entity->eventStatusData()->value : EventStatus::Announcement;
    // A finished or released event has nothing left to count down, so the timer's root is hidden.
    if (status == EventStatus::Finished || status == EventStatus::Release) {
        SetShown(_timerRoot, false);
        return;
    }
    // A second call (the data handed over again) must not leave two handlers behind.
    RemoveTimer();
    _timerUpdateEnabled = true;
    SetShown(_timerRoot, true);
    // The choice is remembered because the entity's status may have changed by the time
    // RemoveTimer has to name the same handler.
    _timerIsPreview = status == EventStatus::Announcement;
    if (_timerIsPreview)
        EventStatusSystem::TimerUpdate() += platform::Bind(this, &VoriruredEventsView::UpdatePreviewTimer);
    else
        EventStatusSystem::TimerUpdate() += platform::Bind(this, &VoriruredEventsView::UpdateTimer);
}

void VoriruredEventsView::RemoveTimer() {
    // Returning early lets disable, destroy and the destructor all call this in turn.
    if (!_timerUpdateEnabled) return;
    if (_timerIsPreview)
        EventStatusSystem::TimerUpdate() -= platform::Bind(this, &VoriruredEventsView::UpdatePreviewTimer);
    else
        EventStatusSystem::TimerUpdate() -= platform::Bind(this, &VoriruredEventsView::UpdateTimer);
    _timerUpdateEnabled = false;
}

void VoriruredEventsView::UpdatePreviewTimer(const std::string& text) {
    if (_AnnouncementTimer) _AnnouncementTimer->set_text(text);
}

void VoriruredEventsView::UpdateTimer(const std::string& text) {
    if (_timer) _timer->set_text(text);
}

void VoriruredEventsView::OnDisableAction() {
    VoriruredBaseView::OnDisableAction();
    // A disabled view stops receiving timer text; SetEventData subscribes it again.
    RemoveTimer();
}

void VoriruredEventsView::OnDestroyAction() {
    // The handler is removed before the base class tears the view down.
    RemoveTimer();
    VoriruredBaseView::OnDestroyAction();
}

void VoriruredEventsView::OnRemap(platform::ObjectRemap& remap) {
    VoriruredBaseView::OnRemap(remap);
    // The pool is remapped item by item, and with the handles below it covers each reference the
    // copy constructor takes over.
    for (platform::Handle<VoriruredLeaderboardItem>& item : _itemsPool) remap.Remap(item);
    remap.Remap(_root);
    remap.Remap(_announcementRoot);
    remap.Remap(_disabledRoot);
    remap.Remap(infoButton);
    remap.Remap(_AnnouncementTimer);
    remap.Remap(_timerRoot);
    remap.Remap(_timer);
}

}  // namespace game
