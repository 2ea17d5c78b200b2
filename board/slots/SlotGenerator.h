#pragma once
// The plain generator: creates the chips its spawn table and the limiters decide.

#include "board/slots/BaseGenerator.h"

namespace game {

class SlotGenerator : public BaseGenerator {
public:
    // For the level editor: the slot holds a content named "SlotGenerator".
    static bool IsTagVisible(const SlotSettings& settings);
};

}  // namespace game
