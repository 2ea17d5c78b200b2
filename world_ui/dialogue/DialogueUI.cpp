/*
 * Connects the conversation system's hooks and two buttons to the dialogue panel, with a skip mode
 * laid over them. The controller's line event enters at OnLine and, while skipping, leads to a
 * routine that cancels the line at the end of the frame; ShowSubtitle then draws nothing. The fade
 * image is part of the state: while it is active a second skip is refused, and the end of its
 * fade-in turns skip mode on. Awake has to come first, since it finds the panel and sets both skip
 * widgets hidden.
 */
#include "world_ui/dialogue/DialogueUI.h"

#include "core/Contexts.h"
#include "platform/dialogue/ConversationController.h"
#include "platform/dialogue/DialogueDatabase.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Shown.h"
#include "platform/ui/UiTweens.h"
#include "platform/ui/Widgets.h"
#include "world_ui_audio/SharedAudioCalls.h"
#include "ui/hud/HUD.h"
#include "world_ui/dialogue/IDialoguePanel.h"
#include "services/analytics/SkipActionAnalyticData.h"

namespace game {

using platform::dialogue::ConversationController;
using platform::dialogue::Subtitle;

namespace {

using platform::SetShown;

}  // namespace

// The header only forward-declares the tween, HUD and panel types; here their full definitions are
// in view when the members are destroyed.
DialogueUI::~DialogueUI() = default;

void DialogueUI::PlaySound(const char* id) { SharedAudioCalls::PlayAudioClip(std::string_view(id)); }

IDialoguePanel* DialogueUI::panel() const { return _panel.Get(); }

const platform::dialogue::Conversation* DialogueUI::conversation() const {
    // There is no id when Open found no controller, and then the database is not asked.
    if (!_conversationId) return nullptr;
    return platform::dialogue::DialogueManager::Instance().masterDatabase().GetConversation(*_conversationId);
}

void DialogueUI::Awake() {
    _panel = GetComponentInChildren<IDialoguePanel>(true);
    if (IDialoguePanel* p = _panel.Get()) p->Init();
    if (platform::Button* skip = _skipButton.Get()) skip->onClick.AddListener(platform::Bind(this, &DialogueUI::OnSkip));
    if (platform::Button* next = _continueButton.Get())
        next->onClick.AddListener(platform::Bind(this, &DialogueUI::OnContinue));
    // A skip is under way exactly while the fade image shows, and a conversation without the
    // skip flag must not find the button left up by the template.
    if (platform::Image* fade = _skipFadeImage.Get()) fade->gameObject()->SetActive(false);
    SetShown(_skipButton, false);
    // The controller may not exist yet, so Open tries again.
    Subscribe();
}

void DialogueUI::OnDisable() {
    // A scene change or a deactivation stops the routines; their HUD lock must not outlive them.
    if (_skipFlow) StopCoroutine(_skipFlow);
    _skipFlow = {};
    // A stopped routine does not reach the release at its own end, so it is done here.
    ReleaseSkipFlowLock();
}

void DialogueUI::OnDestroy() {
    ReleaseSkipFlowLock();
    Unsubscribe();
    if (platform::Button* next = _continueButton.Get())
        next->onClick.RemoveListener(platform::Bind(this, &DialogueUI::OnContinue));
    if (_fade && _fade->IsActive()) _fade->Kill();
    _fade = nullptr;
}

// Can be called repeatedly: the same controller is left alone, so a line is not delivered twice. A
// replaced controller is unbound before the new one is bound.
void DialogueUI::Subscribe() {
    const platform::Handle<ConversationController> controller = ConversationController::Instance();
    if (controller == _subscribed) return;
    Unsubscribe();
    if (!controller) return;
    controller->conversationLine() += platform::Bind(this, &DialogueUI::OnLine);
    _subscribed = controller;
}

void DialogueUI::Unsubscribe() {
    // Uses the remembered controller, not the current instance, which may be another one by now.
    // If it is already destroyed there is nothing to unbind and it is only forgotten.
    if (ConversationController* controller = _subscribed.Get())
        controller->conversationLine() -= platform::Bind(this, &DialogueUI::OnLine);
    _subscribed = {};
}

void DialogueUI::OnLine(const Subtitle& line) { OnConversationLine(&line); }

// ---- hooks ----

void DialogueUI::Open() {
    Subscribe();
    _isOpen = true;
    // Skip mode outlives Close, so it is cleared here or the new conversation's first lines would
    // be cut too.
    _isSkipMode = false;
    if (IDialoguePanel* p = _panel.Get()) p->Open();
    SetShown(_continueButton, true);
    const platform::Handle<ConversationController> controller = ConversationController::Instance();
    // Cleared first, so that without a controller conversation() gives null instead of the
    // previous record and the skip button is not shown.
    _conversationId.reset();
    if (controller) _conversationId = controller->lastConversationID();
    const platform::dialogue::Conversation* record = conversation();
    if (record && record->canSkip) SetShown(_skipButton, true);
}

void DialogueUI::Close() {
    _isOpen = false;
    if (IDialoguePanel* p = _panel.Get()) p->Close();
    SetShown(_continueButton, false);
    SetShown(_skipButton, false);
    // Skip mode is read again when the fade ends, 0.8 + 0.2 = 1.0 seconds after closing. If
    // another conversation opens before that, Open has cleared the mode and no skipped message
    // goes out.
    const platform::Handle<DialogueUI> self(this);
    FadeOut(CloseFadeDelay, [self] {
        if (!self || !self->_isSkipMode) return;
        if (ConversationController* controller = ConversationController::Instance().Get())
            controller->gameObject()->BroadcastMessage(SkippedMessage, {},
                                                       platform::SendMessageOptions::DontRequireReceiver);
    });
    if (_isSkipMode && gameObject()->activeInHierarchy()) {
        // A flow still waiting is stopped and its lock given back before the next one starts, so
        // each HUD hide keeps its matching show.
        if (_skipFlow) StopCoroutine(_skipFlow);
        ReleaseSkipFlowLock();
        _skipFlow = StartCoroutine(AfterSkipFlow());
    }
}

void DialogueUI::ShowSubtitle(const Subtitle& line) {
    const std::string& text = line.formattedText.text;
    SetShown(_continueButton, line.formattedText.isCorrectLocalization && !text.empty() && text != "default");
    // Lines passed over are not remembered, so _lastSubtitle stays the last one the player really
    // saw. A line that stops the skip has already cleared the mode and is drawn.
    if (_isSkipMode) return;
    _lastSubtitle = line;
    if (IDialoguePanel* p = _panel.Get()) p->Show(line);
}

void DialogueUI::HideSubtitle(const Subtitle& line) {
    if (IDialoguePanel* p = _panel.Get()) p->Hide(line);
}

void DialogueUI::ShowResponses(const Subtitle&, const std::vector<platform::dialogue::Response>& responses, float) {
    // The game has no response menus: the first response is the story's way on.
    if (responses.empty()) return;
    _selectedResponseHandler.Invoke(this, platform::dialogue::SelectedResponseEventArgs{responses.front()});
}

// ---- continue and skip ----

void DialogueUI::OnContinue() {
    if (!_isOpen) return;
    IDialoguePanel* p = _panel.Get();
    // While a line is typing, the first press goes to the panel and completes the text; the second
    // finds IsCanContinue true and sends the continue message. In skip mode or without a panel
    // there is no typing to complete, so the message goes out at once.
    if (_isSkipMode || !p || p->IsCanContinue()) {
        if (ConversationController* controller = ConversationController::Instance().Get())
            controller->gameObject()->SendMessage(ContinueMessage, {}, platform::SendMessageOptions::DontRequireReceiver);
        return;
    }
    p->OnContinue();
}

// A missing image counts as not shown, which makes FadeOut do nothing and lets OnSkip take its
// path without a fade.
bool DialogueUI::IsFadeShown() const {
    const platform::Image* fade = _skipFadeImage.Get();
    return fade && fade->gameObject()->activeSelf();
}

void DialogueUI::OnSkip() {
    // Closed, no line would ever take the black away again.
    if (!_isOpen || IsFadeShown()) return;
    const platform::Handle<DialogueUI> self(this);
    // Runs once the screen is black. The null line makes the line on display be judged first:
    // pressed on one whose sequence holds "ChSpawn(", the skip ends again without cutting
    // anything. The handle covers a view destroyed during the fade.
    auto enterSkipMode = [self] {
        if (!self) return;
        self->_isSkipMode = true;
        self->OnConversationLine(nullptr);
    };
    if (platform::Image* fade = _skipFadeImage.Get()) {
        fade->gameObject()->SetActive(true);
        // The tween starts from the present colour, so the alpha is set back to 0 to get a full
        // fade from clear to black.
        fade->color = platform::Color(0.0f, 0.0f, 0.0f, 0.0f);
        if (_fade && _fade->IsActive()) _fade->Kill();
        _fade = platform::DOFade(*fade, 1.0f, SkipFadeDuration);
        _fade->OnComplete(enterSkipMode);
    } else if (!_isSkipMode) {
        enterSkipMode();
    } else {
        // Without an image, a press during a running skip ends here, with no sound and no second
        // record.
        return;
    }
    PlaySound(ClickSound);
    const platform::Handle<ConversationController> controller = ConversationController::Instance();
    // Sent at the press, not when the skip takes effect. The entry is 0 if no line has been shown
    // yet.
    SkipActionAnalyticData::Send(SkipType, controller ? controller->lastConversationStarted() : std::string(),
                                 _lastSubtitle ? _lastSubtitle->dialogueEntry.id : 0, false);
}

// A marker counts anywhere in the text, even inside a longer word: "nonstop" matches "stop", while
// "Stop" does not.
bool DialogueUI::IsStopSequence(const std::string& sequence) {
    for (const char* marker : StopMarkers)
        if (sequence.find(marker) != std::string::npos) return true;
    return false;
}

void DialogueUI::OnConversationLine(const Subtitle* line) {
    if (!_isOpen || !_isSkipMode) return;
    if (!line && _lastSubtitle) line = &*_lastSubtitle;
    if (!line) {
        CutShortNextFrame();
        return;
    }
    if (IsStopSequence(line->sequence)) {
        FadeOut(0.0f, nullptr);
        _isSkipMode = false;
        // Only Open shows the button again, so the rest of this conversation cannot be skipped.
        SetShown(_skipButton, false);
        return;
    }
    CutShortNextFrame();
}

void DialogueUI::CutShortNextFrame() {
    if (!gameObject()->activeInHierarchy()) return;
    // One pending cut, aimed at the newest line: two lines started in one frame end together.
    if (_cutShort) StopCoroutine(_cutShort);
    _cutShort = StartCoroutine(CutShort());
}

platform::Routine DialogueUI::CutShort() {
    // This is reached from the controller's line event, before the line is shown; waiting lets the
    // controller finish starting it.
    co_yield platform::WaitForEndOfFrame{};
    // The cancel starts the next line, which asks for a cut of its own.
    _cutShort = {};
    // A stop line or a new Open may have ended the skip during the wait.
    if (!_isSkipMode) co_return;
    ConversationController* controller = ConversationController::Instance().Get();
    if (controller && controller->isConversationActive()) controller->OnConversationCancel();
}

void DialogueUI::FadeOut(float delay, std::function<void()> callback) {
    if (!IsFadeShown()) return;
    platform::Image* fade = _skipFadeImage.Get();
    if (_fade && _fade->IsActive()) _fade->Kill();
    // The completion resolves its own handle when it runs, so an image destroyed during the fade
    // is passed over and the callback still runs.
    const platform::Handle<platform::Image> image = _skipFadeImage;
    _fade = platform::DOFade(*fade, 0.0f, SkipFadeDuration);
    _fade->SetDelay(delay);
    _fade->OnComplete([image, callback = std::move(callback)] {
        // Hidden before the callback, which therefore finds IsFadeShown false.
        if (platform::Image* i = image.Get()) i->gameObject()->SetActive(false);
        if (callback) callback();
    });
}

// ---- after a skip ----

platform::Routine DialogueUI::AfterSkipFlow() {
    if (platform::Handle<HUD> hud = HUD::Instance()) {
        hud->Hide(SkipFlowLock, true, true, true, true);
        // Remembered so that the release goes to the HUD that was hidden, even if the instance has
        // changed by then.
        _skipFlowHud = hud;
    }
    if (const platform::Ref<Contexts>& contexts = Contexts::sharedInstance())
        contexts->metaData()->ReplaceFocus(FocusTarget::Quest, FocusValue);
    co_yield platform::WaitForSeconds{SkipFlowDuration};
    // Forgotten before the end, so a later Close or OnDisable does not try to stop a finished
    // routine.
    _skipFlow = {};
    ReleaseSkipFlowLock();
}

// Callable from every exit path: the handle is emptied before Show, so a second call finds nothing
// to release.
void DialogueUI::ReleaseSkipFlowLock() {
    const platform::Handle<HUD> hud = _skipFlowHud;
    _skipFlowHud = {};
    if (HUD* h = hud.Get()) h->Show(SkipFlowLock, true, true, true, true);
}

void DialogueUI::OnRemap(platform::ObjectRemap& remap) {
    Behaviour::OnRemap(remap);
    remap.Remap(_continueButton);
    remap.Remap(_skipButton);
    remap.Remap(_skipFadeImage);
}

}  // namespace game
