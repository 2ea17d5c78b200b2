#include "activities/journal/Journal.h"

#include "platform/base/StaticState.h"

namespace game {

namespace {
struct JournalState {
    Journal* instance = nullptr;
};
JournalState& State() { return platform::StaticState<JournalState>::Get(); }
}  // namespace

Journal* Journal::SharedInstance() { return State().instance; }
void Journal::set_SharedInstance(Journal* value) { State().instance = value; }

}  // namespace game
