#pragma once
// "ChSpawn(id)" and "ChRelease(id)": a sequence brings a character into the location or takes it
// out. Spawning marks the actor active and, when it has no entity yet, makes one and loads its
// view, which stays hidden for the cut-scene until "ChSetActive" shows it; the command ends when
// the view is loaded (at once when the character exists). Releasing marks the actor inactive and
// destroys its view and entity; it ends at once.

#include <string>

#include "world/sequencer/SequencerVariableCommand.h"

namespace game {

class SequencerCommandChSpawn final : public SequencerVariableCommand {
public:
    static constexpr const char* CommandName = "ChSpawn";

protected:
    void Start() override;
    void OnCutShort() override;

private:
    // True when it ended at once.
    bool Spawn();
};

class SequencerCommandChRelease final : public SequencerVariableCommand {
public:
    static constexpr const char* CommandName = "ChRelease";

protected:
    void Start() override;
};

}  // namespace game
