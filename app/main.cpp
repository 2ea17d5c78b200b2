// The headless game: starts the platform runtime, runs it for a fixed number of frames and
// prints one line of status.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/loop/Runtime.h"
#include "platform/loop/Time.h"

int main(int argc, char** argv) {
    int frames = 600;
    if (argc > 1) {
        char* end = nullptr;
        const long n = std::strtol(argv[1], &end, 10);
        if (!end || *end != '\0' || n < 0 || n > 100000000) {
            std::fprintf(stderr, "usage: vexa [frames]\n");
            return 2;
        }
        frames = static_cast<int>(n);
    }
    platform::Runtime runtime;
    runtime.StepFrames(frames);
    std::printf("vexa: frames=%d virtual-time=%.2fs\n", platform::Time::frameCount(),
                static_cast<double>(runtime.UnscaledTimeUs()) / 1e6);
    return 0;
}
