#pragma once
// The construction effector: the minions fly into the building and back, and an optional
// walls-and-balloons effect plays. The effect is made on first use and destroyed at the end of
// every step. Where each minion stood before flying in is kept in memory only.

#include <memory>
#include <string>

#include "platform/base/Dictionary.h"
#include "world/buildings/ABuildingEffector.h"
#include "world/buildings/IBuildingEffect.h"

namespace game {

class BuildingEffect;
class EmptyBuildingEffect;

class BuildingEffector final : public ABuildingEffector {
public:
    BuildingEffector() = default;
    BuildingEffector(const BuildingEffector& o) : ABuildingEffector(o), buildingEffectorData(o.buildingEffectorData) {}
    ~BuildingEffector() override;

    // Designer-set.
    BuildingEffectorData buildingEffectorData;

    // Made when first read: an EmptyBuildingEffect without walls, else the walls template as the
    // effector's last child.
    IBuildingEffect& BuildingEffect();
    // Whether a remembered position is held for the minion of that name.
    bool RemembersPosition(const std::string& name) const;

    void PrepareWorkAnimation() override;
    void StartAnimationWork() override;
    void CompleteWorkAnimation(platform::Delegate<void()> callback) override;
    void FinishWorkAnimation(platform::Delegate<void()> callback) override;
    void StartBuildingMignonAnimation(CharacterEntity* characterEntity, platform::Delegate<void()> callback) override;
    // Flies the minion back to where it stood. A minion this effector did not fly in (the
    // location was reloaded in the middle of a step) is shown and put on the mesh where it is.
    void FinishBuildingMignonAnimation(CharacterEntity* characterEntity, platform::Delegate<void()> callback) override;

    void OnRemap(platform::ObjectRemap& remap) override;

private:
    platform::Dictionary<std::string, platform::Vector3> _lastCharacterPositions;
    // The effect in use: an owned EmptyBuildingEffect, or the walls copy's BuildingEffect.
    std::shared_ptr<EmptyBuildingEffect> _emptyEffect;
    platform::Handle<::game::BuildingEffect> _wallsEffect;
};

}  // namespace game
