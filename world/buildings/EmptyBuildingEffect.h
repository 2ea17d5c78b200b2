#pragma once
// The walls effect of a construction step without walls: nothing shows, the end comes at once.

#include "world/buildings/IBuildingEffect.h"

namespace game {

class EmptyBuildingEffect final : public IBuildingEffect {
public:
    void Initialize(const BuildingEffectorData&, const BuildingOrderLayer&) override {}
    void PrepareWork() override {}
    void StartWork() override {}
    void FinishWork() override {}
    void CompleteWork(platform::Delegate<void()> callback) override {
        if (callback) callback();
    }
    void Destroy() override {}
    platform::Vector3 Position() const override { return {}; }
    void SetActiveCollider(bool) {}
};

}  // namespace game
