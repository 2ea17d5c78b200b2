#pragma once
// The main job's run of the location's close-ups: the storeroom's zone solved by script (the key
// tapped, two crates swapped, the lantern lit), its saved flags and the conversation it starts;
// then the hall's chest scratched clean. On a later start both were solved on an earlier visit.

namespace platform {
class Runtime;
}
namespace game {
class Contexts;
}

namespace vexa {

// False, with a logged error, when a step does not happen.
bool PlayLocationZones(game::Contexts& contexts, platform::Runtime& runtime);

}  // namespace vexa
