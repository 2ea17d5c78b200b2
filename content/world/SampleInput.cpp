/*
 * Sets up what turns a finger into taps, long presses and camera moves in a location.
 * AddSampleInput creates the event system, the resource root with the camera's tuning, the
 * long-press ring and the hit areas over the ground and the well. It expects a child named
 * "Ground" under the root already. The collection it returns is handed to the world loop before
 * that loop is switched on.
 */
#include "content/world/SampleInput.h"

#include "core/behaviours/CustomInputModule.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphics.h"
#include "services/startup/Injectable.h"
#include "services/startup/ResourceRoot.h"
#include "ui/config/MetaLinks.h"
#include "world_ui_audio/SharedAudioCalls.h"
#include "world_ui_audio/TAudio.h"

namespace game::samples {

namespace {

// Passing false to SetParent keeps the child's local placement instead of its world position. The
// cast to RectTransform holds because the object was created with a Rect transform.
platform::Handle<platform::GameObject> RectChild(const char* name, platform::Transform* parent, platform::Vector2 size) {
    platform::Handle<platform::GameObject> child = platform::GameObject::Create(name, platform::TransformKind::Rect);
    child->transform()->SetParent(parent, false);
    static_cast<platform::RectTransform*>(child->transform())->sizeDelta = size;
    return child;
}

// A world-space canvas over the object, whose image the finger's ray cast hits.
void AddHitArea(platform::GameObject& object, const platform::Handle<platform::Camera>& camera, platform::Vector2 size,
                int32_t order) {
    // An object with a plain transform keeps its size, as the cast then gives null. The ground and
    // the well both have Rect transforms.
    auto* rect = dynamic_cast<platform::RectTransform*>(object.transform());
    if (rect) rect->sizeDelta = size;
    platform::Handle<platform::Canvas> canvas = object.AddComponent<platform::Canvas>();
    canvas->renderMode = platform::RenderMode::WorldSpace;
    canvas->worldCamera = camera;
    canvas->sortingOrder = order;
    object.AddComponent<platform::GraphicRaycaster>();
    object.AddComponent<platform::Image>();
}

}  // namespace

void SampleClickable::OnClick() {
    // A tap is counted and heard; a long press is only counted.
    ++clicks;
    SharedAudioCalls::PlayAudioClip(TAudio::click);
}

void SampleClickable::OnLongClick() { ++longClicks; }

platform::Handle<InjectableCollection> AddSampleInput(platform::GameObject& root, MetaLinks& links,
                                                     const platform::Handle<platform::Camera>& camera) {
    platform::Handle<platform::GameObject> events = platform::GameObject::Create("EventSystem");
    events->AddComponent<platform::EventSystem>();
    events->AddComponent<CustomInputModule>();

    platform::Handle<platform::GameObject> resources = platform::GameObject::Create("Resources");
    platform::Handle<ResourceRoot> resourceRoot = resources->AddComponent<ResourceRoot>();
    resourceRoot->Camera = camera;
    InputParameters& tuning = resourceRoot->InputParameters;
    tuning.orthoZoomSpeed = 0.5f;
    tuning.minOrtho = 3.0f;
    tuning.maxOrtho = 6.0f;
    tuning.bounceDeltaZoom = 0.1f;
    tuning.bounceTimeZoom = 0.5f;
    tuning.cameraInertiaRate = 3.0f;
    tuning.bounceBorderOffset = 1.0f;
    tuning.bounceTimeClamping = 0.5f;
    platform::Handle<InjectableCollection> collection = resources->AddComponent<InjectableCollection>();

    // The long-press ring: its frame's first child fills while the finger stays down.
    platform::Handle<platform::GameObject> ring = RectChild("LongClick", links.gameObject()->transform(), {120.0f, 120.0f});
    links.longClickImage = ring->AddComponent<platform::Image>();
    // The fill must stay the frame's first child, because the ring's progress is found by that
    // position, not by name.
    platform::Handle<platform::GameObject> frame = RectChild("Frame", ring->transform(), {120.0f, 120.0f});
    RectChild("Fill", frame->transform(), {120.0f, 120.0f})->AddComponent<platform::Image>();
    ring->SetActive(false);

    // The ground and the well answer the finger through world-space hit areas, the well's above.
    AddHitArea(*root.transform()->Find("Ground")->gameObject(), camera, {26.0f, 12.0f}, 0);
    platform::Handle<platform::GameObject> well = platform::GameObject::Create(SampleWellName, platform::TransformKind::Rect);
    well->transform()->SetParent(root.transform(), false);
    // The position is set after parenting and in world space, so the well stands at (6.0, 2.2)
    // wherever the root lies.
    well->transform()->set_position({6.0f, 2.2f, 0.0f});
    // Order 1 against the ground's 0 lets the well win a tap where the two areas overlap.
    AddHitArea(*well, camera, {1.2f, 1.2f}, 1);
    // The listener sits on the same object as the hit image, the one the ray cast reports.
    well->AddComponent<SampleClickable>();
    return collection;
}

}  // namespace game::samples
