#pragma once
// The task button of a quest marker: the quest it opens the task window for. The task windows
// are not here yet, so it only keeps the quest's name.

#include <string>

#include "platform/scene/Component.h"

namespace game {

class TaskButton : public platform::Behaviour {
public:
    TaskButton() = default;
    TaskButton(const TaskButton& o) = default;

    void SetTask(const std::string& questName) { _questName = questName; }
    const std::string& QuestName() const noexcept { return _questName; }

private:
    std::string _questName;
};

}  // namespace game
