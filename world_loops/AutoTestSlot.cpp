/*
 * Keeps one plain function pointer, null until set; a later set replaces the earlier one.
 */
#include "world_loops/AutoTestSlot.h"

namespace game {

namespace {
AutoTestSystemFactory g_factory = nullptr;
}  // namespace

void SetAutoTestSystemFactory(AutoTestSystemFactory factory) { g_factory = factory; }
AutoTestSystemFactory GetAutoTestSystemFactory() { return g_factory; }

}  // namespace game
