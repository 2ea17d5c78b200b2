#pragma once
// vexa-tools walkthrough: plays a location with the automatic walkthrough and reports what it did.

#include <string>

namespace platform {
class Runtime;
}  // namespace platform

namespace vexa {

struct WalkthroughOptions {
    std::string until;  // the quest to stop before; none when empty
    int frames = 20000;
};

// 0 when the walkthrough ended by itself, 1 when the frame budget ran out or the location did
// not start.
int PlayWalkthrough(platform::Runtime& runtime, const WalkthroughOptions& options);

}  // namespace vexa
