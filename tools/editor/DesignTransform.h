#pragma once
// The board-free coordinate maps of the editor's flips and turn. Each moves every datum of a
// design that holds a coordinate or a side: slots, extension slot entries, walls, way and
// platform data, teleport exits, curtain paths and sides, box and accumulator areas, octopus
// fuzes, and the heads of contents larger than one slot. Positions map inside the bounding box
// of the slots, so a design that does not start at column 0 stays where it is.

namespace game {
class LevelDesign;
}

namespace game::editor {

// False, logged, with the design unchanged, when way or platform data of the design does not
// read.
bool FlipDesignHorizontally(LevelDesign& design);
bool FlipDesignVertically(LevelDesign& design);
// A clockwise quarter turn of a square design. Contents larger than one slot are dropped and
// every slot gets an explicit gravity flag, as the editor's turn does. False, logged, with the
// design unchanged, for a design that is not square or whose data does not read.
bool TurnDesign(LevelDesign& design);
// Whether the maps can read every datum of the design that holds a coordinate; false, logged,
// when one does not read. The maps ask this themselves; the editor asks first where it changes
// the design before the map runs.
bool CanMapDesign(const LevelDesign& design);

}  // namespace game::editor
