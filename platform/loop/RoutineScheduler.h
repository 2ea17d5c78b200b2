#pragma once
// Runs started routines from the frame loop: fixed-step waits in each fixed step, frame waits
// after the behaviours' Update, end-of-frame waits in phase 9. Routines resume in start order.
// A routine belongs to a host (a behaviour, or any key) and stops with it; a throwing routine
// ends and its exception is logged.

#include <cstdint>
#include <deque>
#include <vector>

#include "platform/loop/FrameService.h"
#include "platform/loop/Routine.h"

namespace platform {

class Runtime;

class RoutineScheduler final : public IFrameService {
public:
    RoutineScheduler();
    ~RoutineScheduler() override;

    static RoutineScheduler& Get();

    // Runs the routine synchronously to its first wait; an empty routine gives none.
    Coroutine Start(const void* host, Routine routine);
    // A routine stopping itself ends when its current step returns.
    void Stop(Coroutine c);
    void StopAll(const void* host);
    bool IsRunning(Coroutine c) const noexcept;
    int Count() const noexcept { return live_; }
    int CountFor(const void* host) const noexcept;

    void OnFramePhase(FramePhase phase) override;

private:
    enum class Wait : uint8_t { None, Frame, Seconds, SecondsRealtime, Fixed, EndOfFrame, Predicate, Custom, Async, Routine };
    struct Slot {
        Routine routine;
        const void* host = nullptr;
        uint32_t generation = 1;
        bool live = false;
        bool running = false;
        bool stopRequested = false;
        Wait wait = Wait::None;
        bool negate = false;  // WaitWhile
        int64_t readyFrame = 0;
        int64_t readyFixed = 0;
        int64_t targetUs = 0;
    };
    struct OrderEntry {
        Slot* slot;  // stable: slots live in a deque
        uint32_t index;
        uint32_t generation;
    };

    void Run(uint32_t index);
    // Reads the routine's last yield into its wait; false when the wait is already met.
    bool Arm(Slot& s);
    bool Ready(Slot& s, FramePhase phase);
    void Release(uint32_t index);
    void SetWait(Slot& s, Wait w);
    void Compact();

    Runtime* runtime_;
    std::deque<Slot> slots_;  // stable: a routine may start others while it runs
    std::vector<uint32_t> free_;
    std::vector<OrderEntry> order_;
    int live_ = 0;
    int waitingFixed_ = 0;  // lets a fixed step or the frame's end skip the pass when none waits
    int waitingEnd_ = 0;
    int passDepth_ = 0;
    bool dirty_ = false;
};

}  // namespace platform
