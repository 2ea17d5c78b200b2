#pragma once
// The merge tools and their lessons as a new player meets them. The player is given the first
// tool the player levels hand out, as that level's reward would give it (counted and unlocked);
// the next merge makes the board call for the tool's lesson. Its first step points at the item
// the tool works on, its second asks for the tool from the panel, whose arrow points at the
// button. The player picks it there, the tool comes armed at that item, and the player's tap uses
// it. A later visit from the saved board finds the lesson done, and it does not show again.

namespace platform {
class Runtime;
}

namespace vexa {

struct BoardDemo;
struct MergeScene;

// On a new board plays the lesson through and prints each step (lesson, step key, highlighted
// cells, the bubble's token and text), the tool counts and the "T:" flags at the end; on a board
// from the save prints that the lesson is done and watches that it does not show. False, logged,
// when a step does not come or does not end within its bound.
bool PlayToolLesson(BoardDemo& board, platform::Runtime& runtime, MergeScene& scene, bool newBoard);

}  // namespace vexa
