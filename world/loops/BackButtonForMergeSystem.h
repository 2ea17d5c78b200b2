#pragma once
// The device back button while the merge board is up: the board's own windows and its level
// preparation come first; otherwise the quit question, whose confirmation leaves the board for
// the location instead of quitting the game.

#include "platform/base/Ref.h"
#include "platform/ecs/Systems.h"

namespace game {

class Contexts;

class BackButtonForMergeSystem final : public platform::ecs::IExecuteSystem {
public:
    explicit BackButtonForMergeSystem(platform::Ref<Contexts> contexts);

    // Calls BackAction when the back key was released this frame, the game neither paused nor
    // loading.
    void Execute() override;

    void BackAction();
    // The player confirmed the quit question.
    void OnCloseWindowAction();

private:
    // The quit question as a message box with yes and no buttons; yes confirms.
    void ShowCloseWindow();

    platform::Ref<Contexts> _contexts;
};

}  // namespace game
