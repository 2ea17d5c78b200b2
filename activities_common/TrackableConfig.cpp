/*
 * Turns server event messages into saved records, answers questions about boxes and daily chores,
 * and loads and saves the whole activities record. UpdateData serves both new and known events: it
 * overwrites what the server decides and leaves local progress alone. The box and chore queries
 * are computed from their lists at each call, so no cached count can go stale.
 */
#include "activities_common/TrackableConfig.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "core/Contexts.h"
#include "core/data/PlayerProgress.h"
#include "core/extensions/FileExtensions.h"
#include "core/generated/SharedContext.h"
#include "platform/log/Log.h"
#include "protocol/DeprecatedFields.h"
#include "protocol/common.pb.h"

namespace game {

// Goes through UpdateData, so a new event is filtered and sorted just like an updated one. The
// index starts at -1, so any higher index from the server is taken over.
platform::Ref<EventTrackableData> EventTrackableData::FromMessage(const morv::common::ActiveEvent& activeEvent) {
    auto record = platform::MakeRef<EventTrackableData>();
    record->UpdateData(activeEvent);
    return record;
}

void EventTrackableData::UpdateData(const morv::common::ActiveEvent& activeEvent) {
    ID = activeEvent.id();
    AnnouncementDateTimestamp = activeEvent.announcement_date_timestamp();
    StartDateTimestamp = activeEvent.start_date_timestamp();
    // Hours fit 32 bits by the protocol's convention.
    Duration = static_cast<int32_t>(activeEvent.duration());
    GroupID = activeEvent.group_id();
    IsServerFinished = activeEvent.is_finished();
    // The list is rebuilt from each message; without the clear, every update would append the same
    // rewards again.
    PersonalRewards.clear();
    for (const morv::common::EventPersonalReward& entry : protocol::PersonalReward(activeEvent)) {
        EventPersonalRewardTrackable reward;
        reward.MinScore = entry.min_score();
        for (const morv::common::Resource& resource : entry.resources()) {
            // No amount to grant, and the save would write it as null and read it back as 0.
            if (!std::isfinite(resource.value())) {
                platform::Debug::LogWarning("Event " + std::to_string(ID) + ": a personal reward's resource of type " +
                                            std::to_string(resource.type()) + " has no usable amount; it is left out.");
                continue;
            }
            reward.Resources.elements.emplace_back(static_cast<ResourceType>(resource.type()), resource.id(),
                                                   resource.value());
        }
        // Also drops a reward whose resources were all skipped above, so a kept reward has at
        // least one resource.
        if (reward.Resources.elements.empty()) continue;
        PersonalRewards.push_back(std::move(reward));
    }
    // Thresholds 50, 10, 50 become 10, 50, 50, with the two 50s in the order they arrived.
    std::stable_sort(PersonalRewards.begin(), PersonalRewards.end(),
                     [](const auto& a, const auto& b) { return a.MinScore < b.MinScore; });
    // The larger index wins: a saved 3 stays 3 when the message says 1, so a message that lags
    // behind does not undo local progress.
    PersonalRewardIndex = std::max(PersonalRewardIndex, activeEvent.last_personal_reward_index());
}

// The first branch needs a claimed activity, an unfinished first box and a box in slot 0 whose
// reward is not reached. It returns 1 whatever the other slots hold; in other cases the slots are
// counted.
int32_t FindBoxTrackableData::BoxOnLocationCount() const {
    // The tutorial box stands for the activity until it is opened.
    if (IsClaimed && !IsFirstCompleted && !Boxes.empty() && Boxes[0] &&
        Boxes[0]->Status != BoxTrackableStatus::ReachedReward)
        return 1;
    // Slots may be null, so each is tested before it is read; the same holds in GetBoxesByChapter.
    return static_cast<int32_t>(std::count_if(Boxes.begin(), Boxes.end(), [](const platform::Ref<BoxTrackableData>& box) {
        return box && box->IsActiveStatus() && box->NeedGenerate;
    }));
}

// The result shares the box objects with the record, so a change made through it changes the saved
// state.
std::vector<platform::Ref<BoxTrackableData>> FindBoxTrackableData::GetBoxesByChapter(const std::string& chapter) const {
    std::vector<platform::Ref<BoxTrackableData>> found;
    for (const platform::Ref<BoxTrackableData>& box : Boxes)
        if (box && box->GlobalChapter == chapter) found.push_back(box);
    return found;
}

bool DailyTasksTrackable::IsCompleted() const {
    return std::all_of(Tasks.begin(), Tasks.end(), [](const DailyTaskTrackable& task) { return task.IsCompleted; });
}

int32_t DailyTasksTrackable::CompletedCount() const {
    return static_cast<int32_t>(
        std::count_if(Tasks.begin(), Tasks.end(), [](const DailyTaskTrackable& task) { return task.IsCompleted; }));
}

float DailyTasksTrackable::GetProgressValue() const {
    // A division by an empty day would give NaN to the progress bars and the analytics.
    if (Tasks.empty()) return 0.f;
    // Both counts are cast before dividing: 1 of 4 gives 0.25, where whole numbers would give 0.
    return static_cast<float>(CompletedCount()) / static_cast<float>(Tasks.size());
}

// Needs no guard for an empty day, which reads "0/0".
std::string DailyTasksTrackable::GetProgress() const {
    return std::to_string(CompletedCount()) + "/" + std::to_string(Tasks.size());
}

platform::Ref<TrackableConfig> TrackableConfig::Default() { return platform::MakeRef<TrackableConfig>(); }

// The pointer is borrowed: the shared context's component owns the record, so fetch it anew rather
// than store it.
TrackableConfig* TrackableConfig::Saved(Contexts& contexts) {
    SharedContext& shared = *contexts.shared();
    return shared.hasTrackableConfig() ? shared.trackableConfig()->value.get() : nullptr;
}

TrackableConfig* TrackableConfig::Saved() {
    Contexts* contexts = Contexts::sharedInstance().get();
    return contexts ? Saved(*contexts) : nullptr;
}

platform::Ref<TrackableConfig> TrackableConfig::Load(const std::string& path) {
    auto config = platform::MakeRef<TrackableConfig>();
    // Only a damaged file enters this branch; after any other outcome the record stays as TryLoad
    // left it. The reset matters because a failed read may have filled some members already, and a
    // half-read record must not pass for real progress.
    if (FileExtensions::TryLoad(path, *config) == LoadStatus::Damaged) {
        // The activities start anew; the damaged bytes are kept and nothing less is uploaded.
        *config = TrackableConfig();
        PlayerProgress::KeepDamaged(path, "not an activities record");
    }
    return config;
}

void TrackableConfig::Save(const std::string& path) { FileExtensions::Save(*this, path); }

}  // namespace game
