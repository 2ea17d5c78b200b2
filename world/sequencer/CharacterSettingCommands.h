#pragma once
// The character commands that change a setting and end at once:
//   "ChSetActive(id, active = false)"          shows or hides the view for the cut-scene;
//   "ChSpeed(id, speed = 1, animation = 1)"     walking and animator speeds;
//   "ChStoppingDistance(id, distance = 1)"      the agent's stopping distance, kept for later walks
//                                               (both take the actor "id" when the id is left out);
//   "ChAnimInMove(id, trigger, distance = 0)"   the trigger fires once near the end of a walk.

#include "world/sequencer/SequencerVariableCommand.h"

namespace game {

class SequencerCommandChSetActive final : public SequencerVariableCommand {
public:
    static constexpr const char* CommandName = "ChSetActive";

protected:
    void Start() override;
};

class SequencerCommandChSpeed final : public SequencerVariableCommand {
public:
    static constexpr const char* CommandName = "ChSpeed";

protected:
    void Start() override;
};

class SequencerCommandChStoppingDistance final : public SequencerVariableCommand {
public:
    static constexpr const char* CommandName = "ChStoppingDistance";

protected:
    void Start() override;
};

class SequencerCommandChAnimInMove final : public SequencerVariableCommand {
public:
    static constexpr const char* CommandName = "ChAnimInMove";

protected:
    void Start() override;
};

}  // namespace game
