#pragma once
// The story layer as a player meets it: the gardener's greeting from the sample dialogue
// database, the player's answer taking on the first quest, the quest's steps done one by one
// until it can be handed in, and the heroine walking the mansion's mesh to the garden, then
// towards the pavilion beyond a gap, which she cannot reach.

namespace platform {
class Runtime;
}

namespace vexa {

void PlayStory(platform::Runtime& runtime);

}  // namespace vexa
