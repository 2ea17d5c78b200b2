/*
 * Grants and spends a spawner's amplified and free drops, both counted in the RunData of the
 * spawner behind _self. Methods that may change a counter finish with Recolor, which has the
 * status view choose its colour from the new counts.
 */
#include "merge/contents/ToolsLogic.h"

#include "board/engine/ConsequentRandom.h"
#include "board/engine/Project.h"
#include "merge/contents/ASpawner.h"
#include "merge/contents/SpawnerStatus.h"

namespace game {

bool ToolsLogic::IsAmplified() const {
    return _self->RunData && _self->RunData->AmplifiedDrops > 0;
}

bool ToolsLogic::HasFreeDrops() const {
    return _self->RunData && _self->RunData->FreeDrops > 0;
}

void ToolsLogic::Amplify(int32_t dropsCount) {
    if (_self->RunData) _self->RunData->AmplifiedDrops = dropsCount;
    Recolor();
}

int32_t ToolsLogic::AmplifyDrop(int32_t layerIndex, AMergeContent* prefab) {
    if (_self->RunData && _self->RunData->AmplifiedDrops > 0) {
        const int32_t bonus = ConsequentRandom::Range(1, 3);
        --_self->RunData->AmplifiedDrops;
        layerIndex += bonus;
        // With 5 layers the top index is 4: index 3 plus a bonus of 2 gives 5, which is cut to 4.
        if (prefab && layerIndex >= prefab->GetLayerCount()) layerIndex = prefab->GetLayerCount() - 1;
    }
    Recolor();
    return layerIndex;
}

void ToolsLogic::AddFreeDrops(int32_t dropsCount) {
    if (_self->RunData) _self->RunData->FreeDrops = dropsCount;
    Recolor();
}

bool ToolsLogic::TryFreeDrop() {
    bool spent = false;
    if (_self->RunData && _self->RunData->FreeDrops >= 1) {
        --_self->RunData->FreeDrops;
        // Announced only when a drop was really spent, after the counter went down.
        Project::DataChanged().Invoke(_self);
        spent = true;
    }
    Recolor();
    return spent;
}

void ToolsLogic::Recolor() {
    if (SpawnerStatus* status = _self->Status()) status->Colorize(this);
}

}  // namespace game
