#pragma once
// What the daily-task and found-box task views need of the daily-tasks configuration and of a
// found box in the world, which the activities implement, and what a found box needs of its
// task window and its timer marker, which the views implement.

#include <cstdint>
#include <string>
#include <vector>

#include "core/data/Resource.h"
#include "platform/base/Ref.h"
#include "platform/math/Vectors.h"
#include "platform/scene/Handle.h"
#include "platform/time/Fwd.h"
#include "services/config/RemoteConfigData.h"

namespace platform {
class Sprite;
}

namespace game {

class Cooldown;
class DailyTasksTrackable;
class IFindBoxTaskWindow;

// The designer configuration of daily tasks, found under ConfigType::DailyTasks.
class IDailyTasksConfig : public RemoteConfigData {
public:
    // The character's small icon (the chore's line) or big portrait; none when not set.
    virtual platform::Ref<platform::Sprite> CharacterIcon(const std::string& character) const = 0;
    virtual platform::Ref<platform::Sprite> CharacterIconBig(const std::string& character) const = 0;
    // The reward for finishing every chore of the day.
    virtual std::vector<Resource> GetCommonReward(const DailyTasksTrackable& day) const = 0;
    // The chore's localised description.
    virtual std::string GetDescription(const std::string& character, const std::string& taskID) const = 0;
};

// A found box's kind: what finishing its opening at once costs.
class IBoxVariant {
public:
    virtual ~IBoxVariant() = default;
    // The per-minute price times the minutes, each value rounded up.
    virtual std::vector<Resource> GetConditions(int32_t lostMinutes) const = 0;
};

// A found box in the world.
class IFindBoxView {
public:
    virtual ~IFindBoxView() = default;
    // The opening's length in hours.
    virtual float GetDuration() const = 0;
    virtual platform::Vector3 BoxPosition() const = 0;
    // Starts the opening of a found box, or finishes an opening one for its speed-up price.
    virtual void Complete() = 0;
    // The box goes back to found and its timer is reset.
    virtual void OnCancel() = 0;
    // Opens the box, once, and shows its reward window. Empty here: views that never finish
    // opening need not override it.
    virtual void RecieveReward() {}
    // Attaches the box's task view to the shown task window; empty here.
    virtual void OnOpenWindow(IFindBoxTaskWindow& window) { (void)window; }
};

// What a found box's task view shows: the quest line, the opening's timer while the box opens,
// what the next step costs and what the box gives.
struct FindBoxTask {
    std::string questName;
    bool opening = false;
    // Only while opening; none when the timer is gone.
    platform::Ref<Cooldown> timer;
    std::vector<Resource> conditions;
    std::vector<Resource> rewards;
    platform::Ref<IBoxVariant> variant;
};

// What a found box asks of the task window it opened. Found as the window the window manager
// reports shown for WindowType::TaskWindow.
class IFindBoxTaskWindow {
public:
    virtual ~IFindBoxTaskWindow() = default;
    // Sets the box's task view on the window.
    virtual void ShowFindBoxTask(platform::Handle<IFindBoxView> box, const FindBoxTask& task) = 0;
};

// The timer part of the marker over a found box being opened, which the box drives.
class IFindBoxIndicator {
public:
    virtual ~IFindBoxIndicator() = default;
    virtual void SetView(platform::Handle<IFindBoxView> view) = 0;
    // Follows the player-data timer whose whole length is startTime.
    virtual void StartTimer(const std::string& timerId, platform::TimeSpan startTime) = 0;
    virtual void FinishTimer() = 0;
    // Stops following the timer.
    virtual void RemoveCooldown() = 0;
};

}  // namespace game
