#pragma once
// Carries out focus requests (the meta-data Focus): the camera jumps to the target, a short zoom
// runs as the important action "CameraFocus", then the requested behaviours open their window.
// On every activation of the location's systems it also picks a focus by itself: the heroine
// when she has just arrived from another scene or no quest stands here, else a quest of here.

#include <memory>
#include <string>
#include <vector>

#include "core/generated/MetaDataEntity.h"
#include "platform/base/Ref.h"
#include "platform/ecs/Systems.h"
#include "platform/math/Vectors.h"
#include "platform/tasks/Task.h"

namespace platform {
class Tween;
}

namespace game {

class Contexts;

class CameraFocusSystem final : public platform::ecs::ReactiveSystem<MetaDataEntity>,
                                public platform::ecs::IInitializeSystem {
public:
    static constexpr const char* ImportantActionName = "CameraFocus";
    // The value of a quest request that stands for any quest.
    static constexpr const char* RandomQuest = "random";
    static constexpr int32_t ActivationDelayMs = 50;
    static constexpr float ZoomSeconds = 1.0f;

    explicit CameraFocusSystem(platform::Ref<Contexts> contexts);
    ~CameraFocusSystem() override;
    CameraFocusSystem(const CameraFocusSystem&) = delete;
    CameraFocusSystem& operator=(const CameraFocusSystem&) = delete;

    using ReactiveSystem::Execute;

    // Notes whether the heroine came from another scene.
    void Initialize() override;
    // Collects again, then, 50 ms later and unless an important action runs, honours a pending
    // request or asks for the default focus.
    void Activate() override;
    void Deactivate() override;

    bool FromOtherScene() const noexcept { return _fromOtherScene; }

    float _initialOrtoSize = 3.0f;
    float _targetOrtoSize = 2.0f;

protected:
    bool Filter(MetaDataEntity* entity) override;
    void Execute(std::vector<MetaDataEntity*>& entities) override;

private:
    platform::Task<void> AfterActivation(std::shared_ptr<bool> alive, int32_t activation);
    void OnActivated();
    void RequestDefaultFocus();
    void Focus();
    // Where the request points; the zero vector when the target cannot be found.
    platform::Vector3 ResolvePosition();
    platform::Vector3 CharacterPosition(const std::string& id);
    void StartZoom();

    platform::Ref<Contexts> _contexts;
    bool _fromOtherScene = false;
    // Cleared when the system goes, so a pending activation step does nothing.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    // Counts activations and deactivations; a waiting step acts only for its own activation.
    int32_t _activations = 0;
    platform::Ref<platform::Tween> _zoom;
};

}  // namespace game
