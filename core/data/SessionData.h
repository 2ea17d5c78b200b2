#pragma once
// The player's session record, held by the player data's SessionData component. The least form:
// only the day's session count that the timed orders read; the start-up and the session save
// fill in the rest of the record when they come.

#include <cstdint>

namespace game {

class SessionData {
public:
    // Sessions started on the calendar day of the last session start, this one counted: 1 on a
    // day's first session.
    int32_t SessionTodayNumber = 0;
    // Sessions started since the first launch, this one counted.
    int32_t SessionNumber = 0;
    // Board levels started.
    int32_t M3GameNumber = 0;

    // Starts a new session in the record; the session dates come with the session save.
    SessionData& TrackSession() {
        ++SessionNumber;
        return *this;
    }
};

}  // namespace game
