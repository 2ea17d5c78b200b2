/*
 * Holds the placed controller object in state shared by all CoreControllers, which Awake tests to
 * choose between placing and self-destruction and OnDestroy clears.
 */
#include "merge_ui/CoreController.h"

#include "platform/base/StaticState.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"

namespace game {

namespace {
struct Shared {
    platform::Handle<platform::GameObject> coreController;
};
Shared& State() { return platform::StaticState<Shared>::Get(); }
}  // namespace

platform::Handle<platform::GameObject> CoreController::PlacedController() { return State().coreController; }

void CoreController::Awake() {
    if (State().coreController) {
        platform::Object::Destroy(platform::Handle<platform::Object>(gameObject()));
        return;
    }
    // With no template set nothing is recorded, so the next CoreController to wake may still place
    // its own.
    if (_controllerPrefab)
        State().coreController = platform::Object::Instantiate(_controllerPrefab, transform());
}

// Any CoreController going forgets the placed one, the one that destroyed itself included.
void CoreController::OnDestroy() { State().coreController = nullptr; }

}  // namespace game
