#pragma once
// The game's bark view: a speech bubble over one character, on a canvas that follows the
// character's root object. It is the dialogue system's bark UI for that character, and the
// conversation's speaker panel shows its three-dots marker through it.
//
// States: closed → showing (the show routine runs) → open → hiding (the hide routine runs) →
// closed; an instant hide closes from any open state. A bark while one shows or is open only
// changes the text (and runs the new end action at once): the first bark's timer stays. Show and
// hide routines run on the shared routine host, so the bark's own object going off mid-way
// does not leave them half done. The bark hides itself at once when a conversation starts or
// ends, and offers its close button while one runs.

#include <array>
#include <string>
#include <vector>

#include "platform/base/Event.h"
#include "platform/dialogue/BarkUI.h"
#include "platform/loop/Routine.h"
#include "platform/math/Vectors.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "world_ui_audio/Fwd.h"

namespace platform {
class Animation;
class Canvas;
class CanvasScaler;
class GameObject;
class RectTransform;
class TextLabel;
class Transform;
namespace dialogue {
class ConversationController;
}
}  // namespace platform

namespace game {

class MainBarkUI : public platform::Behaviour, public platform::dialogue::IBarkUI {
public:
    using Action = platform::Delegate<void()>;

    struct AnimationTransitions {
        std::string showAnim = "BarkShowAnim";
        std::string hideAnim = "BarkHideAnim";
        float animTime = 1.0f;
    };

    // Texts of this many UTF-16 units or more stay maxDuration instead of duration.
    static constexpr int LongTextLength = 56;
    // A HUD rectangle whose corner lies beyond this (canvas units) pushes the bark back toward
    // the origin; one nearer the origin pushes it away.
    static constexpr float HUDSideThreshold = 150.0f;
    // The text sized with minSizeDots.
    static constexpr const char* ThreeDots = "...";
    static constexpr const char* HideWarning = "Bark Hide error: hideCor  - {0}, barkOpened - {1}";
    // The skip type of the analytics event sent by the close button.
    static constexpr const char* SkipType = "bark";

    MainBarkUI() = default;
    // A copy keeps the designer's fields, not the original's state, routines or subscriptions.
    MainBarkUI(const MainBarkUI& o);

    // Seconds a short and a long text stays.
    float duration = 4.0f;
    float maxDuration = 5.0f;
    // Keep the bubble on screen and clear of the HUD.
    bool keepInView = false;

    platform::Handle<platform::TextLabel> barkText;
    platform::Handle<platform::Canvas> canvas;
    platform::Handle<platform::RectTransform> rectTransform;  // the bark's root rectangle
    platform::Handle<platform::RectTransform> arrowRect;
    platform::Handle<platform::RectTransform> bubble;
    platform::Handle<platform::RectTransform> text;
    platform::Handle<platform::Transform> rootObject;  // the world transform the bark follows

    // Screen margins, canvas units.
    platform::Vector2 bordersShiftLeftBottom = platform::Vector2::zero();
    platform::Vector2 bordersShiftRightUp = platform::Vector2::zero();
    // How far the arrow may slide beyond the bubble's width.
    float arrowMaxDelta = 0.0f;

    platform::Handle<platform::Animation> anim;
    platform::Handle<platform::GameObject> closeButton;
    platform::Handle<platform::CanvasScaler> _canvasScaler;

    // Working values of the placement.
    platform::Vector3 nextPosition = platform::Vector3::zero();
    platform::Vector3 nextPositionFixed = platform::Vector3::zero();
    platform::Vector3 nextScale = platform::Vector3::one();
    platform::Vector3 arrowDefault = platform::Vector3::zero();
    platform::Vector3 nextArrowPosition = platform::Vector3::zero();
    platform::Vector3 nextScaleArrow = platform::Vector3::one();
    std::array<platform::Vector3, 4> bufferCoord{};

    platform::Vector2 minSizeDots = {100.0f, 40.0f};
    platform::Vector2 minSize = {150.0f, 80.0f};

    AnimationTransitions animationTransitions;
    // Sound ids, one drawn at random per show or hide.
    std::vector<TAudio> barkShowAudios;
    std::vector<TAudio> barkHideAudios;

    // The dialogue system's bark: the line's text, default duration, right side, no end action.
    void Bark(const platform::dialogue::Subtitle& line) override;
    // Animated hide; the warning above when nothing is open or a hide already runs.
    void Hide() override;
    // The canvas's object is active.
    bool isPlaying() const override;

    void Bark(const std::string& text);
    void Bark(const std::string& text, float customDuration);
    void Bark(const std::string& text, float customDuration, Action actionEnd);
    // customDuration 0: duration or maxDuration by the shown text's length.
    void Bark(const std::string& text, float customDuration, bool left, Action actionEnd);

    void InstantHide();
    // Conversation start and end: an open bark that is not hiding yet hides at once.
    void HideWrapper(platform::Handle<platform::GameObject> transform);
    // The close button: animated hide, no timed hide left, and the "bark" skip event while a
    // conversation runs.
    void OnCloseByButton();

    // Localised as a token, the dialogue system's variable tags replaced.
    void SetText(const std::string& text);
    void SetSide(bool left);
    // Pushes the bark's root rectangle off every overlapping rectangle of the HUD's elements.
    void ClampByHUD();

    bool barkOpened() const noexcept { return barkOpened_; }
    bool isShowing() const noexcept { return static_cast<bool>(showCor_); }
    bool isHiding() const noexcept { return static_cast<bool>(hideCor_); }
    // The display time of the bark last started, before animTime is added.
    float shownDuration() const noexcept { return shownDuration_; }

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    void OnRemap(platform::ObjectRemap& remap) override;

private:
    static platform::Routine ShowRoutine(platform::Handle<MainBarkUI> self);
    static platform::Routine HideRoutine(platform::Handle<MainBarkUI> self);

    void PlaySound(const std::vector<TAudio>& ids) const;
    bool IsVisibleFromCamera() const;
    platform::GameObject* BarkObject() const;
    void StopRoutine(platform::Coroutine& routine);
    void RunHideAction();
    void Subscribe();
    void Unsubscribe();
    void Follow();

    platform::Coroutine showCor_;
    platform::Coroutine hideCor_;
    Action hideAction_;
    bool barkOpened_ = false;
    float shownDuration_ = 0.0f;
    platform::Handle<platform::dialogue::ConversationController> subscribed_;
    platform::Delegate<void(platform::Handle<platform::GameObject>)> conversationHandler_;
};

}  // namespace game
