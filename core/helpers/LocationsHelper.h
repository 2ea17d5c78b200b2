#pragma once
// Whether a meta location is unlocked, read from the dialogue system's variables.

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/base/Dictionary.h"
#include "platform/base/Ref.h"

namespace game {

// A dialogue variable's value as the dialogue system holds it.
using DialogueValue = std::variant<bool, double, std::string>;

// What core reads of the dialogue system's variables; the dialogue subsystem puts its own in
// place, an in-memory one answers until then.
class IDialogueVariables {
public:
    virtual ~IDialogueVariables() = default;
    // None for a variable that was never set.
    virtual std::optional<DialogueValue> GetVariable(std::string_view name) const = 0;
};

class InMemoryDialogueVariables final : public IDialogueVariables {
public:
    std::optional<DialogueValue> GetVariable(std::string_view name) const override;
    void Set(const std::string& name, DialogueValue value);

private:
    platform::Dictionary<std::string, DialogueValue> values_;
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
