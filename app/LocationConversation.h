#pragma once
// The main job's run of a conversation on the location's own view: "cs_ch0/GardenTalk" between
// the heroine and Tam plays once line by line on continue presses, printing each line with its
// speaker, portrait, background and the three-dot bark over the speaker, and the HUD's lock
// before, during and after; then it plays again and is skipped from its first line: the skip
// stops at the line that brings Tam in, which shows, and the talk goes on from there.

namespace platform {
class Runtime;
}
namespace game {
class Contexts;
}

namespace vexa {

// False, with a logged error, when a step does not happen.
bool PlayLocationConversation(game::Contexts& contexts, platform::Runtime& runtime);

}  // namespace vexa
