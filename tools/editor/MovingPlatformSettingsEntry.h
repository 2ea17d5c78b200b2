#pragma once
// The moving-platform settings entry's class-wide switch: the platform whose path the field
// painter draws, none while path drawing is off. The entry itself comes with the settings
// section; the painter and the overlay read the switch.

#include "features/topology/MovingFieldData.h"
#include "platform/base/Ref.h"
#include "platform/base/StaticState.h"

namespace game::editor {

class MovingPlatformSettingsEntry {
public:
    static platform::Ref<MovingPlatformData>& DrawPathData() { return platform::StaticState<Shared>::Get().drawPathData; }
    static void set_DrawPathData(platform::Ref<MovingPlatformData> data) { DrawPathData() = std::move(data); }

private:
    struct Shared {
        platform::Ref<MovingPlatformData> drawPathData;
    };
};

}  // namespace game::editor
