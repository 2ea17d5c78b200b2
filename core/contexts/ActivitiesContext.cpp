/*
 * Pairs each cached PointID with one entity that carries the box's record, so adding, deleting and
 * checking a box are lookups by id, not searches through the entities.
 */
#include "core/contexts/ActivitiesContext.h"

namespace game {

void ActivitiesContext::AddActiveFindBox(const platform::Ref<BoxTrackableData>& findBox) {
    if (_boxesCache.ContainsKey(findBox->PointID)) return;
    ActivitiesEntity* entity = CreateEntity();
    entity->ReplaceActiveFindBox(findBox);
    _boxesCache[findBox->PointID] = entity;
}

void ActivitiesContext::DeleteActiveFindBox(const platform::Ref<BoxTrackableData>& findBox) {
    ActivitiesEntity* const* entity = _boxesCache.Find(findBox->PointID);
    if (!entity) return;
    (*entity)->Destroy();
    _boxesCache.Remove(findBox->PointID);
}

bool ActivitiesContext::FindBoxActive(const platform::Ref<BoxTrackableData>& findBox) const {
    ActivitiesEntity* const* entity = _boxesCache.Find(findBox->PointID);
    if (!entity) return false;
    // The status comes from the record stored on the entity, even if the argument is another
    // record with the same PointID.
    return (*entity)->activeFindBox()->value->IsActiveStatus();
}

// Counts cached boxes whatever their status.
int32_t ActivitiesContext::GetActiveFindBox() const { return _boxesCache.Count(); }

bool ActivitiesContext::HasActiveFindBox() const { return _boxesCache.Count() > 0; }

}  // namespace game
