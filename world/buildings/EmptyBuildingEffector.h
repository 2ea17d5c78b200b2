#pragma once
// The effector of a step without effects; it also stands in when a building has none. Its
// FinishWorkAnimation still waits the base's 1.5 s.

#include "world/buildings/ABuildingEffector.h"

namespace game {

class EmptyBuildingEffector final : public ABuildingEffector {
public:
    EmptyBuildingEffector() = default;
    EmptyBuildingEffector(const EmptyBuildingEffector& o) = default;

    void PrepareWorkAnimation() override {}
    void StartAnimationWork() override {}
    // The callback first, then the base (indicator, dust).
    void CompleteWorkAnimation(platform::Delegate<void()> callback) override;
};

}  // namespace game
