#pragma once
// The dialogue clock, on the runtime's virtual time: in gameplay mode it follows scaled time,
// in realtime mode unscaled time. Paused, it stands still; it resumes where it stopped.
// Resets with the runtime.

namespace platform::dialogue {

class DialogueTime {
public:
    enum class TimeMode { Realtime, Gameplay };

    static TimeMode mode();
    // Switching keeps the clock's reading: it goes on from where it is at the switch.
    static void set_mode(TimeMode value);
    static bool isPaused();
    static void set_isPaused(bool value);
    // Seconds since the runtime started, less the time spent paused.
    static float time();
    static double timeAsDouble();
    // This frame's delta of the chosen clock; 0 while paused.
    static float deltaTime();
};

}  // namespace platform::dialogue
