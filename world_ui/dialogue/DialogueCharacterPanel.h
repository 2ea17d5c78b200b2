#pragma once
// One participant's portrait in a conversation: the emotion picture of the line, the speaker's
// highlight, an emotion sound now and then, a per-line background, and three dots barked over
// the speaking character in the world.

#include <cstdint>
#include <string>

#include "platform/base/Ref.h"
#include "platform/scene/Handle.h"
#include "ui/elements/BasePanel.h"
#include "world_ui/dialogue/IDialogueContent.h"
#include "world_ui/dialogue/PanelVisualState.h"

namespace platform {
class CancellationTokenSource;
class Image;
namespace dialogue {
struct Actor;
struct DialogueEntry;
}  // namespace dialogue
}  // namespace platform

namespace game {

class MainBarkUI;

class DialogueCharacterPanel : public BasePanel, public IDialogueContent {
public:
    static constexpr const char* EmotionActorField = "Emotion Actor";
    static constexpr const char* EmotionConversantField = "Emotion Conversant";
    static constexpr const char* BackgroundField = "Background";
    static constexpr const char* ThreeDotsToken = "gui/cs_three_dots";
    static constexpr float ThreeDotsDuration = 999.0f;
    static constexpr int32_t PlayerActorId = 1;
    static constexpr int32_t SoundChance = 80;
    static constexpr int32_t RepeatedSoundChance = 20;

    DialogueCharacterPanel() = default;
    DialogueCharacterPanel(const DialogueCharacterPanel& o);
    ~DialogueCharacterPanel() override;

    PanelVisualState onActiveState;
    PanelVisualState onInactiveState;
    bool isPlayerPanel = false;
    // The panel's own image when unset.
    platform::Handle<platform::Image> emotionImage;
    platform::Handle<platform::Image> backgroundImage;
    platform::Handle<BasePanel> backgroundAnimation;

    std::string characterName;
    platform::Handle<MainBarkUI> lastBark;
    bool isSelected = false;

    bool SetContent(const platform::dialogue::Subtitle* line) override;
    // No meaning for a character panel.
    bool IsEffectPlaying() override { return false; }
    void ReleaseEffect() override {}

    // The panel hides, then the callback runs; the bark and the background go at once.
    void Hide(Action callback) override;
    void Close();
    void HidePreviousBark(const platform::dialogue::Subtitle& line);
    void HideBark();

    // Whether the participant this panel shows for the entry is the entry's actor (else its
    // conversant).
    static bool ShowsActor(const platform::dialogue::DialogueEntry& entry, bool isPlayerPanel);

    const std::string& lastSpeakerName() const noexcept { return _lastSpeakerName; }
    const std::string& previousEmotionName() const noexcept { return _previousEmotionName; }
    const std::string& lastBackgroundAsset() const noexcept { return _lastBackgroundAsset; }

    void OnAwakeAction() override;
    void OnRemap(platform::ObjectRemap& remap) override;

private:
    void UpdateCharacter(const platform::dialogue::Subtitle& line);
    void CheckSound(const std::string& spriteName);
    void UpdateBackground(const platform::dialogue::DialogueEntry& entry);
    void ShowBackground(const std::string& assetName);
    void HideBackground();
    void ShowBark();

    std::string _lastSpeakerName;
    std::string _previousEmotionName;
    std::string _lastBackgroundAsset;
    platform::Ref<platform::CancellationTokenSource> _cancellationTokenSource;
};

}  // namespace game
