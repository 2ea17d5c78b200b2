#pragma once
// What the decoration choice asks of the decoration window; the window itself lives with the
// interface. Its hidden event is the panel's own.

#include <cstdint>
#include <string>

#include "core/world/WorldTypes.h"
#include "world/buildings/DecorationPriceConfig.h"

namespace game {

class IDecorationsWindow {
public:
    virtual ~IDecorationsWindow() = default;
    // `prices` may be null: a decoration with no row in the table.
    virtual void SetData(const std::string& id, int32_t state, const DecorationPriceConfig::DecorationElement* prices,
                         DecorationSource source) = 0;
    // The first choice: no close button.
    virtual void SetInitialState() = 0;
    // Hides the window's interface so the set look can be seen.
    virtual void HideUI() = 0;
};

}  // namespace game
