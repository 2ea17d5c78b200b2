#pragma once
// Small reads the focus system and its behaviours share.

#include <string>

namespace game {

class Contexts;
class IWindowsController;
class MetaDataEntity;

namespace FocusSupport {

// The player's active location; empty when none is set.
std::string ActiveLocation(Contexts& contexts);
// The quest entity stands in the active location.
bool InActiveLocation(Contexts& contexts, const MetaDataEntity* quest);
// The window manager; null while the game UI has none.
IWindowsController* Windows(Contexts& contexts);
// The delay of the pending FocusBehaviour; 0 without one.
float BehaviourDelay(Contexts& contexts);

}  // namespace FocusSupport

}  // namespace game
