#pragma once
// The device back button while the merge board is up: the board's own windows and its level
// preparation come first; otherwise the quit question, whose confirmation leaves the board for
// the location instead of quitting the game.

#include "platform/base/Ref.h"
#include "ui/back/BackButtonSystem.h"

namespace game {

class Contexts;

class BackButtonForMergeSystem final : public BackButtonSystem {
public:
    explicit BackButtonForMergeSystem(platform::Ref<Contexts> contexts);

    // The board's loading is its own flag, set until its field is ready.
    void Execute() override;
    // Without the board interface, the location's answer.
    void BackAction() override;
    // Outside the editor, leaves the board for the location.
    void OnCloseWindowAction() override;
};

}  // namespace game
