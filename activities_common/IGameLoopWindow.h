#pragma once
// What an opener of the currency explanation window asks of it once it is shown: which
// explanation to show. The window itself sits with the notebook's views.

#include <cstdint>

#include "platform/base/EnumInfo.h"

namespace game {

enum class GameLoopWindowType : int32_t {
    Decoration = 0,
    Souls = 1,
    VoriruredCup = 2,
};
PLATFORM_ENUM(GameLoopWindowType, Decoration, Souls, VoriruredCup)

// Found as the window the window manager reports shown for WindowType::GameLoopWindow.
class IGameLoopWindow {
public:
    virtual ~IGameLoopWindow() = default;
    // Hides every explanation, then shows the one of that type (or the first).
    virtual void SetData(GameLoopWindowType type) = 0;
};

}  // namespace game
