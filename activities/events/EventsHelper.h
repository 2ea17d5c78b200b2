#pragma once
// The timed server events as the game sees them: the entry condition, the event entities of the
// offers context, the leaderboard load, the request to open the event window and the HUD mark;
// and the personal and final rewards with the finishing sequence.
//
// Class-wide state (the window request, the reward flags) resets with the runtime.

#include <cstdint>

#include "core/data/Resource.h"
#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "platform/tasks/Fwd.h"

namespace morv::common {
class ActiveEvent;
class EventCondition;
class LeaderBoard;
}  // namespace morv::common

namespace game {

class Contexts;
class EventTrackableData;
class OffersEntity;
enum class WindowSource : int32_t;

namespace EventsHelper {

// The conversations played when an event starts and after it ends, by the place reached.
inline constexpr const char* StartedCS = "events/zpa/cs_start";
inline constexpr const char* FinishCSLevel1 = "events/zpa/cs_first";    // place 1
inline constexpr const char* FinishCSLevel2 = "events/zpa/cs_prize";    // places 2 and 3
inline constexpr const char* FinishCSLevel3 = "events/zpa/cs_active";   // place 12 or lower
inline constexpr const char* FinishCSLevel4 = "events/zpa/cs_passive";  // places 4 to 11, or none

// The event's leaderboard (may be none), its offers entity and where the request came from.
using OpenEventWindowEvent =
    platform::Event<const platform::Ref<morv::common::LeaderBoard>&, OffersEntity*, WindowSource>;

// Raised to ask the UI to open a timed event's window. A subscriber must leave it before it is
// destroyed.
OpenEventWindowEvent& OpenEventWindowCall();

// Set once the personal / final reward window has completed.
bool& PersonalRewardFinished();
bool& CommonRewardFinished();

// Every quest of the condition has succeeded (tested first, in order), and the player's level
// is at least its minimum.
bool CheckCondition(const morv::common::EventCondition& condition);
// The entity of the record's event; made (needUpdate set) when there is none.
OffersEntity* StartEvent(const EventTrackableData& activeEvent);
// The player is logged in to the game server: the event calls need it.
bool IsLoggedIn(Contexts& contexts);
// Some event entity's status is Started.
bool IsActiveEvent();
// Some event entity's status is Announcement or Started.
bool IsActiveOrAnnouncementEvent();
// The first event entity whose status is not Release, of that id when `eventId` is not 0.
bool GetActiveEvent(OffersEntity*& eventData, uint64_t eventId = 0);
// The entity of that event whatever its status; none when there is none. Looked up each time,
// since timers and sequences outlive the systems that start them.
OffersEntity* GetEventEntity(uint64_t id);
// The saved record of that event; none when there is none or no saved state is loaded.
platform::Ref<EventTrackableData> GetRecord(uint64_t id);
// The leaderboard of the saved event's group; none on any failure.
platform::Task<platform::Ref<morv::common::LeaderBoard>> LoadLeaderBoard(uint64_t id);
// The event-window request: at most one runs at a time.
platform::Task<void> TryOpenWindow(WindowSource source);
// Raises OpenEventWindowCall when it has a subscriber.
void OpenWindow(const platform::Ref<morv::common::LeaderBoard>& data, OffersEntity* entity, WindowSource source);
// Shows or hides the mark of the active event's HUD button.
void MarkUI(bool mark);

// ---- Rewards and finishing ----

// The personal rewards of the saved event earned at `playerScore` after the last one handed out;
// `all` gathers every earned one into one list, otherwise only the next. `index` is the position
// of the last reward taken (the stored index when none); the progress figures are relative to
// the previous threshold.
ResourceList GetPersonalReward(uint64_t id, int32_t playerScore, bool all, int32_t& index);
ResourceList GetPersonalReward(uint64_t id, int32_t playerScore, bool all, float& currentScore, float& needScore,
                               int32_t& index);
ResourceList GetPersonalReward(uint64_t id, int32_t playerScore, bool all, float& currentScore, float& needScore);
// Whether the active event's next personal reward is earned by the server's score.
platform::Task<bool> HasPersonalReward();
platform::Task<void> RecievePersonalReward(uint64_t id, int32_t index, ResourceList resources);
platform::Task<void> RecieveCommonReward(const morv::common::ActiveEvent& activeEvent);
// Hands out the next earned personal reward and opens the event window again.
platform::Task<void> FinishPersonalReward(uint64_t id, int32_t score);
// The finishing sequence of an ended event.
platform::Task<void> FinishEvent(const morv::common::ActiveEvent& activeEvent);
// Starts the closing conversation for the place reached.
void StartFinishCS(uint32_t place);

// ---- Shared by the events code ----

// The id as the network client takes it; an id above 32 bits is logged (the server is then
// addressed with its low 32 bits).
uint32_t NarrowId(uint64_t id, const char* what);
// A window request is running.
bool IsWindowRequestRunning();
// The finishing sequence marks its event while it runs; a refresh keeps the records of events
// that are finishing (marked, or with their "eventEnd: " + id action queued).
void SetFinishing(uint64_t id, bool running);
bool IsFinishing(uint64_t id);

}  // namespace EventsHelper

}  // namespace game
