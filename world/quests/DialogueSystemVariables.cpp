/*
 * Answers core's questions about dialogue variables, quest states and the last conversation from
 * the live dialogue system. It holds no state: each call goes to the current manager or controller
 * instance, so answers are never cached. Use has to run before core can see these values.
 */
#include "world/quests/DialogueSystemVariables.h"

#include "platform/base/Ref.h"
#include "platform/dialogue/ConversationController.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/dialogue/Lua.h"
#include "platform/dialogue/QuestLog.h"

namespace game {

std::optional<DialogueValue> DialogueSystemVariables::GetVariable(std::string_view name) const {
    const platform::dialogue::LuaResult value =
        platform::dialogue::DialogueManager::Instance().lua().GetVariable(name);
    if (value.isBool()) return DialogueValue(value.boolean);
    if (value.isNumber()) return DialogueValue(value.number);
    if (value.isString()) return DialogueValue(value.text);
    return std::nullopt;
}

QuestState DialogueSystemVariables::GetQuestState(std::string_view quest) const {
    // The cast carries the number across unchanged, so both QuestState enums must number their
    // states alike.
    return static_cast<QuestState>(platform::dialogue::DialogueManager::Instance().questLog().GetQuestState(quest));
}

int32_t DialogueSystemVariables::LastConversationID() const {
    const platform::Handle<platform::dialogue::ConversationController> controller =
        platform::dialogue::ConversationController::Instance();
    return controller ? controller->lastConversationID() : 0;
}

void DialogueSystemVariables::Use() { DialogueVariableSource::Set(platform::MakeRef<DialogueSystemVariables>()); }

}  // namespace game
