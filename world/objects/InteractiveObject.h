#pragma once
// A location object that steps through a designer-made list of states. Each activation runs the
// current state's action (a conversation, a zoom window, a mini-game loop); the state advances
// when an `iterate` action completes, or through the "Iterate" sequencer command.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/EnumInfo.h"
#include "platform/json/Record.h"
#include "world/objects/WorldObject.h"

namespace game {

struct InteractiveSaveData;

enum class InteractiveActions : int32_t {
    InteractiveActionNone = 0,
    InteractiveActionConversation = 1,
    FreeValue = 2,
    InteractiveActionOpenWindow = 3,
    InteractiveMiniGameLoop = 4,
};
PLATFORM_ENUM(InteractiveActions, InteractiveActionNone, InteractiveActionConversation, FreeValue,
              InteractiveActionOpenWindow, InteractiveMiniGameLoop)

// One step of an interactive object.
struct InteractiveState {
    InteractiveActions action = InteractiveActions::InteractiveActionNone;
    // On completion, advance to the next state.
    bool iterate = false;
    // On completion, activate the object again (the action runs on the next control pass).
    bool autoCall = false;
    std::vector<std::string> parameters;
    PLAT_RECORD(InteractiveState, F(action), F(iterate), F(autoCall), F(parameters))
};

// What a state does. `source` is the interactive object's ID; `callback` runs once the action
// has completed (never, for an action that does not complete).
class IAction {
public:
    virtual ~IAction() = default;
    virtual void DoAction(const std::string& source, std::function<void()> callback,
                          const std::vector<std::string>& parameters) = 0;
};

struct InteractiveStates {
    std::vector<InteractiveState> states;
    PLAT_RECORD(InteractiveStates, F(states))

    // False (and state null) when `number` is outside the list.
    bool TryToGetState(int32_t number, const InteractiveState*& state) const;
    int32_t StatesCount() const noexcept { return static_cast<int32_t>(states.size()); }
    // A new action for the state, made by the class name "Meta.World." + the action's name;
    // false when the state is missing or no such action class exists.
    static bool TryToGetAction(const InteractiveState* state, std::shared_ptr<IAction>& action);
    bool TryToGetAction(int32_t number, std::shared_ptr<IAction>& action) const;
};

class InteractiveObject : public WorldObject {
public:
    InteractiveObject() = default;
    InteractiveObject(const InteractiveObject& o)
        : WorldObject(o), data(o.data), currentStateNumber(o.currentStateNumber) {}

    InteractiveStates data;
    int32_t currentStateNumber = 0;

    // Runs the current state's action with the completion callback: OnClick when autoCall is
    // set, then Iterate when iterate is set. Nothing when there is no state or no action class.
    void MakeAction();
    // Activates the object: raises the Interaction flag; InteractiveControlSystem runs the
    // action on its next pass.
    void OnClick();
    // Advances one state and saves.
    void Iterate();
    // Writes the state number into the InteractiveSaver record on the same scene object.
    void Save();
    // The current state exists and does something.
    bool IsUsable() const;
    bool TryToGetCurrentState(const InteractiveState*& state) const;

    // An InteractiveSaveData (by value or pointer) is restored; anything else counts as none.
    void ApplyData(const std::any& saveData) override;
    // Nothing for none or a saved state of -1; otherwise takes the state number, and a
    // mini-game-loop state raises the MiniGameLoop flag without running its action.
    void ApplyData(const InteractiveSaveData* saveData);
    void UpdateVisual() {}

private:
    // The action in progress; kept so it lives until it completes.
    std::shared_ptr<IAction> running_;
};

}  // namespace game
