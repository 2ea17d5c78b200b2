#pragma once
// What the progress sync asks of the progress conflict window once the window manager shows it.

#include <functional>

#include "services/network/NetworkRecords.h"

namespace game {

class ISelectPlayerDataWindow {
public:
    virtual ~ISelectPlayerDataWindow() = default;
    // Fills both sides; `onCompleteCutScene` runs whenever the window hides, until a download
    // succeeds.
    virtual void Initialize(const PlayerMetaData& playerMetaData, std::function<void()> onCompleteCutScene) = 0;
};

}  // namespace game
