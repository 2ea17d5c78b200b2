#pragma once
// A tappable marker anchored to a world point. It follows its point on screen as the camera
// moves; once the point leaves the usable screen area it sticks to the edge, on the line from the
// screen centre toward the point, and shrinks. A tap walks the heroine toward the point and opens
// the marker's window. Each marker registers itself as a gameUI entity while it lives.

#include <cstdint>
#include <string>

#include "core/ui/UIServices.h"
#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "platform/math/Vectors.h"
#include "platform/scene/Handle.h"
#include "ui/buttons/WindowButton.h"

namespace platform {
class Animator;
class Canvas;
class RectTransform;
}  // namespace platform

namespace game {

class Contexts;
class GameUIEntity;

class IndicatorView : public WindowButton, public IIndicatorView {
public:
    // Scale of a marker held at the screen edge, and the time it takes to shrink or grow back.
    static constexpr float DownScaleValue = 0.6f;
    static constexpr float ScaleSeconds = 0.5f;

    // Raised after every placement with the new anchored position (canvas units).
    platform::Event<platform::Vector2> OnPositionChanged;
    platform::Handle<platform::RectTransform> root;       // shown and hidden
    platform::Handle<platform::RectTransform> scaleRoot;  // shrunk at the screen edge
    platform::Vector2 size{100.0f, 100.0f};                // canvas units
    platform::Handle<platform::Animator> _animator;
    std::string awakeAnimation;
    std::string destroyAnimation;
    int32_t waitHideTask = 1000;  // milliseconds between the disappearing animation and removal
    IndicatorType indicatorType = IndicatorType::None;
    platform::Vector3 AnchorPosition{};
    // Its y is the room kept free at the top edge, in canvas units; its x is not used.
    platform::Vector2 _boundsOffset{0.0f, 100.0f};

    IndicatorView() = default;
    // A copy keeps the designer's fields, not the original's listeners, entity or placement state.
    IndicatorView(const IndicatorView& o);

    virtual bool InViewport() const { return true; }
    virtual platform::Vector3 GetTapNavigationPoint() const { return AnchorPosition; }
    virtual bool CanMove() const { return true; }
    virtual bool CanHide() const { return !_isFinished; }

    // Size and top offset in screen pixels.
    platform::Vector2 IndicatorScreeSize() const { return size * ParentCanvasScaleFactor(); }
    platform::Vector2 BoundsOffset() const { return _boundsOffset * ParentCanvasScaleFactor(); }
    IndicatorType GetIndicatorType() const { return indicatorType; }
    IndicatorType type() const override { return indicatorType; }
    // Canvas units to screen pixels; 1 without a parent canvas, so placements never divide by 0.
    float ParentCanvasScaleFactor() const;

    // None once the entity or its root is gone.
    GameUIEntity* Entity() const;
    // An entity of the shared root's gameUI context, or null.
    void set_Entity(GameUIEntity* entity);
    bool IsFinished() const { return _isFinished; }
    void set_IsFinished(bool value) { _isFinished = value; }
    bool InBounds() const { return _inBounds; }
    // False also puts `root` back to full scale.
    void set_InBounds(bool value);
    bool IsDownScaled() const { return _isDownScaled; }

    // The screen point (pixels) for the current camera; true when the point is inside the usable
    // area or no clamping applied.
    bool GetPositionForIndicator(platform::Vector3& position) override;
    // Moves the marker to the screen point (pixels), when it may move.
    void SetPosition(platform::Vector3 position) override;
    // Ignored for character-task markers, which keep the anchor of their template.
    void SetAnchor(platform::Vector3 position) override;
    // The canvas rectangle the marker lives in; none when `parent` is not a rectangle.
    void SetParent(platform::Transform* parent) override;

    // Activate or deactivate `root`, then the callback.
    void Show(Action callback) override;
    void Hide(Action callback) override;
    void NormalScale();
    // The direction is not used.
    void DownScale(platform::Vector2 direction);
    void ShowAnimation();
    void SetPressedAnimation();
    void SetIdleAnimator();

    void OpenWindow();
    // A window of this marker opened from elsewhere.
    void OnWindowShownFromSource(IWindow* window);
    // Moves the world camera to the anchor through the dialogue sequencer.
    void CameraToIndicator();
    // The text last played by CameraToIndicator.
    const std::string& LastCameraCommand() const { return _lastCameraCommand; }
    // Plays the disappearing animation and removes the marker after waitHideTask; a second call
    // while the first waits does nothing.
    void Kill();

    void OnClickAction() override;
    void OnHiddenWindowAction() override;
    void OnRemap(platform::ObjectRemap& remap) override;

protected:
    void OnAwakeAction() override;
    void OnDestroyAction() override;

private:
    // The entity lives in the root that was current when the marker woke; the weak reference
    // tells when that root is gone, the creation index when the entity slot was reused.
    GameUIEntity* _entity = nullptr;
    platform::WeakRef<Contexts> _entityContexts;
    int _entityCreationIndex = -1;
    platform::Handle<platform::RectTransform> _cacheTransform;
    platform::Handle<platform::Canvas> _parentCanvas;
    float _parentCanvasScaleFactor = 1.0f;
    platform::Handle<platform::RectTransform> _parentRootTransform;
    bool _isFinished = false;
    bool _isDownScaled = false;
    bool _inBounds = false;
    std::string _lastCameraCommand;
};

}  // namespace game
