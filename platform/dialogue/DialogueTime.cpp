/*
 * Keeps the dialogue clock as an offset from one of the runtime's two time sources, so that
 * pausing or changing the source never makes the reading jump. Without a current runtime the
 * source reads 0.
 */
#include "platform/dialogue/DialogueTime.h"

#include <cstdint>

#include "platform/base/StaticState.h"
#include "platform/loop/Runtime.h"

namespace platform::dialogue {
namespace {

struct Clock {
    DialogueTime::TimeMode mode = DialogueTime::TimeMode::Gameplay;
    bool paused = false;
    int64_t offsetUs = 0;    // reading = source - offset
    int64_t pausedAtUs = 0;  // the reading when paused
};
Clock& C() { return StaticState<Clock>::Get(); }

int64_t SourceUs(DialogueTime::TimeMode mode) {
    const Runtime* r = Runtime::TryCurrent();
    if (!r) return 0;
    return mode == DialogueTime::TimeMode::Gameplay ? r->TimeUs() : r->UnscaledTimeUs();
}

int64_t ReadingUs() {
    const Clock& c = C();
    return c.paused ? c.pausedAtUs : SourceUs(c.mode) - c.offsetUs;
}

}  // namespace

DialogueTime::TimeMode DialogueTime::mode() { return C().mode; }

void DialogueTime::set_mode(TimeMode value) {
    Clock& c = C();
    if (c.mode == value) return;
    // Must be read under the old mode. With a reading of 5 s and a new source at 8 s, the offset
    // becomes 3 s and the reading stays 5 s.
    const int64_t reading = ReadingUs();
    c.mode = value;
    c.offsetUs = SourceUs(value) - reading;
}

bool DialogueTime::isPaused() { return C().paused; }

void DialogueTime::set_isPaused(bool value) {
    Clock& c = C();
    if (c.paused == value) return;
    if (value) {
        // Taken before the flag is set, since a paused clock returns pausedAtUs itself.
        c.pausedAtUs = ReadingUs();
        c.paused = true;
    } else {
        c.paused = false;
        c.offsetUs = SourceUs(c.mode) - c.pausedAtUs;
    }
}

double DialogueTime::timeAsDouble() { return static_cast<double>(ReadingUs()) / 1e6; }
float DialogueTime::time() { return static_cast<float>(timeAsDouble()); }

float DialogueTime::deltaTime() {
    const Clock& c = C();
    const Runtime* r = Runtime::TryCurrent();
    if (c.paused || !r) return 0.0f;
    const int64_t d = c.mode == TimeMode::Gameplay ? r->DeltaUs() : r->UnscaledDeltaUs();
    return static_cast<float>(static_cast<double>(d) / 1e6);
}

}  // namespace platform::dialogue
