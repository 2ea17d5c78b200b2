#pragma once
// The marker over a building whose step runs on a timer. While the step runs a tap opens the
// building's task and a ring fills with the time gone; once the step is over the finish button
// plays the completion and hands the building its Finish signal.

#include <string>
#include <vector>

#include "core/Fwd.h"
#include "platform/base/Ref.h"
#include "platform/math/Color.h"
#include "platform/time/TimeSpan.h"
#include "ui/indicators/IndicatorView.h"

namespace platform {
class Button;
class Image;
}  // namespace platform

namespace game {

class Cooldown;

class BuildingIndicator : public IndicatorView {
public:
    platform::Handle<platform::Button> finishBuildingButton;
    platform::Handle<platform::Button> openBuildingInfoButton;
    platform::Handle<platform::Transform> watchIconTransform;
    platform::Handle<platform::Image> timerProgressImage;
    float animationDuration = 0.5f;  // seconds of the watch icon's pop-in
    platform::Color successColor = platform::Color::white();
    std::vector<platform::Handle<platform::Image>> bodyComponents;  // tinted once the step is over

    BuildingIndicator() { indicatorType = IndicatorType::Building; }
    // A copy keeps the designer's fields, not the building, its timer or its listeners.
    BuildingIndicator(const BuildingIndicator& o);

    // Also picks the grantable quest whose building condition names the entity.
    void SetBuildingEntity(WorldEntity* entity);
    // None once the entity is gone.
    WorldEntity* BuildingEntity() const;
    const std::string& QuestName() const noexcept { return _questName; }
    // The step's whole length, taken from the timer when StartBuilding takes it.
    platform::TimeSpan BuildingTime() const noexcept { return _buildingTime; }

    void StartBuilding();
    void FinishBuilding();
    void UpdateTimer(Cooldown& cooldown);
    // Fills the ring toward `progress` (at most 1) over a second; `onComplete` may be empty.
    void ChangeProgress(float progress, Action onComplete);
    // Only after FinishBuilding; ignored while its completion animation plays and once the
    // building has finished the step.
    void CompleteBuilding();
    void CameraToObject();
    // The text last played by CameraToObject.
    const std::string& LastCameraSequence() const noexcept { return _lastCameraSequence; }

    // Only while the step's timer runs and the building is not frozen.
    void OnClickAction() override;
    platform::Vector3 GetTapNavigationPoint() const override;
    void OnShownWindowAction(IWindow* window) override;
    void OnRemap(platform::ObjectRemap& remap) override;

protected:
    void OnAwakeAction() override;
    void OnDestroyAction() override;

private:
    std::string TimerId() const;
    void UnsubscribeTimer();

    WorldEntity* _buildingEntity = nullptr;
    int _buildingCreationIndex = -1;
    platform::Ref<Cooldown> _buildingCooldown;
    platform::TimeSpan _buildingTime;
    std::string _questName;
    std::string _lastCameraSequence;
    bool _isCompleting = false;
    bool _workDone = false;  // FinishBuilding came and no StartBuilding since
    platform::Delegate<void(Cooldown&)> _onTimerUpdate;
    platform::Delegate<void()> _onFinishClick;
    platform::Handle<platform::Button> _subscribedFinishButton;
};

}  // namespace game
