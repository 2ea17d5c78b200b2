/*
 * Keeps the shared panel as a plain, non-owning pointer in static state, so it must be cleared
 * before the panel dies.
 */
#include "merge/save/IMergeToolsPanel.h"

#include "platform/base/StaticState.h"

namespace game {

namespace {
struct SharedPanel {
    IMergeToolsPanel* panel = nullptr;
};
}  // namespace

IMergeToolsPanel* IMergeToolsPanel::Shared() { return platform::StaticState<SharedPanel>::Get().panel; }

void IMergeToolsPanel::SetShared(IMergeToolsPanel* panel) { platform::StaticState<SharedPanel>::Get().panel = panel; }

}  // namespace game
