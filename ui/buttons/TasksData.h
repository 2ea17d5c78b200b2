#pragma once
// The colours of task buttons by quest type, held by the global UI.

#include <vector>

#include "core/meta/MetaDataTypes.h"
#include "platform/math/Color.h"

namespace game {

struct TaskSetting {
    QuestType Type = QuestType::SimpleAction;  // flags
    platform::Color Color;
};

class TasksData {
public:
    std::vector<TaskSetting> _settings;

    // The first setting whose Type holds every bit of `questType`; false (logged) when none does.
    bool TryToGetSetting(QuestType questType, TaskSetting& setting) const;
};

}  // namespace game
