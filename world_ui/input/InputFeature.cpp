/*
 * Builds the list of input and camera systems for a location, warning first about a missing camera
 * or input module. The systems hand work on through components in the shared contexts, so their
 * place in the list decides whether a change is picked up in the same frame or the next.
 */
#include "world_ui/input/InputFeature.h"

#include <utility>

#include "core/Contexts.h"
#include "core/behaviours/CustomInputModule.h"
#include "core/contexts/InputContext.h"
#include "platform/log/Log.h"
#include "ui/back/BackButtonSystem.h"
#include "world_ui/camera/CameraFocusSystem.h"
#include "world_ui/camera/CameraFollowSystem.h"
#include "world_ui/camera/CameraInertiaSystem.h"
#include "world_ui/camera/CameraPositionClampingSystem.h"
#include "world_ui/camera/CameraPositionSystem.h"
#include "world_ui/camera/CameraSpeedSystem.h"
#include "world_ui/camera/CameraZoomSystem.h"
#include "world_ui/camera/CastleSystem.h"
#include "world_ui/input/InputSystems.h"

namespace game {

using platform::MakeRef;

InputFeature::InputFeature(const platform::Ref<Contexts>& contexts, platform::Handle<CustomInputModule> input,
                           std::string_view name)
    : SystemsTree(name) {
    // The systems run without these and do nothing; say so once instead of failing quietly. A
    // warning: a location may still be setting its camera up when the loop is built.
    if (!contexts->input()->hasCamera())
        platform::Debug::LogWarning("Input feature: the location has no camera entity; pans and pinches do nothing");
    // Tested before the handle is moved into InputSystem below.
    if (!input) platform::Debug::LogWarning("Input feature: no input module; touches have no target");
    // First, because the tick it raises is what wakes InputSystem, and because it mends the tuning
    // record the later systems read.
    Add("ProcessTick", MakeRef<ProcessTick>(contexts));
    // Writes the touch entities that the click, scroll and zoom systems react to, so it stands
    // before them.
    Add("InputSystem", MakeRef<InputSystem>(contexts, std::move(input)));
    Add("WorldInputSystem", MakeRef<WorldInputSystem>(contexts));
    // Before CameraPositionSystem, so the position it asks for is there when that system has its
    // turn.
    Add("ScrollSystem", MakeRef<ScrollSystem>(contexts));
    Add("CameraFollowSystem", MakeRef<CameraFollowSystem>(contexts));
    Add("CameraPositionSystem", MakeRef<CameraPositionSystem>(contexts));
    Add("CameraZoomSystem", MakeRef<CameraZoomSystem>(contexts));
    Add("CameraSpeedSystem", MakeRef<CameraSpeedSystem>(contexts));
    // After CameraZoomSystem, whose turn in this frame has then passed.
    Add("ZoomSystem", MakeRef<ZoomSystem>(contexts));
    Add("ZoomBounceSystem", MakeRef<ZoomBounceSystem>(contexts));
    Add("CameraInertiaSystem", MakeRef<CameraInertiaSystem>(contexts));
    Add("CameraPositionClampingSystem", MakeRef<CameraPositionClampingSystem>(contexts));
    Add("BackButtonSystem", MakeRef<BackButtonSystem>(contexts));
    Add("CameraFocusSystem", MakeRef<CameraFocusSystem>(contexts));
    Add("CastleSystem", MakeRef<CastleSystem>(contexts));
}

}  // namespace game
