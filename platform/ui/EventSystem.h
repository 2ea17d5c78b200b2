#pragma once
// The UI event system: ray casts against graphics, and pointer events routed from input in the
// input phase (after the input records).
//
// RaycastAll gives hits top-most first: graphics that are active, enabled, raycast targets,
// under an enabled canvas with an enabled GraphicRaycaster, not under a canvas group that stops
// ray casts, and containing the point. Order: overlay canvases above camera and world ones,
// then the sorting canvas's sorting layer and order, then draw order (later on top).
//
// Events go to the first object, from the hit upwards, with a handler of the kind (bubbling);
// every such handler on that object runs. Touches use their finger ids, the mouse -1; a
// pointer that moves more than pixelDragThreshold while pressed starts a drag.

#include <deque>
#include <string>
#include <vector>

#include "platform/base/Event.h"
#include "platform/loop/FrameService.h"
#include "platform/math/Vectors.h"
#include "platform/loop/Guarded.h"
#include "platform/scene/GameObject.h"

namespace platform {

class Camera;
class Graphic;
class GraphicRaycaster;
class Runtime;

struct RaycastResult {
    Handle<GameObject> gameObject;
    Handle<GraphicRaycaster> module;
    float distance = 0.0f;
    int32_t index = 0;
    int32_t depth = 0;
    int32_t sortingLayer = 0;
    int32_t sortingOrder = 0;
    Vector2 screenPosition;
    bool isValid() const { return static_cast<bool>(gameObject); }
};

enum class InputButton : int32_t { Left = 0, Right = 1, Middle = 2 };

class PointerEventData {
public:
    int32_t pointerId = -1;
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    InputButton button = InputButton::Left;
    int32_t clickCount = 0;
    bool dragging = false;
    bool eligibleForClick = false;
    bool used = false;
    Handle<GameObject> pointerEnter;
    Handle<GameObject> pointerPress;
    Handle<GameObject> rawPointerPress;
    Handle<GameObject> pointerDrag;
    Handle<GameObject> pointerClick;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    Handle<Camera> pressEventCamera;
    Handle<Camera> enterEventCamera;
    std::vector<Handle<GameObject>> hovered;
    void Use() { used = true; }
};

class IPointerDownHandler { public: virtual ~IPointerDownHandler() = default; virtual void OnPointerDown(PointerEventData& e) = 0; };
class IPointerUpHandler { public: virtual ~IPointerUpHandler() = default; virtual void OnPointerUp(PointerEventData& e) = 0; };
class IPointerClickHandler { public: virtual ~IPointerClickHandler() = default; virtual void OnPointerClick(PointerEventData& e) = 0; };
class IPointerEnterHandler { public: virtual ~IPointerEnterHandler() = default; virtual void OnPointerEnter(PointerEventData& e) = 0; };
class IPointerExitHandler { public: virtual ~IPointerExitHandler() = default; virtual void OnPointerExit(PointerEventData& e) = 0; };
class IInitializePotentialDragHandler { public: virtual ~IInitializePotentialDragHandler() = default; virtual void OnInitializePotentialDrag(PointerEventData& e) = 0; };
class IBeginDragHandler { public: virtual ~IBeginDragHandler() = default; virtual void OnBeginDrag(PointerEventData& e) = 0; };
class IDragHandler { public: virtual ~IDragHandler() = default; virtual void OnDrag(PointerEventData& e) = 0; };
class IEndDragHandler { public: virtual ~IEndDragHandler() = default; virtual void OnEndDrag(PointerEventData& e) = 0; };
class IDropHandler { public: virtual ~IDropHandler() = default; virtual void OnDrop(PointerEventData& e) = 0; };
class ISubmitHandler { public: virtual ~ISubmitHandler() = default; virtual void OnSubmit(PointerEventData& e) = 0; };
class ISelectHandler { public: virtual ~ISelectHandler() = default; virtual void OnSelect(PointerEventData& e) = 0; };
class IDeselectHandler { public: virtual ~IDeselectHandler() = default; virtual void OnDeselect(PointerEventData& e) = 0; };

namespace ExecuteEvents {
// The first object from `go` upwards with an active, enabled handler of kind H; none if none.
template <class H>
Handle<GameObject> GetEventHandler(GameObject* go);
// Runs `fn` on every active, enabled handler of kind H on `go`; false when there was none.
template <class H, class Fn>
bool Execute(GameObject* go, Fn fn);
// Execute on the handler found by GetEventHandler; the object that handled it, or none.
template <class H, class Fn>
Handle<GameObject> ExecuteHierarchy(GameObject* go, Fn fn);
}  // namespace ExecuteEvents

class EventSystem final : public Behaviour {
public:
    EventSystem() = default;
    EventSystem(const EventSystem&) = default;

    // The enabled event system (the last enabled one); null when none.
    static EventSystem* current();
    int32_t pixelDragThreshold = 10;

    Handle<GameObject> currentSelectedGameObject() const { return selected_; }
    // Deselect and select handlers run; selecting during a selection is ignored.
    void SetSelectedGameObject(Handle<GameObject> go);
    bool alreadySelecting() const noexcept { return selecting_; }

    // Canvases are synced first, so positions are current.
    void RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results);
    std::vector<RaycastResult> RaycastAll(Vector2 screenPoint);
    bool IsPointerOverGameObject(int32_t pointerId = -1) const;
    // The last ray cast result of a pointer (-1 the mouse, else the finger id).
    RaycastResult LastRaycast(int32_t pointerId) const;
    // The last event data of a pointer, or null for one not seen yet.
    const PointerEventData* FindPointer(int32_t pointerId) const;
    // Pointer-enter on the object, then submit, as a tester's "press" does.
    void Submit(Handle<GameObject> go);

    void OnEnable() override;
    void OnDisable() override;

    // Driven by the input phase; public for tests that route by hand.
    void ProcessPointer(int32_t pointerId, Vector2 position, bool pressedThisFrame, bool releasedThisFrame, bool held);

private:
    PointerEventData& Pointer(int32_t id);
    void HandleEnterExit(PointerEventData& e, GameObject* newEnter);
    struct Slot {
        int32_t id;
        PointerEventData data;
    };
    std::deque<Slot> pointers_;  // a record stays put while pointers are added
    std::vector<RaycastResult> scratch_;
    Handle<GameObject> selected_;
    bool selecting_ = false;
};

// ---- templates ----

namespace ExecuteEvents {

template <class H>
bool HasHandler(GameObject* go) {
    if (!go || !go->activeInHierarchy()) return false;
    for (int i = 0; i < go->ComponentCount(); ++i) {
        Component* c = go->ComponentAt(i);
        auto* h = dynamic_cast<H*>(c);
        if (!h) continue;
        auto* b = dynamic_cast<Behaviour*>(c);
        if (!b || b->isActiveAndEnabled()) return true;
    }
    return false;
}

template <class H>
Handle<GameObject> GetEventHandler(GameObject* go) {
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
        if (HasHandler<H>(t->gameObject())) return Handle<GameObject>(t->gameObject());
    return {};
}

template <class H, class Fn>
bool Execute(GameObject* go, Fn fn) {
    if (!go || !go->activeInHierarchy()) return false;
    std::vector<Handle<Component>> targets;
    for (int i = 0; i < go->ComponentCount(); ++i) {
        Component* c = go->ComponentAt(i);
        if (!dynamic_cast<H*>(c)) continue;
        auto* b = dynamic_cast<Behaviour*>(c);
        if (b && !b->isActiveAndEnabled()) continue;
        targets.emplace_back(c);
    }
    for (const Handle<Component>& h : targets)
        if (Component* c = h.Get()) Guarded([&] { fn(*dynamic_cast<H*>(c)); });
    return !targets.empty();
}

template <class H, class Fn>
Handle<GameObject> ExecuteHierarchy(GameObject* go, Fn fn) {
    Handle<GameObject> target = GetEventHandler<H>(go);
    if (target) Execute<H>(target.Get(), fn);
    return target;
}

}  // namespace ExecuteEvents
}  // namespace platform
