#pragma once
// What the quest states need of a quest's marker in the world: it is told its quest once, right
// after it is made. The marker itself belongs to the task UI above this folder.

#include <string>

namespace game {

class IQuestMarker {
public:
    virtual ~IQuestMarker() = default;
    virtual void SetTask(const std::string& taskName) = 0;
    virtual const std::string& TaskName() const = 0;
};

}  // namespace game
