#pragma once
// The game's conversation view: shows each line on its panel, answers every response menu with
// its first response, continues on the continue button and fast-forwards on the skip button.
// While skipping, lines are cut short at the end of the frame they start in, unseen, until a
// line whose sequence stops the skip (a decoration choice, a character spawn, "stop") or the
// end of the conversation; a skipped conversation ends with a short HUD-free pause in which the
// camera goes to a quest.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Ref.h"
#include "platform/dialogue/ConversationUI.h"
#include "platform/loop/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace platform {
class Button;
class Image;
class Tween;
namespace dialogue {
class ConversationController;
struct Conversation;
}  // namespace dialogue
}  // namespace platform

namespace game {

class HUD;
class IDialoguePanel;

class DialogueUI : public platform::Behaviour, public platform::dialogue::IDialogueUI {
public:
    static constexpr const char* ContinueMessage = "OnConversationContinue";
    static constexpr const char* SkippedMessage = "OnConversationSkipped";
    static constexpr const char* SkipFlowLock = "skip_flow";
    static constexpr const char* SkipType = "conversation";
    static constexpr const char* FocusValue = "random";
    static constexpr const char* ClickSound = "click";
    // The sequence markers that end a skip (ordinal, case-sensitive).
    static constexpr const char* StopMarkers[] = {"Decorate(", "ChSpawn(", "stop"};
    static constexpr float SkipFadeDuration = 0.2f;
    static constexpr float CloseFadeDelay = 0.8f;
    static constexpr float SkipFlowDuration = 0.9f;

    DialogueUI() = default;
    DialogueUI(const DialogueUI& o)
        : Behaviour(o), _continueButton(o._continueButton), _skipButton(o._skipButton), _skipFadeImage(o._skipFadeImage) {}
    ~DialogueUI() override;

    platform::Handle<platform::Button> _continueButton;
    platform::Handle<platform::Button> _skipButton;
    // Full screen; shown only while a skip fades.
    platform::Handle<platform::Image> _skipFadeImage;

    // The dialogue-UI hooks.
    platform::Event<const void*, const platform::dialogue::SelectedResponseEventArgs&>& SelectedResponseHandler() override {
        return _selectedResponseHandler;
    }
    void Open() override;
    void Close() override;
    void ShowSubtitle(const platform::dialogue::Subtitle& line) override;
    void HideSubtitle(const platform::dialogue::Subtitle& line) override;
    void ShowResponses(const platform::dialogue::Subtitle& line,
                       const std::vector<platform::dialogue::Response>& responses, float timeout) override;
    void HideResponses() override {}
    void ShowQTEIndicator(int32_t) override {}
    void HideQTEIndicator(int32_t) override {}
    void ShowAlert(const std::string&, float) override {}
    void HideAlert() override {}

    // The skip and continue buttons.
    void OnSkip();
    void OnContinue();
    // Every line of the running conversation, before it is shown; none: the last line shown.
    void OnConversationLine(const platform::dialogue::Subtitle* line);
    static bool IsStopSequence(const std::string& sequence);
    // Fades the skip image away after `delay` seconds, then hides it and runs the callback;
    // nothing (and no callback) when the image is not shown.
    void FadeOut(float delay, std::function<void()> callback);

    bool isOpen() const noexcept { return _isOpen; }
    bool isSkipMode() const noexcept { return _isSkipMode; }
    const platform::Handle<platform::Button>& ContinueButton() const noexcept { return _continueButton; }
    const std::optional<platform::dialogue::Subtitle>& lastSubtitle() const noexcept { return _lastSubtitle; }
    IDialoguePanel* panel() const;
    // The record of the conversation opened last, looked up afresh (the database may be
    // replaced meanwhile); null when the database has no such conversation.
    const platform::dialogue::Conversation* conversation() const;

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnRemap(platform::ObjectRemap& remap) override;

private:
    bool IsFadeShown() const;
    void CutShortNextFrame();
    platform::Routine CutShort();
    platform::Routine AfterSkipFlow();
    void ReleaseSkipFlowLock();
    void Subscribe();
    void Unsubscribe();
    void OnLine(const platform::dialogue::Subtitle& line);
    static void PlaySound(const char* id);

    platform::Event<const void*, const platform::dialogue::SelectedResponseEventArgs&> _selectedResponseHandler;
    bool _isOpen = false;
    bool _isSkipMode = false;
    std::optional<platform::dialogue::Subtitle> _lastSubtitle;
    platform::Handle<IDialoguePanel> _panel;
    std::optional<int32_t> _conversationId;
    platform::Ref<platform::Tween> _fade;
    platform::Handle<platform::dialogue::ConversationController> _subscribed;
    // The HUD the after-skip flow locked, until it lets go.
    platform::Handle<HUD> _skipFlowHud;
    platform::Coroutine _skipFlow;
    platform::Coroutine _cutShort;
};

}  // namespace game
