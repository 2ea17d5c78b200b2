#pragma once
// The heads-up display as the player meets it: the loading screen and the kind of scene lock and
// shape its panels, two screens lock it for reasons of their own, and a reward of coins flies to
// its counter, which steps as the icons land while the balance changes only with the last.

namespace platform {
class Runtime;
}

namespace vexa {

void PlayHud(platform::Runtime& runtime);

}  // namespace vexa
