#pragma once
// The window manager as a player meets it, headless: windows asked for while others are open
// wait by priority and appear a second after the way is clear, a button opens a window, and
// hiding every window empties the queue. What is on screen is printed at each step.

namespace platform {
class Runtime;
}

namespace vexa {

// Plays the script; problems are logged as errors, which the caller counts.
void PlayWindows(platform::Runtime& runtime);

}  // namespace vexa
