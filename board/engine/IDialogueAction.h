#pragma once
// A finished step of a board dialogue as the board's hub announces it; the dialogue's actions,
// which sit above the board with the merge screens, derive from it and listeners cast.

namespace game {

class IDialogueAction {
public:
    virtual ~IDialogueAction() = default;
};

}  // namespace game
