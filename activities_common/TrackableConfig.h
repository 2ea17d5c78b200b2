#pragma once
// The saved progress of every timed activity, one record held by the shared context's
// TrackableConfig component and written as "/Events" (Paths::EventsDataFilePath). Activities change their member in place
// and then request a save of the Events part; none keeps a member across a player-data reload.
//
// Members are created with the record, so a file that lacks one still gives a usable record.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "activities_common/DailyTaskTrackable.h"
#include "core/activities/ActivitiesTypes.h"
#include "core/data/Resource.h"
#include "core/data/StatisticAction.h"
#include "core/extensions/SerializableDictionary.h"
#include "platform/base/Ref.h"
#include "platform/json/Record.h"

namespace morv::common {
class ActiveEvent;
}

namespace game {

class Contexts;

// An offer's saved state; the offer entity holds the same object. Dates are packed binary dates.
class OfferTrackableData {
public:
    OfferStatus Status = OfferStatus::Default;
    int64_t StartDate = 0;
    int64_t EndCooldown = 0;
    int64_t LastViewDate = -1;  // -1: never shown
    int32_t PurchaseCount = 0;
    int32_t Modificator = 0;
    std::string Identifier;
    bool IsTriggered = false;

    PLAT_RECORD(OfferTrackableData, F(Status), F(StartDate), F(EndCooldown), F(LastViewDate), F(PurchaseCount),
                F(Modificator), F(Identifier), F(IsTriggered))
};

struct EventPersonalRewardTrackable {
    uint32_t MinScore = 0;
    ResourceList Resources;

    PLAT_RECORD(EventPersonalRewardTrackable, F(MinScore), F(Resources))
};

// A server event's saved state; times are Unix milliseconds.
class EventTrackableData {
public:
    uint64_t ID = 0;
    uint64_t GroupID = 0;
    int64_t AnnouncementDateTimestamp = 0;
    int64_t StartDateTimestamp = 0;
    int32_t Duration = 0;  // hours from the start
    int32_t PersonalRewardIndex = -1;
    bool RewardRecieved = false;
    bool StartedCutsceneShowed = false;
    bool StartedWindowShowed = false;
    bool IsServerFinished = false;
    std::vector<EventPersonalRewardTrackable> PersonalRewards;  // ascending by MinScore

    // A new record of the server's event: no personal reward handed out yet.
    static platform::Ref<EventTrackableData> FromMessage(const morv::common::ActiveEvent& activeEvent);
    // Takes the server's newer picture of the event. Personal rewards without resources are
    // dropped and the rest ordered by threshold (equal thresholds keep the server's order);
    // the handed-out index only rises; the local flags stay.
    void UpdateData(const morv::common::ActiveEvent& activeEvent);

    PLAT_RECORD(EventTrackableData, F(ID), F(GroupID), F(AnnouncementDateTimestamp), F(StartDateTimestamp),
                F(Duration), F(PersonalRewardIndex), F(RewardRecieved), F(StartedCutsceneShowed),
                F(StartedWindowShowed), F(IsServerFinished), F(PersonalRewards))
};

class FindBoxTrackableData {
public:
    bool IsClaimed = false;
    bool IsFirstCompleted = false;
    std::vector<platform::Ref<BoxTrackableData>> Boxes;  // slot n at index n

    // The boxes to advertise on the location: the tutorial box alone until it is opened, else
    // every box still to open whose place was generated.
    int32_t BoxOnLocationCount() const;
    bool HasBoxOnLocation() const { return BoxOnLocationCount() > 0; }
    // The chapter's boxes in slot order.
    std::vector<platform::Ref<BoxTrackableData>> GetBoxesByChapter(const std::string& chapter) const;

    PLAT_RECORD(FindBoxTrackableData, F(IsClaimed), F(IsFirstCompleted), F(Boxes))
};

// Collected player icons: true under the position of every collected avatar.
class AvatarsData {
public:
    SerializableDictionary<int32_t, bool> Avatars;

    PLAT_RECORD(AvatarsData, F(Avatars))
};

class DailyTasksTrackable {
public:
    bool IsTutorialCompleted = false;
    bool IsStarted = false;
    bool IsRewardRecieved = false;
    bool IsRemind = false;
    int32_t DaysCount = 0;
    std::vector<DailyTaskTrackable> Tasks;

    // No chore of the day is left open; true for a day without chores, so callers that pay or
    // celebrate a finished day check for chores themselves.
    bool IsCompleted() const;
    bool HasTasks() const { return !Tasks.empty(); }
    int32_t CompletedCount() const;
    // The share of the day's chores done; 0 for a day without chores.
    float GetProgressValue() const;
    // "done/all".
    std::string GetProgress() const;

    PLAT_RECORD(DailyTasksTrackable, F(IsTutorialCompleted), F(IsStarted), F(IsRewardRecieved), F(IsRemind),
                F(DaysCount), F(Tasks))
};

class OneTimeSpawnerTrackable {
public:
    bool IsStarted = false;
    bool InCooldown = false;
    int32_t Counter = 0;  // events ended
    std::string Last;
    std::string Current;
    int32_t CurrentOrder = -1;  // -1 before the first helper order
    std::vector<int32_t> HelperItems;
    std::optional<std::vector<std::string>> CompletedList;
    bool IsTutorialCompleted = false;

    PLAT_RECORD(OneTimeSpawnerTrackable, F(IsStarted), F(InCooldown), F(Counter), F(Last), F(Current),
                F(CurrentOrder), F(HelperItems), F(CompletedList), F(IsTutorialCompleted))
};

// The running decoration order; an empty WorldObject when there is none.
class DecorationOrderTrackable {
public:
    std::string WorldObject;
    int32_t State = 0;
    std::string Scene;
    Resource Price;

    PLAT_RECORD(DecorationOrderTrackable, F(WorldObject), F(State), F(Scene), F(Price))
};

class TrackableConfig {
public:
    SerializableDictionary<std::string, platform::Ref<OfferTrackableData>> Offers;
    SerializableDictionary<uint64_t, platform::Ref<EventTrackableData>> Events;
    platform::Ref<FindBoxTrackableData> FindBox = platform::MakeRef<FindBoxTrackableData>();
    platform::Ref<::game::AvatarsData> AvatarsData = platform::MakeRef<::game::AvatarsData>();
    platform::Ref<DailyTasksTrackable> DailyTasks = platform::MakeRef<DailyTasksTrackable>();
    platform::Ref<OneTimeSpawnerTrackable> OneTimeSpawner = platform::MakeRef<OneTimeSpawnerTrackable>();
    platform::Ref<DecorationOrderTrackable> DecorationOrder = platform::MakeRef<DecorationOrderTrackable>();
    // The ratings journal's own record as JSON text.
    std::optional<std::string> JournalData;

    // A fresh record: nothing tracked yet.
    static platform::Ref<TrackableConfig> Default();
    // The record the shared context holds; null before it is loaded, or without contexts.
    static TrackableConfig* Saved(Contexts& contexts);
    static TrackableConfig* Saved();

    // The record in the file, or Default() when the file is missing or cannot be read (logged).
    static platform::Ref<TrackableConfig> Load(const std::string& path);
    // Replaces the file; write failures reach the caller.
    void Save(const std::string& path);

    PLAT_RECORD(TrackableConfig, F(Offers), F(Events), F(FindBox), F(AvatarsData), F(DailyTasks), F(OneTimeSpawner),
                F(DecorationOrder), F(JournalData))
};

}  // namespace game
