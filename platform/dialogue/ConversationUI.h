#pragma once
// What a conversation hands its view: the line being spoken (Subtitle) and the player's choices
// (Response), and the dialogue-UI interface the game's view implements. The records carry copies
// of their database entries, so a view may keep them after the conversation has moved on.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/Event.h"
#include "platform/dialogue/DialogueDatabase.h"
#include "platform/scene/Handle.h"

namespace platform {
class GameObject;
}

namespace platform::dialogue {

struct CharacterInfo {
    int32_t id = 0;
    std::string Name;  // the actor's name in the database; "" when the entry names no actor
    bool isPlayer = false;
    Handle<GameObject> transform;  // the participant's scene object, when the conversation has one

    bool IsPlayer() const noexcept { return isPlayer; }
    bool IsNPC() const noexcept { return !isPlayer; }
};

struct FormattedText {
    std::string text;  // tags ("[var=x]", "[lua(code)]") already replaced
    // Cleared by the game's localisation when the text has no translation.
    bool isCorrectLocalization = true;
};

struct Subtitle {
    CharacterInfo speakerInfo;
    CharacterInfo listenerInfo;
    FormattedText formattedText;
    std::string sequence;
    DialogueEntry dialogueEntry;
};

struct Response {
    FormattedText formattedText;  // the entry's menu text
    DialogueEntry destinationEntry;
    bool enabled = true;
};

struct SelectedResponseEventArgs {
    Response response;
    const DialogueEntry& DestinationEntry() const noexcept { return response.destinationEntry; }
};

// The game's conversation view. The conversation calls these hooks; the view answers through
// SelectedResponseHandler (a chosen response) and through ConversationController's
// OnConversationContinue and Cancel.
class IDialogueUI {
public:
    virtual ~IDialogueUI() = default;
    // Raised by the view with (the view, the chosen response); the conversation subscribes while
    // it runs.
    virtual Event<const void*, const SelectedResponseEventArgs&>& SelectedResponseHandler() = 0;
    virtual void Open() = 0;
    virtual void Close() = 0;
    virtual void ShowSubtitle(const Subtitle& subtitle) = 0;
    virtual void HideSubtitle(const Subtitle& subtitle) = 0;
    // `timeout` 0: no time limit.
    virtual void ShowResponses(const Subtitle& subtitle, const std::vector<Response>& responses,
                               float timeout) = 0;
    virtual void HideResponses() = 0;
    virtual void ShowQTEIndicator(int32_t index) = 0;
    virtual void HideQTEIndicator(int32_t index) = 0;
    virtual void ShowAlert(const std::string& message, float duration) = 0;
    virtual void HideAlert() = 0;
};

}  // namespace platform::dialogue
