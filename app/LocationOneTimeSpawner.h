#pragma once
// The main job's run of the one-time spawner: the sample table arrives and its condition holds,
// the first event is offered with its conversation, the start window hands over the event's
// start items, the board is entered with the event's target order, the items are given out by
// the rewards spawner and merged into the target, the target order is handed in, and back in
// the location the event's decoration opens and the success conversation plays. A
// later start shows what the save kept: the event resting in its pause, or the next offer.

namespace platform {
class Runtime;
}
namespace game {
class Contexts;
}

namespace vexa {

// False, with a logged error, when a step does not happen.
bool PlayLocationOneTimeSpawner(game::Contexts& contexts, platform::Runtime& runtime);
// The designer's meta tutorial, as the location's root holds it, with its texts.
void InstallTutorialConfig(game::Contexts& contexts);

}  // namespace vexa
