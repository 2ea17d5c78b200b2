#pragma once
// The frame loop's I/O contract for layer transports (gRPC, HTTP).
//
// A transport owns its worker threads and registers itself with Runtime::AddIoSource. Workers never
// touch game state: they either post a closure with Runtime::PostToMainThread or keep finished
// results for Poll(). Phase 1 of every Runtime::Step() first waits in real time (bounded by
// RuntimeConfig::ioSettleTimeoutSeconds, 2 s by default) while any source reports unsettled work,
// then drains the posted closures in post order, then calls Poll() on every source in registration
// order. "Unsettled" means a real call is in flight that a test server is not deliberately holding;
// waiting for it keeps virtual timers (time-outs, races) from depending on the host's speed.
// HasUnsettledWork() is called on the main thread while workers run, so it must be thread-safe.

namespace platform {

class IIoSource {
public:
    virtual ~IIoSource() = default;
    // Delivers finished results on the main thread (callbacks into game code run here).
    virtual void Poll() = 0;
    // True while a real call is in flight that a test server is not holding.
    virtual bool HasUnsettledWork() const = 0;
};

}  // namespace platform
