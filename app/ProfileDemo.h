#pragma once
// The player's profile across a restart: a new player's first session earns and spends, starts
// a running and a frozen timer, and the batched save writes the save set 30 s after the request;
// the game quits, a minute passes, and the next start reads every value back, the running timer
// having counted the minute away and completing on its own.

#include <functional>

namespace platform {
class Runtime;
}

namespace vexa {

// `restart` quits the running runtime and starts a new one on the same folders.
void PlayProfile(platform::Runtime& runtime, const std::function<platform::Runtime&()>& restart);

}  // namespace vexa
