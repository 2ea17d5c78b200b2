/*
 * Steps an interactive object through its states. OnClick only raises a flag on the entity;
 * MakeAction later looks up the state for currentStateNumber, creates a fresh action from a table
 * keyed by class name and starts it with a completion callback. That callback may raise the flag
 * again, advance the number, or both. Save and ApplyData carry the number to and from the saver's
 * record.
 */
#include "world/objects/InteractiveObject.h"

#include <map>
#include <string>
#include <utility>

#include "core/generated/WorldEntity.h"
#include "platform/scene/GameObject.h"
#include "world/objects/InteractiveObjectActions.h"
#include "world/objects/InteractiveSaver.h"

namespace game {

namespace {

using ActionFactory = std::shared_ptr<IAction> (*)();

template <class T>
std::shared_ptr<IAction> Make() {
    return std::make_shared<T>();
}

// The action classes by full name; the enum values without a class are simply absent.
const std::map<std::string, ActionFactory>& ActionClasses() {
    static const std::map<std::string, ActionFactory> classes = {
        {InteractiveActionConversation::ClassName, &Make<InteractiveActionConversation>},
        {InteractiveActionOpenWindow::ClassName, &Make<InteractiveActionOpenWindow>},
        {InteractiveMiniGameLoop::ClassName, &Make<InteractiveMiniGameLoop>},
    };
    return classes;
}

}  // namespace

bool InteractiveStates::TryToGetState(int32_t number, const InteractiveState*& state) const {
    state = nullptr;
    // A number equal to the count is a normal value, reached by iterating past the last state:
    // with 3 states, number 3 gives false and the object has nothing left to run.
    if (number < 0 || number >= StatesCount()) return false;
    state = &states[static_cast<size_t>(number)];
    return true;
}

bool InteractiveStates::TryToGetAction(const InteractiveState* state, std::shared_ptr<IAction>& action) {
    action.reset();
    if (!state) return false;
    const auto& classes = ActionClasses();
    // A state with InteractiveActionOpenWindow looks up "Meta.World.InteractiveActionOpenWindow";
    // InteractiveActionNone and FreeValue have no entry, so they give false.
    auto found = classes.find("Meta.World." + platform::EnumInfo<InteractiveActions>::ToString(state->action));
    if (found == classes.end()) return false;
    action = found->second();
    return true;
}

bool InteractiveStates::TryToGetAction(int32_t number, std::shared_ptr<IAction>& action) const {
    const InteractiveState* state = nullptr;
    // The result can be ignored: a failed lookup leaves the pointer null, which the other overload
    // answers with false.
    TryToGetState(number, state);
    return TryToGetAction(state, action);
}

void InteractiveObject::MakeAction() {
    const InteractiveState* state = nullptr;
    if (!TryToGetCurrentState(state)) return;
    std::shared_ptr<IAction> action;
    if (!InteractiveStates::TryToGetAction(state, action)) return;
    // Copied out because the state lives inside the data list, while the callback may run long
    // after this method returns.
    const bool autoCall = state->autoCall;
    const bool iterate = state->iterate;
    // The object may be gone by the time a conversation ends or a window hides.
    platform::Handle<InteractiveObject> self(this);
    std::function<void()> callback = [self, autoCall, iterate] {
        if (!self) return;
        // OnClick only raises the flag, so Iterate has already advanced the number when the next
        // control pass runs. With both options set on state 0, that pass runs state 1, not state 0
        // again.
        if (autoCall) self->OnClick();
        if (iterate) self->Iterate();
    };
    // Set before the start, since a shown window's hide handler refers to its action only weakly
    // and relies on this reference to keep it alive. The next activation that finds an action
    // replaces it.
    running_ = action;
    // The parameters are copied: the action may outlive a change of the designer data.
    const std::vector<std::string> parameters = state->parameters;
    action->DoAction(item, std::move(callback), parameters);
}

void InteractiveObject::OnClick() {
    if (entity) entity->set_isInteraction(true);
}

void InteractiveObject::Iterate() {
    // There is no upper limit here; a number past the list simply finds no state, so later
    // activations do nothing.
    ++currentStateNumber;
    Save();
}

void InteractiveObject::Save() {
    if (platform::Handle<InteractiveSaver> saver = gameObject()->GetComponent<InteractiveSaver>())
        saver->interactiveSaveData.state = currentStateNumber;
}

bool InteractiveObject::IsUsable() const {
    const InteractiveState* state = nullptr;
    return TryToGetCurrentState(state) && state->action != InteractiveActions::InteractiveActionNone;
}

bool InteractiveObject::TryToGetCurrentState(const InteractiveState*& state) const {
    return data.TryToGetState(currentStateNumber, state);
}

void InteractiveObject::ApplyData(const std::any& saveData) {
    // An any_cast matches the exact stored type and does not turn a plain pointer into a const
    // one, so each accepted form needs its own test.
    if (const auto* byValue = std::any_cast<InteractiveSaveData>(&saveData)) return ApplyData(byValue);
    if (const auto* byPointer = std::any_cast<InteractiveSaveData*>(&saveData)) return ApplyData(*byPointer);
    if (const auto* byConst = std::any_cast<const InteractiveSaveData*>(&saveData)) return ApplyData(*byConst);
    ApplyData(static_cast<const InteractiveSaveData*>(nullptr));
}

void InteractiveObject::ApplyData(const InteractiveSaveData* saveData) {
    if (!saveData || saveData->state == -1) return;
    currentStateNumber = saveData->state;
    const InteractiveState* state = nullptr;
    if (TryToGetCurrentState(state) && state->action == InteractiveActions::InteractiveMiniGameLoop && entity)
        entity->set_isMiniGameLoop(true);
}

}  // namespace game
