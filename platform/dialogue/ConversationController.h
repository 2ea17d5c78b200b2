#pragma once
// Runs conversations and barks over the master database (DialogueManager). A conversation starts
// at its first entry (one without text, a "START", only leads on) and shows one line at a time:
// the entry's script runs, the line goes to the dialogue UI as a subtitle and its sequence plays;
// the line ends when its sequence has finished and the UI has continued (a continue before that
// is kept; automatic mode continues by itself), or at once when the UI cancels it. Then the
// entry's links whose conditions hold are followed: to the first NPC line, else to the player
// responses, which the UI shows and chooses from; with none left the conversation ends.
//
// One controller per runtime, a component on the dialogue system's object; every line is also
// broadcast there as the message "OnConversationLine" (with the Subtitle) before the UI shows
// it, and the messages "OnConversationContinue" and "OnConversationCancel" drive it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "platform/dialogue/ConversationUI.h"
#include "platform/scene/Component.h"

namespace platform::dialogue {

class DialogueDatabase;
class IBarkUI;
class Sequencer;

class ConversationController : public Behaviour {
public:
    ConversationController() = default;
    ConversationController(const ConversationController&) = delete;

    // The database made the master one when the controller starts; none keeps whatever the
    // dialogue manager already holds.
    Ref<DialogueDatabase> initialDatabase;

    // The live controller; none before one is made or after it is destroyed.
    static Handle<ConversationController> Instance();

    // The game's conversation view (a component implementing IDialogueUI); none shows nothing.
    Handle<IDialogueUI> dialogueUI() const { return dialogueUI_; }
    void set_dialogueUI(Handle<IDialogueUI> ui) { dialogueUI_ = ui; }
    // Lines continue as soon as their sequence has finished.
    bool automaticMode() const noexcept { return automatic_; }
    void set_automaticMode(bool value) noexcept { automatic_ = value; }

    // Stops a running conversation first. False (logged) when the title is unknown or the
    // conversation has no entries. The participants default to the objects named after the
    // conversation's actor and conversant.
    bool StartConversation(std::string_view title, Handle<GameObject> actor = {},
                           Handle<GameObject> conversant = {});
    void StopConversation();
    bool isConversationActive() const noexcept { return state_ != State::Idle; }
    // The entry whose line (or response menu) shows; null between conversations.
    const DialogueEntry* currentEntry() const noexcept {
        return isConversationActive() ? &current_.dialogueEntry : nullptr;
    }
    const Subtitle& currentSubtitle() const noexcept { return current_; }
    // The last conversation started ("" and 0 before any); kept after it ends.
    const std::string& lastConversationStarted() const noexcept { return lastTitle_; }
    int32_t lastConversationID() const noexcept { return lastID_; }
    bool isShowingResponses() const noexcept { return state_ == State::Responses; }

    // The UI's continue: ends the line once its sequence has finished.
    void OnConversationContinue();
    // The UI's cancel: a line ends at once (its sequence cut short) and the conversation goes on;
    // a response menu ends the conversation.
    void OnConversationCancel();

    // Barks the first entry of the conversation (or, when it has no text, the first linked entry
    // whose condition holds) on the speaker's bark UI and plays its sequence. False (logged)
    // when there is nothing to bark or no bark UI on the speaker.
    bool Bark(std::string_view conversationTitle, Handle<GameObject> speaker,
              Handle<GameObject> listener = {});
    // Barks a text that is not in the database.
    bool BarkString(std::string_view text, Handle<GameObject> speaker, Handle<GameObject> listener = {},
                    std::string_view sequence = {});

    // Raised with the actor's object when a conversation starts and when it ends.
    Event<Handle<GameObject>>& conversationStarted() noexcept { return started_; }
    Event<Handle<GameObject>>& conversationEnded() noexcept { return ended_; }
    // Every line, before the UI shows it.
    Event<const Subtitle&>& conversationLine() noexcept { return line_; }
    // A line cut short by the UI's cancel (raised before its end).
    Event<const Subtitle&>& conversationLineCancelled() noexcept { return skipped_; }
    // Every line as it ends, before the UI hides it.
    Event<const Subtitle&>& conversationLineEnded() noexcept { return lineEnded_; }

    // Passes an alert to the dialogue UI.
    void ShowAlert(const std::string& message, float duration);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    enum class State { Idle, Line, Responses };

    void BeginLine(const DialogueEntry& entry);
    void TryEndLine();
    void EndLine();
    void FollowLinks(const DialogueEntry& entry);
    void OnSequenceFinished();
    void OnSelectedResponse(const void* sender, const SelectedResponseEventArgs& args);
    Subtitle MakeSubtitle(const DialogueEntry& entry, Handle<GameObject> speaker,
                          Handle<GameObject> listener) const;
    Handle<GameObject> ParticipantFor(int32_t actorID) const;
    void CloseSequencer();

    Handle<IDialogueUI> dialogueUI_;
    Handle<IDialogueUI> subscribedUI_;
    Handle<Sequencer> sequencer_;
    Handle<GameObject> actor_, conversant_;
    int32_t actorID_ = 0, conversantID_ = 0;
    Subtitle current_;
    State state_ = State::Idle;
    std::string lastTitle_;
    int32_t lastID_ = 0;
    bool automatic_ = false;
    bool continued_ = false;
    bool sequenceDone_ = false;
    bool ignoreFinished_ = false;
    uint64_t lineToken_ = 0;  // moves on with every line and every stop: stale callbacks see it
    Event<Handle<GameObject>> started_, ended_;
    Event<const Subtitle&> line_, skipped_, lineEnded_;
};

}  // namespace platform::dialogue
