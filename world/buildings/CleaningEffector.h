#pragma once
// The cleaning effector: the minions turn to the object and play the quest's work animation,
// and the dust covers the screen.

#include "world/buildings/ABuildingEffector.h"

namespace game {

class CleaningEffector final : public ABuildingEffector {
public:
    static constexpr float MignonAnimationTimeout = 1.5f;
    static constexpr platform::Vector3 DustFullScreenScale{1.7f, 1.7f, 1.7f};

    CleaningEffector() = default;
    CleaningEffector(const CleaningEffector& o) = default;

    // The dust after 1.5 s.
    void StartAnimationWork() override;
    // The callback first, then the base.
    void CompleteWorkAnimation(platform::Delegate<void()> callback) override;
    void StartBuildingMignonAnimation(CharacterEntity* characterEntity, platform::Delegate<void()> callback) override;
    // Back onto the mesh, then the base.
    void FinishBuildingMignonAnimation(CharacterEntity* characterEntity, platform::Delegate<void()> callback) override;
    platform::Vector3 GetEffectScale() const override { return DustFullScreenScale; }
    MinMax GetMinMaxEffectOrder() const override { return {9999, 9999}; }
    // The camera's position with z 0: the dust fills the screen.
    platform::Vector3 GetDustEffectPosition(const platform::Transform& root) const override;
    bool IsEnableHandEffect() const override { return false; }

    // The quest's "MignonAnimation", when it names one, becomes the minion's work animation.
    void StartMignonWorkAnimation(CharacterEntity* characterEntity);
};

}  // namespace game
