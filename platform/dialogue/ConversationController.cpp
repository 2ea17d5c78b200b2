/*
 * Drives a conversation as a small state machine: Idle, Line while a subtitle and its sequence
 * run, and Responses while the UI waits for a choice. StartConversation leads into BeginLine, a
 * finished or cancelled line goes through EndLine to FollowLinks, and that begins the next line,
 * shows a menu or stops. Scripts, event handlers and UI calls can re-enter the controller at
 * nearly every step, so methods note lineToken_ before calling out and give up if it has moved.
 * Barks share the entry lookup and subtitle building but leave the conversation's state alone.
 */
#include "platform/dialogue/ConversationController.h"

#include <any>

#include "platform/base/StaticState.h"
#include "platform/dialogue/BarkUI.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/dialogue/Lua.h"
#include "platform/dialogue/Sequencer.h"
#include "platform/log/Log.h"
#include "platform/loop/Guarded.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Messages.h"

namespace platform::dialogue {
namespace {

struct ControllerSlot {
    Handle<ConversationController> live;
};

// The static initialiser makes the registration happen once, however many controllers wake.
void RegisterMessages() {
    static const bool registered = [] {
        Messages::Register("OnConversationContinue", &ConversationController::OnConversationContinue);
        Messages::Register("OnConversationCancel", &ConversationController::OnConversationCancel);
        return true;
    }();
    (void)registered;
}

Lua& TheLua() {
    return DialogueManager::Instance().lua();
}
const DialogueDatabase& TheDatabase() {
    return DialogueManager::Instance().masterDatabase();
}

void RunScript(const DialogueEntry& entry) {
    if (!entry.userScript.empty()) TheLua().Run(entry.userScript);
}

// The entries the links lead to whose conditions hold, in link order.
std::vector<const DialogueEntry*> ValidDestinations(const DialogueEntry& entry) {
    // The pointers lead into the master database, so callers copy an entry before running anything
    // that might replace that database.
    std::vector<const DialogueEntry*> out;
    for (const Link& link : entry.outgoingLinks) {
        const DialogueEntry* next = TheDatabase().GetDialogueEntry(link);
        if (!next) {
            Debug::LogWarning("Dialogue System: a link of entry " + std::to_string(entry.conversationID) +
                              ":" + std::to_string(entry.id) + " leads to no entry; not followed.");
            continue;
        }
        if (TheLua().IsTrue(next->conditionsString)) out.push_back(next);
    }
    return out;
}

}  // namespace

Handle<ConversationController> ConversationController::Instance() {
    // Tested first so that merely asking for the controller does not set up the slot.
    if (!StaticState<ControllerSlot>::Exists()) return {};
    return StaticState<ControllerSlot>::Get().live;
}

void ConversationController::Awake() {
    RegisterMessages();
    ControllerSlot& slot = StaticState<ControllerSlot>::Get();
    // The first live controller keeps the slot; a later one that wakes beside it does not take
    // over.
    if (!slot.live) slot.live = Handle<ConversationController>(this);
}

void ConversationController::Start() {
    if (initialDatabase) DialogueManager::Instance().SetDatabase(initialDatabase);
}

void ConversationController::OnDestroy() {
    // Runs while the sequencer and UI handles are still held, so both are closed and
    // conversationEnded is raised for a conversation cut off by destruction.
    StopConversation();
    if (StaticState<ControllerSlot>::Exists()) {
        ControllerSlot& slot = StaticState<ControllerSlot>::Get();
        // A controller that never held the slot must not clear it for the one that does.
        if (slot.live.Get() == this) slot.live = {};
    }
}

// The running conversation's own participants win over the lookup by name. If a caller passed an
// object for actor 3, each line spoken by actor 3 uses that object, whatever the database calls
// the actor. An unknown or nameless actor gives an empty handle.
Handle<GameObject> ConversationController::ParticipantFor(int32_t actorID) const {
    if (actorID == actorID_ && actor_) return actor_;
    if (actorID == conversantID_ && conversant_) return conversant_;
    const Actor* actor = TheDatabase().GetActor(actorID);
    if (!actor) return {};
    const std::string name = actor->Name();
    return name.empty() ? Handle<GameObject>{} : GameObject::Find(name);
}

Subtitle ConversationController::MakeSubtitle(const DialogueEntry& entry, Handle<GameObject> speaker,
                                              Handle<GameObject> listener) const {
    Subtitle s;
    auto info = [](int32_t id, Handle<GameObject> object) {
        CharacterInfo c;
        c.id = id;
        if (const Actor* actor = TheDatabase().GetActor(id)) {
            c.Name = actor->Name();
            c.isPlayer = actor->IsPlayer();
        }
        c.transform = object;
        return c;
    };
    s.speakerInfo = info(entry.ActorID, speaker);
    // The entry decides whether this line is the player's, overriding the flag just read from the
    // actor; the listener keeps the actor's flag.
    s.speakerInfo.isPlayer = entry.isPlayer;
    s.listenerInfo = info(entry.ConversantID, listener);
    s.formattedText.text = TheLua().ReplaceTags(entry.DialogueText());
    s.sequence = entry.Sequence;
    s.dialogueEntry = entry;
    return s;
}

// Both lookups come before StopConversation, so an unknown title or an empty conversation leaves a
// running one undisturbed. True means it was started, even if a handler has already stopped it by
// the time this returns.
bool ConversationController::StartConversation(std::string_view title, Handle<GameObject> actor,
                                               Handle<GameObject> conversant) {
    const Conversation* conversation = TheDatabase().GetConversation(title);
    if (!conversation) {
        Debug::LogWarning("Dialogue System: no conversation titled '" + std::string(title) +
                          "'; not started.");
        return false;
    }
    const DialogueEntry* first = conversation->GetFirstDialogueEntry();
    if (!first) {
        Debug::LogWarning("Dialogue System: conversation '" + std::string(title) +
                          "' has no entries; not started.");
        return false;
    }
    StopConversation();
    const DialogueEntry start = *first;  // copied: scripts and handlers may replace the database
    lastTitle_ = conversation->Title();
    lastID_ = conversation->id;
    actorID_ = conversation->ActorID;
    conversantID_ = conversation->ConversantID;
    // Cleared before the lookup because actorID_ and conversantID_ are already the new ones:
    // ParticipantFor would otherwise match them and return the previous conversation's objects.
    actor_ = {};
    conversant_ = {};
    actor_ = actor ? actor : ParticipantFor(actorID_);
    conversant_ = conversant ? conversant : ParticipantFor(conversantID_);

    Handle<GameObject> object = GameObject::Create("Sequencer");
    object->transform()->SetParent(transform(), false);
    sequencer_ = object->AddComponent<Sequencer>();
    sequencer_->FinishedSequenceHandler() += Bind(this, &ConversationController::OnSequenceFinished);

    // Set before the UI opens and handlers run, since StopConversation does nothing while the
    // state is Idle and a handler could not stop the conversation.
    state_ = State::Line;
    const uint64_t token = ++lineToken_;
    if (dialogueUI_) {
        // Remembered separately because set_dialogueUI may swap the view mid-conversation;
        // StopConversation must unsubscribe from and close the one opened here.
        subscribedUI_ = dialogueUI_;
        dialogueUI_->SelectedResponseHandler() += Bind(this, &ConversationController::OnSelectedResponse);
        Guarded([&] { dialogueUI_->Open(); });
    }
    Guarded([&] { started_.Invoke(actor_); });
    if (token != lineToken_) return true;  // a handler stopped it again

    // An opening entry without text ("START") only leads on: its script runs, its sequence does not.
    if (start.DialogueText().empty()) {
        RunScript(start);
        if (token == lineToken_) FollowLinks(start);
    } else {
        BeginLine(start);
    }
    return true;
}

// Every call out of this method may stop the conversation or start another, which moves
// lineToken_. Each check after such a call keeps an outdated line from being announced, shown or
// played over the newer one.
void ConversationController::BeginLine(const DialogueEntry& entry) {
    const uint64_t token = ++lineToken_;
    state_ = State::Line;
    // Automatic mode counts as already continued, so the end of the sequence alone finishes the
    // line. The mode is read here, so switching it on during a line takes effect from the next
    // one.
    continued_ = automatic_;
    sequenceDone_ = false;
    // Runs before the subtitle is built, so tags in the text see the values the script has set.
    RunScript(entry);
    if (token != lineToken_) return;
    const Handle<GameObject> speaker = ParticipantFor(entry.ActorID);
    const Handle<GameObject> listener = ParticipantFor(entry.ConversantID);
    current_ = MakeSubtitle(entry, speaker, listener);
    Guarded([&] { line_.Invoke(current_); });
    if (token != lineToken_) return;
    Guarded([&] {
        gameObject()->BroadcastMessage("OnConversationLine", std::any(current_),
                                       SendMessageOptions::DontRequireReceiver);
    });
    if (token != lineToken_) return;
    if (dialogueUI_) Guarded([&] { dialogueUI_->ShowSubtitle(current_); });
    if (token != lineToken_ || !sequencer_) return;
    // Comes last because a sequence that finishes during this call can end the line and begin the
    // next one from inside it.
    sequencer_->PlaySequence(current_.sequence, speaker, listener);
}

void ConversationController::OnSequenceFinished() {
    if (ignoreFinished_ || state_ != State::Line) return;
    sequenceDone_ = true;
    TryEndLine();
}

void ConversationController::OnConversationContinue() {
    if (state_ != State::Line) return;
    // Kept until the sequence is done: continue first and finish second ends the line on the
    // finish, while the reverse order ends it on the continue.
    continued_ = true;
    TryEndLine();
}

void ConversationController::TryEndLine() {
    if (state_ == State::Line && sequenceDone_ && continued_) EndLine();
}

void ConversationController::OnConversationCancel() {
    if (state_ == State::Responses) {
        StopConversation();
        return;
    }
    if (state_ != State::Line) return;
    const uint64_t token = lineToken_;
    if (sequencer_) {
        // Stopping the sequencer may report a finish. Unmasked, that report would end a line
        // already continued before skipped_ is raised, and subscribers would see the end ahead of
        // the cancel.
        ignoreFinished_ = true;
        sequencer_->Stop();
        ignoreFinished_ = false;
    }
    Guarded([&] { skipped_.Invoke(current_); });
    if (token == lineToken_ && state_ == State::Line) EndLine();
}

void ConversationController::EndLine() {
    // Moving the token first makes any BeginLine still under way for this line give up when
    // control returns to it.
    const uint64_t token = ++lineToken_;
    // Copied because a handler may start another conversation, which overwrites current_.
    const Subtitle ended = current_;
    Guarded([&] { lineEnded_.Invoke(ended); });
    if (token != lineToken_) return;
    if (dialogueUI_) Guarded([&] { dialogueUI_->HideSubtitle(ended); });
    if (token == lineToken_) FollowLinks(ended.dialogueEntry);
}

void ConversationController::FollowLinks(const DialogueEntry& entry) {
    const std::vector<const DialogueEntry*> next = ValidDestinations(entry);
    // An NPC line takes precedence wherever it stands among the links. With valid links to player
    // A, NPC B and player C, B speaks and neither A nor C is offered.
    for (const DialogueEntry* e : next) {
        if (!e->isPlayer) {
            // BeginLine runs the entry's script, which may replace the database that e points
            // into.
            const DialogueEntry line = *e;
            BeginLine(line);
            return;
        }
    }
    std::vector<Response> responses;
    for (const DialogueEntry* e : next) {
        Response r;
        r.formattedText.text = TheLua().ReplaceTags(e->MenuText());
        r.destinationEntry = *e;
        responses.push_back(std::move(r));
    }
    if (responses.empty()) {
        StopConversation();
        return;
    }
    if (!dialogueUI_) {
        // Nothing can choose: headless runs take the first response.
        BeginLine(responses.front().destinationEntry);
        return;
    }
    const uint64_t token = ++lineToken_;
    // Set before the menu is shown, so a UI that chooses at once, inside ShowResponses, passes the
    // state check in OnSelectedResponse.
    state_ = State::Responses;
    Guarded([&] { dialogueUI_->ShowResponses(current_, responses, 0.0f); });
    (void)token;
}

void ConversationController::OnSelectedResponse(const void* sender, const SelectedResponseEventArgs& args) {
    (void)sender;
    // Drops a choice that arrives when no menu is open, such as a second click after the first was
    // taken.
    if (state_ != State::Responses) return;
    // Copied before the menu is hidden, so the choice does not depend on what the UI does with its
    // arguments.
    const DialogueEntry chosen = args.DestinationEntry();
    const uint64_t token = ++lineToken_;
    if (dialogueUI_) Guarded([&] { dialogueUI_->HideResponses(); });
    if (token == lineToken_ && state_ == State::Responses) BeginLine(chosen);
}

// The member is emptied first, so code re-entered while closing finds no sequencer. The handler is
// removed and finishes are ignored before Close, which keeps a closing sequence from ending a
// line.
void ConversationController::CloseSequencer() {
    if (!sequencer_) return;
    Handle<Sequencer> sequencer = sequencer_;
    sequencer_ = {};
    ignoreFinished_ = true;
    sequencer->FinishedSequenceHandler() -= Bind(this, &ConversationController::OnSequenceFinished);
    sequencer->Close();
    ignoreFinished_ = false;
    Object::Destroy(Handle<Object>(sequencer->gameObject()));
}

void ConversationController::StopConversation() {
    if (state_ == State::Idle) return;
    // Going Idle first turns a nested stop into a no-op, and the new token makes interrupted
    // methods up the call stack return without continuing.
    state_ = State::Idle;
    ++lineToken_;
    CloseSequencer();
    if (subscribedUI_) {
        Handle<IDialogueUI> ui = subscribedUI_;
        subscribedUI_ = {};
        ui->SelectedResponseHandler() -= Bind(this, &ConversationController::OnSelectedResponse);
        Guarded([&] { ui->Close(); });
    }
    // Raised after the sequencer and UI are let go. The participants are still set, so subscribers
    // receive the same actor object as at the start.
    Guarded([&] { ended_.Invoke(actor_); });
}

void ConversationController::ShowAlert(const std::string& message, float duration) {
    if (dialogueUI_) Guarded([&] { dialogueUI_->ShowAlert(message, duration); });
}

bool ConversationController::Bark(std::string_view conversationTitle, Handle<GameObject> speaker,
                                  Handle<GameObject> listener) {
    const Conversation* conversation = TheDatabase().GetConversation(conversationTitle);
    const DialogueEntry* entry = conversation ? conversation->GetFirstDialogueEntry() : nullptr;
    // Only one step is followed: if the linked entry has no text either, it is barked as it is.
    if (entry && entry->DialogueText().empty()) {
        const std::vector<const DialogueEntry*> next = ValidDestinations(*entry);
        entry = next.empty() ? nullptr : next.front();
    }
    if (!entry) {
        Debug::LogWarning("Dialogue System: nothing to bark in '" + std::string(conversationTitle) + "'.");
        return false;
    }
    const DialogueEntry line = *entry;
    Handle<IBarkUI> ui = speaker ? speaker->GetComponentInChildren<IBarkUI>(true) : Handle<IBarkUI>{};
    if (!ui) {
        Debug::LogWarning("Dialogue System: no bark UI on '" +
                          (speaker ? speaker->name() : std::string("(none)")) + "' for '" +
                          std::string(conversationTitle) + "'.");
        return false;
    }
    // Left until a bark UI is found, so a bark refused for lack of one does not run the entry's
    // script.
    RunScript(line);
    const Subtitle subtitle = MakeSubtitle(line, speaker, listener);
    Guarded([&] { ui->Bark(subtitle); });
    // Uses the static Play rather than sequencer_, so a bark during a conversation does not count
    // as the current line's sequence finishing.
    if (!subtitle.sequence.empty()) Sequencer::Play(subtitle.sequence, speaker, listener);
    return true;
}

bool ConversationController::BarkString(std::string_view text, Handle<GameObject> speaker,
                                        Handle<GameObject> listener, std::string_view sequence) {
    Handle<IBarkUI> ui = speaker ? speaker->GetComponentInChildren<IBarkUI>(true) : Handle<IBarkUI>{};
    if (!ui) {
        Debug::LogWarning("Dialogue System: no bark UI on '" +
                          (speaker ? speaker->name() : std::string("(none)")) + "'.");
        return false;
    }
    Subtitle subtitle;
    subtitle.speakerInfo.transform = speaker;
    // With no database entry behind the text, the name comes from the scene object, and no script
    // or condition is run.
    if (speaker) subtitle.speakerInfo.Name = speaker->name();
    subtitle.listenerInfo.transform = listener;
    subtitle.formattedText.text = TheLua().ReplaceTags(text);
    subtitle.sequence = std::string(sequence);
    Guarded([&] { ui->Bark(subtitle); });
    if (!subtitle.sequence.empty()) Sequencer::Play(subtitle.sequence, speaker, listener);
    return true;
}

}  // namespace platform::dialogue
