#pragma once
// The timed stand-ins (animators, clips, timelines, skeletons, particles, typewriters) advance
// here, late in the update phase, in the order they were enabled. Each registers while enabled
// and active; one removed during the pass is skipped from then on.

#include <cstdint>
#include <vector>

#include "platform/loop/FrameService.h"

namespace platform {

class Runtime;

// Stand-in clocks add float frame deltas; ends within this many seconds count as reached.
inline constexpr float kStandInTimeEpsilon = 1e-5f;

class IStandIn {
public:
    virtual ~IStandIn() = default;
    // Scaled and unscaled seconds of this frame.
    virtual void StandInUpdate(float deltaTime, float unscaledDeltaTime) = 0;
};

class StandInService final : public IFrameService {
public:
    StandInService();
    ~StandInService() override;
    static StandInService& Get();
    static void Add(IStandIn* s);
    static void Remove(IStandIn* s);

    void OnFramePhase(FramePhase phase) override;

private:
    Runtime* runtime_;
    std::vector<IStandIn*> items_;
    bool iterating_ = false;
    bool dirty_ = false;
};

}  // namespace platform
