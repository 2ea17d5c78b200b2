/*
 * Turns enabled cameras into one render each per frame and converts points between world, viewport
 * and screen space. A camera joins a shared list when it wakes, and enabling it brings up the
 * service that walks this list in the render phase. That service sorts the cameras, renders those
 * still eligible, then writes the screenshots queued earlier in the frame. World and screen
 * conversions both pass through viewport space, so the viewport functions hold the projection
 * maths. A render counts itself, clears the texture or screen buffer and raises the shared
 * post-render event.
 */
#include "platform/render/Camera.h"

#include <cmath>

#include "platform/base/StaticState.h"
#include "platform/files/Files.h"
#include "platform/loop/Guarded.h"
#include "platform/loop/Runtime.h"
#include "platform/math/Mathf.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace platform {
namespace {

// Every camera that has woken, so the visibility test and the render pass need not search the
// objects for them; a camera only wakes on an active object, and one destroyed drops out at the
// next look.
struct WokenCameras {
    std::vector<Handle<Camera>> list;
};

// A screenshot asked for before the render phase, held by value until the cameras have rendered.
struct PendingCapture {
    std::string path;
    int32_t superSize;
};

// Renders the cameras and writes the captures in the render phase.
class CameraService final : public IFrameService {
public:
    // Constructing the service is what registers it for the render phase, so the first Get has to
    // happen before anything can render. The runtime is remembered for the destructor's
    // comparison.
    CameraService() : runtime_(&Runtime::Current()) {
        runtime_->AddFrameService(FramePhase::Render, this, FrameOrder::StandIns);
    }
    ~CameraService() override {
        // The current runtime may be gone or replaced by now, so the service unregisters only from
        // the one it joined.
        if (Runtime::TryCurrent() == runtime_) runtime_->RemoveFrameService(FramePhase::Render, this);
    }
    static CameraService& Get() { return StaticState<CameraService>::Get(); }

    // The enabled cameras of active objects, in object and component order.
    void OnFramePhase(FramePhase) override {
        order_.clear();
        for (const Handle<Camera>& h : StaticState<WokenCameras>::Get().list)
            if (Camera* c = h.Get(); c && c->enabled()) order_.push_back(c);
        if (!order_.empty()) {
            SceneWorld::Get().SortInListOrder(order_);
            cameras_.clear();
            // Raw pointers serve only for the sort. From here on listeners may run and destroy
            // cameras, so the loop below works on handles, and order_ is refilled before its next
            // use.
            for (Component* c : order_) cameras_.emplace_back(static_cast<Camera*>(c));
            // A render may disable or destroy the cameras after it.
            for (const Handle<Camera>& h : cameras_) {
                // Eligibility is tested just before each render, so a camera that an earlier one's
                // listener disabled or deactivated is skipped in this same frame.
                Camera* cam = h.Get();
                if (!cam || !cam->enabled()) continue;
                const GameObject* go = cam->gameObject();
                if (go && !go->isTemplate() && go->activeInHierarchy()) cam->RenderFrame();
            }
        }
        // Captures come after every camera, so they show the buffer as this frame left it. They
        // are written even when no camera rendered.
        for (const PendingCapture& c : captures_) Write(c);
        captures_.clear();
    }

    static void Write(const PendingCapture& c) {
        Ref<Texture2D> tex = ScreenCapture::CaptureScreenshotAsTexture(c.superSize);
        std::string path = c.path;
        // A path such as "shots/a.png" goes under the persistent data folder, while one starting
        // with a slash is used as given.
        if (!path.empty() && path.front() != '/') path = FileRoots::PersistentDataPath() + "/" + path;
        const std::vector<uint8_t> png = tex->EncodeToPNG();
        Guarded([&] { File::WriteAllBytes(path, png); });
    }

    Event<Camera&> postRender;
    std::vector<PendingCapture> captures_;

private:
    Runtime* runtime_;
    std::vector<Component*> order_;        // kept, with its capacity, from frame to frame
    std::vector<Handle<Camera>> cameras_;
};

// Undoes position and rotation but not scale, so the result stays in world units and its z is the
// distance along the camera's forward axis.
Vector3 ToLocal(const Camera& c, Vector3 p) {
    const Transform* t = c.transform();
    return Quaternion::Inverse(t->rotation()) * (p - t->position());
}
Vector3 ToWorld(const Camera& c, Vector3 local) {
    const Transform* t = c.transform();
    return t->position() + t->rotation() * local;
}
// Half the view's height at distance z. Orthographic views ignore z; with a 60 degree field of
// view, z = 10 gives 10 * tan(30°), about 5.77.
float HalfHeightAt(const Camera& c, float z) {
    if (c.orthographic) return c.orthographicSize;
    return z * Mathf::Tan(c.fieldOfView * 0.5f * Mathf::Deg2Rad);
}

}  // namespace

int32_t Camera::pixelWidth() const { return static_cast<int32_t>(pixelRect().width); }
int32_t Camera::pixelHeight() const { return static_cast<int32_t>(pixelRect().height); }

// Scales the normalised rect by the target's size, or the screen's without a target. A rect of
// {0.5, 0, 0.5, 1} on 800 by 600 gives {400, 0, 400, 600}.
Rect Camera::pixelRect() const {
    const float w = static_cast<float>(targetTexture ? targetTexture->width() : Screen::width());
    const float h = static_cast<float>(targetTexture ? targetTexture->height() : Screen::height());
    return {rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}

// Zero or less in aspect_ means not set, and the ratio is then taken from the pixel rect at each
// call, so it follows a resized screen or a new target. A rect without height gives 1 instead of a
// division by zero.
float Camera::aspect() const {
    if (aspect_ > 0.0f) return aspect_;
    const Rect r = pixelRect();
    return r.height > 0.0f ? r.width / r.height : 1.0f;
}

// With half height 5 and aspect 2 the half width is 10, so a local point (5, -5) maps to x = 5 /
// 20 + 0.5 = 0.75 and y = -5 / 10 + 0.5 = 0.
Vector3 Camera::WorldToViewportPoint(Vector3 p) const {
    const Vector3 l = ToLocal(*this, p);
    const float hh = HalfHeightAt(*this, l.z);
    const float hw = hh * aspect();
    // A perspective view has no extent at z = 0, and dividing by it would give infinities or NaN,
    // so such a point maps to the centre.
    if (hh == 0.0f) return {0.5f, 0.5f, l.z};
    return {l.x / (2.0f * hw) + 0.5f, l.y / (2.0f * hh) + 0.5f, l.z};
}

// The inverse of WorldToViewportPoint: v.z picks the depth at which the view's extent is measured.
// In a perspective view z = 0 therefore gives the camera's own position for any x and y.
Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    const float hh = HalfHeightAt(*this, v.z);
    const float hw = hh * aspect();
    return ToWorld(*this, {(v.x - 0.5f) * 2.0f * hw, (v.y - 0.5f) * 2.0f * hh, v.z});
}

Vector3 Camera::ScreenToViewportPoint(Vector3 p) const {
    const Rect r = pixelRect();
    return {(p.x - r.x) / r.width, (p.y - r.y) / r.height, p.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
    const Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 p) const { return ViewportToScreenPoint(WorldToViewportPoint(p)); }
Vector3 Camera::ScreenToWorldPoint(Vector3 p) const { return ViewportToWorldPoint(ScreenToViewportPoint(p)); }

// Orthographic rays are parallel and start on the near plane; perspective rays start at the camera
// and pass through the point on the near plane.
Ray Camera::ViewportPointToRay(Vector3 v) const {
    const Vector3 nearPoint = ViewportToWorldPoint({v.x, v.y, nearClipPlane});
    if (orthographic) return Ray(nearPoint, transform()->rotation() * Vector3::forward());
    return Ray(transform()->position(), nearPoint - transform()->position());
}

Ray Camera::ScreenPointToRay(Vector3 p) const { return ViewportPointToRay(ScreenToViewportPoint(p)); }

// Centred on the camera and aligned to the world axes, with rotation playing no part. Size 5 and
// aspect 2 at the origin give {-10, -5, 20, 10}.
Rect Camera::OrthographicViewRect() const {
    const Vector3 c = transform()->position();
    const float hh = orthographicSize, hw = hh * aspect();
    return {c.x - hw, c.y - hh, 2.0f * hw, 2.0f * hh};
}

bool Camera::CanSee(const Bounds& b) const {
    const Rect v = OrthographicViewRect();
    const Rect r = Rect::MinMaxRect(b.min().x, b.min().y, b.max().x, b.max().y);
    // Touching edges and zero-sized bounds inside the view count as seen.
    return r.xMin() <= v.xMax() && r.xMax() >= v.xMin() && r.yMin() <= v.yMax() && r.yMax() >= v.yMin();
}

// The target texture is shared, not duplicated, so both cameras then render into the same one. The
// render count and the recorded renderers stay this camera's own.
void Camera::CopyFrom(const Camera& other) {
    if (&other == this) return;
    orthographic = other.orthographic;
    orthographicSize = other.orthographicSize;
    fieldOfView = other.fieldOfView;
    nearClipPlane = other.nearClipPlane;
    farClipPlane = other.farClipPlane;
    depth = other.depth;
    cullingMask = other.cullingMask;
    backgroundColor = other.backgroundColor;
    clearFlags = other.clearFlags;
    targetTexture = other.targetTexture;
    rect = other.rect;
    aspect_ = other.aspect_;
}

void Camera::Render() { Draw(true); }

void Camera::RecordDrawn() {
    lastDrawn_.clear();
    for (GameObject* go : detail::AllObjects()) {
        if (!go || go->isTemplate() || !go->activeInHierarchy()) continue;
        const int32_t layer = go->layer();
        // The range test comes first because shifting by a negative count or by 32 and more is
        // undefined. Layer 5 tests bit 32 of the mask, and a mask of -1 admits all 32 layers.
        if (layer < 0 || layer > 31 || (cullingMask & static_cast<int32_t>(1u << layer)) == 0) continue;
        for (int i = 0; i < go->ComponentCount(); ++i) {
            auto* r = dynamic_cast<Renderer*>(go->ComponentAt(i));
            if (!r || !r->enabled() || dynamic_cast<SpriteMask*>(r)) continue;
            // CanSee measures with orthographicSize, so a perspective camera skips this test and
            // keeps its renderers wherever they are.
            if (orthographic && !CanSee(r->bounds())) continue;
            lastDrawn_.push_back(Handle<Renderer>(r));
        }
    }
}

void Camera::Draw(bool record) {
    ++renders_;
    // Kept for the renders a caller asks for: the frame's own renders would pay for a scan of
    // the whole scene per camera and frame that nobody reads.
    if (record) RecordDrawn();
    const Color32 bg(backgroundColor);
    if (targetTexture) {
        // Depth and Nothing leave the old pixels in place, but the texture still counts the
        // render.
        if (clearFlags == CameraClearFlags::SolidColor || clearFlags == CameraClearFlags::Skybox) targetTexture->Fill(bg);
        targetTexture->CountRender();
    } else if (clearFlags == CameraClearFlags::SolidColor || clearFlags == CameraClearFlags::Skybox) {
        ScreenInfo::ClearBuffer(bg);
    }
    // Raised after the clear, so listeners find the target already cleared and the render counted.
    Event<Camera&>& e = onPostRender();
    if (!e.Empty()) Guarded([&] { e.Invoke(*this); });
}

void Camera::Awake() {
    std::vector<Handle<Camera>>& cameras = StaticState<WokenCameras>::Get().list;
    // Dropping dead handles on each wake keeps the list from growing as cameras come and go; the
    // readers of the list merely skip them.
    std::erase_if(cameras, [](const Handle<Camera>& c) { return !c; });
    cameras.emplace_back(this);
}

bool Camera::AnySees(const Bounds& bounds) {
    for (const Handle<Camera>& h : StaticState<WokenCameras>::Get().list) {
        Camera* c = h.Get();
        if (!c) continue;
        const GameObject* go = c->gameObject();
        if (!go->isTemplate() && go->activeInHierarchy() && c->enabled() && c->CanSee(bounds)) return true;
    }
    return false;
}

// Called only for its effect: the first call creates the service and so registers it for the
// render phase.
void Camera::OnEnable() { CameraService::Get(); }

// A disabled camera does not end the search, which moves on to the object's other components and
// then to later tagged objects.
Handle<Camera> Camera::main() {
    for (GameObject* go : detail::AllObjects()) {
        if (!go || go->isTemplate() || !go->activeInHierarchy() || !go->CompareTag("MainCamera")) continue;
        for (int i = 0; i < go->ComponentCount(); ++i)
            if (auto* cam = dynamic_cast<Camera*>(go->ComponentAt(i)); cam && cam->enabled()) return Handle<Camera>(cam);
    }
    return {};
}

std::vector<Handle<Camera>> Camera::allCameras() {
    std::vector<Handle<Camera>> out;
    for (const Handle<Camera>& c : Object::FindObjectsOfType<Camera>())
        if (c->enabled()) out.push_back(c);
    return out;
}

Event<Camera&>& Camera::onPostRender() { return CameraService::Get().postRender; }

namespace ScreenCapture {

void CaptureScreenshot(const std::string& path, int32_t superSize) {
    Runtime* rt = Runtime::TryCurrent();
    // Only requests made before the render phase are queued. From that phase on they are written
    // at once, which also keeps captures_ from changing while the service walks it.
    if (rt && rt->InFrame() && rt->CurrentPhase() < FramePhase::Render) {
        CameraService::Get().captures_.push_back({path, superSize});
        return;
    }
    CameraService::Write({path, superSize});
}

Ref<Texture2D> CaptureScreenshotAsTexture(int32_t superSize) {
    // Factors below 1 count as 1; a factor of 2 on an 800 by 600 screen gives a 1600 by 1200
    // texture.
    const int32_t k = superSize < 1 ? 1 : superSize;
    auto tex = Texture2D::Create(Screen::width() * k, Screen::height() * k);
    // The whole texture takes the colour of the buffer's pixel at (0, 0).
    tex->Fill(ScreenInfo::BufferPixel(0, 0));
    return tex;
}

}  // namespace ScreenCapture
}  // namespace platform
