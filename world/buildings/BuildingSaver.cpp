/*
 * Moves a building's state to and from the JSON text of a save. RecordData pulls current values
 * from the building into the record and writes it out, while ApplyData replaces the record only
 * after the text has passed every check, then hands it to the building.
 */
#include "world/buildings/BuildingSaver.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/base/Exception.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "world/buildings/ABuilding.h"

namespace game {

void BuildingSaver::Awake() {
    Saver::Awake();
    // A copied saver carries its source's record, so it is reset here.
    buildingSaveData = BuildingSaveData();
    if (!buildingObject) buildingObject = gameObject()->GetComponent<ABuilding>();
}

void BuildingSaver::OnRemap(platform::ObjectRemap& remap) { remap.Remap(buildingObject); }

// Without a building the record last applied is written again unchanged.
std::string BuildingSaver::RecordData() {
    if (buildingObject)
        buildingObject->GetData(buildingSaveData.Status, buildingSaveData.State, buildingSaveData.BuildState,
                                buildingSaveData.TimerId);
    return platform::JsonUtility::ToJson(buildingSaveData);
}

void BuildingSaver::ApplyData(const std::string& text) {
    if (text.empty()) return;
    // Read into a fresh record, so a text that fails leaves both the record and the building as
    // they were.
    BuildingSaveData read;
    try {
        platform::JsonUtility::FromJsonOverwrite(text, read);
        // Catches values whose JSON kind does not fit their field, even when the read above did
        // not throw.
        const std::vector<std::string> wrongKinds = platform::JsonUtility::WrongKinds<BuildingSaveData>(text);
        if (!wrongKinds.empty()) {
            platform::Debug::LogError("BuildingSaver: the saved building \"" + GetKey() +
                                      "\" holds a value of the wrong kind; it stays as it is: " + wrongKinds[0]);
            return;
        }
    } catch (const platform::Exception& e) {
        platform::Debug::LogError("BuildingSaver: the saved building \"" + GetKey() +
                                  "\" cannot be read; it stays as it is: " + std::string(e.what()));
        return;
    }
    buildingSaveData = std::move(read);
    if (buildingObject)
        buildingObject->ApplyData(std::any(&buildingSaveData));
    else
        platform::Debug::LogWarning("DecorateObjectSaver error: not found object");
}

}  // namespace game
