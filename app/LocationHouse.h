#pragma once
// The main job's run of the sample House: its quest (handed out by the corridor's trigger zone)
// done from its task, the minions called and flown in, the 3-second timer, the walls effect, the
// trigger's conversation when the timer ends, the House's new look and the quest's success, with
// the minions back; and on a later start the House as it was left.

namespace platform {
class Runtime;
}
namespace game {
class Contexts;
}

namespace vexa {

// False, with a logged error, when a step does not happen.
bool PlayLocationHouse(game::Contexts& contexts, platform::Runtime& runtime);

}  // namespace vexa
