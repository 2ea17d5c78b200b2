/*
 * Turns the text parameters of sequence commands into points, conversation fields and characters.
 * Points come from the location's named points first and from parsing the text second; GetTargets
 * adds the character rules as a last resort. ReplaceVariables scans a text for "@" words and
 * fetches each one from the last started conversation through the dialogue manager's Lua state.
 * Missing contexts or managers give an empty result or the next fallback.
 */
#include "world/sequencer/SequencerTargets.h"

#include "core/contexts/CharacterContext.h"
#include "core/Contexts.h"
#include "core/helpers/VectorExtension.h"
#include "core/world/IPoints.h"
#include "platform/dialogue/ConversationController.h"
#include "platform/dialogue/DialogueDatabase.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/dialogue/Lua.h"
#include "world/characters/CharacterHelper.h"

namespace game::SequencerTargets {

namespace {

// Plain ASCII ranges, so the result does not depend on the locale; a name ends at the first other
// character.
bool IsNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

std::string LastConversationField(std::string_view field) {
    if (!platform::dialogue::DialogueManager::HasInstance()) return {};
    const platform::Handle<platform::dialogue::ConversationController> controller =
        platform::dialogue::ConversationController::Instance();
    if (!controller || controller->lastConversationStarted().empty()) return {};
    platform::dialogue::DialogueManager& manager = platform::dialogue::DialogueManager::Instance();
    const platform::dialogue::Conversation* conversation =
        manager.masterDatabase().GetConversation(controller->lastConversationStarted());
    // The conversation is looked up by its title; if the database does not have it, the id
    // remembered by the controller is used.
    const int32_t id = conversation ? conversation->id : controller->lastConversationID();
    return manager.lua().GetConversationField(id, field).asString();
}

}  // namespace

bool TryGetPoint(std::string_view text, platform::Vector3& point) {
    const platform::Ref<Contexts>& contexts = Contexts::sharedInstance();
    if (contexts && contexts->world()->hasPoints())
        if (IPoints* points = contexts->world()->points()->value.Get()) {
            // The bound below is on the squared length, so an answer closer to the origin than
            // 0.00001 counts as not found and the text is parsed as a vector instead.
            const platform::Vector3 found = points->GetPoint(std::string(text));
            // The points answer zero for a name they do not hold.
            if (found.sqrMagnitude() > 1e-10f) {
                point = found;
                return true;
            }
        }
    return VectorExtension::TryToParse(point, text);
}

std::deque<platform::Vector3> GetTargets(const std::string& text, platform::Vector3 defaultPosition) {
    platform::Vector3 point;
    if (TryGetPoint(text, point)) return {point};
    return CharacterHelper::GetTarget(text, defaultPosition);
}

// In "go @Target now" the '@' is at 3 and end stops at 10, so the field name is the 6 characters
// from 4 on, "Target", and the scan goes on at the space.
std::string ReplaceVariables(std::string_view parameter) {
    std::string result;
    result.reserve(parameter.size());
    for (size_t i = 0; i < parameter.size();) {
        size_t end = i + 1;
        if (parameter[i] == '@')
            while (end < parameter.size() && IsNameChar(parameter[end])) ++end;
        // An '@' with no name character after it is copied as it stands.
        if (parameter[i] != '@' || end == i + 1) {
            result += parameter[i++];
            continue;
        }
        // The field's text goes straight to the result and is not scanned again, so an '@' inside
        // it stays as written.
        result += LastConversationField(parameter.substr(i + 1, end - i - 1));
        i = end;
    }
    return result;
}

// Returns null for an empty id without a lookup; callers must test the result.
CharacterEntity* FindCharacter(const std::string& id) {
    const platform::Ref<Contexts>& contexts = Contexts::sharedInstance();
    // A location being torn down (its sequences cut short as their objects go) has no characters.
    if (!contexts || id.empty() || !contexts->character()->cacheInited()) return nullptr;
    return contexts->character()->ById(id);
}

}  // namespace game::SequencerTargets
