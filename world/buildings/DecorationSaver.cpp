/*
 * Moves a decoration's record between saved text and the building. RecordData pulls the building's
 * present values into the record before writing it out, and ApplyData reads a text, takes it over
 * and pushes it to the building. The record is assigned in place, so the address given out by
 * BindRecord holds for as long as the saver lives.
 */
#include "world/buildings/DecorationSaver.h"

#include <any>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/Exception.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/tilemap/Tilemap.h"
#include "world/buildings/ABuilding.h"
#include "world/buildings/Decoration.h"
#include "world/buildings/TilemapDecoration.h"

namespace game {

void DecorationSaver::Awake() {
    Saver::Awake();
    // Drops a record brought along by the copy constructor, so an awakened saver starts from the
    // defaults, with only slot 0 open.
    decorateSaveData = DecorationSaveData();
    if (!buildingObject) buildingObject = gameObject()->GetComponent<ABuilding>();
    BindRecord();
}

// The building has to be one of these two types to be given the record; with another type, or
// none, nothing is bound.
void DecorationSaver::BindRecord() {
    // A new game reads this record too, not only a restored one.
    if (auto* decoration = dynamic_cast<Decoration*>(buildingObject.Get())) decoration->set_Data(&decorateSaveData);
    else if (auto* tiles = dynamic_cast<TilemapDecoration*>(buildingObject.Get())) tiles->set_Data(&decorateSaveData);
}

void DecorationSaver::OnRemap(platform::ObjectRemap& remap) { remap.Remap(buildingObject); }

std::string DecorationSaver::RecordData() {
    // Only these four fields come from the building. Slots and Updated live in the record alone,
    // and without a building the record is written as it stands.
    if (buildingObject)
        buildingObject->GetData(decorateSaveData.Status, decorateSaveData.State, decorateSaveData.BuildState,
                                decorateSaveData.TimerId);
    return platform::JsonUtility::ToJson(decorateSaveData);
}

void DecorationSaver::ApplyData(const std::string& text) {
    if (text.empty()) return;
    // Read into a fresh record, so a text that fails leaves both the record and the decoration
    // as they were.
    DecorationSaveData read;
    try {
        platform::JsonUtility::FromJsonOverwrite(text, read);
        // A text can be read without an exception and still hold a value of the wrong kind, so
        // this is checked before anything is taken over.
        const std::vector<std::string> wrongKinds = platform::JsonUtility::WrongKinds<DecorationSaveData>(text);
        if (!wrongKinds.empty()) {
            platform::Debug::LogError("DecorationSaver: the saved decoration \"" + GetKey() +
                                      "\" holds a value of the wrong kind; it stays as it is: " + wrongKinds[0]);
            return;
        }
    } catch (const platform::Exception& e) {
        platform::Debug::LogError("DecorationSaver: the saved decoration \"" + GetKey() +
                                  "\" cannot be read; it stays as it is: " + std::string(e.what()));
        return;
    }
    decorateSaveData = std::move(read);
    BindRecord();
    // std::any matches the exact type only: a DecorationSaveData pointer would not be found by a
    // cast to BuildingSaveData*, hence the conversion to the base.
    if (buildingObject)
        buildingObject->ApplyData(std::any(static_cast<BuildingSaveData*>(&decorateSaveData)));
    else
        platform::Debug::LogWarning("DecorateObjectSaver error: not found object");
}

}  // namespace game
