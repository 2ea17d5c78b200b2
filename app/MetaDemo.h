#pragma once
// The meta layer's screens as the player meets them: the loader covers the way into a location
// and onto a board laid over it, quieting the location meanwhile and waking it when the board
// goes; then a chained meta tutorial walks the player from the shop button to a purchase.

namespace platform {
class Runtime;
}

namespace vexa {

void PlayMeta(platform::Runtime& runtime);

}  // namespace vexa
