#pragma once
// The main job's login bonus and ratings journal: the daily bonus window queued at the location
// is let through and day 1 is claimed (or, on a later start, the time it is due next prints);
// then the journal's own world, status and position.

namespace platform {
class Runtime;
}
namespace game {
class Contexts;
}

namespace vexa {

// False, logged, when the queued window never shows or its claim does not move the cycle on.
bool PlayDailyBonus(game::Contexts& contexts, platform::Runtime& runtime);

}  // namespace vexa
