/*
 * Answers questions about dialogue variables and quests through one replaceable source kept in
 * static state. The unlock check builds a variable name, asks the current source for it and
 * reduces the answer to a truth value. Until another source is set, the in-memory one answers from
 * its two dictionaries.
 */
#include "core/helpers/LocationsHelper.h"

#include <utility>

#include "platform/base/StaticState.h"
#include "platform/text/Strings.h"

namespace game {

namespace {

struct VariablesSlot {
    platform::Ref<IDialogueVariables> variables = platform::MakeRef<InMemoryDialogueVariables>();
};

// Numbers never count as true: a double of 1.0 falls through to false, as does the text "1".
bool AsTruth(const DialogueValue& value) {
    if (const bool* b = std::get_if<bool>(&value)) return *b;
    if (const std::string* s = std::get_if<std::string>(&value)) return platform::Strings::EqualsOrdinalIgnoreCase(*s, "true");
    return false;
}

}  // namespace

std::optional<DialogueValue> InMemoryDialogueVariables::GetVariable(std::string_view name) const {
    DialogueValue value;
    if (!values_.TryGetValue(std::string(name), value)) return std::nullopt;
    return value;
}

void InMemoryDialogueVariables::Set(const std::string& name, DialogueValue value) { values_[name] = std::move(value); }

QuestState InMemoryDialogueVariables::GetQuestState(std::string_view quest) const {
    QuestState state = QuestState::Unassigned;
    quests_.TryGetValue(std::string(quest), state);
    return state;
}

void InMemoryDialogueVariables::SetQuestState(const std::string& quest, QuestState state) { quests_[quest] = state; }

IDialogueVariables& DialogueVariableSource::Get() { return *platform::StaticState<VariablesSlot>::Get().variables; }

void DialogueVariableSource::Set(platform::Ref<IDialogueVariables> variables) {
    // The slot never holds null, which lets Get dereference it unchecked.
    platform::StaticState<VariablesSlot>::Get().variables =
        variables ? std::move(variables) : platform::MakeRef<InMemoryDialogueVariables>();
}

bool LocationsHelper::LocationIsUnLocked(std::string_view scene) {
    // For the scene "Forest" the variable read is "ForestSceneUnlocked"; one that was never set
    // counts as locked.
    const std::optional<DialogueValue> value = DialogueVariableSource::Get().GetVariable(std::string(scene) + "SceneUnlocked");
    return value && AsTruth(*value);
}

}  // namespace game
