#pragma once
// The gesture systems of the location's input feature: the frame tick, touch collection, tap and
// long press on world objects, the one-finger pan, the pinch and the zoom bounce. Requests go
// onto the camera entity (CameraPosition, CameraZoom); the camera systems apply them.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "core/generated/InputEntity.h"
#include "platform/base/Ref.h"
#include "platform/ecs/Fwd.h"
#include "platform/ecs/Systems.h"
#include "platform/loop/Routine.h"
#include "platform/math/Vectors.h"
#include "platform/scene/Handle.h"

namespace platform {
class Camera;
class Tween;
}  // namespace platform

namespace game {

class Contexts;
class CustomInputModule;
class InputContext;
namespace Data::Input {
struct InputParameters;
}
using Data::Input::InputParameters;

// Counts frames: 0 at initialise, one more each frame unless Pause is set. The tick-driven
// systems run once per change. Also keeps the tuning record usable before anyone reads it.
class ProcessTick final : public platform::ecs::IInitializeSystem, public platform::ecs::IExecuteSystem {
public:
    explicit ProcessTick(platform::Ref<Contexts> contexts);
    void Initialize() override;
    void Execute() override;

private:
    platform::Ref<Contexts> _contexts;
};

// Turns the platform's touches (or the mouse, as id 0) into touch entities cached per finger id;
// the cleanup destroys released (and cancelled) touches at the frame's end.
class InputSystem final : public platform::ecs::ReactiveSystem<InputEntity>, public platform::ecs::ICleanupSystem {
public:
    InputSystem(platform::Ref<Contexts> contexts, platform::Handle<CustomInputModule> inputModule);
    using ReactiveSystem::Execute;
    void Cleanup() override;

protected:
    bool Filter(InputEntity* entity) override;
    void Execute(std::vector<InputEntity*>& entities) override;

private:
    struct Cached {
        InputEntity* entity;
        int creationIndex;  // a pooled entity reused for another touch is not ours
    };
    InputEntity* EntityFor(int32_t fingerId);
    void ReadTouches();
    void ReadMouse();
    void RemoveCameraDrag();

    platform::Ref<Contexts> _contexts;
    platform::Handle<CustomInputModule> _inputModule;
    std::unordered_map<int32_t, Cached> _touchesCache;
    platform::ecs::Group<InputEntity>* _touchUp;
    std::vector<InputEntity*> _doomed;
};

// Tap and long press on the world object pressed at touch-down.
class WorldInputSystem final : public platform::ecs::ReactiveSystem<InputEntity> {
public:
    static constexpr float TimeForDecoration = 0.9f;  // touch-down to long press, seconds
    static constexpr float TimeForStartEffect = 0.3f;  // before the indicator shows
    static constexpr float maxDelta = 10.0f;           // pixels a long press may drift
    static constexpr float IndicatorOffset = 120.0f;   // screen pixels above the touch

    explicit WorldInputSystem(platform::Ref<Contexts> contexts);
    ~WorldInputSystem() override;
    using ReactiveSystem::Execute;

    bool longClickStarted() const noexcept { return _longClickStarted; }
    bool IsLongClickWaiting() const noexcept { return static_cast<bool>(_routine); }

protected:
    bool Filter(InputEntity* entity) override;
    void Execute(std::vector<InputEntity*>& entities) override;

private:
    void StartLongClick(platform::Vector3 touchPosition);
    void StopLongClick();
    platform::Routine LongClickRoutine(platform::Vector3 touchPosition);

    platform::Ref<Contexts> _contexts;
    bool _longClickStarted = false;
    platform::Coroutine _routine;
};

// One finger (or the mouse) drags the camera: the world point under the finger stays under it.
class ScrollSystem final : public platform::ecs::ReactiveSystem<InputEntity> {
public:
    explicit ScrollSystem(platform::Ref<Contexts> contexts);
    using ReactiveSystem::Execute;

protected:
    bool Filter(InputEntity* entity) override;
    void Execute(std::vector<InputEntity*>& entities) override;

private:
    platform::Ref<Contexts> _contexts;
};

// Two fingers pinch: the growth of their distance becomes a requested orthographic size.
class ZoomSystem final : public platform::ecs::ReactiveSystem<InputEntity> {
public:
    explicit ZoomSystem(platform::Ref<Contexts> contexts);
    using ReactiveSystem::Execute;

    // Growth of the finger distance in pixels, measured along the previous finger direction.
    static float CountDelta(platform::Vector2 p1s, platform::Vector2 p1e, platform::Vector2 p2s, platform::Vector2 p2e);
    static float CalculateNewOrtho(float oldOrtho, float moveDelta, float zoomSpeed) {
        return oldOrtho - moveDelta / zoomSpeed;
    }

protected:
    bool Filter(InputEntity* entity) override;
    void Execute(std::vector<InputEntity*>& entities) override;

private:
    platform::Ref<Contexts> _contexts;
    platform::Handle<platform::Camera> _camera;
};

// When a pinch ends at or past a zoom limit, the camera's size springs back inside it.
class ZoomBounceSystem final : public platform::ecs::ReactiveSystem<InputEntity> {
public:
    explicit ZoomBounceSystem(platform::Ref<Contexts> contexts);
    ~ZoomBounceSystem() override;
    using ReactiveSystem::Execute;

    bool IsBouncing() const noexcept { return static_cast<bool>(_tweener); }

protected:
    bool Filter(InputEntity* entity) override;
    void Execute(std::vector<InputEntity*>& entities) override;

private:
    platform::Ref<Contexts> _contexts;
    platform::Ref<platform::Tween> _tweener;
};

namespace InputTuning {
// The record in play: the context's when it holds one, else the defaults.
const InputParameters& Current(InputContext& input);
// Replaces fields that break the arithmetic (zoom speed at or below 0, minOrtho above maxOrtho,
// negative durations) with the record's defaults, logging one error; true when it changed any.
bool Repair(InputParameters& parameters);
}  // namespace InputTuning

}  // namespace game
