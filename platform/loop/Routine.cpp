/*
 * Steps coroutine routines, by hand or from the frame loop. MoveNext resumes the innermost nested
 * frame and leaves its yield for Current to read. The scheduler keeps each started routine in a
 * reusable slot: Run steps it, Arm turns the yield into a wait, and a later phase pass asks Ready
 * whether to run it again. Generations tie handles and order entries to one use of a slot, and
 * Release ends that use.
 */
#include "platform/loop/Routine.h"

#include <cmath>

#include "platform/base/Exception.h"
#include "platform/base/StaticState.h"
#include "platform/log/Log.h"
#include "platform/loop/RoutineScheduler.h"
#include "platform/loop/Runtime.h"
#include "platform/loop/Time.h"

namespace platform {

void YieldValue::Clear() noexcept {
    // Each yield sets its kind and that kind's field only, so that field is all there is to drop.
    switch (std::exchange(kind, Kind::None)) {
        case Kind::Until:
        case Kind::While: predicate = nullptr; break;
        case Kind::Custom: custom.reset(); break;
        case Kind::Async: async.reset(); break;
        case Kind::Value: value.reset(); break;
        default: break;
    }
}

// The child handle lives in the promise that destroy() ends, so it is read out first. Frames go
// from the outermost inwards.
void Routine::Destroy(std::coroutine_handle<promise_type> h) noexcept {
    while (h) {
        std::coroutine_handle<promise_type> child = std::exchange(h.promise().child, {});
        h.destroy();
        h = child;
    }
}

void Routine::Reset() noexcept {
    Destroy(std::exchange(h_, {}));
}

// Recurses to the innermost child. True means a frame in the chain is waiting, false that h itself
// has finished; a finished child is destroyed and its parent resumed in the same call.
bool Routine::Step(std::coroutine_handle<promise_type> h) {
    if (h.done()) return false;
    promise_type& p = h.promise();
    if (p.child) {
        const bool childRunning = Step(p.child);
        if (childRunning) return true;
        Destroy(std::exchange(p.child, {}));
    }
    // Drops the previous yield before the body goes on, so a routine that ends here leaves kind
    // None.
    p.current.Clear();
    h.resume();
    // Rethrowing passes the parents by without resuming their bodies; MoveNext then destroys the
    // whole chain.
    if (p.error) std::rethrow_exception(std::exchange(p.error, nullptr));
    if (h.done()) return false;
    if (p.current.kind == YieldValue::Kind::Nested) {
        if (!p.child) {  // an empty routine was yielded: nothing to wait for
            p.current.Clear();
            return Step(h);
        }
        // The child is lazy and has not run yet. This second call starts it, and if it ends
        // without waiting, h resumes at once.
        return Step(h);
    }
    return true;
}

bool Routine::MoveNext() {
    if (!h_ || h_.done()) return false;
    try {
        return Step(h_);
    } catch (...) {
        // A routine that threw cannot go on: finish it so later calls report the end.
        Reset();
        throw;
    }
}

// A parent's own last yield is just Nested, so the wait that counts is at the end of the child
// chain. The reference points into that frame and dies with it.
const YieldValue& Routine::Current() const {
    static const YieldValue none;
    if (!h_) return none;
    std::coroutine_handle<promise_type> h = h_;
    while (h.promise().child) h = h.promise().child;
    return h.promise().current;
}

// The count is taken at the first step, not when the routine is created; zero or less ends it
// without a wait.
Routine WaitForSecondsAsFixedFrames(float seconds) {
    const int32_t n = Time::SecondsAsFixedFrames(seconds);
    for (int32_t i = 0; i < n; ++i) co_yield WaitForFixedUpdate{};
}

Routine WaitFixedFrame() { co_yield WaitForFixedUpdate{}; }

// ---- scheduler ----

Coroutine::operator bool() const noexcept {
    if (generation == 0 || !StaticState<RoutineScheduler>::Exists()) return false;
    return RoutineScheduler::Get().IsRunning(*this);
}

RoutineScheduler::RoutineScheduler() : runtime_(&Runtime::Current()) {
    order_.reserve(256);
    runtime_->AddFrameService(FramePhase::FixedStep, this, FrameOrder::Routines);
    runtime_->AddFrameService(FramePhase::Update, this, FrameOrder::Routines);
    runtime_->AddFrameService(FramePhase::EndOfFrame, this, FrameOrder::Routines);
}

RoutineScheduler::~RoutineScheduler() {
    // The runtime is touched only while it is still the current one.
    if (Runtime::TryCurrent() == runtime_) {
        runtime_->RemoveFrameService(FramePhase::FixedStep, this);
        runtime_->RemoveFrameService(FramePhase::Update, this);
        runtime_->RemoveFrameService(FramePhase::EndOfFrame, this);
    }
}

RoutineScheduler& RoutineScheduler::Get() { return StaticState<RoutineScheduler>::Get(); }

Coroutine RoutineScheduler::Start(const void* host, Routine routine) {
    if (!routine || routine.Done()) return {};
    uint32_t index;
    if (!free_.empty()) {
        // A reused slot keeps the generation Release gave it, so handles from its earlier use stay
        // false.
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& s = slots_[index];
    s.routine = std::move(routine);
    s.host = host;
    s.live = true;
    s.stopRequested = false;
    SetWait(s, Wait::None);
    ++live_;
    // Entered before the first step, so routines started from inside it come later in the resume
    // order.
    order_.push_back({&s, index, s.generation});
    // Taken before Run: a routine that ends in its first step has its slot's generation bumped,
    // and this handle then reads false.
    const Coroutine c{index, s.generation};
    Run(index);
    return c;
}

void RoutineScheduler::Run(uint32_t index) {
    for (;;) {
        bool alive;
        // While set, Stop and StopAll only leave a request and a phase pass skips the slot, since
        // an executing frame must not be destroyed or resumed.
        slots_[index].running = true;
        try {
            alive = slots_[index].routine.MoveNext();
        } catch (const std::exception& e) {
            Debug::LogException(e);
            alive = false;
        }
        Slot& s = slots_[index];  // the vector may have grown during the step
        s.running = false;
        if (!alive || s.stopRequested) {
            Release(index);
            return;
        }
        bool waiting;
        try {
            waiting = Arm(s);
        } catch (const std::exception& e) {
            Debug::LogException(e);
            Release(index);
            return;
        }
        // A wait already met loops round and steps the routine again in the same call.
        if (waiting) return;
    }
}

bool RoutineScheduler::Arm(Slot& s) {
    const YieldValue& y = s.routine.Current();
    const Runtime& rt = *runtime_;
    const int64_t frame = rt.FrameCount();
    // A floor for the waits served in Update: WaitForSeconds{0} yielded in frame 10 resumes in
    // frame 11 at the earliest.
    s.readyFrame = frame + 1;
    s.negate = false;
    switch (y.kind) {
        case YieldValue::Kind::Seconds:
            SetWait(s, Wait::Seconds);
            // Half a second yielded at 2,000,000 us gives a target of 2,500,000.
            s.targetUs = rt.TimeUs() + std::llround(static_cast<double>(y.seconds) * 1e6);
            return true;
        case YieldValue::Kind::SecondsRealtime:
            SetWait(s, Wait::SecondsRealtime);
            s.targetUs = rt.UnscaledTimeUs() + std::llround(static_cast<double>(y.seconds) * 1e6);
            return true;
        case YieldValue::Kind::FixedUpdate:
            SetWait(s, Wait::Fixed);
            s.readyFixed = rt.FixedStepCount() + 1;
            return true;
        case YieldValue::Kind::EndOfFrame:
            SetWait(s, Wait::EndOfFrame);
            // Yielded before this frame's end-of-frame pass: resume in it; else in the next.
            s.readyFrame = (rt.InFrame() && rt.CurrentPhase() < FramePhase::EndOfFrame) ? frame : frame + 1;
            return true;
        case YieldValue::Kind::Until:
        case YieldValue::Kind::While:
            SetWait(s, Wait::Predicate);
            // WaitUntil waits while the predicate gives false, WaitWhile while it gives true, so
            // equality with negate means keep waiting. An empty predicate waits here, and Ready
            // lets it go in the next frame.
            s.negate = y.kind == YieldValue::Kind::While;
            // Asked at once, then once per frame.
            return !y.predicate || (y.predicate() == s.negate);
        case YieldValue::Kind::Custom:
            SetWait(s, Wait::Custom);
            // A null instruction does not wait at all.
            return y.custom && y.custom->keepWaiting();
        case YieldValue::Kind::Async:
            SetWait(s, Wait::Async);
            // Waits even if the operation is already done, so this yield costs at least one frame.
            return true;
        case YieldValue::Kind::Routine:
            SetWait(s, Wait::Routine);
            return true;
        default:
            SetWait(s, Wait::Frame);
            return true;
    }
}

bool RoutineScheduler::Ready(Slot& s, FramePhase phase) {
    const Runtime& rt = *runtime_;
    if (phase == FramePhase::FixedStep) return s.wait == Wait::Fixed && rt.FixedStepCount() >= s.readyFixed;
    if (phase == FramePhase::EndOfFrame) return s.wait == Wait::EndOfFrame && rt.FrameCount() >= s.readyFrame;
    // What is left is served in Update; the two waits with phases of their own must not resume
    // here.
    if (s.wait == Wait::Fixed || s.wait == Wait::EndOfFrame || rt.FrameCount() < s.readyFrame) return false;
    switch (s.wait) {
        case Wait::Frame: return true;
        case Wait::Seconds: return rt.TimeUs() >= s.targetUs;
        case Wait::SecondsRealtime: return rt.UnscaledTimeUs() >= s.targetUs;
        default: break;
    }
    // The remaining waits ask what was yielded.
    const YieldValue& y = s.routine.Current();
    switch (s.wait) {
        case Wait::Predicate: return !y.predicate || (y.predicate() != s.negate);
        case Wait::Custom: return !y.custom || !y.custom->keepWaiting();
        case Wait::Async: return !y.async || y.async->isDone();
        // Also true once the awaited routine's slot has been reused, because the generation no
        // longer matches.
        case Wait::Routine: return !IsRunning(y.coroutine);
        default: return false;
    }
}

// Changes of wait go through here, so the two counters stay in step with the slots; a missed one
// would let a pass be skipped while a routine waits.
void RoutineScheduler::SetWait(Slot& s, Wait w) {
    if (s.wait == Wait::Fixed) --waitingFixed_;
    if (s.wait == Wait::EndOfFrame) --waitingEnd_;
    s.wait = w;
    if (w == Wait::Fixed) ++waitingFixed_;
    if (w == Wait::EndOfFrame) ++waitingEnd_;
}

void RoutineScheduler::OnFramePhase(FramePhase phase) {
    if (phase == FramePhase::FixedStep && waitingFixed_ == 0) return;
    if (phase == FramePhase::EndOfFrame && waitingEnd_ == 0) return;
    // Holds off Compact while a pass, or one nested in it, is walking order_ by index.
    ++passDepth_;
    constexpr size_t kLookAhead = 4;
    for (size_t i = 0; i < order_.size(); ++i) {
        // Each routine's state lives in its own frame; start loading one a few ahead meanwhile.
        if (i + kLookAhead < order_.size()) order_[i + kLookAhead].slot->routine.PrefetchFrame();
        // Copied, because a routine started during Run may make order_ reallocate. The size is
        // read again on each turn, so the new entry is visited too.
        const OrderEntry e = order_[i];
        Slot& s = *e.slot;
        // The generation check drops an entry whose slot was released and taken again during this
        // pass.
        if (!s.live || s.generation != e.generation || s.running) continue;
        bool ready;
        try {
            ready = Ready(s, phase);
        } catch (const std::exception& ex) {
            Debug::LogException(ex);
            Release(e.index);
            continue;
        }
        if (ready) Run(e.index);
    }
    --passDepth_;
    if (passDepth_ == 0 && dirty_) Compact();
}

void RoutineScheduler::Stop(Coroutine c) {
    if (!IsRunning(c)) return;
    Slot& s = slots_[c.index];
    // A routine cannot destroy the frame it is executing in; Run releases it when the step
    // returns.
    if (s.running) {
        s.stopRequested = true;
        return;
    }
    Release(c.index);
}

void RoutineScheduler::StopAll(const void* host) {
    // Goes by index because Release can run destructors that start routines and add slots.
    for (uint32_t i = 0; i < slots_.size(); ++i) {
        Slot& s = slots_[i];
        if (!s.live || s.host != host) continue;
        if (s.running)
            s.stopRequested = true;
        else
            Release(i);
    }
}

bool RoutineScheduler::IsRunning(Coroutine c) const noexcept {
    return c.generation != 0 && c.index < slots_.size() && slots_[c.index].live &&
           slots_[c.index].generation == c.generation;
}

int RoutineScheduler::CountFor(const void* host) const noexcept {
    int n = 0;
    // A running routine that was asked to stop still counts until its step returns.
    for (const Slot& s : slots_)
        if (s.live && s.host == host) ++n;
    return n;
}

void RoutineScheduler::Release(uint32_t index) {
    Slot& s = slots_[index];
    if (!s.live) return;
    s.live = false;
    // Ends the slot's current use: handles and order entries with the old number stop matching.
    ++s.generation;
    // Zero means no routine, so a wrap from 4294967295 goes on to 1.
    if (s.generation == 0) s.generation = 1;
    s.host = nullptr;
    SetWait(s, Wait::None);
    --live_;
    // Destroying the frame runs the routine's destructors, which may stop other routines.
    Routine dead = std::move(s.routine);
    // The frame dies when this function returns, so its destructors find the slot free and the
    // counts settled, and may start a routine in it.
    free_.push_back(index);
    dirty_ = true;
    if (passDepth_ == 0) Compact();
}

void RoutineScheduler::Compact() {
    dirty_ = false;
    // The generation is compared too, since a reused slot is live again under a newer entry.
    // Survivors keep their start order.
    std::erase_if(order_, [](const OrderEntry& e) { return !e.slot->live || e.slot->generation != e.generation; });
}

}  // namespace platform
