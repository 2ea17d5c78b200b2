#pragma once
// Canvases, their scaler, canvas groups and the graphic ray caster.
//
// An overlay root canvas is sized to the screen: its rect transform gets the screen size over
// the scale factor, sits at the screen centre and is scaled by the factor, so one unit is one
// pixel times the factor. A camera canvas is the same size placed planeDistance in front of its
// camera and scaled to fill the camera's view. World canvases keep their transforms.

#include <string>

#include "platform/math/Vectors.h"
#include "platform/scene/Component.h"

namespace platform {

class Camera;
class RectTransform;

enum class RenderMode : int32_t { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas final : public Behaviour {
public:
    Canvas() = default;
    Canvas(const Canvas&) = default;

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Handle<Camera> worldCamera;
    float planeDistance = 100.0f;
    bool overrideSorting = false;
    int32_t sortingOrder = 0;
    std::string sortingLayerName = "Default";
    float scaleFactor = 1.0f;
    // Sprite pixels per unit that match one canvas unit.
    float referencePixelsPerUnit = 100.0f;

    // No canvas above it, or overriding its sorting.
    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // The canvas whose sorting applies: itself when root or overriding, else its parent's.
    const Canvas& SortingCanvas() const;
    int32_t renderOrder() const { return renderOrder_; }
    // Sizes and places root canvases (see above). The UI calls it every late phase.
    void UpdateRootTransform();
    // The camera its points are seen through; null for overlay.
    Camera* EventCamera() const;

    static void ForceUpdateCanvases();

    void Awake() override;
    void OnEnable() override;

private:
    friend class UiService;
    int32_t renderOrder_ = 0;
};

enum class ScaleMode : int32_t { ConstantPixelSize = 0, ScaleWithScreenSize = 1, ConstantPhysicalSize = 2 };

// ScaleWithScreenSize: factor = 2 ^ lerp(log2(w / refW), log2(h / refH), match).
class CanvasScaler final : public Behaviour {
public:
    CanvasScaler() = default;
    CanvasScaler(const CanvasScaler&) = default;
    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1.0f;
    Vector2 referenceResolution = {800.0f, 600.0f};
    float matchWidthOrHeight = 0.0f;
    float ComputeScaleFactor() const;
    void Apply();
};

class CanvasGroup final : public Behaviour {
public:
    CanvasGroup() = default;
    CanvasGroup(const CanvasGroup&) = default;
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

namespace CanvasGroups {
// Product of the alphas of the groups above (and on) the object, up to one ignoring its parents.
float EffectiveAlpha(const GameObject& go);
bool BlocksRaycasts(const GameObject& go);
bool Interactable(const GameObject& go);
}  // namespace CanvasGroups

class GraphicRaycaster final : public Behaviour {
public:
    GraphicRaycaster() = default;
    GraphicRaycaster(const GraphicRaycaster&) = default;
    bool ignoreReversedGraphics = true;
};

}  // namespace platform
