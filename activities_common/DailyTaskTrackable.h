#pragma once
// One saved daily chore: which collector entry it follows, whose chore it is, and whether it and
// its reward are done. Kept apart from the whole activities record so that views holding a
// chore need not pull that record in.

#include <string>

#include "core/data/StatisticAction.h"
#include "platform/json/Record.h"

namespace game {

struct DailyTaskTrackable {
    std::string ID;
    ActionType Type = ActionType::None;
    std::string Character;
    bool IsCompleted = false;
    bool IsRewardRecieved = false;

    PLAT_RECORD(DailyTaskTrackable, F(ID), F(Type), F(Character), F(IsCompleted), F(IsRewardRecieved))
};

}  // namespace game
