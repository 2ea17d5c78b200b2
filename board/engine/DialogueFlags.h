#pragma once
// What a board dialogue on screen asks of the board: the dialogue and its finger write these,
// the slots, the rules and the boosters below them only read and listen.

#include "platform/base/Event.h"
#include "platform/base/StaticState.h"

namespace game {

struct DialogueFlags {
    // True from a dialogue's show until its kill; while it is and no allowed-cell list is set,
    // no board cell takes input.
    bool interactiveGUI = false;
    // A tutorial step holds the boosters and tools back.
    bool isBlockingBoosters = false;
    // A tutorial's falling action waits for the field to settle.
    bool isFallingTutorial = false;
    // Raised by the dialogue finger with the number of cells it points at; 0 when it hides.
    platform::Event<int> engagedSlotsChanged;

    // One holder, so a fresh runtime starts with no dialogue up.
    static DialogueFlags& Get() { return platform::StaticState<DialogueFlags>::Get(); }
};

}  // namespace game
