#pragma once
// A world marker standing for one daily chore.

namespace game {

struct DailyTaskTrackable;

class IDailyTaskIndicator {
public:
    virtual ~IDailyTaskIndicator() = default;
    virtual void SetTrackable(DailyTaskTrackable trackable) = 0;
};

}  // namespace game
