#pragma once
// Obstacle, topology and booster types that the board core names only by pointer.

namespace game {

class MovingPlatform;
class MoveCounterUI;
class CumulitiveBusterDecorations;
class CumulitiveBooster;

}  // namespace game
