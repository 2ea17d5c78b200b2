#pragma once
// The game clock: one scene object kept for the whole run. Now is the device's local time and
// drives every cooldown; UtcNow is the server's time once it is known, for server-dated events.

#include <cstdint>

#include "platform/base/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/time/DateTime.h"

namespace game {

class Contexts;

class ServerTime : public platform::Behaviour {
public:
    // 1970-01-01 00:00:00 UTC.
    static platform::DateTime Epoch();

    // The live instance, or none before the first one woke or after it was destroyed.
    static platform::Handle<ServerTime> SharedInstance();

    // The device's local time; the server's time is never looked at.
    static platform::DateTime Now();
    // The network context's server time when the live instance's root holds one; the device's
    // UTC time otherwise (also while there is no live instance).
    static platform::DateTime UtcNow();

    // Epoch plus `ms` milliseconds, as UTC.
    static platform::DateTime FromUnixTimeMs(int64_t ms);
    // Whole milliseconds from Epoch, toward zero; the kind of `dateTime` is not looked at.
    static int64_t ToUnixTimeMs(const platform::DateTime& dateTime);

    // Takes the shared root and the shared place and is kept across scene loads; a second
    // instance destroys its own object and leaves the first in place.
    void Awake() override;
    void OnDestroy() override;

private:
    platform::Ref<Contexts> _contexts;
};

}  // namespace game
