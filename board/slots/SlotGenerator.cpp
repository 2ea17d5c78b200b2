/*
 * Decides from a cell's settings whether it calls for this generator.
 */
#include "board/slots/SlotGenerator.h"

#include "board/data/SlotSettings.h"

namespace game {

bool SlotGenerator::IsTagVisible(const SlotSettings& settings) {
    return settings.HasContent("SlotGenerator");
}

}  // namespace game
