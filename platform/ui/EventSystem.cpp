/*
 * Finds what lies under a pointer and turns raw pointer states into enter, exit, press, drag, drop
 * and click calls on handlers. ProcessPointer is the main path: it ray casts, stores the top hit
 * in the pointer's record, updates hovering, and then works through press, drag and release in
 * that order. The record outlives the call, so a release can be matched with its press and an exit
 * with its enter. Handlers may destroy objects at any point, so objects are kept as handles and
 * looked up again before use. Enabled event systems share one list, and the newest active one is
 * current.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/base/StaticState.h"
#include "platform/render/Camera.h"
#include "platform/render/Layers.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/UiService.h"

namespace platform {
namespace {

struct EventSystems {
    std::vector<Handle<EventSystem>> enabled;  // newest last
};

// The canvas whose ray caster answers for the object: the nearest with an enabled one.
const Canvas* RaycastCanvas(const GameObject& go) {
    // A canvas counts only if it and a ray caster on the same object are both enabled; otherwise
    // the search goes on upwards. RaycastAll uses this to give each graphic to a single canvas.
    for (const Transform* t = go.transform(); t; t = t->parent()) {
        const GameObject* o = t->gameObject();
        Handle<Canvas> c = o->GetComponent<Canvas>();
        Handle<GraphicRaycaster> r = o->GetComponent<GraphicRaycaster>();
        if (c && c->enabled() && r && r->enabled()) return c.Get();
    }
    return nullptr;
}

void Collect(Transform& t, std::vector<Graphic*>& out) {
    GameObject* go = t.gameObject();
    if (!go->activeInHierarchy()) return;
    // Parents come before children and siblings go in order, so a later position in the list means
    // drawn on top. Disabled graphics are listed too and filtered by the caller.
    for (int i = 0; i < go->ComponentCount(); ++i)
        if (auto* g = dynamic_cast<Graphic*>(go->ComponentAt(i))) out.push_back(g);
    for (int i = 0; i < t.childCount(); ++i) Collect(*t.GetChild(i), out);
}

bool IsAncestorOrSelf(const GameObject* a, const GameObject* of) {
    for (const Transform* t = of ? of->transform() : nullptr; t; t = t->parent())
        if (t->gameObject() == a) return true;
    return false;
}

}  // namespace

EventSystem* EventSystem::current() {
    // Asking for the current system must not create the list.
    if (!StaticState<EventSystems>::Exists()) return nullptr;
    auto& list = StaticState<EventSystems>::Get().enabled;
    // If the newest system is destroyed or inactive, the next older one takes over.
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (EventSystem* e = it->Get(); e && e->isActiveAndEnabled()) return e;
    return nullptr;
}

void EventSystem::OnEnable() {
    // Makes sure the service exists, because it is what routes pointers to event systems every
    // frame.
    UiService::Get();
    auto& list = StaticState<EventSystems>::Get().enabled;
    // Removing first keeps one entry per system and moves a re-enabled one to the end, where it
    // becomes current.
    list.erase(std::remove(list.begin(), list.end(), Handle<EventSystem>(this)), list.end());
    list.emplace_back(this);
}

void EventSystem::OnDisable() {
    auto& list = StaticState<EventSystems>::Get().enabled;
    list.erase(std::remove(list.begin(), list.end(), Handle<EventSystem>(this)), list.end());
}

void EventSystem::SetSelectedGameObject(Handle<GameObject> go) {
    // A handler that selects something while a selection is under way is ignored, which prevents
    // endless recursion between handlers.
    if (selecting_) return;
    selecting_ = true;
    PointerEventData e;
    // The old object hears of its deselection while selected_ still names it; the new one is told
    // after selected_ has changed. Selecting the same object again calls neither.
    if (selected_ && selected_ != go) ExecuteEvents::Execute<IDeselectHandler>(selected_.Get(), [&](IDeselectHandler& h) { h.OnDeselect(e); });
    const bool changed = selected_ != go;
    selected_ = go;
    if (changed && go) ExecuteEvents::Execute<ISelectHandler>(go.Get(), [&](ISelectHandler& h) { h.OnSelect(e); });
    selecting_ = false;
}

void EventSystem::RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results) {
    results.clear();
    // Brings rects up to date before they are tested: pointers are routed in the input phase,
    // ahead of this frame's late sync.
    UiService::Get().SyncCanvases();
    std::vector<Graphic*> graphics;
    for (GameObject* go : detail::AllObjects()) {
        if (!go || go->isTemplate() || !go->activeInHierarchy()) continue;
        Handle<GraphicRaycaster> ray = go->GetComponent<GraphicRaycaster>();
        Handle<Canvas> canvas = go->GetComponent<Canvas>();
        if (!ray || !ray->enabled() || !canvas || !canvas->enabled()) continue;
        const Canvas& sorting = canvas->SortingCanvas();
        Camera* cam = canvas->EventCamera();
        graphics.clear();
        Collect(*go->transform(), graphics);
        for (size_t i = 0; i < graphics.size(); ++i) {
            Graphic* g = graphics[i];
            // Every collected graphic takes its list position, even one rejected below, so depths
            // may have gaps but keep the draw order.
            g->depth_ = static_cast<int32_t>(i);
            if (!g->enabled() || !g->raycastTarget) continue;
            // A graphic below a nested canvas with its own ray caster is collected for the outer
            // canvas as well; this check leaves it to the nearest one, so it is hit once.
            if (RaycastCanvas(*g->gameObject()) != canvas.Get()) continue;
            if (!CanvasGroups::BlocksRaycasts(*g->gameObject())) continue;
            RectTransform* rt = g->rectTransform();
            if (!rt) continue;
            Vector2 local;
            if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, data.position, cam, local)) continue;
            const Rect r = RectLayout::GetRect(*rt);
            // The edges count as inside: a rect from -50 to 50 accepts exactly 50.
            if (local.x < r.xMin() || local.x > r.xMax() || local.y < r.yMin() || local.y > r.yMax()) continue;
            if (!g->Raycast(local)) continue;
            RaycastResult hit;
            hit.gameObject = Handle<GameObject>(g->gameObject());
            hit.module = ray;
            hit.depth = g->depth_;
            hit.sortingLayer = SortingLayer::NameToID(sorting.sortingLayerName);
            hit.sortingOrder = sorting.sortingOrder;
            hit.screenPosition = data.position;
            // Informative only, as the sort below does not use it; 0 when there is no camera.
            hit.distance = cam ? Vector3::Distance(cam->transform()->position(), rt->position()) : 0.0f;
            results.push_back(hit);
        }
    }
    // Top-most first: overlay canvases, then sorting layer and order, then draw order.
    std::stable_sort(results.begin(), results.end(), [](const RaycastResult& a, const RaycastResult& b) {
        // No event camera means overlay here, which includes a camera canvas whose camera is not
        // set.
        const bool ao = !a.module->GetComponent<Canvas>()->EventCamera();
        const bool bo = !b.module->GetComponent<Canvas>()->EventCamera();
        if (ao != bo) return ao;
        const int32_t la = SortingLayer::GetLayerValueFromID(a.sortingLayer), lb = SortingLayer::GetLayerValueFromID(b.sortingLayer);
        if (la != lb) return la > lb;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
        // Depths are list positions within one canvas, so they mean little between two. The
        // canvases' render orders are compared first.
        if (a.module != b.module) {
            const int32_t ra = a.module->GetComponent<Canvas>()->renderOrder(), rb = b.module->GetComponent<Canvas>()->renderOrder();
            if (ra != rb) return ra > rb;
        }
        return a.depth > b.depth;
    });
    // Numbered only now, so that index gives the place in the sorted result.
    for (size_t i = 0; i < results.size(); ++i) results[i].index = static_cast<int32_t>(i);
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) {
    PointerEventData d;
    d.position = screenPoint;
    std::vector<RaycastResult> out;
    RaycastAll(d, out);
    return out;
}

PointerEventData& EventSystem::Pointer(int32_t id) {
    for (Slot& s : pointers_)
        if (s.id == id) return s.data;
    // The first use of an id creates its record. It then persists, carrying position, press and
    // hover state from one frame to the next.
    pointers_.push_back({id, PointerEventData{}});
    pointers_.back().data.pointerId = id;
    return pointers_.back().data;
}

bool EventSystem::IsPointerOverGameObject(int32_t pointerId) const {
    // Answers from the last processed state without a new ray cast; an unknown id gives false.
    for (const Slot& s : pointers_)
        if (s.id == pointerId) return static_cast<bool>(s.data.pointerEnter);
    return false;
}

const PointerEventData* EventSystem::FindPointer(int32_t pointerId) const {
    for (const Slot& s : pointers_)
        if (s.id == pointerId) return &s.data;
    return nullptr;
}

RaycastResult EventSystem::LastRaycast(int32_t pointerId) const {
    for (const Slot& s : pointers_)
        if (s.id == pointerId) return s.data.pointerCurrentRaycast;
    return {};
}

void EventSystem::HandleEnterExit(PointerEventData& e, GameObject* newEnter) {
    GameObject* old = e.pointerEnter.Get();
    // A destroyed object reads as null, just like no object at all; entries left in hovered tell
    // the two apart. Without this, moving from a destroyed object to empty space would look like
    // no change and its ancestors would miss their exit.
    const bool oldGone = !old && !e.hovered.empty();
    if (old == newEnter && !oldGone) return;
    // The handlers may destroy or move any of these objects: the objects to exit and to enter
    // are gathered as handles first, and each is looked up again before its call.
    std::vector<Handle<GameObject>> exits;
    if (old) {
        // From the old object up to (not including) the first common ancestor.
        for (Transform* t = old->transform(); t; t = t->parent()) {
            GameObject* o = t->gameObject();
            // Going from C in A/B/C to D in A/D exits C, then B, and enters D. A contains both, so
            // it hears nothing.
            if (newEnter && IsAncestorOrSelf(o, newEnter)) break;
            exits.emplace_back(o);
        }
    } else {
        // The entered object is gone: its hovered ancestors still hear the exit, deepest first.
        const auto depth = [](GameObject* o) {
            int d = 0;
            for (Transform* t = o->transform()->parent(); t; t = t->parent()) ++d;
            return d;
        };
        // Ancestors the new object shares stay hovered; the rest are sorted by depth below, since
        // their old path can no longer be walked.
        for (const Handle<GameObject>& h : e.hovered)
            if (GameObject* o = h.Get(); o && !(newEnter && IsAncestorOrSelf(o, newEnter))) exits.push_back(h);
        std::stable_sort(exits.begin(), exits.end(),
                         [&depth](const Handle<GameObject>& a, const Handle<GameObject>& b) { return depth(a.Get()) > depth(b.Get()); });
    }
    const Handle<GameObject> target(newEnter);
    std::vector<Handle<GameObject>> chain;
    for (Transform* t = newEnter ? newEnter->transform() : nullptr; t; t = t->parent()) {
        GameObject* o = t->gameObject();
        if (old && IsAncestorOrSelf(o, old)) break;
        // With the old object gone, hovered stands in for its ancestor chain: the first object
        // still listed there has already been entered.
        if (!old && std::find(e.hovered.begin(), e.hovered.end(), Handle<GameObject>(o)) != e.hovered.end()) break;
        chain.emplace_back(o);
    }
    for (const Handle<GameObject>& h : exits) {
        // Taken off the list before its handler runs, so the handler sees hovered without it.
        std::erase(e.hovered, h);
        if (GameObject* o = h.Get()) ExecuteEvents::Execute<IPointerExitHandler>(o, [&](IPointerExitHandler& x) { x.OnPointerExit(e); });
    }
    std::erase_if(e.hovered, [](const Handle<GameObject>& h) { return !h; });
    // Set between the two loops: exit handlers still see the old object in pointerEnter, enter
    // handlers the new one.
    e.pointerEnter = target;
    for (const Handle<GameObject>& h : chain) {
        GameObject* o = h.Get();
        if (!o) continue;
        ExecuteEvents::Execute<IPointerEnterHandler>(o, [&](IPointerEnterHandler& x) { x.OnPointerEnter(e); });
        e.hovered.push_back(h);
    }
}

void EventSystem::ProcessPointer(int32_t id, Vector2 position, bool pressed, bool released, bool held) {
    PointerEventData& e = Pointer(id);
    // Measured from the last position in the record, which may be from an earlier touch with the
    // same finger id; a press resets it to zero below.
    e.delta = position - e.position;
    e.position = position;
    e.used = false;
    RaycastAll(e, scratch_);
    // The top hit is copied out because scratch_ is shared, and a handler that feeds another
    // pointer overwrites it.
    e.pointerCurrentRaycast = scratch_.empty() ? RaycastResult{} : scratch_.front();
    // Handlers may destroy the object under the pointer or feed pointers of their own: the
    // object is looked up again before each use, and the pointer's record stays where it is.
    const Handle<GameObject> under = e.pointerCurrentRaycast.gameObject;
    const auto cur = [&under] { return under.Get(); };
    const bool touch = id >= 0;

    if (pressed) {
        e.delta = Vector2::zero();
        e.eligibleForClick = true;
        e.dragging = false;
        e.pressPosition = position;
        e.pointerPressRaycast = e.pointerCurrentRaycast;
        if (Camera* c = e.pointerCurrentRaycast.module ? e.pointerCurrentRaycast.module->GetComponent<Canvas>()->EventCamera() : nullptr)
            e.pressEventCamera = Handle<Camera>(c);
        else
            e.pressEventCamera = {};
        // Hovering is updated before the press goes out, so an object is entered before it is
        // pressed.
        HandleEnterExit(e, cur());
        Handle<GameObject> press =
            ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(cur(), [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
        // If nothing in the hierarchy takes the press, the nearest click handler still counts as
        // the pressed object and gets the later OnPointerUp.
        if (!press) press = ExecuteEvents::GetEventHandler<IPointerClickHandler>(cur());
        e.pointerPress = press;
        e.rawPointerPress = Handle<GameObject>(cur());
        // Kept apart from pointerPress, which may be a different object that handles only presses.
        // The release compares against this one.
        e.pointerClick = ExecuteEvents::GetEventHandler<IPointerClickHandler>(cur());
        e.clickCount = 1;
        e.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(cur());
        if (e.pointerDrag)
            ExecuteEvents::Execute<IInitializePotentialDragHandler>(
                e.pointerDrag.Get(), [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(e); });
    } else if (held || !touch) {
        // The mouse hovers with or without a button down. A finger being lifted enters nothing new
        // here, and the release below makes it exit.
        HandleEnterExit(e, cur());
    }

    if (held && !pressed && e.pointerDrag) {
        const float threshold = static_cast<float>(pixelDragThreshold);
        // Both sides are squared to avoid a root. With a threshold of 10, a move of (6, 8) gives
        // 36 + 64 = 100 and just starts the drag. The distance runs from the press position, so
        // slow moves add up.
        if (!e.dragging && (position - e.pressPosition).sqrMagnitude() >= threshold * threshold) {
            ExecuteEvents::Execute<IBeginDragHandler>(e.pointerDrag.Get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
            e.dragging = true;
        }
        if (e.dragging) {
            // A drag takes the press away from a different pressed object.
            if (e.pointerPress && e.pointerPress != e.pointerDrag) {
                // For example, when a button inside a scroll list is dragged, the list takes over:
                // the button hears OnPointerUp, and clearing eligibleForClick stops a click on
                // release.
                ExecuteEvents::Execute<IPointerUpHandler>(e.pointerPress.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
                e.eligibleForClick = false;
                e.pointerPress = {};
                e.rawPointerPress = {};
            }
            // A drag held still sends no OnDrag. The update that begins a drag can also send the
            // first one.
            if (e.delta.sqrMagnitude() > 0.0f)
                ExecuteEvents::Execute<IDragHandler>(e.pointerDrag.Get(), [&](IDragHandler& h) { h.OnDrag(e); });
        }
    }

    if (released) {
        // The release goes out in a fixed order: pointer up, then click or drop, then end of drag.
        // The record is cleared only afterwards, so each handler can still read the press and drag
        // fields.
        if (e.pointerPress)
            ExecuteEvents::Execute<IPointerUpHandler>(e.pointerPress.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
        const Handle<GameObject> clickHere = ExecuteEvents::GetEventHandler<IPointerClickHandler>(cur());
        // A click needs the same click handler under the release as under the press, and no drag
        // in between. Pressing one button and releasing over another clicks neither.
        if (e.pointerClick && e.pointerClick == clickHere && e.eligibleForClick && !e.dragging)
            ExecuteEvents::Execute<IPointerClickHandler>(e.pointerClick.Get(), [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
        else if (e.pointerDrag && e.dragging)
            ExecuteEvents::ExecuteHierarchy<IDropHandler>(cur(), [&](IDropHandler& h) { h.OnDrop(e); });
        if (e.pointerDrag && e.dragging)
            ExecuteEvents::Execute<IEndDragHandler>(e.pointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(e); });
        e.eligibleForClick = false;
        e.pointerPress = e.rawPointerPress = e.pointerClick = e.pointerDrag = {};
        e.dragging = false;
        // A lifted finger is over nothing, so everything it hovered hears the exit; the mouse
        // stays where it is.
        if (touch) HandleEnterExit(e, nullptr);
    }
}

void EventSystem::Submit(Handle<GameObject> go) {
    if (!go) return;
    // A temporary record, so that submitting leaves the state of the real pointers alone.
    PointerEventData e;
    e.position = Vector2::zero();
    HandleEnterExit(e, go.Get());
    ExecuteEvents::ExecuteHierarchy<ISubmitHandler>(go.Get(), [&](ISubmitHandler& h) { h.OnSubmit(e); });
}

}  // namespace platform
