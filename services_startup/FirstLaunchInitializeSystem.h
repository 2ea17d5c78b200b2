#pragma once
// Counts the launches of the installation in the stored preference "first_launch", tells the
// analytics about the very first one, and puts this launch's number in the shared context.

#include "platform/ecs/Systems.h"

namespace game {

class Contexts;

class FirstLaunchInitializeSystem final : public platform::ecs::IInitializeSystem {
public:
    static constexpr const char* KeyFirstLaunch = "first_launch";

    explicit FirstLaunchInitializeSystem(Contexts& contexts);

    // True while "first_launch" is absent or 1.
    static bool IsFirstStart();

    // Raises the stored count (or starts it at 1 with the first-launch event), makes the shared
    // LaunchCounter and sends the start-up step Start.
    void Initialize() override;

private:
    Contexts& _contexts;
};

}  // namespace game
