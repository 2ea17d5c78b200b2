#pragma once
// The main job's run of the world's markers: the camera pans across the location and the markers
// (quest tasks and the exit to the unlocked neighbour; none to the locked one) follow it; an
// important window then hides every marker, and they come back when it closes.

namespace platform {
class Runtime;
}
namespace game {
class Contexts;
}

namespace vexa {

// False, with a logged error, when a step does not happen.
bool PlayLocationIndicators(game::Contexts& contexts, platform::Runtime& runtime);

}  // namespace vexa
