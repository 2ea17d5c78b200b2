#pragma once
// The main job's run of a scripted scene: the sample cut-scene, whose lines walk the heroine,
// glide the camera, turn her, wait for the player's tap on the plinth, grant coins and open the
// minions window (its rows printed, then closed); after it the injury roll, forced to hit, hurts
// a minion on the location's next activation, and handing in its medicine heals it.

namespace platform {
class Runtime;
}
namespace game {
class Contexts;
}

namespace vexa {

// False, with a logged error, when a step does not happen.
bool PlayLocationCutScene(game::Contexts& contexts, platform::Runtime& runtime);

}  // namespace vexa
