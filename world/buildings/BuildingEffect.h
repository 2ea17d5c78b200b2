#pragma once
// The walls-and-balloons effect on a designer template: walls fade in while the minions work,
// balloons appear when the timer ends, and everything falls at the end of the step.

#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "world/buildings/ABuildingEffector.h"
#include "world/buildings/IBuildingEffect.h"

namespace platform {
class Renderer;
class SkeletonAnimation;
}  // namespace platform

namespace game {

class SortingComparator;

class BuildingEffect final : public platform::Behaviour, public IBuildingEffect {
public:
    static constexpr const char* ConstructionFallAnimationName = "construction-fall";
    static constexpr const char* BalloonFallAnimationName = "fall";
    static constexpr const char* BalloonIdleAnimationPrefixName = "idle-";
    static constexpr const char* WallIdleAnimationPrefixName = "idle-";
    // How long the fall animations play before the callback.
    static constexpr float CompleteWorkDuration = 3.8f;
    static constexpr float FadeInDuration = 0.5f;

    BuildingEffect() = default;
    BuildingEffect(const BuildingEffect& o)
        : Behaviour(o), root(o.root), balloonsRoot(o.balloonsRoot), wallsRoot(o.wallsRoot), objectRoot(o.objectRoot),
          vfxRoot(o.vfxRoot), dustVfxRoot(o.dustVfxRoot), successFvxRoot(o.successFvxRoot),
          highLightRender(o.highLightRender) {}

    // Designer-set.
    platform::Handle<platform::Transform> root;
    platform::Handle<platform::GameObject> balloonsRoot;
    platform::Handle<platform::GameObject> wallsRoot;
    platform::Handle<platform::GameObject> objectRoot;
    platform::Handle<platform::GameObject> vfxRoot;
    platform::Handle<platform::GameObject> dustVfxRoot;
    platform::Handle<platform::GameObject> successFvxRoot;
    platform::Handle<platform::Renderer> highLightRender;

    const platform::Handle<platform::GameObject>& WallsRoot() const noexcept { return wallsRoot; }
    bool WorkIsStarted() const noexcept { return _workIsStarted; }

    // Sorting orders into the building's band.
    void Initialize(const BuildingEffectorData& effectorData, const BuildingOrderLayer& buildingOrderLayer) override;
    void PrepareWork() override { StartWork(); }
    // Only the first call counts: objects and dust on, walls moved and faded in.
    void StartWork() override;
    // The balloons fade in.
    void FinishWork() override;
    // Everything falls; `callback` after 3.8 s.
    void CompleteWork(platform::Delegate<void()> callback) override;
    void Destroy() override;
    platform::Vector3 Position() const override;

    void Awake() override;
    void OnRemap(platform::ObjectRemap& remap) override;

    // ("fall", "idle-red") → "fall-red"; a name shorter than the idle prefix is kept (logged).
    static std::string FallName(const std::string& fallName, const std::string& name);

private:
    BuildingEffectorData _effectData;
    std::vector<platform::Handle<platform::Renderer>> _vfxRenderers;
    std::vector<platform::Handle<platform::Renderer>> _objectRenderers;
    std::vector<platform::Handle<SortingComparator>> _wallsSortingComparators;
    std::vector<platform::Handle<platform::SkeletonAnimation>> _balloonsSpine;
    std::vector<platform::Handle<platform::SkeletonAnimation>> _wallsSpine;
    bool _workIsStarted = false;
};

}  // namespace game
