#include "core/data/StatisticData.h"

namespace game {

void StatisticData::StartSession() { _startSession = platform::DateTime::Now(); }

// A record that never started a session (read from a save, say) has played none of it, rather
// than the centuries since the calendar's start.
platform::TimeSpan StatisticData::SessionTime() const {
    if (_startSession == platform::DateTime()) return {};
    return platform::DateTime::Now() - _startSession;
}

int32_t StatisticData::GetPlayTime() const {
    return Playtime + static_cast<int32_t>(SessionTime().Ticks() / platform::TimeSpan::TicksPerSecond);
}

void StatisticData::FinishSession() { Playtime = GetPlayTime(); }

const CollectorActionParams* StatisticData::FindEntry(ActionType type, const std::string& id) const {
    const CollectorActionData* collector = Collectors.Find(type);
    if (!collector) return nullptr;
    for (const CollectorActionParams& entry : collector->Params)
        if (entry.ID == id) return &entry;
    return nullptr;
}

}  // namespace game
