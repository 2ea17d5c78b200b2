#pragma once
// The dialogue system's Lua variables and quest log, as core reads them.

#include <optional>
#include <string_view>

#include "core/helpers/LocationsHelper.h"

namespace game {

class DialogueSystemVariables final : public IDialogueVariables {
public:
    // None for nil and for values that are no truth value, number or text (tables, functions).
    std::optional<DialogueValue> GetVariable(std::string_view name) const override;
    // The quest log's state, by its own value.
    QuestState GetQuestState(std::string_view quest) const override;
    // The conversation controller's last started conversation; 0 without a controller.
    int32_t LastConversationID() const override;

    // Puts the dialogue system in place of the in-memory variables core reads until then.
    static void Use();
};

}  // namespace game
