#pragma once
// A developer aid: samples what the board's generators would produce next and, while tracking,
// keeps a per-frame count of the plain chips on the field by colour.

#include <cstdint>
#include <vector>

#include "board/data/ItemColor.h"
#include "board/engine/AObject.h"
#include "platform/base/Dictionary.h"
#include "platform/scene/Handle.h"

namespace game {

class BaseGenerator;

class DropDebugger : public AObject {
public:
    // Draws taken from every generator by one sampling.
    int32_t _iterationsCount = 15;
    // Set by a developer to keep SimpleChipsMap up to date every frame.
    bool _isTracking = false;
    // The generators the last sampling drew from; handles, as a generator may be gone since.
    std::vector<platform::Handle<BaseGenerator>> _generators;
    // The colours the last sampling drew, the design's colours first.
    platform::Dictionary<ItemColor, int32_t> _colorsCounter;
    // Active plain chips on the field by colour, rebuilt each frame while tracking.
    platform::Dictionary<ItemColor, int32_t> SimpleChipsMap;

    // Draws from every generator as real generation does (the logic random and the pools move
    // on) and logs the counts by colour; nothing out of session.
    void CheckPureGeneration();
    void Update() override;

private:
    void RebuildSimpleChipsMap();
};

}  // namespace game
