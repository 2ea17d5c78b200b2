#pragma once
// The main job's run of the location's characters: where the heroine stands, her walk past the
// hall's tree and the corridor's wall with her draw order, the chapter border she crosses with the
// music that follows, and a minion flown across the map.

namespace platform {
class Runtime;
}
namespace game {
class Contexts;
}

namespace vexa {

// The heroine found in the cellar at the start goes up to the mansion, where the run plays; true
// when she is there, false with a logged error when she does not arrive.
bool ReturnToMansion(game::Contexts& contexts, platform::Runtime& runtime);

// False, with a logged error, when a step does not happen.
bool PlayLocationCharacters(game::Contexts& contexts, platform::Runtime& runtime);

}  // namespace vexa
