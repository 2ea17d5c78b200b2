#pragma once
// Forward declarations of the frame loop's types.

#include <cstdint>

namespace platform {
class AsyncOperation;
class CustomYieldInstruction;
class IFrameService;
class IIoSource;
class IPhaseEndListener;
class IShutdownListener;
class Routine;
class RoutineScheduler;
class Runtime;
struct Coroutine;
struct RuntimeConfig;
struct Time;
struct YieldValue;
enum class FramePhase : uint8_t;
}  // namespace platform
