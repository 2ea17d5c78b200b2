#pragma once
// What the quest states ask of the marker on a quest's icon: the quest it stands for.

#include <string>

namespace game {

class ITaskButton {
public:
    virtual ~ITaskButton() = default;
    // Called once right after the marker is made.
    virtual void SetTask(const std::string& name) = 0;
};

}  // namespace game
