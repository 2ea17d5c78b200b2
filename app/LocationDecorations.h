#pragma once
// The main job's run of the sample decorations: the Statue's quest (handed out when the House
// stands) done, its building step, the choice window opening on it without a close button, two
// previews, the bronze variant bought for its coin price and set with its effect, and the saved
// record; decoration mode entered by a long click on the Statue and left; and a camera pan across
// the castle's outline that fades its facade out and back in. On a later start the Statue shows
// the variant it was left with.

namespace platform {
class Runtime;
}
namespace game {
class Contexts;
}

namespace vexa {

// False, with a logged error, when a step does not happen.
bool PlayLocationDecorations(game::Contexts& contexts, platform::Runtime& runtime);

}  // namespace vexa
