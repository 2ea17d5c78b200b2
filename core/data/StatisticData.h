#pragma once
// The statistic-actions record of the save: counted deeds and open collectors by action type,
// and the play time, counted in whole seconds on the game clock.

#include <cstdint>
#include <string>

#include "core/data/StatisticAction.h"
#include "core/extensions/SerializableDictionary.h"
#include "platform/json/Record.h"
#include "platform/time/DateTime.h"
#include "platform/time/TimeSpan.h"

namespace game {

class StatisticData {
public:
    SerializableDictionary<ActionType, ActionData> Data;
    SerializableDictionary<ActionType, CollectorActionData> Collectors;

    // The session starts now (local time).
    void StartSession();
    // Now minus the session's start.
    platform::TimeSpan SessionTime() const;
    // Seconds played before this session plus this session's whole seconds.
    int32_t GetPlayTime() const;
    // Folds this session into the stored play time.
    void FinishSession();

    // The collector entry `id` of the action `type`; none when it is not collected.
    const CollectorActionParams* FindEntry(ActionType type, const std::string& id) const;

    // A new record: empty maps, no play time.
    static StatisticData Default() { return {}; }

    PLAT_RECORD(StatisticData, F(Data), F(Collectors), F(Playtime))

private:
    int32_t Playtime = 0;
    platform::DateTime _startSession;
};

}  // namespace game
