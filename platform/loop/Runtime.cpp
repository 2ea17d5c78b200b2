/*
 * Runs a virtual-time frame loop on one thread and lets other modules hook into it. Each `Step`
 * first settles and drains I/O, then advances the clocks, then walks the phases in a fixed order,
 * with the fixed-step phase repeated as often as the accumulated time allows. A phase calls its
 * registered services in ascending order, then applies the adds and removes made meanwhile, then
 * tells the phase-end listeners. Posted functions are the one path in from other threads: they
 * wait behind a mutex until the next I/O phase. The global pointer to the live runtime is set by
 * the constructor and cleared last in the destructor.
 */
#include "platform/loop/Runtime.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/base/Exception.h"
#include "platform/base/StaticState.h"
#include "platform/log/Log.h"
#include "platform/loop/Guarded.h"
#include "platform/loop/IoSource.h"
#include "platform/random/SeedSource.h"
#include "platform/time/WallClock.h"

namespace platform {

namespace {
Runtime* g_current = nullptr;

// Rounds to the nearest microsecond, so 0.02 becomes 20000 and 1.0 / 3.0 becomes 333333. The
// clocks then add whole numbers and gather no floating-point drift.
int64_t ToUs(double seconds) { return std::llround(seconds * 1e6); }

}  // namespace

Runtime::Runtime(RuntimeConfig config) : config_(config) {
    // Checked before anything is changed. A throwing constructor runs no destructor, so the
    // runtime already alive keeps its place in `g_current`.
    if (g_current) throw MisuseError("A Runtime already exists.", "Destroy the previous Runtime before making a new one.");
    StaticRegistry::ResetAll();
    g_current = this;
    // Unseeded generators take the virtual milliseconds since start, as a tick count would be.
    SeedSource::SetClockSource([this] { return static_cast<int32_t>(unscaledUs_ / 1000); });
    for (PhaseList& p : phases_) p.entries.reserve(16);
    posted_.reserve(64);
    draining_.reserve(64);
}

Runtime::~Runtime() {
    // Listeners and the static reset both run while `g_current` is still set, so they can still
    // reach this runtime through `Current()`.
    Shutdown();
    StaticRegistry::ResetAll();
    g_current = nullptr;
}

Runtime& Runtime::Current() {
    if (!g_current) throw MisuseError("No Runtime is running.", "Create a platform::Runtime (or a harness fixture) first.");
    return *g_current;
}

Runtime* Runtime::TryCurrent() noexcept { return g_current; }

void Runtime::Shutdown() {
    if (shutDown_) return;
    // Set before the listeners run, so a listener that calls `Shutdown` again returns at once.
    shutDown_ = true;
    // Newest first, so a module torn down late never sees one it depends on already gone.
    std::vector<IShutdownListener*> list = shutdown_;
    for (size_t i = list.size(); i-- > 0;) {
        // The loop walks a copy, so listeners may add or remove entries as they run. This lookup
        // in the live list skips one that an earlier callback removed; one added during shutdown
        // is not in the copy and is not called.
        if (std::find(shutdown_.begin(), shutdown_.end(), list[i]) == shutdown_.end()) continue;
        Guarded([&] { list[i]->OnShutdown(); });
    }
}

void Runtime::AddFrameService(FramePhase phase, IFrameService* service, int order) {
    if (!service) throw ArgumentNullError("service");
    PhaseList& list = phases_[static_cast<int>(phase)];
    Entry e{service, order, ++seq_};
    // Inserting now would shift the entries under the index loop in `RunPhase`. The newcomer waits
    // in `pending` and is first called the next time this phase runs.
    if (list.running) {
        list.pending.push_back(e);
        return;
    }
    // `upper_bound` places a new entry after those of equal order, so ties run in the order they
    // were added: with orders 0, 10, 20, another 10 goes to index 2.
    auto at = std::upper_bound(list.entries.begin(), list.entries.end(), order,
                               [](int o, const Entry& x) { return o < x.order; });
    list.entries.insert(at, e);
}

void Runtime::RemoveFrameService(FramePhase phase, IFrameService* service) {
    PhaseList& list = phases_[static_cast<int>(phase)];
    for (Entry& e : list.entries)
        if (e.service == service) {
            // Blanked rather than erased, so indices stay valid while the phase runs. Every entry
            // of this service in this phase is blanked; its entries in other phases stay.
            e.service = nullptr;
            list.dirty = true;
        }
    std::erase_if(list.pending, [&](const Entry& e) { return e.service == service; });
    if (!list.running) Merge(list);
}

// Must run only while the phase is not being walked, since it moves entries. Pending entries go in
// one by one in arrival order, which keeps ties in the order they were added.
void Runtime::Merge(PhaseList& list) {
    if (list.dirty) {
        std::erase_if(list.entries, [](const Entry& e) { return e.service == nullptr; });
        list.dirty = false;
    }
    for (const Entry& e : list.pending) {
        auto at = std::upper_bound(list.entries.begin(), list.entries.end(), e.order,
                                   [](int o, const Entry& x) { return o < x.order; });
        list.entries.insert(at, e);
    }
    list.pending.clear();
}

void Runtime::AddPhaseEndListener(IPhaseEndListener* listener) { phaseEnd_.push_back(listener); }
void Runtime::RemovePhaseEndListener(IPhaseEndListener* listener) { std::erase(phaseEnd_, listener); }
void Runtime::AddShutdownListener(IShutdownListener* listener) { shutdown_.push_back(listener); }
void Runtime::RemoveShutdownListener(IShutdownListener* listener) { std::erase(shutdown_, listener); }

void Runtime::AddIoSource(IIoSource* source) {
    if (!source) throw ArgumentNullError("source");
    ioSources_.push_back(source);
}
void Runtime::RemoveIoSource(IIoSource* source) { std::erase(ioSources_, source); }

void Runtime::PostToMainThread(std::function<void()> fn) {
    {
        std::lock_guard<std::mutex> lock(postMutex_);
        posted_.push_back(std::move(fn));
    }
    // Notified after the lock is released, so a woken waiter need not block on the mutex again.
    postCv_.notify_all();
}

// Waits a limited real time for busy sources, runs the posted functions, polls the sources and
// then runs the services of the I/O phase. Setting `phase_` first lets the posted functions and
// polls see the right phase, as `RunPhase` sets it only at the end.
void Runtime::RunIo() {
    phase_ = FramePhase::Io;
    if (!ioSources_.empty()) {
        auto unsettled = [this] {
            for (IIoSource* s : ioSources_)
                if (s->HasUnsettledWork()) return true;
            return false;
        };
        if (unsettled()) {
            const auto deadline = std::chrono::steady_clock::now() +
                                  std::chrono::microseconds(ToUs(config_.ioSettleTimeoutSeconds));
            std::unique_lock<std::mutex> lock(postMutex_);
            // When the deadline passes, the frame goes on with work still unsettled, so a stuck
            // source delays a frame but does not hang it.
            while (std::chrono::steady_clock::now() < deadline) {
                // The sources are asked without the mutex held, so other threads can post
                // meanwhile, and a source that posts while answering does not deadlock on it.
                lock.unlock();
                const bool busy = unsettled();
                lock.lock();
                if (!busy) break;
                // Woken early by a post; otherwise re-ask the sources every millisecond.
                postCv_.wait_for(lock, std::chrono::milliseconds(1));
            }
        }
    }
    {
        std::lock_guard<std::mutex> lock(postMutex_);
        // The swap keeps the lock short and lets the functions run unlocked. One that posts again
        // adds to `posted_`, so its work runs in the next frame rather than extending this one.
        draining_.swap(posted_);
    }
    for (auto& fn : draining_) Guarded(fn);
    draining_.clear();
    for (size_t i = 0; i < ioSources_.size(); ++i) {
        IIoSource* s = ioSources_[i];
        Guarded([s] { s->Poll(); });
    }
    RunPhase(FramePhase::Io);
}

void Runtime::AdvanceClocks() {
    const double d = config_.frameDelta;
    // The cap comes before the scale and touches only scaled time. With a frame delta of 0.5, a
    // cap of 1/3 and a scale of 0.5, unscaled time moves 500000 us and scaled time 166667 us.
    const double scaled = std::min(d, config_.maximumDeltaTime) * config_.timeScale;
    unscaledDeltaUs_ = ToUs(d);
    deltaUs_ = ToUs(scaled);
    unscaledUs_ += unscaledDeltaUs_;
    timeUs_ += deltaUs_;
    fixedAccumUs_ += deltaUs_;
    ++frameCount_;
    // Takes the rounded step, not `config_.frameDelta`, so it moves by the same amount as
    // `unscaledUs_`.
    WallClock::Advance(static_cast<double>(unscaledDeltaUs_) / 1e6);
}

void Runtime::RunPhase(FramePhase phase) {
    phase_ = phase;
    PhaseList& list = phases_[static_cast<int>(phase)];
    list.running = true;
    // While `running` is set, adds go to `pending` and removals only blank the pointer, so the
    // list keeps its size and order through the loop.
    for (size_t i = 0; i < list.entries.size(); ++i) {
        IFrameService* s = list.entries[i].service;
        if (!s) continue;
        Guarded([s, phase] { s->OnFramePhase(phase); });
    }
    list.running = false;
    if (list.dirty || !list.pending.empty()) Merge(list);
    // Comes after the merge and with `running` cleared, so a service that a phase-end listener
    // adds to this phase goes straight into the sorted list.
    EndPhase(phase);
}

void Runtime::EndPhase(FramePhase phase) {
    for (size_t i = 0; i < phaseEnd_.size(); ++i) {
        IPhaseEndListener* l = phaseEnd_[i];
        Guarded([l, phase] { l->OnPhaseEnd(phase); });
    }
}

void Runtime::Step() {
    if (stepping_) throw MisuseError("Runtime::Step was called from inside a frame.", "Step only from test or app code.");
    if (shutDown_) throw MisuseError("Runtime::Step was called after Shutdown.");
    stepping_ = true;
    // Clears `stepping_` on every way out of `Step`, an exception included; otherwise later calls
    // would be refused as nested.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{stepping_};

    // Runs before the clocks move, so posted functions and polls still see the previous frame's
    // time and frame count.
    RunIo();
    AdvanceClocks();
    RunPhase(FramePhase::Clocks);
    RunPhase(FramePhase::SceneLoads);
    RunPhase(FramePhase::Input);
    const int64_t fixedUs = ToUs(config_.fixedDelta);
    // A fixed delta that rounds to zero or less would never drain the accumulator, so fixed steps
    // are skipped then.
    if (fixedUs > 0) {
        while (fixedAccumUs_ >= fixedUs) {
            // The remainder carries over. With 50000 us per frame and 20000 us steps, the first
            // frame runs two steps and keeps 10000; the next has 60000 and runs three.
            fixedAccumUs_ -= fixedUs;
            ++fixedSteps_;
            // Moved before the phase runs, so services see the time at the end of their step.
            fixedTimeUs_ += fixedUs;
            inFixedStep_ = true;
            RunPhase(FramePhase::FixedStep);
            inFixedStep_ = false;
        }
    }
    RunPhase(FramePhase::Update);
    RunPhase(FramePhase::LateUpdate);
    RunPhase(FramePhase::Render);
    RunPhase(FramePhase::EndOfFrame);
    RunPhase(FramePhase::InputClear);
}

void Runtime::StepFrames(int count) {
    for (int i = 0; i < count; ++i) Step();
}

void Runtime::StepSeconds(double seconds) {
    if (config_.frameDelta <= 0) throw InvalidOperationError("StepSeconds needs a positive frame delta.");
    // The target is measured from the current clock and whole frames are run: 0.05 seconds at a
    // delta of 0.02 takes three frames and ends 0.06 later.
    const int64_t target = unscaledUs_ + ToUs(seconds);
    while (unscaledUs_ < target) Step();
}

bool Runtime::RunUntil(const std::function<bool()>& pred, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (pred()) return true;
        Step();
    }
    return pred();
}

}  // namespace platform
