#pragma once
// The shared behaviour of the building effectors: the minions' start positions, the pooled dust
// while they work, the 1.5 s wait at the end of a step, and the minion's happy return. Each
// subclass invokes CompleteWorkAnimation's callback itself; the base does not.

#include <cstdint>
#include <vector>

#include "platform/math/Vectors.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "world/buildings/IBuildingEffector.h"

namespace platform {
class ParticleSystem;
class Transform;
}  // namespace platform

namespace game {

class IBuilding;
class WorldEntity;

// The building's draw-order band; designer-set.
struct BuildingOrderLayer {
    int32_t order = 0;
    int32_t maxLayer = 0;
    int32_t minLayer = 0;
};

class ABuildingEffector : public platform::Behaviour, public IBuildingEffector {
public:
    static constexpr float FinishBuildingEffectTimeout = 1.5f;

    class MinMax {
    public:
        MinMax(int32_t min, int32_t max) : _min(min), _max(max) {}
        int32_t Min() const noexcept { return _min; }
        int32_t Max() const noexcept { return _max; }

    private:
        int32_t _min;
        int32_t _max;
    };

    ABuildingEffector() = default;
    ABuildingEffector(const ABuildingEffector& o)
        : Behaviour(o), effectScale(o.effectScale), effectOffset(o.effectOffset), orderLayer(o.orderLayer),
          mignonStartPositions(o.mignonStartPositions) {}

    // Designer-set.
    platform::Vector3 effectScale{0.25f, 0.25f, 0.25f};
    platform::Vector3 effectOffset{};
    BuildingOrderLayer orderLayer;
    // Each point is handed out once in the effector's life; empty = none.
    std::vector<platform::Vector3> mignonStartPositions;

    // Binds the effector to its building; only the first call counts.
    void Initialize(WorldEntity* buildingEntity);
    bool IsInitialized() const noexcept { return _isInitialized; }
    // None before Initialize, or once the entity is gone.
    WorldEntity* BuildingEntity() const;
    // The building behind BuildingEntity, none without one.
    IBuilding* Building() const;
    // The dust effects in use.
    const std::vector<platform::Handle<platform::ParticleSystem>>& Effects() const noexcept { return _effects; }

    // The next unused start position; after them, the effector's own position on the mesh
    // within 2.
    platform::Vector3 GetNextMignonPosition() override;
    void PrepareWorkAnimation() override {}
    // Borrows a free "Building" dust object from the world pool; none free: no dust.
    void StartAnimationWork() override;
    // Deletes the building's indicator and gives every dust object back. No callback.
    void CompleteWorkAnimation(platform::Delegate<void()> callback) override;
    // The callback after 1.5 s; the dust stops at once.
    void FinishWorkAnimation(platform::Delegate<void()> callback) override;
    void StartBuildingMignonAnimation(CharacterEntity* characterEntity, platform::Delegate<void()> callback) override;
    // Shows the minion, fires "happy", calls back.
    void FinishBuildingMignonAnimation(CharacterEntity* characterEntity, platform::Delegate<void()> callback) override;

    virtual platform::Vector3 GetEffectScale() const { return effectScale; }
    virtual MinMax GetMinMaxEffectOrder() const { return {orderLayer.minLayer, orderLayer.maxLayer}; }
    virtual platform::Vector3 GetDustEffectPosition(const platform::Transform& root) const;
    virtual bool IsEnableHandEffect() const { return true; }

    // Sets up and shows one dust object at `root` and keeps it in Effects.
    void SetActiveDust(platform::ParticleSystem& particles, const platform::Transform& root);
    // Active dust stops emitting (its particles fade out); the rest is deactivated.
    void DisableBuildingDust();

protected:
    // The base way out: the minion's view on, "happy", the callback. A none minion still calls
    // back, so that whoever waits goes on.
    static void HappyReturn(CharacterEntity* characterEntity, platform::Delegate<void()> callback);

private:
    WorldEntity* _buildingEntity = nullptr;
    int _buildingCreationIndex = -1;
    size_t _mignonPositionEnumerator = 0;
    bool _hasEnumerator = false;
    std::vector<platform::Handle<platform::ParticleSystem>> _effects;
    bool _isInitialized = false;
};

}  // namespace game
