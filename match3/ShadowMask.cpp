/*
 * Bakes the registered board sprites into one sprite mask through a temporary layer and a second
 * camera. Parts list themselves through Toggle, the level-ready event starts the bake, and the
 * camera object's handle doubles as the sign that a bake was made. Clear empties that handle,
 * which allows the next bake. The instance handle decides which mask owns the events and the
 * parts, so both Awake and OnDestroy test it first.
 */
#include "match3/ShadowMask.h"

#include <algorithm>
#include <string>

#include "board/engine/Project.h"
#include "board/engine/RunTime.h"
#include "board/engine/GameCamera.h"
#include "platform/base/Event.h"
#include "platform/base/StaticState.h"
#include "platform/log/Log.h"
#include "platform/math/Rect.h"
#include "platform/render/Camera.h"
#include "platform/render/Layers.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace game {
namespace {

struct MaskState {
    platform::Handle<ShadowMask> instance;
};

// The board project names the layer the parts are drawn from; a scene set up without it gets
// the first unnamed user layer, so a bake never moves parts to a layer that does not exist.
int32_t SortingObjectLayer() {
    // Once a free layer has been given the name below, later calls find it here. Layers are bits
    // of a 32-bit culling mask, hence the end at 31; -1 tells the bake that no layer could be had.
    int32_t layer = platform::LayerMask::NameToLayer(ShadowMask::SortingLayerName);
    if (layer >= 0) return layer;
    for (int32_t free = 8; free < 32; ++free)
        if (platform::LayerMask::LayerToName(free).empty()) {
            platform::LayerMask::SetLayerName(free, ShadowMask::SortingLayerName);
            return free;
        }
    return -1;
}

}  // namespace

platform::Handle<ShadowMask> ShadowMask::Instance() { return platform::StaticState<MaskState>::Get().instance; }

void ShadowMask::set_Instance(platform::Handle<ShadowMask> value) {
    platform::StaticState<MaskState>::Get().instance = value;
}

void ShadowMask::Awake() {
    if (Instance()) {
        // A second mask in the scene: the first keeps the parts and the events.
        platform::Object::Destroy(platform::Handle<platform::Object>(this));
        // Leaving before the subscriptions keeps _listening false, and OnDestroy of this copy
        // stops at its instance test, so the first mask loses nothing.
        return;
    }
    AObject::Awake();
    set_Instance(platform::Handle<ShadowMask>(this));
    Project::LevelReady() += platform::Bind(this, &ShadowMask::OnLevelReady);
    Project::DialogueShow() += platform::Bind(this, &ShadowMask::OnDialogueShow);
    _listening = true;
}

void ShadowMask::OnDestroy() {
    if (Instance().Get() != this) return;
    Clear();
    set_Instance({});
    StopListening();
}

void ShadowMask::StopListening() {
    // The flag makes a second call harmless and pairs each subscription with one removal.
    if (!_listening) return;
    Project::LevelReady() -= platform::Bind(this, &ShadowMask::OnLevelReady);
    Project::DialogueShow() -= platform::Bind(this, &ShadowMask::OnDialogueShow);
    _listening = false;
}

// Listing a part does not redraw a mask that is already baked; the part enters the picture at the
// next bake.
void ShadowMask::RegisterPart(ShadowMaskPart* part) {
    _shadowMaskParts.push_back(platform::Handle<ShadowMaskPart>(part));
}

void ShadowMask::RemovePart(ShadowMaskPart* part) {
    const platform::Handle<ShadowMaskPart> handle(part);
    const auto it = std::find(_shadowMaskParts.begin(), _shadowMaskParts.end(), handle);
    if (it != _shadowMaskParts.end()) _shadowMaskParts.erase(it);
}

void ShadowMask::OnLevelReady() {
    // A bake that stopped for want of a usable camera leaves _camObj empty, so the next level
    // ready tries again.
    if (!_camObj) BakeShadowMask();
}

void ShadowMask::OnDialogueShow(bool shown) {
    if (_mask) _mask->set_enabled(!shown);
}

void ShadowMask::UpdateScale(platform::Vector2 newScale) {
    (void)newScale;
    platform::Transform* t = transform();
    if (t->lossyScale() == platform::Vector3::one()) return;
    // With local scale 1 the world scale read next is the parents' share alone. Under a parent of
    // (2, 0.5, 1) the local scale becomes (0.5, 2, 1), and the product is 1 on each axis.
    t->set_localScale(platform::Vector3::one());
    const platform::Vector3 world = t->lossyScale();
    // A parent scaled to zero on an axis cannot be undone there: that axis keeps 1.
    const auto inverse = [](float s) { return s == 0.0f ? 1.0f : 1.0f / s; };
    t->set_localScale({inverse(world.x), inverse(world.y), inverse(world.z)});
}

void ShadowMask::BakeShadowMask() {
    platform::Handle<RunTime> registry = RunTimeInstance();
    platform::Handle<game::GameCamera> board = registry ? registry->GameCamera : platform::Handle<game::GameCamera>();
    if (!board || !board->Camera) {
        platform::Debug::LogError("The shadow mask has no board camera to bake from: no mask made", this);
        return;
    }
    platform::Camera& boardCamera = *board->Camera;
    const int32_t width = boardCamera.pixelWidth();
    const int32_t height = boardCamera.pixelHeight();
    // The negated comparison also rejects NaN. The size is a divisor further down, so zero must
    // not get through.
    if (width <= 0 || height <= 0 || !(boardCamera.orthographicSize > 0.0f)) {
        platform::Debug::LogError("The shadow mask cannot bake from a board camera of " + std::to_string(width) +
                                      " by " + std::to_string(height) + " pixels and orthographic size " +
                                      std::to_string(boardCamera.orthographicSize) + ": no mask made",
                                  this);
        return;
    }

    UpdateScale(platform::Vector2::one());
    const platform::Vector3 at = boardCamera.transform()->position();
    // The sprite made below has its pivot in its middle, so the mask has to stand at the centre of
    // the camera's view for the picture to cover the parts it was drawn from.
    transform()->set_position({at.x, at.y, 0.0f});
    _mask = gameObject()->AddComponent<platform::SpriteMask>();

    _camObj = platform::GameObject::Create(CameraObjectName);
    _camObj->transform()->SetParent(boardCamera.transform(), false);
    _camObj->transform()->set_localPosition(platform::Vector3::zero());
    _rendCam = _camObj->AddComponent<platform::Camera>();
    // The copy must precede the settings below, which would otherwise be overwritten by the board
    // camera's own.
    _rendCam->CopyFrom(boardCamera);
    const int32_t sortingLayer = SortingObjectLayer();
    if (sortingLayer < 0)
        platform::Debug::LogError("Every object layer is named and none is \"Sorting\": the shadow mask draws no part",
                                  this);
    _rendCam->cullingMask = sortingLayer < 0 ? 0 : static_cast<int32_t>(1u << sortingLayer);
    // Zero alpha where no part is drawn leaves only the parts' shapes opaque in the picture.
    _rendCam->backgroundColor = platform::Color(1.0f, 1.0f, 1.0f, 0.0f);
    platform::Ref<platform::RenderTexture> target = platform::RenderTexture::Create(width, height, 32);
    _rendCam->targetTexture = target;
    // ReadPixels reads from the active render texture, so the target has to stay active until the
    // picture is taken.
    platform::RenderTexture::set_active(target);

    const int32_t defaultLayer = std::max(0, platform::LayerMask::NameToLayer(DefaultLayerName));
    // The parts sit on the drawn layer only around this one Render call. Handles of parts
    // destroyed since they were listed are skipped.
    for (const platform::Handle<ShadowMaskPart>& part : _shadowMaskParts)
        if (part && sortingLayer >= 0) part->gameObject()->set_layer(sortingLayer);
    _rendCam->Render();
    for (const platform::Handle<ShadowMaskPart>& part : _shadowMaskParts)
        if (part) part->gameObject()->set_layer(defaultLayer);

    platform::Ref<platform::Texture2D> picture = platform::Texture2D::Create(target->width(), target->height());
    picture->ReadPixels(platform::Rect(0.0f, 0.0f, static_cast<float>(target->width()),
                                       static_cast<float>(target->height())),
                       0, 0);
    picture->Apply();
    // The one picture was rendered by hand; a camera left enabled would go on drawing each frame.
    _rendCam->set_enabled(false);

    // The orthographic size is half the view height. With 1920 pixels and size 6 this gives 1920 /
    // 6 * 0.5 = 160 pixels per unit, so the sprite is 12 units high, just as the view is.
    const float pixelsPerUnit = static_cast<float>(picture->height()) / _rendCam->orthographicSize * 0.5f;
    _mask->sprite = platform::Sprite::Create(picture, _rendCam->pixelRect(), {0.5f, 0.5f}, pixelsPerUnit);

    // The range confines the mask to the Default sorting layer between orders 0 and 5, so sprites
    // elsewhere are not cut by it.
    _mask->isCustomRangeActive = true;
    _mask->frontSortingLayerID = platform::SortingLayer::NameToID(DefaultLayerName);
    _mask->backSortingLayerID = platform::SortingLayer::NameToID(DefaultLayerName);
    _mask->backSortingOrder = 0;
    _mask->frontSortingOrder = 5;

    target->Release();
    platform::RenderTexture::set_active(nullptr);
}

// The event subscriptions stay, so a cleared mask still answers the next level ready with the
// parts listed by then.
void ShadowMask::Clear() {
    _shadowMaskParts.clear();
    platform::Object::Destroy(platform::Handle<platform::Object>(_camObj.Get()));
    platform::Object::Destroy(platform::Handle<platform::Object>(_mask.Get()));
    // Destruction waits for the end of the phase: a bake right after must not see these.
    _camObj = {};
    _rendCam = {};
    _mask = {};
}

void ShadowMaskPart::OnValidate() { _rend = GetComponent<platform::SpriteRenderer>(); }

// Switching on twice lists the part twice, and one switch off then leaves one listing, so calls
// should come in pairs.
void ShadowMaskPart::Toggle(bool isOn) {
    platform::Handle<ShadowMask> mask = ShadowMask::Instance();
    if (!mask) return;
    set_enabled(isOn);
    if (isOn)
        mask->RegisterPart(this);
    else
        mask->RemovePart(this);
}

}  // namespace game
