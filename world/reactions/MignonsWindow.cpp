/*
 * Fills the rows from the Mignon character group each time the window is shown and calls
 * UnSubscribe on each set row when it is disabled, so the rows of a closed window stop following
 * their work timers.
 */
#include "world/reactions/MignonsWindow.h"

#include "core/Contexts.h"
#include "core/contexts/CharacterContext.h"
#include "core/generated/CharacterEntity.h"
#include "core/generated/CharacterMatcher.h"
#include "world/reactions/MignonStatusView.h"

namespace game {

void MignonsWindow::OnShowAction() {
    BaseWindow::OnShowAction();
    UpdateStatus();
}

void MignonsWindow::OnDisableAction() {
    BaseWindow::OnDisableAction();
    for (const platform::Handle<MignonStatusView>& view : _views)
        if (view) view->UnSubscribe();
}

void MignonsWindow::UpdateStatus() {
    // The window's own contexts come before the shared instance; with neither, the rows keep what
    // they show.
    const platform::Ref<Contexts>& contexts = _contexts ? _contexts : Contexts::sharedInstance();
    if (!contexts) return;
    const std::vector<CharacterEntity*> minions =
        contexts->character()->GetGroup(CharacterMatcher::Mignon())->GetEntities();
    for (size_t i = 0; i < minions.size() && i < _views.size(); ++i)
        if (_views[i]) _views[i]->SetData(minions[i], this);
}

void MignonsWindow::OnRemap(platform::ObjectRemap& remap) {
    BaseWindow::OnRemap(remap);
    for (platform::Handle<MignonStatusView>& view : _views) remap.Remap(view);
}

}  // namespace game
