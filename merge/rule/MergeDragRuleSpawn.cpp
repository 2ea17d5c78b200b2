// Placeholder bodies of the rule's spawning and collecting until they are written.
#include "merge/rule/MergeDragRule.h"

namespace game {

ASlotContent* MergeDragRule::TrySpawn(ASpawner*& spawner) {
    spawner = nullptr;
    return nullptr;
}
ASlotContent* MergeDragRule::TrySpawnFrom(ASpawner*) { return nullptr; }
void MergeDragRule::PredefineDrop(const std::string&, ItemData) {}
bool MergeDragRule::IsSpawnConditionsMet(ASpawner*) const { return true; }
bool MergeDragRule::HasAnySpawnerMetExternalSpawnConditions() const { return false; }
bool MergeDragRule::TryCollect() { return false; }
int32_t MergeDragRule::GetResourceCount(ASlotContent*) { return 0; }
bool MergeDragRule::UpdateResourceCount(ASlotContent*, int32_t, int32_t) { return false; }
bool MergeDragRule::UpdateResourceBubblesMap(const std::vector<ContentData>&) { return false; }

}  // namespace game
