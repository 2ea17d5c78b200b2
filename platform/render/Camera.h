#pragma once
// Cameras with the engine's point conversions. Orthographic: the view is 2 x orthographicSize
// units high and aspect times that wide, centred on the camera; screen points are pixels from
// the bottom left of the camera's pixel rect; viewport points are 0..1 across it; z is the
// distance along the camera's forward axis. Perspective uses fieldOfView (vertical, degrees).
//
// In the render phase every enabled camera on an active object renders: one with a target
// texture clears it to its background, one without clears the screen; then onPostRender fires.
// No pixels are drawn: a render asked for by Render keeps the renderers it would have drawn
// (LastDrawn) instead.

#include <string>
#include <vector>

#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "platform/math/Bounds.h"
#include "platform/math/Color.h"
#include "platform/math/Ray.h"
#include "platform/math/Rect.h"
#include "platform/scene/Component.h"

namespace platform {

class RenderTexture;
class Renderer;
class Texture2D;

enum class CameraClearFlags : int32_t { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera : public Behaviour {
public:
    Camera() = default;
    Camera(const Camera&) = default;

    bool orthographic = true;
    float orthographicSize = 5.0f;
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f, farClipPlane = 1000.0f;
    float depth = 0.0f;
    int32_t cullingMask = -1;
    Color backgroundColor{0.192156866f, 0.301960796f, 0.474509805f, 0.0f};
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Ref<RenderTexture> targetTexture;
    Rect rect{0.0f, 0.0f, 1.0f, 1.0f};  // normalised viewport on the target

    int32_t pixelWidth() const;
    int32_t pixelHeight() const;
    Rect pixelRect() const;
    // Width over height, unless set.
    float aspect() const;
    void set_aspect(float a) { aspect_ = a; }
    void ResetAspect() { aspect_ = 0.0f; }

    Vector3 WorldToScreenPoint(Vector3 p) const;
    Vector3 ScreenToWorldPoint(Vector3 p) const;
    Vector3 WorldToViewportPoint(Vector3 p) const;
    Vector3 ViewportToWorldPoint(Vector3 p) const;
    Vector3 ScreenToViewportPoint(Vector3 p) const;
    Vector3 ViewportToScreenPoint(Vector3 p) const;
    Ray ScreenPointToRay(Vector3 p) const;
    Ray ViewportPointToRay(Vector3 p) const;
    // The orthographic view in world units on the x-y plane.
    Rect OrthographicViewRect() const;
    // Overlap of world bounds with the view (orthographic: x-y only).
    bool CanSee(const Bounds& b) const;

    // Takes every setting of the other camera (projection, clipping, depth, culling mask,
    // background, clear flags, target texture, viewport rect, aspect); not its transform.
    void CopyFrom(const Camera& other);

    // Renders now (into the target texture, or the screen).
    void Render();
    // The render phase's own render of each camera: the same, without keeping LastDrawn.
    void RenderFrame() { Draw(false); }
    int32_t RenderCount() const noexcept { return renders_; }
    // What the last render asked for by Render drew, in creation order: enabled renderers (sprite masks aside) on
    // active objects of a layer in the culling mask whose bounds meet the view (orthographic).
    const std::vector<Handle<Renderer>>& LastDrawn() const noexcept { return lastDrawn_; }

    // The first enabled camera on an active object tagged "MainCamera", in creation order.
    static Handle<Camera> main();
    static std::vector<Handle<Camera>> allCameras();
    // Whether an enabled camera on an active object sees the bounds; looks only at the cameras
    // there are, not at every object.
    static bool AnySees(const Bounds& bounds);
    // After each camera render.
    static Event<Camera&>& onPostRender();

    void Awake() override;
    void OnEnable() override;

private:
    void Draw(bool record);
    void RecordDrawn();

    float aspect_ = 0.0f;
    int32_t renders_ = 0;
    std::vector<Handle<Renderer>> lastDrawn_;
};

namespace ScreenCapture {
// Writes a PNG of the screen at the next render phase (or at once outside a frame). A
// relative path is under the persistent data folder.
void CaptureScreenshot(const std::string& path, int32_t superSize = 1);
Ref<Texture2D> CaptureScreenshotAsTexture(int32_t superSize = 1);
}  // namespace ScreenCapture

}  // namespace platform
