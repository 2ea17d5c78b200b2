#pragma once
// Board tutorial and merge UI types that the board core names only by pointer.

namespace game {

class TutorialManager;
class ActionInfo;

}  // namespace game
