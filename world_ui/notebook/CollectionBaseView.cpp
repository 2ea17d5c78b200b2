/*
 * Shows or hides the content root along with the tab's selection, touching it just when the base
 * class's Enable or Disable returns true.
 */
#include "world_ui/notebook/CollectionBaseView.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace game {

void CollectionBaseView::SetEnable() {
    if (Enable() && root) root->gameObject()->SetActive(true);
}

void CollectionBaseView::SetDisable() {
    if (Disable() && root) root->gameObject()->SetActive(false);
}

void CollectionBaseView::OnRemap(platform::ObjectRemap& remap) {
    SelectableTabView::OnRemap(remap);
    remap.Remap(root);
}

}  // namespace game
