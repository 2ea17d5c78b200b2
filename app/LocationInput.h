#pragma once

#include <string>
// The main job's run of the location's touch, camera and sound: a finger drags the camera east,
// a quick flick glides it against the location's east edge, from where it eases back inside; two
// fingers pinch the view out past its widest size, and it bounces back; the camera goes to the
// hall's well, which a finger taps and then presses long. It prints the camera after each step
// and the sounds that play (the chapter's music and ambience, the tap's click).

namespace platform {
class Runtime;
}
namespace game {
class Contexts;
}

namespace vexa {

// False, with a logged error, when a step does not happen.
bool PlayLocationInput(game::Contexts& contexts, platform::Runtime& runtime);
// The clips the audio manager's sources play now, in pool order, each after a space.
std::string Playing();

}  // namespace vexa
