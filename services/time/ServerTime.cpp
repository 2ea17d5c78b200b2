/*
 * Holds one shared clock instance and answers time queries through static methods, so callers need
 * no instance. Awake takes the shared place and OnDestroy gives it up; in between, UtcNow can
 * reach the network context through the instance's root. With no instance, root or server time,
 * UtcNow falls back to the device's clock.
 */
#include "services/time/ServerTime.h"

#include "core/Contexts.h"
#include "core/generated/NetworkContext.h"
#include "core/network/ServerTimeComponent.h"
#include "platform/base/StaticState.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/time/TimeSpan.h"

namespace game {

namespace {

struct Shared {
    platform::Handle<ServerTime> instance;
};

Shared& State() { return platform::StaticState<Shared>::Get(); }

}  // namespace

platform::DateTime ServerTime::Epoch() { return platform::DateTime::UnixEpoch(); }

platform::Handle<ServerTime> ServerTime::SharedInstance() { return State().instance; }

platform::DateTime ServerTime::Now() { return platform::DateTime::Now(); }

platform::DateTime ServerTime::UtcNow() {
    if (platform::Handle<ServerTime> instance = SharedInstance(); instance && instance->_contexts) {
        NetworkContext* network = instance->_contexts->network();
        if (network && network->hasServerTime()) return network->serverTime()->Value();
    }
    return platform::DateTime::UtcNow();
}

// Out of the date range throws ArgumentOutOfRangeError, as any date arithmetic does.
platform::DateTime ServerTime::FromUnixTimeMs(int64_t ms) { return Epoch().AddMilliseconds(static_cast<double>(ms)); }

// A date 1.5 ms before the epoch gives -1, not -2, since integer division drops the fraction.
int64_t ServerTime::ToUnixTimeMs(const platform::DateTime& dateTime) {
    // Tick difference divided toward zero, as TimeSpan.TotalMilliseconds truncated would give.
    return (dateTime.Ticks() - Epoch().Ticks()) / platform::TimeSpan::TicksPerMillisecond;
}

void ServerTime::Awake() {
    if (SharedInstance()) {
        platform::Object::Destroy(platform::Handle<platform::Object>(gameObject()));
        return;
    }
    // The root is set before the instance is published, so whoever finds the instance finds its
    // root too.
    _contexts = Contexts::sharedInstance();
    State().instance = platform::Handle<ServerTime>(this);
    platform::Object::DontDestroyOnLoad(platform::Handle<platform::Object>(gameObject()));
}

void ServerTime::OnDestroy() {
    // A rejected second instance is destroyed as well; without this test it would clear the place
    // the first one still holds.
    if (State().instance.Get() == this) State().instance = nullptr;
}

}  // namespace game
