/*
 * Runs the UI's share of each frame and answers questions about canvases and canvas groups. The
 * input phase turns touches or the mouse into ProcessPointer calls on the current event system;
 * the late phase runs the queued layout rebuilds and then syncs the canvases. Canvases enter a
 * shared list when they wake, and a sync puts that list in object order and handles the outermost
 * ones. For each of these the scaler writes the scale factor, the root rect is sized from it, and
 * the tree below is laid out from that rect, so the three steps must keep their order.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/base/StaticState.h"
#include "platform/input/Input.h"
#include "platform/loop/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/UiService.h"

namespace platform {

// ---- service ----

UiService::UiService() : runtime_(&Runtime::Current()) {
    rebuilds_.reserve(32);
    runtime_->AddFrameService(FramePhase::Input, this, FrameOrder::UiRouting);
    runtime_->AddFrameService(FramePhase::LateUpdate, this, FrameOrder::StandIns);
}

UiService::~UiService() {
    // Only the pointers are compared: if the runtime is gone or another has taken its place,
    // runtime_ is not dereferenced.
    if (Runtime::TryCurrent() == runtime_) {
        runtime_->RemoveFrameService(FramePhase::Input, this);
        runtime_->RemoveFrameService(FramePhase::LateUpdate, this);
    }
}

UiService& UiService::Get() { return StaticState<UiService>::Get(); }
bool UiService::Exists() noexcept { return StaticState<UiService>::Exists(); }

void UiService::OnFramePhase(FramePhase phase) {
    if (phase == FramePhase::Input) {
        RoutePointers();
        return;
    }
    // Rebuilds come first so that the canvas sync below works on their results.
    RunRebuilds();
    SyncCanvases();
}

void UiService::QueueRebuild(RectTransform& rt) {
    Handle<RectTransform> h(&rt);
    // A rect transform is queued at most once, however often it asks before the next late phase.
    if (std::find(rebuilds_.begin(), rebuilds_.end(), h) == rebuilds_.end()) rebuilds_.push_back(h);
}

void UiService::RunRebuilds() {
    if (rebuilds_.empty()) return;
    std::vector<Handle<RectTransform>> list;
    // The queue is emptied before the loop, so a rebuild that queues another adds to the member
    // and not to the list being walked. The new entry waits for the next run.
    list.swap(rebuilds_);
    for (const auto& h : list)
        if (RectTransform* rt = h.Get()) LayoutRebuilder::ForceRebuildLayoutImmediate(*rt);
}

namespace {
// Every canvas that has woken (only an active object's do), so the late phase need not test the
// type of every component of every object to find them; destroyed ones drop out as they are met.
struct WokenCanvases {
    std::vector<Handle<Canvas>> list;
};
}  // namespace

void Canvas::Awake() {
    std::vector<Handle<Canvas>>& canvases = StaticState<WokenCanvases>::Get().list;
    // Destroyed canvases leave the list here, when it is about to grow; the sync merely skips
    // them.
    std::erase_if(canvases, [](const Handle<Canvas>& c) { return !c; });
    canvases.emplace_back(this);
}

// The first canvas of each active object, in object order, as a walk over the objects finds them.
void UiService::SyncCanvases() {
    // Lent out for the pass, so a sync that forces another one works on lists of its own.
    std::vector<Component*> order;
    std::vector<Handle<Canvas>> canvases;
    order.swap(canvasOrder_);
    canvases.swap(canvases_);
    // Hands the buffers back on every way out, the early return included, so their capacity serves
    // the next pass.
    struct GiveBack {
        UiService& s;
        std::vector<Component*>& order;
        std::vector<Handle<Canvas>>& canvases;
        ~GiveBack() {
            s.canvasOrder_.swap(order);
            s.canvases_.swap(canvases);
        }
    } giveBack{*this, order, canvases};
    order.clear();
    for (const Handle<Canvas>& h : StaticState<WokenCanvases>::Get().list)
        if (Canvas* c = h.Get()) order.push_back(c);
    if (order.empty()) return;
    // The loop below compares an object only with the one before it, so canvases of one object
    // must stand side by side.
    SceneWorld::Get().SortInListOrder(order);
    canvases.clear();
    const GameObject* last = nullptr;
    for (Component* c : order) {
        if (c->gameObject() == last) continue;  // only an object's first canvas counts
        last = c->gameObject();
        // Handles replace the raw pointers because syncing one canvas may destroy a later one. The
        // list was filled from Canvas pointers alone, so the cast holds.
        canvases.emplace_back(static_cast<Canvas*>(c));
    }
    // A canvas's sync may change the objects after it.
    for (const Handle<Canvas>& h : canvases) {
        Canvas* c = h.Get();
        if (!c || !c->enabled()) continue;
        GameObject* go = c->gameObject();
        if (!go || go->isTemplate() || !go->activeInHierarchy()) continue;
        // Only the outermost canvas syncs its tree.
        bool nested = false;
        for (Transform* t = go->transform()->parent(); t && !nested; t = t->parent())
            nested = static_cast<bool>(t->gameObject()->GetComponent<Canvas>());
        if (nested) continue;
        // Must precede UpdateRootTransform, which divides the screen size by the scaleFactor
        // written here.
        if (Handle<CanvasScaler> s = go->GetComponent<CanvasScaler>(); s && s->enabled()) s->Apply();
        c->UpdateRootTransform();
        RectLayout::SyncLayout(*go->transform());
    }
}

void UiService::RoutePointers() {
    EventSystem* es = EventSystem::current();
    if (!es) return;
    const int32_t n = Input::touchCount();
    // While any touch exists the mouse is not routed, so one press cannot arrive under two pointer
    // ids.
    if (n > 0) {
        for (int32_t i = 0; i < n; ++i) {
            const Touch t = Input::GetTouch(i);
            const bool began = t.phase == TouchPhase::Began;
            // A cancelled touch is released like an ended one, so its press and drag are cleaned
            // up too.
            const bool ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
            es->ProcessPointer(t.fingerId, t.position, began, ended, !ended);
        }
        return;
    }
    const bool down = Input::GetMouseButtonDown(0), up = Input::GetMouseButtonUp(0), held = Input::GetMouseButton(0);
    // A touch screen has no hovering mouse: its mouse counts only while a button is in use.
    if (Input::touchSupported() && !down && !up && !held) return;
    const Vector3 m = Input::mousePosition();
    // The mouse id must stay negative: ProcessPointer takes ids from 0 up as fingers.
    es->ProcessPointer(-1, {m.x, m.y}, down, up, held);
}

// ---- canvas ----

bool Canvas::isRootCanvas() const {
    // Any canvas above, enabled or not, makes this false; overrideSorting plays no part.
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (t->gameObject()->GetComponent<Canvas>()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() const {
    // Each canvas met on the way up replaces the last, so the outermost one remains, or this one
    // if none is above.
    Canvas* root = const_cast<Canvas*>(this);
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (Handle<Canvas> c = t->gameObject()->GetComponent<Canvas>()) root = c.Get();
    return root;
}

const Canvas& Canvas::SortingCanvas() const {
    // The nearest overriding canvas wins, else the root. With root A, B below it and C below B, C
    // sorts as B if B overrides and as A if not.
    if (overrideSorting) return *this;
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (Handle<Canvas> c = t->gameObject()->GetComponent<Canvas>(); c && (c->overrideSorting || c->isRootCanvas()))
            return *c;
    return *this;
}

Camera* Canvas::EventCamera() const {
    const Canvas* root = rootCanvas();
    // The outermost canvas decides for all nested ones. Without a worldCamera, a camera canvas
    // gives null just as an overlay does, while a world canvas falls back to the main camera.
    if (root->renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
    if (Camera* c = root->worldCamera.Get()) return c;
    if (root->renderMode == RenderMode::ScreenSpaceCamera) return nullptr;
    return Camera::main().Get();
}

void Canvas::UpdateRootTransform() {
    if (!isRootCanvas() || renderMode == RenderMode::WorldSpace) return;
    auto* rt = dynamic_cast<RectTransform*>(transform());
    if (!rt) return;
    // A zero or negative factor counts as 1, which keeps the divisions below finite.
    const float s = scaleFactor > 0.0f ? scaleFactor : 1.0f;
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    rt->anchorMin = rt->anchorMax = Vector2::zero();
    rt->pivot = {0.5f, 0.5f};
    // A 1920x1080 screen at factor 2 gives a 960x540 rect, scaled by 2 and centred at (960, 540).
    rt->sizeDelta = {w / s, h / s};
    Camera* cam = renderMode == RenderMode::ScreenSpaceCamera ? worldCamera.Get() : nullptr;
    Vector3 pos{w * 0.5f, h * 0.5f, 0.0f};
    float k = s;
    if (cam) {
        pos = cam->transform()->position() + cam->transform()->rotation() * Vector3{0.0f, 0.0f, planeDistance};
        // Height of the view at the canvas plane; the constant turns degrees into radians. In
        // perspective, distance 100 and a 60 degree field give about 115.5 units, so a canvas 1080
        // units high gets a scale of about 0.107.
        const float viewHeight = cam->orthographic ? 2.0f * cam->orthographicSize
                                                   : 2.0f * planeDistance * std::tan(cam->fieldOfView * 0.5f * 0.0174532924f);
        k = viewHeight / (h / s);
        rt->set_rotation(cam->transform()->rotation());
    }
    rt->anchoredPosition = {pos.x, pos.y};
    rt->set_localPosition(pos);
    rt->set_localScale({k, k, k});
    RectLayout::SyncOne(*rt);
}

void Canvas::ForceUpdateCanvases() {
    // Without a runtime this does nothing, since the service's constructor needs one.
    if (Runtime::TryCurrent()) UiService::Get().SyncCanvases();
}

void Canvas::OnEnable() {
    // RaycastAll uses this number to break ties between canvases, the higher one being on top.
    // Each enabling fetches a new one.
    renderOrder_ = UiService::Get().NextRenderOrder();
    UpdateRootTransform();
}

float CanvasScaler::ComputeScaleFactor() const {
    switch (uiScaleMode) {
        case ScaleMode::ConstantPixelSize: return scaleFactor;
        case ScaleMode::ConstantPhysicalSize: return Screen::dpi() / 96.0f;
        case ScaleMode::ScaleWithScreenSize: {
            // Blending logarithms makes opposite ratios cancel out. Against 800x600 with match
            // 0.5, a 1600x600 screen gives 2^0.5, about 1.41, and a 1600x300 screen gives exactly
            // 1.
            const double lw = std::log2(static_cast<double>(Screen::width()) / referenceResolution.x);
            const double lh = std::log2(static_cast<double>(Screen::height()) / referenceResolution.y);
            const double m = std::clamp(static_cast<double>(matchWidthOrHeight), 0.0, 1.0);
            return static_cast<float>(std::pow(2.0, lw + (lh - lw) * m));
        }
    }
    return 1.0f;
}

void CanvasScaler::Apply() {
    if (Handle<Canvas> c = GetComponent<Canvas>()) c->scaleFactor = ComputeScaleFactor();
}

namespace CanvasGroups {
namespace {
// Visits enabled groups from the object upwards until fn returns false. A group with
// ignoreParentGroups is itself visited before it ends the walk; a disabled group is passed over,
// that flag included.
template <class Fn>
void Walk(const GameObject& go, Fn fn) {
    for (const Transform* t = go.transform(); t; t = t->parent()) {
        const GameObject* o = t->gameObject();
        for (int i = 0; i < o->ComponentCount(); ++i)
            if (auto* g = dynamic_cast<CanvasGroup*>(o->ComponentAt(i)); g && g->enabled()) {
                if (!fn(*g)) return;
                if (g->ignoreParentGroups) return;
            }
    }
}
}  // namespace

float EffectiveAlpha(const GameObject& go) {
    float a = 1.0f;
    Walk(go, [&](CanvasGroup& g) {
        // Two nested groups at 0.5 give 0.25; with no group the result stays 1.
        a *= g.alpha;
        return true;
    });
    return a;
}

bool BlocksRaycasts(const GameObject& go) {
    bool blocks = true;
    Walk(go, [&](CanvasGroup& g) {
        // One refusing group settles the answer, and returning false ends the walk there.
        if (!g.blocksRaycasts) blocks = false;
        return blocks;
    });
    return blocks;
}

bool Interactable(const GameObject& go) {
    bool ok = true;
    Walk(go, [&](CanvasGroup& g) {
        if (!g.interactable) ok = false;
        return ok;
    });
    return ok;
}
}  // namespace CanvasGroups

}  // namespace platform
