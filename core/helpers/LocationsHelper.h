#pragma once
// Whether a meta location is unlocked, read from the dialogue system's variables.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/base/Dictionary.h"
#include "platform/base/Ref.h"

namespace game {

// A dialogue variable's value as the dialogue system holds it.
using DialogueValue = std::variant<bool, double, std::string>;

// A quest's state in the dialogue system's quest log, with the quest log's own values.
enum class QuestState : int32_t { Unassigned = 0, Active = 2, Success = 4, Grantable = 32 };

// What core reads of the dialogue system's variables and quest log; the dialogue subsystem puts its own in
// place, an in-memory one answers until then.
class IDialogueVariables {
public:
    virtual ~IDialogueVariables() = default;
    // None for a variable that was never set.
    virtual std::optional<DialogueValue> GetVariable(std::string_view name) const = 0;
    // Unassigned for a quest the quest log does not know.
    virtual QuestState GetQuestState(std::string_view /*quest*/) const { return QuestState::Unassigned; }
    // The id of the conversation that ran last; 0 before any.
    virtual int32_t LastConversationID() const { return 0; }
};

class InMemoryDialogueVariables final : public IDialogueVariables {
public:
    std::optional<DialogueValue> GetVariable(std::string_view name) const override;
    void Set(const std::string& name, DialogueValue value);
    QuestState GetQuestState(std::string_view quest) const override;
    void SetQuestState(const std::string& quest, QuestState state);

private:
    platform::Dictionary<std::string, DialogueValue> values_;
    platform::Dictionary<std::string, QuestState> quests_;
};

namespace DialogueVariableSource {
// The variables read; an in-memory set until another is put in place. Resets with the runtime.
IDialogueVariables& Get();
// Null puts back a fresh in-memory set.
void Set(platform::Ref<IDialogueVariables> variables);
}  // namespace DialogueVariableSource

namespace LocationsHelper {
// `scene` + "SceneUnlocked" as a truth value: true, or a text reading "true" in any case.
bool LocationIsUnLocked(std::string_view scene);
}  // namespace LocationsHelper

}  // namespace game
