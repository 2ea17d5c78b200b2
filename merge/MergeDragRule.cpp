/*
 * Creates the manager on the first request and keeps the reference; callers get a bare pointer.
 */
#include "merge/MergeDragRule.h"

#include "merge/CollectionsManager.h"

namespace game {

CollectionsManager* MergeDragRule::GetCollectionsManager() {
    if (!_collectionsManager) _collectionsManager = platform::MakeRef<CollectionsManager>();
    return _collectionsManager.get();
}

}  // namespace game
