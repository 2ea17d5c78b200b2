// A building's saved text as the save system hands it back (BuildingSaver::ApplyData) to a
// building of three state objects and one effector.
//
// Nothing escapes the reader. A refused text leaves the record and the building as they were; a
// taken one puts its four values on the building, whatever numbers its states and status hold,
// leaves the building safe to ask for its effector, to switch its objects and to complete, and
// what is recorded then reads back the same.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/GameFuzzSupport.h"
#include "platform/log/Log.h"
#include "platform/loop/Runtime.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"
#include "world/buildings/Building.h"
#include "world/buildings/BuildingSaver.h"
#include "world/buildings/EmptyBuildingEffector.h"

namespace {

using platform::GameObject;
using platform::Handle;

void Run(const std::string& text) {
    Handle<GameObject> house = GameObject::Create("House");
    house->SetActive(false);
    Handle<game::Building> building = house->AddComponent<game::Building>();
    building->set_ID("House");
    building->stateEffectors.push_back(
        Handle<game::ABuildingEffector>(house->AddComponent<game::EmptyBuildingEffector>().Get()));
    Handle<GameObject> defaultObject = GameObject::Create("Default");
    defaultObject->transform()->SetParent(house->transform());
    building->_defaultStateObject._objects.push_back(defaultObject);
    for (int i = 0; i < 3; ++i) {
        Handle<GameObject> stateObject = GameObject::Create("State" + std::to_string(i));
        stateObject->transform()->SetParent(house->transform());
        building->_statesObjects.push_back(game::BuildingStateObject{{stateObject}});
    }
    Handle<game::BuildingSaver> saver = house->AddComponent<game::BuildingSaver>();
    house->SetActive(true);
    const std::string before = saver->RecordData();

    saver->ApplyData(text);
    const std::string after = saver->RecordData();
    if (after == before) {
        fuzz::Check(!building->InWork(), "a refused text started the work");
    } else {
        const game::BuildingSaveData& record = saver->buildingSaveData;
        fuzz::Check(building->Status() == record.Status && building->CurrentState() == record.State &&
                        building->BuildingState() == record.BuildState,
                    "the building ignores its saved record");
        fuzz::Check(building->Entity()->hasBuildingTimer(), "a restored building has no timer component");
        saver->ApplyData(after);
        fuzz::Check(saver->RecordData() == after, "a recorded building reads back differently:\n" + after);
    }
    building->BuildingEffector();
    building->SetActiveObjectInstantly(static_cast<int32_t>(building->BuildingState()));
    building->CompleteWork();
    platform::Object::DestroyImmediate(house);
    // Timers made for steps restored without theirs, and save requests, do not pile up.
    game::Contexts::sharedInstance()->playerData()->DestroyAllEntities();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return fuzz::RunInGame(data, size, Run); }
