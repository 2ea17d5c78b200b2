#pragma once
// What a building's marker asks of the task window it opened: show the building step of a
// quest, with its costs read from the quest data.

#include <string>

namespace game {

// Found as the window the window manager reports shown for WindowType::TaskWindow.
class IBuildingTaskWindow {
public:
    virtual ~IBuildingTaskWindow() = default;
    virtual void ShowBuildingTask(const std::string& questName) = 0;
};

}  // namespace game
