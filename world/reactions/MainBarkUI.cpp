#include "world/reactions/MainBarkUI.h"

#include <cmath>
#include <cstdlib>

#include "core/Contexts.h"
#include "core/contexts/InputContext.h"
#include "core/helpers/CoroutineHelper.h"
#include "core/localization/LocalizationHelper.h"
#include "platform/dialogue/ConversationController.h"
#include "platform/dialogue/DialogueDatabase.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/dialogue/Lua.h"
#include "platform/log/Log.h"
#include "platform/math/Rect.h"
#include "platform/random/EngineRandom.h"
#include "platform/render/Animation.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Messages.h"
#include "platform/scene/Transform.h"
#include "platform/text/Format.h"
#include "platform/text/Utf16.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/Widgets.h"
#include "world_ui_audio/SharedAudioCalls.h"
#include "world_ui_audio/TAudio.h"
#include "ui/hud/HUD.h"
#include "services/analytics/SkipActionAnalyticData.h"

namespace game {

using platform::Handle;
using platform::Vector2;
using platform::Vector3;
using platform::dialogue::ConversationController;

namespace {

constexpr const char* HideMethod = "Hide";

// The timed hide goes through the engine's named invoke; the table is code, made once.
void RegisterHideMethod() {
    static const bool registered = (platform::Messages::Register(HideMethod, &MainBarkUI::Hide), true);
    (void)registered;
}

// The engine's clamp: a value below the lower bound takes it even when the upper bound is
// smaller.
float ClampLowerFirst(float value, float min, float max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

Handle<ConversationController> ActiveConversation() {
    Handle<ConversationController> controller = ConversationController::Instance();
    return controller && controller->isConversationActive() ? controller : Handle<ConversationController>{};
}

// The camera a rectangle's canvas is seen through; null for overlay canvases, whose world
// units are screen pixels.
const platform::Camera* CameraOf(const platform::RectTransform& rect) {
    Handle<platform::Canvas> canvas = rect.GetComponentInParent<platform::Canvas>(true);
    if (!canvas) return nullptr;
    const platform::Canvas* root = canvas->rootCanvas();
    return root ? root->EventCamera() : canvas->EventCamera();
}

// A rectangle's bottom-left corner on screen.
Vector2 ScreenBottomLeft(platform::RectTransform& rect) {
    const std::array<Vector3, 4> corners = platform::RectLayout::GetWorldCorners(rect);
    return platform::RectTransformUtility::WorldToScreenPoint(CameraOf(rect), corners[0]);
}

Vector2 SizeOf(const platform::RectTransform& rect) {
    const platform::Rect r = platform::RectLayout::GetRect(rect);
    return {r.width, r.height};
}

}  // namespace

MainBarkUI::MainBarkUI(const MainBarkUI& o)
    : Behaviour(o),
      duration(o.duration),
      maxDuration(o.maxDuration),
      keepInView(o.keepInView),
      barkText(o.barkText),
      canvas(o.canvas),
      rectTransform(o.rectTransform),
      arrowRect(o.arrowRect),
      bubble(o.bubble),
      text(o.text),
      rootObject(o.rootObject),
      bordersShiftLeftBottom(o.bordersShiftLeftBottom),
      bordersShiftRightUp(o.bordersShiftRightUp),
      arrowMaxDelta(o.arrowMaxDelta),
      anim(o.anim),
      closeButton(o.closeButton),
      _canvasScaler(o._canvasScaler),
      minSizeDots(o.minSizeDots),
      minSize(o.minSize),
      animationTransitions(o.animationTransitions),
      barkShowAudios(o.barkShowAudios),
      barkHideAudios(o.barkHideAudios) {}

void MainBarkUI::OnRemap(platform::ObjectRemap& remap) {
    remap.Remap(barkText);
    remap.Remap(canvas);
    remap.Remap(rectTransform);
    remap.Remap(arrowRect);
    remap.Remap(bubble);
    remap.Remap(text);
    remap.Remap(rootObject);
    remap.Remap(anim);
    remap.Remap(closeButton);
    remap.Remap(_canvasScaler);
}

void MainBarkUI::Awake() {
    RegisterHideMethod();
    if (arrowRect) arrowDefault = {arrowRect->anchoredPosition.x, arrowRect->anchoredPosition.y, 0.0f};
    if (closeButton) {
        if (Handle<platform::Button> button = closeButton->GetComponent<platform::Button>()) {
            const Handle<MainBarkUI> self(this);
            button->onClick.AddListener([self] {
                if (MainBarkUI* bark = self.Get()) bark->OnCloseByButton();
            });
        }
    }
    Subscribe();
}

void MainBarkUI::OnEnable() {
    if (!canvas || canvas->worldCamera) return;
    Contexts* contexts = Contexts::sharedInstance().get();
    if (contexts && contexts->input()->hasCamera()) canvas->worldCamera = contexts->input()->camera()->value;
}

void MainBarkUI::OnDestroy() {
    Unsubscribe();
    StopRoutine(showCor_);
    StopRoutine(hideCor_);
}

void MainBarkUI::Subscribe() {
    if (subscribed_) return;
    Handle<ConversationController> controller = ConversationController::Instance();
    if (!controller) return;
    // Through a handle: a bark destroyed before it ever woke (no OnDestroy) leaves a handler
    // that does nothing rather than one that points at freed memory.
    const Handle<MainBarkUI> self(this);
    conversationHandler_ = [self](Handle<platform::GameObject> actor) {
        if (MainBarkUI* bark = self.Get()) bark->HideWrapper(actor);
    };
    controller->conversationStarted() += conversationHandler_;
    controller->conversationEnded() += conversationHandler_;
    subscribed_ = controller;
}

void MainBarkUI::Unsubscribe() {
    if (ConversationController* controller = subscribed_.Get()) {
        controller->conversationStarted() -= conversationHandler_;
        controller->conversationEnded() -= conversationHandler_;
    }
    subscribed_ = {};
    conversationHandler_ = nullptr;
}

// ---- barking ----

void MainBarkUI::Bark(const platform::dialogue::Subtitle& line) { Bark(line.formattedText.text, 0.0f, false, nullptr); }

void MainBarkUI::Bark(const std::string& value) { Bark(value, 0.0f, false, nullptr); }

void MainBarkUI::Bark(const std::string& value, float customDuration) { Bark(value, customDuration, false, nullptr); }

void MainBarkUI::Bark(const std::string& value, float customDuration, Action actionEnd) {
    Bark(value, customDuration, false, std::move(actionEnd));
}

void MainBarkUI::Bark(const std::string& value, float customDuration, bool left, Action actionEnd) {
    // A bark made before the dialogue system still hides on the next conversation.
    Subscribe();
    if (showCor_ || barkOpened_) {
        if (actionEnd) actionEnd();
        SetText(value);
        return;
    }
    StopRoutine(hideCor_);
    if (IsVisibleFromCamera()) PlaySound(barkShowAudios);

    if (platform::GameObject* object = BarkObject()) object->SetActive(true);
    if (CoroutineHelper* host = CoroutineHelper::Instance())
        showCor_ = host->StartCoroutine(ShowRoutine(Handle<MainBarkUI>(this)));
    else
        barkOpened_ = true;  // no host at shutdown: open without the animation
    SetSide(left);
    SetText(value);

    // A duration that is no number of seconds takes the default.
    if (!std::isfinite(customDuration)) customDuration = 0.0f;
    if (customDuration == 0.0f) {
        const std::string shown = barkText ? barkText->text() : value;
        customDuration = platform::utf16::Length(shown) < LongTextLength ? duration : maxDuration;
    }
    shownDuration_ = customDuration;
    RegisterHideMethod();
    CancelInvoke(HideMethod);
    Invoke(HideMethod, customDuration + animationTransitions.animTime);
    hideAction_ = std::move(actionEnd);
}

platform::Routine MainBarkUI::ShowRoutine(Handle<MainBarkUI> self) {
    MainBarkUI* bark = self.Get();
    if (!bark) co_return;
    bark->barkOpened_ = true;
    if (bark->closeButton) bark->closeButton->SetActive(static_cast<bool>(ActiveConversation()));
    if (bark->anim) bark->anim->Play(bark->animationTransitions.showAnim);
    co_yield platform::WaitForSeconds{bark->animationTransitions.animTime};
    if (MainBarkUI* after = self.Get()) after->showCor_ = {};
}

// ---- hiding ----

void MainBarkUI::Hide() {
    if (hideCor_ || !barkOpened_) {
        platform::Debug::LogWarning(platform::Format(HideWarning, static_cast<bool>(hideCor_), barkOpened_), this);
        return;
    }
    StopRoutine(showCor_);
    if (IsVisibleFromCamera()) PlaySound(barkHideAudios);
    if (CoroutineHelper* host = CoroutineHelper::Instance()) {
        hideCor_ = host->StartCoroutine(HideRoutine(Handle<MainBarkUI>(this)));
        return;
    }
    // No host at shutdown: close at once.
    if (closeButton) closeButton->SetActive(false);
    barkOpened_ = false;
    if (platform::GameObject* object = BarkObject()) object->SetActive(false);
    RunHideAction();
}

platform::Routine MainBarkUI::HideRoutine(Handle<MainBarkUI> self) {
    MainBarkUI* bark = self.Get();
    if (!bark) co_return;
    if (bark->anim) bark->anim->Play(bark->animationTransitions.hideAnim);
    if (bark->closeButton) bark->closeButton->SetActive(false);
    co_yield platform::WaitForSeconds{bark->animationTransitions.animTime};
    bark = self.Get();
    if (!bark) co_return;
    bark->hideCor_ = {};
    bark->barkOpened_ = false;
    if (platform::GameObject* object = bark->BarkObject()) object->SetActive(false);
    bark->RunHideAction();
}

void MainBarkUI::InstantHide() {
    if (!barkOpened_) return;
    StopRoutine(hideCor_);
    StopRoutine(showCor_);
    if (IsVisibleFromCamera()) PlaySound(barkHideAudios);
    if (platform::GameObject* object = BarkObject()) object->SetActive(false);
    if (closeButton) closeButton->SetActive(false);
    barkOpened_ = false;
    RunHideAction();
    CancelInvoke(HideMethod);
}

void MainBarkUI::HideWrapper(Handle<platform::GameObject> transform) {
    (void)transform;
    if (barkOpened_ && !hideCor_) InstantHide();
}

void MainBarkUI::OnCloseByButton() {
    Hide();
    CancelInvoke(HideMethod);
    Handle<ConversationController> controller = ActiveConversation();
    if (!controller) return;
    const platform::dialogue::DialogueEntry* entry = controller->currentEntry();
    SkipActionAnalyticData::Send(SkipType, controller->lastConversationStarted(), entry ? entry->id : 0, true);
}

void MainBarkUI::RunHideAction() {
    // Taken first: the action may start the next bark, which sets its own.
    Action action = std::move(hideAction_);
    hideAction_ = nullptr;
    if (action) action();
}

void MainBarkUI::StopRoutine(platform::Coroutine& routine) {
    if (routine) {
        if (CoroutineHelper* host = CoroutineHelper::Instance()) host->StopCoroutine(routine);
    }
    routine = {};
}

// ---- content ----

void MainBarkUI::SetText(const std::string& value) {
    std::string shown = LocalizationHelper::GetStringByToken(value);
    shown = platform::dialogue::DialogueManager::Instance().lua().ReplaceTags(shown);
    if (barkText) barkText->set_text(shown);
    if (!bubble) return;
    if (Handle<platform::LayoutElement> layout = bubble->GetComponent<platform::LayoutElement>()) {
        const Vector2 size = shown == ThreeDots ? minSizeDots : minSize;
        layout->minWidthValue = size.x;
        layout->minHeightValue = size.y;
    }
}

void MainBarkUI::SetSide(bool left) {
    const Vector3 scale = left ? Vector3{-1.0f, 1.0f, 1.0f} : Vector3::one();
    if (bubble) bubble->set_localScale(scale);
    if (text) text->set_localScale(scale);
}

bool MainBarkUI::isPlaying() const {
    const platform::GameObject* object = BarkObject();
    return object && object->activeSelf();
}

platform::GameObject* MainBarkUI::BarkObject() const { return canvas ? canvas->gameObject() : gameObject(); }

// ---- sound and sight ----

void MainBarkUI::PlaySound(const std::vector<TAudio>& ids) const {
    if (ids.empty()) return;
    SharedAudioCalls::PlayAudioClip(ids[static_cast<size_t>(platform::EngineRandom::Range(0, static_cast<int32_t>(ids.size())))]);
}

bool MainBarkUI::IsVisibleFromCamera() const {
    if (!rectTransform) return false;
    const bool overlay = !canvas || canvas->renderMode == platform::RenderMode::ScreenSpaceOverlay;
    const platform::Camera* camera = overlay ? nullptr : canvas->worldCamera.Get();
    if (!overlay && !camera) return false;
    const float w = static_cast<float>(platform::Screen::width());
    const float h = static_cast<float>(platform::Screen::height());
    const std::array<Vector3, 4> corners = platform::RectLayout::GetWorldCorners(*rectTransform);
    for (const Vector3& corner : corners) {
        const Vector2 p = platform::RectTransformUtility::WorldToScreenPoint(camera, corner);
        if (p.x >= 0.0f && p.x <= w && p.y >= 0.0f && p.y <= h) return true;
    }
    return false;
}

// ---- following the character ----

void MainBarkUI::FixedUpdate() {
    if (isPlaying()) Follow();
}

void MainBarkUI::Follow() {
    if (!rootObject || !rectTransform || !canvas) return;
    const platform::Camera* camera = canvas->worldCamera.Get();
    if (!camera) return;
    const float k = canvas->scaleFactor > 0.0f && std::isfinite(canvas->scaleFactor) ? canvas->scaleFactor : 1.0f;
    const Vector3 screen = camera->WorldToScreenPoint(rootObject->position());
    const Vector2 p{screen.x / k, screen.y / k};
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;

    if (!keepInView) {
        rectTransform->anchoredPosition = p;
        return;
    }
    nextPosition = {p.x, p.y, 0.0f};
    const Vector2 screenSize{static_cast<float>(platform::Screen::width()), static_cast<float>(platform::Screen::height())};
    const Vector2 reference = _canvasScaler ? _canvasScaler->referenceResolution : screenSize;
    const float w = std::max(reference.x, screenSize.x);
    const float h = std::max(reference.y, screenSize.y);
    const Vector2 size = bubble ? SizeOf(*bubble) : Vector2::zero();
    const float x = ClampLowerFirst(p.x, bordersShiftLeftBottom.x, w - (size.x + bordersShiftRightUp.x));
    const float y = ClampLowerFirst(p.y, bordersShiftLeftBottom.y, h - (size.y + bordersShiftRightUp.y));
    rectTransform->anchoredPosition = {x, y};
    platform::RectLayout::SyncOne(*rectTransform);
    ClampByHUD();
    nextPositionFixed = {rectTransform->anchoredPosition.x, rectTransform->anchoredPosition.y, 0.0f};

    if (bubble) {
        nextScale = {bubble->localScale().x, p.y > reference.y ? -1.0f : 1.0f, 1.0f};
        bubble->set_localScale(nextScale);
        if (text) text->set_localScale(nextScale);
    }
    if (arrowRect) {
        const float offset = p.x - nextPositionFixed.x;
        const float limit = size.x + arrowMaxDelta;
        const Vector3 arrowScale = arrowRect->localScale();
        nextScaleArrow = {offset > limit ? -1.0f : 1.0f, arrowScale.y, arrowScale.z};
        arrowRect->set_localScale(nextScaleArrow);
        nextArrowPosition = {arrowDefault.x + ClampLowerFirst(offset, 0.0f, limit), arrowDefault.y, 0.0f};
        arrowRect->anchoredPosition = {nextArrowPosition.x, nextArrowPosition.y};
    }
}

void MainBarkUI::ClampByHUD() {
    Handle<HUD> hud = HUD::Instance();
    if (!hud || !rectTransform || !bubble) return;
    const float k = canvas && canvas->scaleFactor > 0.0f && std::isfinite(canvas->scaleFactor) ? canvas->scaleFactor : 1.0f;
    const Vector2 s = SizeOf(*bubble);
    for (const Handle<platform::RectTransform>& element : hud->elements) {
        if (!element) continue;
        platform::RectLayout::SyncOne(*rectTransform);
        const Vector2 b = ScreenBottomLeft(*rectTransform) / k;
        const Vector2 c = ScreenBottomLeft(*element) / k;
        const Vector2 z = SizeOf(*element);
        const float dx1 = c.x - (b.x + s.x), dx2 = c.x + z.x - b.x;
        const float dy1 = c.y - (b.y + s.y), dy2 = c.y + z.y - b.y;
        if (!(dx1 <= 0.0f && dx2 >= 0.0f && dy1 <= 0.0f && dy2 >= 0.0f)) continue;
        const float dx = c.x > HUDSideThreshold ? dx1 : dx2;
        const float dy = c.y > HUDSideThreshold ? dy1 : dy2;
        if (std::abs(dx) < std::abs(dy))
            rectTransform->anchoredPosition.x += dx;
        else
            rectTransform->anchoredPosition.y += dy;
    }
    platform::RectLayout::SyncOne(*rectTransform);
}

}  // namespace game
