#pragma once
// The main job's run of the characters' own life: a minute of idle game time in the garden with
// the minions' barks, looks, strolls and their little dialogue printed as they start; then two
// taps on the world: the heroine walks to a place nearby and flies to a far one.

namespace platform {
class Runtime;
}
namespace game {
class Contexts;
}

namespace vexa {

// False, with a logged error, when a step does not happen.
bool PlayLocationReactions(game::Contexts& contexts, platform::Runtime& runtime);

}  // namespace vexa
