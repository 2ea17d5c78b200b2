#pragma once
// What the daily-task and found-box task views need of the daily-tasks configuration and of a
// found box in the world. The activities implement these; the views see nothing more.

#include <cstdint>
#include <string>
#include <vector>

#include "core/data/Resource.h"
#include "platform/base/Ref.h"
#include "platform/math/Vectors.h"
#include "services/config/RemoteConfigData.h"

namespace platform {
class Sprite;
}

namespace game {

class DailyTasksTrackable;
class TaskWindow;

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
    virtual void OnOpenWindow(TaskWindow& window) { (void)window; }
};

}  // namespace game
