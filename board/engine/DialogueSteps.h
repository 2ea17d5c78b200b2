#pragma once
// What the board keeps of a board dialogue's script for those below the dialogue: each step's
// index and written form, the current list, the "step started" event and whether its listeners
// should keep the started steps. The dialogue writes these; the merge save reads them to write the
// steps not yet passed back into the design.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "platform/base/StaticState.h"
#include "platform/xml/XElement.h"

namespace game {

class LevelExtensionInfo;
class LevelParameter;

// One step of a dialogue's script as far as its index and its XML element go.
class DialogueStep {
public:
    virtual ~DialogueStep() = default;

    // The step index the dialogue gives the step when it starts; -1 before.
    int32_t ActionIndex = -1;

    // The kind's class name, which names the step's XML element.
    virtual std::string_view KindName() const { return "ActionInfo"; }
    // Writes the step's own settings into its element.
    virtual void Serialize(platform::XElement& xml) const { (void)xml; }

    static platform::XElement ToXML(const DialogueStep& step);
};

struct DialogueSteps {
    // The dialogue's level extension and its parameter holding the script as XML.
    static constexpr std::string_view ActionsDataKey = "actions";
    static constexpr std::string_view PrefabName = "Dialogue";

    // The current dialogue's steps in play order; none while no dialogue has a script.
    std::optional<std::vector<platform::Ref<DialogueStep>>> steps;
    // Raised for every step of the script when the dialogue starts, its index already set.
    platform::Event<const platform::Ref<DialogueStep>&> stepStarted;
    // Whether listeners of stepStarted should keep the started steps (the last show said so).
    bool saveStartedSteps = false;

    // The extension's script parameter, made when missing.
    static platform::Ref<LevelParameter> ActionParameter(LevelExtensionInfo& info);

    // One holder, so a fresh runtime starts with no script.
    static DialogueSteps& Get() { return platform::StaticState<DialogueSteps>::Get(); }
};

}  // namespace game
