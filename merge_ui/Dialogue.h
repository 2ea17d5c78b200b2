#pragma once
// The board dialogue's class-wide state: the flags that decide whether board cells accept
// clicks, the current dialogue's action list and the announcement of each started action.
// A least form: the dialogue extension that shows the actions comes with the board tutorials.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "merge_ui/tutorial/ActionInfo.h"
#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "platform/base/StaticState.h"

namespace game {

class ATutorial;
class LevelExtensionInfo;
class LevelParameter;

class Dialogue {
public:
    // The extension's level parameter holding the script as XML.
    static constexpr std::string_view ActionsDataKey = "actions";
    static constexpr std::string_view PrefabName = "Dialogue";

    using ActionList = std::vector<platform::Ref<ActionInfo>>;

    // A tutorial dialogue is on screen.
    static bool InteractiveGUI() { return State().interactiveGUI; }
    static void set_InteractiveGUI(bool value) { State().interactiveGUI = value; }
    // A tutorial's falling action waits for the field to settle.
    static bool IsFallingTutorial() { return State().isFallingTutorial; }
    static void set_IsFallingTutorial(bool value) { State().isFallingTutorial = value; }

    // A tutorial step holds the boosters and tools back.
    static bool IsBlockingBoosters() { return State().isBlockingBoosters; }
    static void set_IsBlockingBoosters(bool value) { State().isBlockingBoosters = value; }
    // The tutorial whose dialogue runs; none between tutorials.
    static ATutorial* SourceTutorial() { return State().sourceTutorial; }
    static void set_SourceTutorial(ATutorial* value) { State().sourceTutorial = value; }

    // The current dialogue's actions in play order; none while no dialogue has a script.
    static const std::optional<ActionList>& actions() { return State().actions; }
    static void set_actions(std::optional<ActionList> value) { State().actions = std::move(value); }
    // Raised for every action of the script when the dialogue starts, its index already set.
    static platform::Event<const platform::Ref<ActionInfo>&>& ActionStarted() { return State().actionStarted; }
    // Whether listeners of ActionStarted should keep the started actions (the last show said so).
    static bool SaveStartedActions() { return State().saveStartedActions; }
    static void set_SaveStartedActions(bool value) { State().saveStartedActions = value; }

    // The extension's "actions" parameter, added when missing.
    static platform::Ref<LevelParameter> GetActionParameter(LevelExtensionInfo& info);

private:
    struct Flags {
        bool interactiveGUI = false;
        bool isFallingTutorial = false;
        bool saveStartedActions = false;
        bool isBlockingBoosters = false;
        ATutorial* sourceTutorial = nullptr;
        std::optional<ActionList> actions;
        platform::Event<const platform::Ref<ActionInfo>&> actionStarted;
    };
    static Flags& State() { return platform::StaticState<Flags>::Get(); }
};

}  // namespace game
