#pragma once
// The board's tutorial highlight: darkens the whole board except chosen slots (and free spots).
// One slice per chosen slot is placed and drawn once by a capture camera into a screen-sized
// picture, which becomes the sprite of a full-screen mask image. A single shared instance made
// from its template on first need; it hides itself at the player's next move unless told not to.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "board/contents/ALiveContent.h"
#include "board/contents/Capabilities.h"
#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "platform/loop/Routine.h"
#include "platform/math/VectorInt.h"
#include "platform/math/Vectors.h"
#include "platform/scene/Handle.h"

namespace platform {
class Camera;
class Image;
class RenderTexture;
}  // namespace platform

namespace game {

class ContentAnimator;
class HighlightMaskSlice;
class Slot;

class SlotHighlight : public ALiveContent, public IAnimated {
public:
    enum class AnimState : int32_t { Hidden = 0, Showing = 1, Showed = 2, Hiding = 3 };

    static constexpr const char* ShowClip = "Show";
    static constexpr const char* HideClip = "Hide";

    SlotHighlight() = default;
    // A copy takes the template's designer values and none of its running state.
    SlotHighlight(const SlotHighlight& o);

    // The live highlight; none until one wakes and after it is destroyed.
    static SlotHighlight* SharedInstance();
    // Emits the shared highlight from the content pool under the field's scene folder when
    // there is none.
    static void CreateIfNeed();

    // Ignored while showing or shown (the caller hides first); cuts a running hide short.
    // No coordinates: every active slot. Positions get lone holes.
    void Show(const std::optional<std::vector<platform::Vector2Int>>& coords,
              const std::optional<std::vector<platform::Vector3>>& positions = std::nullopt);
    void Hide();
    // Hides, then kills the highlight; at once when its object is inactive.
    void HideAndKill();

    bool IsHidden() const { return _state == AnimState::Hidden; }
    bool IsHiding() const { return _state == AnimState::Hiding; }
    bool IsShown() const { return _state == AnimState::Showed; }
    AnimState State() const { return _state; }

    // Keeps a world scale of one whatever the field's scale; the argument is not read.
    void UpdateScale(platform::Vector2 newScale);
    void UpdateCamSize(float newSize);
    // Turns the first render of the capture camera after a show into the mask picture.
    void EndCameraRenderingHandler(platform::Camera& camera);

    // The slots of the current highlight, in the order given.
    const std::vector<platform::Handle<Slot>>& HighlightedSlots() const { return _highlightedSlots; }
    const std::vector<platform::Handle<HighlightMaskSlice>>& Parts() const { return _parts; }
    // The capture target while a capture is pending, none otherwise.
    const platform::Ref<platform::RenderTexture>& MaskTexture() const { return maskTexture; }

    bool IsReusable() const override { return false; }
    void Initialize() override;
    void OnKill() override;
    std::vector<std::string> GetAnimationNames() override { return {ShowClip, HideClip}; }
    void Awake() override;
    void OnDestroy() override;
    void OnRemap(platform::ObjectRemap& remap) override;

    platform::Handle<ContentAnimator> animator;
    // After showing, hide at the next move.
    bool autohide = true;
    platform::Event<> OnShow;
    // One-shot: dropped after each hide and when the highlight is killed.
    platform::Event<> OnHide;

    // Designer values.
    platform::Handle<HighlightMaskSlice> _maskPart;
    platform::Handle<platform::Camera> _cam;
    // Its parent object switches the mask on and off.
    platform::Handle<platform::Image> _mask;
    int32_t _refHeight = 1080;
    float _refOrthographicSize = 4.2f;

private:
    platform::Routine ShowRoutine(std::optional<std::vector<platform::Vector2Int>> coords,
                                  std::optional<std::vector<platform::Vector3>> positions);
    platform::Routine HideRoutine(bool kill);
    platform::Routine AutohideRoutine();
    void HighLight(const std::optional<std::vector<platform::Vector2Int>>& coords,
                   const std::optional<std::vector<platform::Vector3>>& positions);
    void ClearMask();
    void SetMaskActive(bool active);
    // Ends a pending capture: its handler detached, its texture released and dropped.
    void ReleaseCapture();

    AnimState _state = AnimState::Hidden;
    std::vector<platform::Handle<HighlightMaskSlice>> _parts;
    platform::Ref<platform::RenderTexture> maskTexture;
    std::vector<platform::Handle<Slot>> _highlightedSlots;
    bool _captureAttached = false;
    platform::Coroutine _autohideRoutine;
    platform::Delegate<void(platform::Camera&)> _onRendered = [this](platform::Camera& c) {
        EndCameraRenderingHandler(c);
    };
    platform::Delegate<void(platform::Vector2)> _onScaleChanged = [this](platform::Vector2 s) { UpdateScale(s); };
};

}  // namespace game
