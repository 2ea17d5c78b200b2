#pragma once
// The saved form of an interactive object (its state number and its zoom zones' progress) and
// the saver that keeps it with the location's saved game.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/dialogue/Savers.h"
#include "platform/json/Record.h"
#include "platform/scene/Handle.h"

namespace game {

class InteractiveObject;

// The completion flag of each zoom object of a zone, in the zone's order.
struct ZoomState {
    std::vector<bool> objects;
    PLAT_RECORD(ZoomState, F(objects))
};

struct InteractiveSaveData {
    // -1: nothing to restore.
    int32_t state = 0;
    // By state number.
    std::vector<ZoomState> zoomStates;
    PLAT_RECORD(InteractiveSaveData, F(state), F(zoomStates))

    // The zoom state of the current state number, padding the list with empty entries up to it.
    // A negative state number has no zoom state of its own and shares entry 0.
    ZoomState& CurrentZoom();
};

class InteractiveSaver : public platform::dialogue::Saver {
public:
    InteractiveSaver() = default;
    InteractiveSaver(const InteractiveSaver& o)
        : Saver(o), interactiveSaveData(o.interactiveSaveData), interactiveObject(o.interactiveObject) {}

    InteractiveSaveData interactiveSaveData;
    // Designer-set, or the one on the same scene object.
    platform::Handle<InteractiveObject> interactiveObject;

    InteractiveSaveData& SavedData() noexcept { return interactiveSaveData; }

    std::string RecordData() override;
    // Reads the text over the current record and hands it to the object. An empty text, or one
    // that does not read, changes nothing (logged); without an object the record is kept
    // ("InteractiveSaver error: not found object").
    void ApplyData(const std::string& text) override;

    void Awake() override;
    void OnRemap(platform::ObjectRemap& remap) override;
};

}  // namespace game
