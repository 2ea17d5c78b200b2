#pragma once
// The speech bubble of board dialogues: a balloon with a localised tutorial text, a character
// frame and an optional arrow, placed above, in the middle of or below the board, with a
// transparent tap catcher over the screen while a tap is to end the step. It reports back
// whether the player tapped it or made a move since it was shown.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "board/contents/ALiveContent.h"
#include "board/contents/Capabilities.h"
#include "platform/base/EnumInfo.h"
#include "platform/loop/Routine.h"
#include "platform/math/VectorInt.h"
#include "platform/scene/Handle.h"

namespace platform {
class Button;
class RectTransform;
class TextLabel;
class Transform;
}  // namespace platform

namespace game {

class NativeContentAnimator;

class SpeechBubbleMatch3 : public ALiveContent, public IAnimated {
public:
    enum class AlignMode : int32_t { Center = 0, Upper = 1, Bottom = 2 };
    PLATFORM_NESTED_ENUM(AlignMode, Center, Upper, Bottom)

    // How SplitText breaks a text into lines.
    struct WrapLineDescription {
        static constexpr std::string_view Space = " ";
        static constexpr std::string_view LineBreak = "\n";
        static inline const std::vector<char> Separator{' '};

        int32_t maxWordCoutPerLine = 3;
        int32_t maxCharCoutPerLine = 20;
    };

    static inline const std::string ShowClip = "Show";
    static inline const std::string HideClip = "Hide";

    platform::Handle<NativeContentAnimator> _animator;
    platform::Handle<platform::RectTransform> _arrow;
    platform::Handle<platform::RectTransform> _characterFrame;
    // The text balloon.
    platform::Handle<platform::RectTransform> bubble;
    platform::Handle<platform::TextLabel> label;
    // Active only while a tap is awaited.
    platform::Handle<platform::Button> clickHandler;
    // Set only by ToggleVisibility; decides whether hiding plays the hide clip.
    bool _isVisible = false;
    float _YDelta = 0.0f;
    float _xDelta = 0.0f;
    WrapLineDescription _wrapLineDescription;
    // The player tapped the catcher since the last Say that waits for a tap.
    bool clicked = false;
    // A move was made since the bubble was last shown.
    bool swapped = false;
    // The character the bubble speaks for, when given.
    platform::Handle<platform::Transform> arrowConnector;
    // The balloon's height, measured when the object is created.
    float bubbleHeight = 0.0f;
    AlignMode _alignMode = AlignMode::Center;

    SpeechBubbleMatch3() = default;
    SpeechBubbleMatch3(const SpeechBubbleMatch3&) = default;

    bool IsReusable() const override { return false; }
    std::vector<std::string> GetAnimationNames() override { return {ShowClip, HideClip}; }

    void Awake() override;
    void Initialize() override;
    void SetYDelta(float dy) { _YDelta = dy; }
    void SetXDelta(float deltaX) { _xDelta = deltaX; }
    void SetAlign(AlignMode align);
    // An empty text hides the balloon; the catcher is still armed when handleClick.
    void Say(const std::string& text, platform::Transform* characterPosition, bool handleClick);
    platform::Routine Show();
    platform::Routine Hide();
    void ToggleVisibility(bool isVisible);
    // Taps inside the board's click cool-down are ignored and the catcher stays.
    void OnClick();
    std::string SplitText(const std::string& text) const;

    void OnRemap(platform::ObjectRemap& remap) override;

private:
    platform::Routine WaitSwap();
};

// A placement choice of the bubble and the board cells it covers there.
class SpeechBubbleAlignPreset {
public:
    SpeechBubbleMatch3::AlignMode AlignMode = SpeechBubbleMatch3::AlignMode::Center;
    int32_t DeltaY = 0;
    std::vector<platform::Vector2Int> OccupiedSlots;
};

}  // namespace game
