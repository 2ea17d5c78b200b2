#pragma once
// Extension points of the frame loop. A module that must run at a fixed point of the frame
// (tweens, animators, physics contacts, UI pointer routing, audio) registers an IFrameService for
// one phase with an order key; the loop calls the services of a phase in ascending order (ties in
// registration order) and knows nothing else about them.

#include <cstdint>

namespace platform {

enum class FramePhase : uint8_t {
    Io,          // posted results and transport polls
    Clocks,      // after the clocks advanced: wall clock and other virtual clocks
    SceneLoads,  // due scene loads and unloads
    Input,       // input records, then UI pointer routing
    FixedStep,   // once per fixed step: pending starts, fixed updates, contacts, fixed waits
    Update,      // starts, updates, routines, task waits, reactive timers, timed calls, tweens, stand-ins
    LateUpdate,  // late updates, every-late-update streams
    Render,      // render stand-ins: camera targets, end-of-render notifications, captures
    EndOfFrame,  // end-of-frame waits
    InputClear,  // per-frame input flags cleared
};
inline constexpr int kFramePhaseCount = 10;

// Order keys used by the layer's own services; later modules slot in between.
namespace FrameOrder {
inline constexpr int InputRecords = 100;   // the input phase: records first,
inline constexpr int UiRouting = 200;      // then UI pointer routing
inline constexpr int Behaviours = 100;     // Start, Update, FixedUpdate, LateUpdate
inline constexpr int Contacts = 150;       // physics contacts, after FixedUpdate
inline constexpr int Routines = 200;       // routine waits of the phase
inline constexpr int Tasks = 300;          // task delays, next-frame and predicate waits
inline constexpr int Content = 350;        // asynchronous content loads completing
inline constexpr int Reactive = 400;       // reactive timers, every-update and every-late-update streams
inline constexpr int TimedCalls = 500;     // Invoke and delayed Destroy
inline constexpr int Tweens = 600;
inline constexpr int StandIns = 700;       // animators, clips, timelines, particles, audio, typewriters
}  // namespace FrameOrder

class IFrameService {
public:
    virtual ~IFrameService() = default;
    virtual void OnFramePhase(FramePhase phase) = 0;
};

// Told after every phase (and after every fixed step) ends; deferred destruction runs here.
class IPhaseEndListener {
public:
    virtual ~IPhaseEndListener() = default;
    virtual void OnPhaseEnd(FramePhase phase) = 0;
};

// Told once when the runtime shuts down, before class-wide state is reset (newest first).
class IShutdownListener {
public:
    virtual ~IShutdownListener() = default;
    virtual void OnShutdown() = 0;
};

}  // namespace platform
