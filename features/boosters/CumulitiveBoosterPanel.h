#pragma once
// What the character booster's panel reads of the booster and drives on its character: the two
// sides implement these, and tests give fakes.

#include <cstdint>

#include "board/data/ItemColor.h"
#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "platform/math/Color.h"
#include "platform/render/Fwd.h"
#include "platform/scene/Handle.h"

namespace platform {
class GameObject;
}  // namespace platform

namespace game {

// What the panel reads of the level's character booster: the colour that charges it, its own
// target, and its look on the panel.
struct CumulitiveBoosterPanelData {
    ItemColor Color = ItemColor::Unknown;
    int32_t Amount = 0;
    platform::Ref<platform::Sprite> Icon;
    platform::Color PanelColor = platform::Color::white();
    // Template of the character shown beside the board.
    platform::Handle<platform::GameObject> Character;
    platform::Ref<platform::Sprite> BigIcon;
};

// Implemented by a character booster that shows on the panel.
class ICumulitiveBoosterPanelSource {
public:
    virtual ~ICumulitiveBoosterPanelSource() = default;
    virtual CumulitiveBoosterPanelData PanelData() const = 0;
    // Makes the booster object appear on the character's hand.
    virtual void CreateBooster() = 0;
};

// Implemented by a character controller that the panel drives.
class ICumulitiveCharacter {
public:
    virtual ~ICumulitiveCharacter() = default;
    // Claps when the character stands idle.
    virtual void SetClapsState() = 0;
    // Raised when the appear animation brings out the booster object.
    virtual platform::Event<>& AppearObjectEvent() = 0;
};

}  // namespace game
