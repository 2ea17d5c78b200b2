/*
 * Holds one flag in a shared State that starts false and changes only through SetReady.
 */
#include "services/startup/StartScreenState.h"

#include "platform/base/StaticState.h"

namespace game::StartScreenState {

namespace {
struct State {
    bool ready = false;
};
State& S() { return platform::StaticState<State>::Get(); }
}  // namespace

bool Ready() { return S().ready; }
void SetReady(bool ready) { S().ready = ready; }

}  // namespace game::StartScreenState
