#pragma once
// The saved form of one named timer in the resource save's Timers list.

#include <cstdint>
#include <string>

#include "platform/json/Record.h"

namespace game {

class Cooldown;

struct TimerData {
    std::string id;
    // The end time in the packed date form (platform::DateTime::ToBinary).
    int64_t value = 0;
    bool isFreeze = false;
    // While frozen: the time left, in milliseconds.
    double freezeTimestamp = 0;
    // The timer's last run length, in hours.
    double duration = 0;

    TimerData() = default;
    explicit TimerData(const Cooldown& cooldown);

    PLAT_RECORD(TimerData, F(id), F(value), F(isFreeze), F(freezeTimestamp), F(duration))
};

}  // namespace game
