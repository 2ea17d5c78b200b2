/*
 * Moves a building between its visual states by switching groups of scene objects. A finished step
 * goes through FinishWork, which either plays the clip and schedules a follow-up or switches the
 * groups at once. Restored data goes through ApplyData. Both use SetActiveObjectInstantly, where
 * the state number is the index into the list of groups.
 */
#include "world/buildings/Building.h"

#include "platform/render/Animation.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "world/characters/CharacterHelper.h"

namespace game {

void BuildingStateObject::SetEnable(bool enable) const {
    for (const platform::Handle<platform::GameObject>& object : _objects)
        if (object) object->SetActive(enable);
}

void Building::FinishWork(int32_t state) {
    ABuilding::FinishWork(state);
    if (_animation) {
        _animation->Play();
        // An animation without a clip gives length 0, so the follow-up is still scheduled, with no
        // wait.
        const float length = _animation->clip ? _animation->clip->length : 0.0f;
        Invoke("AfterFinishAnimationAction", length);
    } else {
        SetActiveObjectInstantly(state);
        CharacterHelper::CharactersFromBuilding(entity);
    }
}

void Building::ApplyData(const BuildingSaveData& data) {
    // A destroyed building skips the switch, so its groups stay as they were.
    if (data.State != game::BuildingState::Destroyed) SetActiveObjectInstantly(static_cast<int32_t>(data.BuildState));
    ABuilding::ApplyData(data);
}

void Building::SetActiveObjectInstantly(int32_t state) {
    // Hiding comes before showing, so an object listed in two groups ends up active if the wanted
    // state has it. A state outside the list, such as -1 or 3 with three groups, leaves all groups
    // hidden.
    _defaultStateObject.SetEnable(false);
    for (size_t i = 0; i < _statesObjects.size(); ++i)
        if (static_cast<int32_t>(i) != state) _statesObjects[i].SetEnable(false);
    if (state >= 0 && static_cast<size_t>(state) < _statesObjects.size())
        _statesObjects[static_cast<size_t>(state)].SetEnable(true);
}

void Building::OnRemap(platform::ObjectRemap& remap) {
    ABuilding::OnRemap(remap);
    remap.Remap(_animation);
    for (platform::Handle<platform::GameObject>& object : _defaultStateObject._objects) remap.Remap(object);
    for (BuildingStateObject& stateObject : _statesObjects)
        for (platform::Handle<platform::GameObject>& object : stateObject._objects) remap.Remap(object);
}

}  // namespace game
