#pragma once
// Keeps the strength of the scene's 2D darkness with the location's saved game and tells the
// global light whether the lighting is on.

#include <string>

#include "platform/dialogue/Savers.h"
#include "platform/json/Record.h"

namespace game {

struct GlobalLightSavedData {
    float intenseValue = 0.13f;  // 1 - the darkness colour's alpha
    PLAT_RECORD(GlobalLightSavedData, F(intenseValue))
};

class GlobalLightSaver : public platform::dialogue::Saver {
public:
    GlobalLightSaver() = default;
    GlobalLightSaver(const GlobalLightSaver& o) = default;

    bool IsLightActive() const noexcept { return _isActive; }

    // The current darkness strength; without a lighting manager the last known one.
    std::string RecordData() override;
    // Sets the darkness alpha to 1 - intenseValue and switches the lighting on exactly when that
    // alpha is above 0. An empty text changes nothing; text that does not read is logged and
    // changes nothing.
    void ApplyData(const std::string& text) override;

    bool _isActive = true;
    GlobalLightSavedData _lightData;
};

}  // namespace game
