#pragma once
// The field's shadow mask: one sprite mask in the shape of the board sprites whose parts are
// switched on. At level ready the scene's single mask renders those parts once, from a camera
// copying the board camera, into a texture and makes the mask's sprite of the picture. The mask
// is hidden while a dialogue shows.

#include <vector>

#include "board/engine/AObject.h"
#include "platform/math/Vectors.h"
#include "platform/scene/Handle.h"

namespace platform {
class Camera;
class GameObject;
class SpriteMask;
class SpriteRenderer;
}  // namespace platform

namespace game {

class ShadowMaskPart;

class ShadowMask : public AObject {
public:
    // The object layer the parts are drawn from, and the one they return to.
    static constexpr const char* SortingLayerName = "Sorting";
    static constexpr const char* DefaultLayerName = "Default";
    static constexpr const char* CameraObjectName = "ShadowMaskCamera";

    // The scene's mask, or none.
    static platform::Handle<ShadowMask> Instance();
    static void set_Instance(platform::Handle<ShadowMask> value);

    void RegisterPart(ShadowMaskPart* part);
    // Removes the part's first listing.
    void RemovePart(ShadowMaskPart* part);
    void BakeShadowMask();
    // Keeps the mask at world scale 1 on every axis; the argument is not used.
    void UpdateScale(platform::Vector2 newScale);
    // Forgets all parts and removes the camera and the mask, so the next level ready bakes anew.
    void Clear();

    // A copy made while a mask exists removes itself; the first becomes the instance.
    void Awake() override;
    void OnDestroy() override;

    // The parts switched on, in registration order, repeats kept.
    const std::vector<platform::Handle<ShadowMaskPart>>& Parts() const { return _shadowMaskParts; }
    platform::Handle<platform::SpriteMask> Mask() const { return _mask; }
    platform::Handle<platform::Camera> RenderCamera() const { return _rendCam; }
    platform::Handle<platform::GameObject> CameraObject() const { return _camObj; }
    bool IsBaked() const { return static_cast<bool>(_camObj); }

private:
    void OnLevelReady();
    void OnDialogueShow(bool shown);
    void StopListening();

    std::vector<platform::Handle<ShadowMaskPart>> _shadowMaskParts;
    platform::Handle<platform::SpriteMask> _mask;
    platform::Handle<platform::Camera> _rendCam;
    platform::Handle<platform::GameObject> _camObj;
    bool _listening = false;
};

// A board sprite that takes part in the shadow mask while it is switched on.
class ShadowMaskPart : public platform::Behaviour {
public:
    // The renderer on the same object, taken when the scene data is validated.
    platform::Handle<platform::SpriteRenderer> _rend;

    void OnValidate();
    // With a mask in the scene: enables or disables the part and lists it with the mask or
    // removes one listing. Without one nothing changes, not even the part's own enabled state.
    void Toggle(bool isOn);
};

}  // namespace game
