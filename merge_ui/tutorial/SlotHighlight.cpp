/*
 * Moves the highlight through its states with coroutines and turns one camera render into the mask
 * picture. Show starts ShowRoutine, whose HighLight call places the slices and attaches a render
 * target; the capture camera's next post-render reaches EndCameraRenderingHandler, which copies
 * the target into the mask sprite and ends the capture. Hide, HideAndKill and the autohide all run
 * HideRoutine, which removes the slices. The shared instance is set in Awake and dropped in
 * OnDestroy, so nothing finds a highlight that has not woken.
 */
#include "merge_ui/tutorial/SlotHighlight.h"

#include "board/contents/ContentPool.h"
#include "board/contents/Presentation.h"
#include "board/engine/FieldScaler.h"
#include "board/engine/RunTime.h"
#include "board/engine/SceneNodes.h"
#include "board/session/FieldAssistant.h"
#include "board/session/SessionAssistant.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotManager.h"
#include "board/engine/GameCamera.h"
#include "merge_ui/tutorial/HighlightMaskSlice.h"
#include "platform/base/StaticState.h"
#include "platform/device/Application.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphics.h"

namespace game {

namespace {

struct Shared {
    platform::Handle<SlotHighlight> instance;
};

Shared& Highlight() { return platform::StaticState<Shared>::Get(); }

}  // namespace

// The two delegates are left out of the list, so their default initialisers run and capture the
// copy's own this; copied delegates would still call the source object. State, slices, texture and
// event listeners start empty for the same reason.
SlotHighlight::SlotHighlight(const SlotHighlight& o)
    : ALiveContent(o),
      IAnimated(o),
      animator(o.animator),
      autohide(o.autohide),
      _maskPart(o._maskPart),
      _cam(o._cam),
      _mask(o._mask),
      _refHeight(o._refHeight),
      _refOrthographicSize(o._refOrthographicSize) {}

SlotHighlight* SlotHighlight::SharedInstance() { return Highlight().instance.Get(); }

// Both failures log and return without a highlight, so SharedInstance can still be null after this
// call and has to be checked.
void SlotHighlight::CreateIfNeed() {
    if (SharedInstance()) return;
    platform::Handle<RunTime> runtime = RunTime::SharedInstance();
    if (!runtime) runtime = platform::Object::FindObjectOfType<RunTime>();
    platform::Handle<ContentPool> pool = runtime ? runtime->Content : nullptr;
    if (!pool) {
        platform::Debug::LogError("SlotHighlight: no content pool on the board; nothing to highlight with.");
        return;
    }
    SlotHighlight* highlight = pool->Emit<SlotHighlight>(nullptr, false, true);
    if (!highlight) {
        platform::Debug::LogError("SlotHighlight: the content pool has no highlight template.");
        return;
    }
    if (platform::Transform* folder = highlight->FieldAssistant() ? highlight->FieldAssistant()->SceneFolder() : nullptr)
        highlight->transform()->SetParent(folder, false);
    Utils::Reset(highlight->transform());
}

void SlotHighlight::Awake() {
    Highlight().instance = this;
    ALiveContent::Awake();
    FieldScaler::OnScaleChanged() += _onScaleChanged;
}

void SlotHighlight::OnDestroy() {
    _state = AnimState::Hidden;
    ReleaseCapture();
    // Another highlight may have woken since and taken the shared place; only the current holder
    // clears it.
    if (Highlight().instance.Get() == this) Highlight().instance = nullptr;
    FieldScaler::OnScaleChanged() -= _onScaleChanged;
}

// Covers the handles the copy constructor takes over. Slices and highlighted slots are not copied,
// so they need no remapping.
void SlotHighlight::OnRemap(platform::ObjectRemap& remap) {
    ALiveContent::OnRemap(remap);
    remap.Remap(animator);
    remap.Remap(_maskPart);
    remap.Remap(_cam);
    remap.Remap(_mask);
}

void SlotHighlight::Initialize() {
    ALiveContent::Initialize();
    animator = GetComponent<ContentAnimator>();
}

void SlotHighlight::OnKill() {
    // Listeners are dropped first, so a kill that cuts a hide short does not report OnHide.
    OnHide.Clear();
    StopAllCoroutines();
    ClearMask();
    ReleaseCapture();
    ALiveContent::OnKill();
}

void SlotHighlight::Show(const std::optional<std::vector<platform::Vector2Int>>& coords,
                         const std::optional<std::vector<platform::Vector3>>& positions) {
    if (_state == AnimState::Showing || _state == AnimState::Showed) return;
    // The stopped HideRoutine never reaches its own ClearMask, so the old slices are removed here
    // before new ones are placed. Its OnHide did not fire either; the listeners stay for the next
    // completed hide.
    if (_state == AnimState::Hiding) {
        StopAllCoroutines();
        ClearMask();
    }
    gameObject()->SetActive(true);
    StartCoroutine(ShowRoutine(coords, positions));
}

void SlotHighlight::Hide() {
    if (_state == AnimState::Hidden || _state == AnimState::Hiding) return;
    // A show cut off here never invokes OnShow or starts its autohide.
    if (_state == AnimState::Showing) StopAllCoroutines();
    // The shown highlight's autohide would otherwise outlive this hide and end a later show.
    if (_autohideRoutine) StopCoroutine(_autohideRoutine);
    StartCoroutine(HideRoutine(false));
}

// Unlike Hide this does not look at the state: a hide already running is stopped and begun again
// with the kill at its end.
void SlotHighlight::HideAndKill() {
    if (gameObject()->activeInHierarchy()) {
        StopAllCoroutines();
        StartCoroutine(HideRoutine(true));
    } else {
        Kill();
    }
}

void SlotHighlight::UpdateScale(platform::Vector2 newScale) {
    (void)newScale;
    platform::Transform* node = transform();
    if (node->lossyScale() == platform::Vector3::one()) return;
    // With the local scale at one, lossyScale gives the parents' scale alone, and its inverse
    // cancels it. Under a parent scaled 0.5 the world scale reads 0.5, the local scale becomes 2,
    // and 0.5 * 2 is 1.
    node->set_localScale(platform::Vector3::one());
    const platform::Vector3 world = node->lossyScale();
    node->set_localScale({1.0f / world.x, 1.0f / world.y, 1.0f / world.z});
}

void SlotHighlight::UpdateCamSize(float newSize) {
    if (_cam) _cam->orthographicSize = newSize;
}

// The lists are taken by value because the coroutine outlives the call to Show, whose references
// may be gone after the first wait.
platform::Routine SlotHighlight::ShowRoutine(std::optional<std::vector<platform::Vector2Int>> coords,
                                             std::optional<std::vector<platform::Vector3>> positions) {
    SetMaskActive(true);
    HighLight(coords, positions);
    _state = AnimState::Showing;
    if (animator) co_yield animator->PlayAndWait(ShowClip);
    OnShow.Invoke();
    // The handle is kept so that Hide can stop this routine alone.
    if (autohide) _autohideRoutine = StartCoroutine(AutohideRoutine());
    _state = AnimState::Showed;
}

platform::Routine SlotHighlight::HideRoutine(bool kill) {
    _state = AnimState::Hiding;
    if (animator) co_yield animator->PlayAndWait(HideClip);
    ClearMask();
    // Listeners run after the slices are gone but while the state is still Hiding, so IsHidden is
    // false inside them. Hidden is set last, and only when the highlight is not being killed.
    OnHide.Invoke();
    OnHide.Clear();
    if (kill)
        Kill();
    else
        _state = AnimState::Hidden;
}

platform::Routine SlotHighlight::AutohideRoutine() {
    while (!SessionAssistant() || !SessionAssistant()->IsLevelStarted()) co_yield nullptr;
    if (IsPreparing()) co_return;
    // Moves are counted from the moment the level has started, not from the show: if the count is
    // 5 here, the wait ends once it is no longer 5. Losing the session also ends the wait and
    // hides, while preparing leaves the highlight up.
    const int32_t moves = Current()->GetMovesCount();
    while (!IsPreparing() && Current() && Current()->GetMovesCount() == moves) co_yield nullptr;
    if (IsPreparing()) co_return;
    // Yielded directly because Hide would stop _autohideRoutine, which is this very routine.
    co_yield HideRoutine(false);
}

void SlotHighlight::HighLight(const std::optional<std::vector<platform::Vector2Int>>& coords,
                              const std::optional<std::vector<platform::Vector3>>& positions) {
    UpdateScale(platform::Vector2::one());
    platform::Camera* gameCamera = nullptr;
    if (platform::Handle<game::GameCamera> board = GameCamera()) gameCamera = board->Camera.Get();
    // The capture camera takes the game camera's size and position, so the holes in the picture
    // line up with the slots on screen.
    if (_cam && gameCamera) _cam->orthographicSize = gameCamera->orthographicSize;
    if (_mask && gameCamera)
        if (platform::Canvas* canvas = _mask->canvas()) canvas->worldCamera = platform::Handle<platform::Camera>(gameCamera);
    if (_cam) {
        _cam->set_enabled(true);
        if (gameCamera) _cam->transform()->set_position(gameCamera->transform()->position());
    }

    _highlightedSlots.clear();
    platform::Ref<game::SlotManager> slots = SlotManager();
    // An absent list and an empty one differ: without a list every active slot is lit, with an
    // empty list none is.
    if (coords) {
        for (platform::Vector2Int coord : *coords) {
            // A coordinate off the field would leave a slice with nothing to cover.
            if (Slot* slot = slots ? slots->GetSlot(coord) : nullptr)
                _highlightedSlots.emplace_back(slot);
        }
    } else if (slots) {
        for (Slot* slot : slots->GetAllActive()) _highlightedSlots.emplace_back(slot);
    }

    platform::Transform* folder = FieldAssistant() ? FieldAssistant()->SceneFolder() : nullptr;
    // Without a slice template the board is darkened whole; the show still ends, so no step
    // waits for it for ever.
    if (!_maskPart && (!_highlightedSlots.empty() || (positions && !positions->empty()))) {
        platform::Debug::LogError("SlotHighlight: no slice template; the mask gets no holes.", gameObject());
    }
    // The list of slots is complete before the first Setup, because HighlightMaskSlice::IsOccupied
    // looks neighbours up in it; filling it along the way would hide later neighbours from earlier
    // slices.
    for (const platform::Handle<Slot>& slot : _highlightedSlots) {
        if (!_maskPart) break;
        platform::Handle<HighlightMaskSlice> slice = platform::Object::Instantiate(_maskPart, folder, false);
        slice->transform()->set_position(slot->transform()->position());
        _parts.push_back(slice);
        slice->Setup(slot.Get());
    }
    if (positions && _maskPart) {
        for (platform::Vector3 position : *positions) {
            platform::Handle<HighlightMaskSlice> slice = platform::Object::Instantiate(_maskPart, folder, false);
            slice->transform()->set_position(position);
            _parts.push_back(slice);
            // A free position has no slot to pass to Setup, so its slice stands alone and joins no
            // neighbour.
            slice->SetSingleSprite();
        }
    }

    // A capture still pending from an earlier show is dropped, so one texture lives at most.
    ReleaseCapture();
    maskTexture = platform::RenderTexture::Create(platform::Screen::width(), platform::Screen::height(), 32);
    maskTexture->Create();
    if (_cam) _cam->targetTexture = maskTexture;
    platform::Camera::onPostRender() += _onRendered;
    _captureAttached = true;
}

void SlotHighlight::EndCameraRenderingHandler(platform::Camera& camera) {
    // The event is raised for other cameras too; only the capture camera's render with a target in
    // place counts.
    if (!_cam || &camera != _cam.Get() || !maskTexture) return;
    platform::Camera::onPostRender() -= _onRendered;
    _captureAttached = false;

    const int32_t width = maskTexture->width(), height = maskTexture->height();
    // ReadPixels reads from the active render target, so the capture target is made active for the
    // copy and the previous one is put back afterwards.
    platform::Ref<platform::RenderTexture> previous = platform::RenderTexture::active();
    platform::RenderTexture::set_active(maskTexture);
    platform::Ref<platform::Texture2D> picture = platform::Texture2D::Create(width, height);
    picture->ReadPixels(platform::Rect(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)), 0, 0);
    picture->Apply();
    platform::RenderTexture::set_active(previous);

    if (_mask) {
        // An orthographic size is half the view height, hence the factor 0.5. With the defaults,
        // 1080 / 4.2 * 0.5 gives about 128.6 pixels per world unit.
        if (platform::Canvas* canvas = _mask->canvas())
            canvas->referencePixelsPerUnit = static_cast<float>(_refHeight) / _refOrthographicSize * 0.5f;
        // The same formula for the real capture: a picture 2160 high at size 4.2 gives about
        // 257.1, twice the reference value, so the doubled picture covers the same area as one
        // 1080 high.
        const float pixelsPerUnit = static_cast<float>(height) / camera.orthographicSize * 0.5f;
        _mask->sprite = platform::Sprite::Create(
            picture, platform::Rect(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)),
            platform::Vector2(0.0f, 0.0f), pixelsPerUnit);
    }
    // The picture holds its own copy of the pixels by now, so the target can go. The camera is
    // then switched off until the next HighLight, which makes it one capture per show.
    ReleaseCapture();
    _cam->set_enabled(false);
}

// _highlightedSlots is not cleared here, so it keeps naming the last highlighted slots until the
// next HighLight.
void SlotHighlight::ClearMask() {
    SetMaskActive(false);
    for (const platform::Handle<HighlightMaskSlice>& slice : _parts)
        if (slice) platform::Object::Destroy(platform::Handle<platform::Object>(slice->gameObject()));
    _parts.clear();
}

void SlotHighlight::SetMaskActive(bool active) {
    if (!_mask) return;
    if (platform::Transform* parent = _mask->transform()->parent()) parent->gameObject()->SetActive(active);
}

// May be called at any time and repeatedly, since handler and texture are checked separately.
// After a finished capture the handler is already detached and only the texture part runs.
void SlotHighlight::ReleaseCapture() {
    if (_captureAttached) {
        platform::Camera::onPostRender() -= _onRendered;
        _captureAttached = false;
    }
    if (maskTexture) {
        maskTexture->Release();
        if (_cam && _cam->targetTexture == maskTexture) _cam->targetTexture = nullptr;
        maskTexture = nullptr;
    }
}

}  // namespace game
