#pragma once
// Shows the meta tutorial's steps. Any code asks for a step by adding a TutorialStep request to a
// new metaData entity, and ends or presses on the current one with a TutorialSkip request ("s"
// is the back button). A step lifts its target objects above the shadow, so that only they take
// touches, and ends through the buttons wired to it; a step that ends normally raises its
// finish trigger and requests its successor. Every button the step made non-interactable, and
// every listener it added, is given back when the step ends, however it ends.
//
// The location loop and the merge loop each build one; the step deferred to the next scene and
// whether a step is showing are shared by all of them.

#include <string>
#include <vector>

#include "core/shared/SharedTypes.h"
#include "platform/base/Ref.h"
#include "platform/ecs/Systems.h"
#include "platform/loop/Routine.h"
#include "platform/math/Vectors.h"
#include "platform/scene/Handle.h"

namespace platform {
class Button;
class GameObject;
}  // namespace platform

namespace game {

class Contexts;
class GlobalUI;
class MetaDataEntity;
class TutorialPanel;
struct TutorialStep;
struct TutorialTarget;

struct CanvasSaveData {
    bool hasCanvas = false;
    bool overrideSorting = false;
    int32_t sortingOrder = 0;
    CanvasSaveData(bool hasCanvas_, bool overrideSorting_, int32_t sortingOrder_)
        : hasCanvas(hasCanvas_), overrideSorting(overrideSorting_), sortingOrder(sortingOrder_) {}
};

class TutorialSystem final : public platform::ecs::ReactiveSystem<MetaDataEntity>,
                             public platform::ecs::IInitializeSystem,
                             public platform::ecs::ITearDownSystem,
                             public ITutorial {
public:
    static constexpr float WindowWaitSeconds = 0.5f;
    static constexpr float TargetSearchSeconds = 0.1f;
    static constexpr float CameraSeconds = 1.0f;
    static constexpr const char* BackButtonSkip = "s";
    // The Lua variable holding the id of the step that ended or was interrupted last.
    static constexpr const char* LastStepVariable = "LastTutorialStepId";

    explicit TutorialSystem(Contexts& contexts);
    ~TutorialSystem() override;

    using ReactiveSystem::Execute;

    void Initialize() override;
    // Collector first, then Initialize.
    void Activate() override;
    // Leaves the registry; a step that shows is kept as it is.
    void Deactivate() override;
    void TearDown() override;

    bool IsActive() override;
    // The class-wide flag: a meta step shows, or waits for the next scene, or a chain goes on.
    static bool IsAnyStepActive();
    static void set_IsAnyStepActive(bool value);
    // The step waiting for the next tutorial system to start, or null.
    static const platform::Ref<TutorialStep>& CachedStep();

    const platform::Ref<TutorialStep>& CurrentStep() const noexcept { return _tutorialStep; }
    const std::vector<platform::Handle<platform::GameObject>>& LiftedObjects() const noexcept { return _objects; }
    const std::vector<platform::Handle<platform::Button>>& WiredButtons() const noexcept { return _buttonsClick; }
    // The camera command of the last focus move; empty before one.
    const std::string& LastCameraCommand() const noexcept { return _lastCameraCommand; }

    // Ends the current step as its wired buttons do (also the buttons' click listener).
    void OnHide();
    // Ends the whole chain: no finish trigger, no next step.
    void Interrupt();

    // One line for logs and the main job's prints: the current step, whether a step shows, the
    // lifted objects, the wired buttons and the panel's state.
    std::string StateText() const;

    // The camera command of a step's focus move: point, current zoom and duration.
    static std::string CameraToCommand(platform::Vector3 point, float orthographicSize, float seconds);

protected:
    bool Filter(MetaDataEntity* entity) override;
    void Execute(std::vector<MetaDataEntity*>& entities) override;

private:
    void SetStep(const std::string& id);
    void StartCurrentTutorialStep();
    platform::Routine StepRoutine();
    platform::Routine SearchTarget(TutorialTarget target);
    void SetTarget(const platform::Handle<platform::GameObject>& object, bool worldObject, bool overrideSorting);
    void CameraTo(platform::Vector3 point, float seconds);
    void Release();
    void ReleaseTargets();
    void RaiseFinishTrigger(const std::string& id);
    void RememberLastStep(const std::string& id);
    TutorialPanel* Panel() const;
    GlobalUI* GlobalUIOf() const;
    bool HasAnyWindow() const;
    platform::Handle<platform::GameObject> FindObject(const std::string& name) const;

    Contexts& _contexts;
    std::vector<platform::Handle<platform::GameObject>> _objects;
    std::vector<CanvasSaveData> _canvasData;
    platform::Ref<TutorialStep> _tutorialStep;
    std::vector<platform::Handle<platform::Button>> _buttonsClick;
    // Buttons this step turned non-interactable; each is given back at release.
    std::vector<platform::Handle<platform::Button>> _disabledButtons;
    std::vector<platform::Coroutine> _coroutines;
    platform::Coroutine _setStepCoroutine;
    float _stepStartTime = 0.0f;
    // The current step already ended (normally or interrupted).
    bool _stepEnded = true;
    // The successor the last ended step asked for, until it starts or is found missing.
    std::string _pendingNextID;
    std::string _lastCameraCommand;
};

}  // namespace game
