#pragma once
// What the event-window opener needs of the themed photo-feed window and its events view. The
// real window implements these; until it exists, tests and sample content supply their own.

#include <cstdint>

#include "platform/base/EnumInfo.h"
#include "platform/base/Ref.h"

namespace morv::common {
class LeaderBoard;
}  // namespace morv::common

namespace game {

class OffersEntity;

// How the events view presents the event: still to come, or running (or over).
enum class VoriruredEventViewState : int32_t {
    Announced = 0,
    Activated = 1,
};
PLATFORM_ENUM(VoriruredEventViewState, Announced, Activated)

class IVoriruredEventsView {
public:
    virtual ~IVoriruredEventsView() = default;
    virtual void SetState(VoriruredEventViewState state) = 0;
    // The event's leaderboard (may be none) and its offers entity.
    virtual void SetEventData(const platform::Ref<morv::common::LeaderBoard>& leaderBoard, OffersEntity* entity) = 0;
};

// Found as the window the window manager reports shown for WindowType::VoriruredWindow.
class IVoriruredWindow {
public:
    virtual ~IVoriruredWindow() = default;
    // Switches to the events view; load asks the view to fetch its data anew.
    virtual void SetEventsActive(bool load) = 0;
    // None when the window has no events view.
    virtual IVoriruredEventsView* GetEventView() = 0;
};

}  // namespace game
