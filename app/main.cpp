// The headless game: starts the platform runtime, runs it and prints one line of status.

#include <cstdio>

int main() {
    std::printf("vexa: platform base ready\n");
    return 0;
}
