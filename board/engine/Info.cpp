/*
 * Sets up the shared effect colours when the component awakes.
 */
#include "board/engine/Info.h"

#include "board/data/RealColors.h"

namespace game {

void Info::Awake() { RealColors::InitEffectColors(); }

}  // namespace game
