#pragma once
// Merge-board types that the board core names only by pointer (hub events, registry).

namespace game {

class AMergeContent;
class AMergeTool;
class ASpawner;
class AChestSpawner;

}  // namespace game
