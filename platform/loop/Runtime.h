#pragma once
// The headless frame loop. One Runtime exists at a time; it owns the virtual clocks and the
// phase order, and every layer module hooks into it through FrameService.h. Time moves only when
// Step() runs; nothing here waits for real time except the bounded I/O settling of phase 1.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "platform/loop/FrameService.h"

namespace platform {

class IIoSource;

struct RuntimeConfig {
    double frameDelta = 0.02;          // unscaled seconds per Step()
    double fixedDelta = 0.02;          // fixed step length
    double maximumDeltaTime = 1.0 / 3.0;
    double timeScale = 1.0;
    int32_t targetFrameRate = -1;      // the game sets 60; read by the fixed-frames wait and fps reports
    double ioSettleTimeoutSeconds = 2.0;
};

class Runtime {
public:
    explicit Runtime(RuntimeConfig config = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The live runtime; MisuseError when there is none.
    static Runtime& Current();
    static Runtime* TryCurrent() noexcept;

    // One frame, all phases. Must not be called from inside a frame.
    void Step();
    void StepFrames(int count);
    // Steps until at least `seconds` of unscaled time have passed.
    void StepSeconds(double seconds);
    // Steps until pred() holds (checked before each frame and after the last); false if maxFrames ran out.
    bool RunUntil(const std::function<bool()>& pred, int maxFrames);

    // Hooks. A service or listener removed while its phase runs is skipped from then on.
    void AddFrameService(FramePhase phase, IFrameService* service, int order);
    void RemoveFrameService(FramePhase phase, IFrameService* service);
    void AddPhaseEndListener(IPhaseEndListener* listener);
    void RemovePhaseEndListener(IPhaseEndListener* listener);
    void AddShutdownListener(IShutdownListener* listener);
    void RemoveShutdownListener(IShutdownListener* listener);

    // I/O (see IoSource.h). PostToMainThread is the only member safe to call from other threads.
    void AddIoSource(IIoSource* source);
    void RemoveIoSource(IIoSource* source);
    void PostToMainThread(std::function<void()> fn);

    // Clocks, in exact integer microseconds; Time.h reads them as the engine's float values.
    int64_t TimeUs() const noexcept { return timeUs_; }
    int64_t UnscaledTimeUs() const noexcept { return unscaledUs_; }
    int64_t FixedTimeUs() const noexcept { return fixedTimeUs_; }
    int64_t FixedStepCount() const noexcept { return fixedSteps_; }
    int64_t DeltaUs() const noexcept { return deltaUs_; }
    int64_t UnscaledDeltaUs() const noexcept { return unscaledDeltaUs_; }
    int32_t FrameCount() const noexcept { return frameCount_; }
    bool InFixedStep() const noexcept { return inFixedStep_; }
    bool InFrame() const noexcept { return stepping_; }
    FramePhase CurrentPhase() const noexcept { return phase_; }

    RuntimeConfig& Config() noexcept { return config_; }
    const RuntimeConfig& Config() const noexcept { return config_; }

    // Runs the shutdown listeners once (newest first); the destructor calls it when not yet run.
    void Shutdown();
    bool IsShutDown() const noexcept { return shutDown_; }

private:
    struct Entry {
        IFrameService* service;
        int order;
        uint64_t seq;
    };
    struct PhaseList {
        std::vector<Entry> entries;
        std::vector<Entry> pending;  // added while the phase ran
        bool running = false;
        bool dirty = false;
    };

    void RunIo();
    void AdvanceClocks();
    void RunPhase(FramePhase phase);
    void EndPhase(FramePhase phase);
    static void Merge(PhaseList& list);

    RuntimeConfig config_;
    PhaseList phases_[kFramePhaseCount];
    uint64_t seq_ = 0;
    std::vector<IPhaseEndListener*> phaseEnd_;
    std::vector<IShutdownListener*> shutdown_;
    std::vector<IIoSource*> ioSources_;

    std::mutex postMutex_;
    std::condition_variable postCv_;
    std::vector<std::function<void()>> posted_;
    std::vector<std::function<void()>> draining_;

    int64_t timeUs_ = 0, unscaledUs_ = 0, fixedTimeUs_ = 0, fixedSteps_ = 0;
    int64_t deltaUs_ = 0, unscaledDeltaUs_ = 0, fixedAccumUs_ = 0;
    int32_t frameCount_ = 0;
    bool inFixedStep_ = false;
    bool stepping_ = false;
    bool shutDown_ = false;
    FramePhase phase_ = FramePhase::InputClear;
};

}  // namespace platform
