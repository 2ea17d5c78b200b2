#pragma once
// The base of every location object that the player restores step by step. It keeps the work
// status of the current step, the step being built, the step shown as finished, the id of the
// step's timer and one effector per building state; the building systems drive it only through
// IBuilding, and its saver keeps its record with the location's save.

#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/EnumInfo.h"
#include "platform/scene/Handle.h"
#include "world/buildings/BuildingSaveData.h"
#include "world/buildings/IBuilding.h"
#include "world/objects/WorldObject.h"

namespace game {

class ABuildingEffector;
class BuildingIndicator;

enum class BuildingIndicatorAnchor : int32_t { Task = 0, Transform = 1, Bounds = 2 };
PLATFORM_ENUM(BuildingIndicatorAnchor, Task, Transform, Bounds)

class ABuilding : public WorldObject, public IBuilding {
public:
    ABuilding();
    // A copy keeps the designer's fields and starts with no work, as a new object does.
    ABuilding(const ABuilding& o);

    // The entity's building when it is one of these; none for another IBuilding or no entity.
    static ABuilding* Of(WorldEntity* entity);

    // Designer-set.
    BuildingIndicatorAnchor _anchor = BuildingIndicatorAnchor::Task;
    // Root of the work effects; the object's own transform when left empty.
    platform::Handle<platform::Transform> _buildingTrasform;
    // By building state.
    std::vector<platform::Handle<ABuildingEffector>> stateEffectors;

    // IBuilding, in its order.
    game::BuildingState CurrentState() const override { return _currentState; }
    game::BuildingState BuildingState() const override { return _buildingState; }
    void set_BuildingState(game::BuildingState value) override { _buildingState = value; }
    std::string TimerID() const override { return _timerId; }
    platform::Handle<IBuildingEffector> BuildingEffector() const override;
    void StartWork() override;
    void FinishWork(int32_t state) override;
    void CompleteWork() override;
    bool InWork() const override { return _buildingStatus == BuildingStatus::InWork; }
    bool TryGetBoostBuildingResources(std::vector<Resource>& resources) override;
    platform::Handle<platform::Transform> BuildingRoot() const override { return _buildingTrasform; }
    void DeleteIndicator() override;

    BuildingStatus Status() const noexcept { return _buildingStatus; }

    // The effector of that state: the first one for a state outside the list (below 0 too), a
    // stand-in for an empty list or entry. Bound to the entity before it is handed out.
    platform::Handle<IBuildingEffector> GetEffectorForState(int32_t state);
    // A new EmptyBuildingEffector on the object's scene object.
    platform::Handle<ABuildingEffector> CreateEmptyBuilderEffector();
    void GetData(BuildingStatus& status, game::BuildingState& state, game::BuildingState& buildingState,
                 std::string& timerId) const;

    void DoAwake() override;
    // Takes a BuildingSaveData* (or a pointer to a record derived from it); anything else is
    // logged and the building stays as it is.
    void ApplyData(const std::any& data) override;
    virtual void ApplyData(const BuildingSaveData& data);
    // Resumes the work animation of a step saved in work.
    void OnApplyData();

    // The end of FinishWork: the HUD and the important action are released, and the building
    // raises Finish.
    void FinishBuilding();
    // Sends Finish for the step once: the building's own completion and its marker's finish
    // button both end here, and whichever comes second is ignored.
    void RaiseFinish();
    bool FinishRaised() const noexcept { return _finishRaised; }
    // A (not forced) save of characters, world and resources.
    void SaveState();
    // Made on first use.
    platform::Handle<BuildingIndicator> GetBuildingIndicator();
    // Whether `view` is the scene object of this building's marker (never makes one).
    bool OwnsIndicator(const platform::GameObject* view) const;
    // Releases the minions of the building; called by name after a finishing animation.
    void AfterFinishAnimationAction();

    void OnRemap(platform::ObjectRemap& remap) override;

protected:
    platform::Handle<BuildingIndicator> CreateBuildingIndicator();

    BuildingStatus _buildingStatus = BuildingStatus::NotStarted;
    game::BuildingState _currentState = game::BuildingState::Destroyed;
    game::BuildingState _buildingState = game::BuildingState::Destroyed;
    std::string _timerId;
    platform::Handle<BuildingIndicator> _buildingIndicator;
    bool _finishRaised = false;
};

}  // namespace game
