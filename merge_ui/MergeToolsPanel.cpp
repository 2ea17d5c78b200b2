#include "merge_ui/MergeToolsPanel.h"

#include "platform/base/StaticState.h"

namespace game {

namespace {
struct Shared {
    MergeToolsPanel* instance = nullptr;
};
Shared& State() { return platform::StaticState<Shared>::Get(); }
}  // namespace

MergeToolsPanel* MergeToolsPanel::SharedInstance() { return State().instance; }

// The first panel made is the shared one, as with the scene's other single panels.
MergeToolsPanel::MergeToolsPanel() {
    if (!State().instance) State().instance = this;
}

MergeToolsPanel::~MergeToolsPanel() {
    if (State().instance == this) State().instance = nullptr;
}

}  // namespace game
