#pragma once
// Keeps a decoration's record with the location's saved game. The decoration reads the very
// record object this saver holds, so what the window, the control system and the Lua functions
// write is what the decoration answers.

#include <string>

#include "platform/dialogue/Savers.h"
#include "platform/scene/Handle.h"
#include "world/buildings/DecorationSaveData.h"

namespace game {

class ABuilding;

class DecorationSaver : public platform::dialogue::Saver {
public:
    DecorationSaver() = default;
    DecorationSaver(const DecorationSaver& o)
        : Saver(o), decorateSaveData(o.decorateSaveData), buildingObject(o.buildingObject) {}

    DecorationSaveData decorateSaveData;
    // The one on the same scene object.
    platform::Handle<ABuilding> buildingObject;

    std::string RecordData() override;
    // A text that does not read is logged and changes nothing.
    void ApplyData(const std::string& text) override;

    void Awake() override;
    void OnRemap(platform::ObjectRemap& remap) override;

private:
    void BindRecord();
};

}  // namespace game
