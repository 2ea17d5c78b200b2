#pragma once
// Keeps a building's record with the location's saved game.

#include <string>

#include "platform/dialogue/Savers.h"
#include "platform/scene/Handle.h"
#include "world/buildings/BuildingSaveData.h"

namespace game {

class ABuilding;

class BuildingSaver : public platform::dialogue::Saver {
public:
    BuildingSaver() = default;
    BuildingSaver(const BuildingSaver& o) : Saver(o), buildingSaveData(o.buildingSaveData), buildingObject(o.buildingObject) {}

    BuildingSaveData buildingSaveData;
    // The one on the same scene object.
    platform::Handle<ABuilding> buildingObject;

    std::string RecordData() override;
    // A text that does not read is logged and changes nothing; without a building the record is
    // kept ("DecorateObjectSaver error: not found object").
    void ApplyData(const std::string& text) override;

    void Awake() override;
    void OnRemap(platform::ObjectRemap& remap) override;
};

}  // namespace game
