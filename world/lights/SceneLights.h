#pragma once
// A location's numbered lights that story sequences show and hide; their on/off states are kept
// with the location's saved game.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/dialogue/Savers.h"
#include "platform/scene/Handle.h"
#include "world/lights/ObjectsStatesData.h"

namespace game {

class SceneLightComponent;

class SceneLights : public platform::dialogue::Saver {
public:
    SceneLights() = default;
    SceneLights(const SceneLights& o) = default;

    std::vector<platform::Handle<SceneLightComponent>> elements;  // by light number
    std::string animShowName;
    std::string animHideName;
    ObjectsStatesData data;  // one state per element, filled up to the element count on use

    // An index outside the elements is logged and changes nothing.
    void ShowElement(int32_t index);
    void HideElement(int32_t index);
    // Appends, for each element the state list does not reach yet, its object's own active
    // state (false for a missing element).
    void CheckSize();

    std::string RecordData() override;
    // An empty text changes nothing; text that does not read is logged and changes nothing.
    // Otherwise each existing element is switched at once, without its clip, by its entry.
    void ApplyData(const std::string& text) override;

    void OnRemap(platform::ObjectRemap& remap) override;

private:
    bool SetElement(int32_t index, bool show);
};

}  // namespace game
