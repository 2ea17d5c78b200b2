/*
 * Works out the state of the saved activities and finds, loads and saves the config that holds
 * them. The counts are taken from the stored lists at each call, so no total has to be kept in
 * step when a task or box changes. Both Saved overloads lend a pointer that the shared context
 * owns, or null when there is none.
 */
#include "activities/common/TrackableConfig.h"

#include <algorithm>
#include <utility>

#include "core/Contexts.h"
#include "core/extensions/FileExtensions.h"
#include "core/generated/SharedContext.h"

namespace game {

// While the tutorial case holds, the first box alone decides and the result is 1, however many
// other boxes are active. Once that box has reached its reward, the general count below applies.
int32_t FindBoxTrackableData::BoxOnLocationCount() const {
    // The tutorial box stands for the activity until it is opened.
    if (IsClaimed && !IsFirstCompleted && !Boxes.empty() && Boxes[0] &&
        Boxes[0]->Status != BoxTrackableStatus::ReachedReward)
        return 1;
    return static_cast<int32_t>(std::count_if(Boxes.begin(), Boxes.end(), [](const platform::Ref<BoxTrackableData>& box) {
        return box && box->IsActiveStatus() && box->NeedGenerate;
    }));
}

bool DailyTasksTrackable::IsCompleted() const {
    // all_of holds for an empty list, so a day without tasks is completed although its progress
    // value is 0.
    return std::all_of(Tasks.begin(), Tasks.end(), [](const DailyTaskTrackable& task) { return task.IsCompleted; });
}

int32_t DailyTasksTrackable::CompletedCount() const {
    return static_cast<int32_t>(
        std::count_if(Tasks.begin(), Tasks.end(), [](const DailyTaskTrackable& task) { return task.IsCompleted; }));
}

float DailyTasksTrackable::GetProgressValue() const {
    // A division by an empty day would give NaN to the progress bars and the analytics.
    if (Tasks.empty()) return 0.f;
    // The casts avoid integer division: 2 of 5 tasks give 0.4, not 0.
    return static_cast<float>(CompletedCount()) / static_cast<float>(Tasks.size());
}

std::string DailyTasksTrackable::GetProgress() const {
    return std::to_string(CompletedCount()) + "/" + std::to_string(Tasks.size());
}

platform::Ref<TrackableConfig> TrackableConfig::Default() { return platform::MakeRef<TrackableConfig>(); }

TrackableConfig* TrackableConfig::Saved(Contexts& contexts) {
    SharedContext& shared = *contexts.shared();
    return shared.hasTrackableConfig() ? shared.trackableConfig()->value.get() : nullptr;
}

TrackableConfig* TrackableConfig::Saved() {
    Contexts* contexts = Contexts::sharedInstance().get();
    return contexts ? Saved(*contexts) : nullptr;
}

platform::Ref<TrackableConfig> TrackableConfig::Load(const std::string& path) {
    return platform::MakeRef<TrackableConfig>(FileExtensions::Load(path, TrackableConfig()));
}

void TrackableConfig::Save(const std::string& path) { FileExtensions::Save(*this, path); }

}  // namespace game
